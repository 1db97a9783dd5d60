/*
 * Converts between a spinner bar's integer position, the value that position stands for and the
 * text in its edit box, once for each display form kind. It also holds the step rule and the
 * default-mark helpers that the rule table dialogs share. text_of and value_at go outward from a
 * position, while position_of and value_of come back from a stored value or from typed text.
 * value_of answers none for text the form would not take, so a caller can leave such text
 * unstored. step_position clamps both before and after the step, and marked_label adds or strips
 * one trailing asterisk.
 */
#include "dialogs/framework/rule_fields.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "dialogs/framework/fields.hpp"
#include "platform/codes.hpp"

namespace dialogs {

// Tries 6, 7, 8 and then 9 significant digits and keeps the first text that strtof reads back as
// the same float. For example, 1.0000001f prints as "1" at six and seven digits because %g drops
// trailing zeros, and prints as "1.0000001" at eight digits.
std::string shortest_real(float value) {
    char text[64];
    // Six digits first, as the designer is used to reading them; more only
    // when six would change the value.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        // A NaN never compares equal, so it runs through all four tries and leaves with its
        // nine-digit %g text.
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::string DisplayForm::text_of(std::int32_t p) const {
    char text[64];
    switch (kind) {
        case Kind::integer: return std::to_string(p);
        // The product is formed in 64 bits so that a large position times factor cannot overflow
        // before it is printed; for example, factor 5 and position 3 give "15".
        case Kind::multiple: return std::to_string(static_cast<std::int64_t>(p) * factor);
        case Kind::real: return shortest_real(float(p));
        case Kind::twentieths: {
            // The sign only changes what is printed; the tests below use p, and negation does not
            // change whether p is a multiple of 20 or even.
            const int signed_p = negated ? -p : p;
            if (p % 20 == 0) return std::to_string(signed_p / 20);
            // An even p over 20 is some k/10 and needs one decimal, while an odd p ends in 5 at
            // the second decimal. For example, p 40 gives "2", p 30 gives "1.5" and p 7 gives
            // "0.35".
            std::snprintf(text, sizeof text, p % 2 == 0 ? "%.1f" : "%.2f", signed_p / 20.0);
            return text;
        }
        case Kind::text_per_value: {
            // The index is taken in 64 bits so that the subtraction cannot overflow. A position
            // outside texts falls back to its decimal text; for example, with text_minimum 1 and
            // texts {"a","b"}, position 2 gives "b" and position 5 gives "5".
            const std::int64_t i = std::int64_t(p) - text_minimum;
            if (i >= 0 && i < std::int64_t(texts.size())) return texts[std::size_t(i)];
            return std::to_string(p);
        }
    }
    return std::to_string(p);
}

double DisplayForm::value_at(std::int32_t p) const {
    switch (kind) {
        // The division is done in float and then widened, so position 3 yields the double of 0.15f
        // rather than the double 0.15.
        case Kind::twentieths: return double(float(negated ? -p : p) / 20.0f);
        case Kind::multiple: return double(std::int64_t(p) * factor);
        default: return double(p);
    }
}

std::int32_t DisplayForm::position_of(double value) const {
    switch (kind) {
        case Kind::twentieths:
            // The value is scaled in float and then rounded with halves away from zero; for
            // example, 1.5 becomes position 30, and with negated set, -1.5 also becomes position
            // 30.
            return static_cast<std::int32_t>(std::lround(float(value) * (negated ? -20.0f : 20.0f)));
        // The value is rounded first and then divided, and the integer division cuts toward zero;
        // with factor 5, 12 becomes position 2 and -12 becomes position -2.
        case Kind::multiple: return static_cast<std::int32_t>(std::lround(value)) / factor;
        default: return static_cast<std::int32_t>(std::lround(value));
    }
}

std::optional<double> DisplayForm::value_of(const std::string& text) const {
    switch (kind) {
        case Kind::integer:
        case Kind::multiple:
            // For multiple, this is the typed value itself and is not divided by factor.
            if (auto v = Spinners::whole_number(text)) return double(*v);
            return std::nullopt;
        case Kind::real:
        case Kind::twentieths: {
            if (text.empty()) return std::nullopt;
            float v = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, v);
            // The whole text must parse. from_chars takes no leading whitespace or '+', and the
            // check rejects trailing characters, out-of-range numbers, infinities and NaN.
            if (ec != std::errc{} || ptr != end || !std::isfinite(v)) return std::nullopt;
            return double(v);
        }
        case Kind::text_per_value:
            for (std::size_t i = 0; i < texts.size(); ++i)
                if (texts[i] == text) return double(text_minimum + std::int32_t(i));
            // The first matching text wins; otherwise a plain whole number is still accepted, so
            // "5" stores 5 even when no text names it.
            if (auto v = Spinners::whole_number(text)) return double(*v);
            return std::nullopt;
    }
    return std::nullopt;
}

std::int32_t step_position(std::int32_t minimum, std::int32_t maximum, std::int32_t position, int code) {
    // The position is clamped before the step and again after it. For example, with minimum 0 and
    // maximum 10, position 12 with line_up is held at 10, steps to 11 and ends at 10. The 64-bit p
    // keeps the step from overflowing at the int32 limits.
    std::int64_t p = position < minimum ? minimum : position > maximum ? maximum : position;
    if (code == platform::scroll_code::line_up) ++p;
    else if (code == platform::scroll_code::line_down) --p;
    if (p < minimum) p = minimum;
    if (p > maximum) p = maximum;
    return static_cast<std::int32_t>(p);
}

bool differs_from_default(double value, const DefaultOf& d) {
    // Having no accessor, or an accessor that answers none, means no mark.
    if (!d.value) return false;
    const std::optional<double> def = d.value();
    if (!def) return false;
    if (d.real) return float(value) != float(*def);
    // Integers are compared after truncation toward zero, so 2.7 and 2 count as equal.
    return static_cast<std::int64_t>(value) != static_cast<std::int64_t>(*def);
}

std::string marked_label(const std::string& label, bool marked) {
    const bool has = !label.empty() && label.back() == '*';
    if (marked && !has) return label + "*";
    if (!marked && has) return label.substr(0, label.size() - 1);
    return label;
}

}  // namespace dialogs
