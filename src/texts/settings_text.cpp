/*
 * Parses, checks, loads and rewrites numeric settings files. settings_number validates a value
 * text's form by hand before from_chars, so only plain decimal forms pass. Verifying and loading
 * both walk settings_keys() against the lines from file_lines; loading fills settings_list_ in key
 * order, then lays held_ values over it. change_setting rewrites one line through replace_line,
 * and when reading or writing throws it records the value in held_ so later loads keep it.
 */
#include "texts/settings_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "support/failure.hpp"
#include "support/files.hpp"

namespace texts {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Returns the index of the first non-digit at or after i, or s.size() when digits run to the end.
std::size_t skip_digits(std::string_view s, std::size_t i) {
    while (i < s.size() && is_digit(s[i])) ++i;
    return i;
}

std::string not_a_number_message(const std::string& file_name, std::string_view key) {
    // key.size() - 1 drops the key's last character, so "#GRID=" is shown as "#GRID"; a non-empty
    // key is assumed.
    return support::short_file_name(file_name) + ":  " + std::string(key.substr(0, key.size() - 1)) +
           " is not a valid number";
}

// Linear search; the first equal key wins.
std::optional<std::size_t> position_in(std::span<const std::string_view> keys, std::string_view key) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return i;
    return std::nullopt;
}

}  // namespace

std::optional<float> settings_number(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Empty or all-blank text is not a number; this also guarantees that text[0] exists below.
    if (first == std::string_view::npos) return std::nullopt;
    // Only spaces are trimmed, so a tab anywhere makes the form check fail.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    // Check the form first: from_chars alone would accept "inf", "nan" and
    // hexadecimal forms, and no leading "+".
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    const std::size_t int_end = skip_digits(text, i);
    std::size_t end = int_end;
    std::size_t fraction_digits = 0;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction_end = skip_digits(text, end + 1);
        // For "12.50", end is 2 and fraction_end is 5, so fraction_digits is 2.
        fraction_digits = fraction_end - end - 1;
        end = fraction_end;
    }
    // At least one digit is needed before or after the point: "." and "-" fail, while ".5" and
    // "5." pass.
    if (int_end == i && fraction_digits == 0) return std::nullopt;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        const std::size_t exponent_end = skip_digits(text, e);
        // An exponent marker needs digits, so "1e" and "1e+" fail.
        if (exponent_end == e) return std::nullopt;
        end = exponent_end;
    }
    if (end != text.size()) return std::nullopt;

    // from_chars rejects a leading plus, so the plus is stripped here after the form check has
    // allowed it.
    std::string_view digits = text[0] == '+' ? text.substr(1) : text;
    double value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
    // Parsing as double lets values beyond float range be caught: "1e39" answers none instead of
    // turning into infinity.
    if (std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

bool SETTINGS_TEXT::settings_text_verified(const std::string& file_name) {
    const auto lines = file_lines(file_name);
    const auto keys = settings_keys();
    for (std::string_view key : keys) {
        // Every key's presence is checked before any value, so a missing key is reported even when
        // an earlier key's value is bad.
        if (!first_line_with_key(lines, key)) {
            last_settings_text_error_string_ = support::short_file_name(file_name) + ":  Could not find " + std::string(key);
            return false;
        }
    }
    for (std::string_view key : keys) {
        // The dereference holds because the first loop found every key.
        const auto& line = lines[*first_line_with_key(lines, key)];
        if (!settings_number(std::string_view(line).substr(key.size()))) {
            last_settings_text_error_string_ = not_a_number_message(file_name, key);
            return false;
        }
    }
    return true;
}

void SETTINGS_TEXT::load_settings_text(const std::string& file_name) {
    // Cleared first, so a throw part-way leaves an empty table and setting_value then answers 0.
    settings_list_.clear();
    const auto lines = file_lines(file_name);
    std::vector<float> values;
    for (std::string_view key : settings_keys()) {
        const auto found = first_line_with_key(lines, key);
        if (!found) throw support::Failure(support::short_file_name(file_name) + ":  Could not find " + std::string(key));
        const auto value = settings_number(std::string_view(lines[*found]).substr(key.size()));
        if (!value) throw support::Failure(not_a_number_message(file_name, key));
        values.push_back(*value);
    }
    // Held values replace file values only after every key loaded; a held key that is not in the
    // list is ignored.
    settings_list_ = std::move(values);
    for (const auto& [key, value] : held_)
        if (const auto index = position_in(settings_keys(), key)) settings_list_[*index] = value;
}

float SETTINGS_TEXT::setting_value(std::string_view key) const {
    // An unknown key falls back to index 0; an empty table answers 0.
    const auto index = position_in(settings_keys(), key).value_or(0);
    return index < settings_list_.size() ? settings_list_[index] : 0.0f;
}

std::int32_t SETTINGS_TEXT::setting_integer(std::string_view key) const {
    // Truncates toward zero (2.9 gives 2, -2.9 gives -2), and the clamps keep out-of-range values
    // from an undefined conversion.
    const double value = std::trunc(static_cast<double>(setting_value(key)));
    if (value <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (value >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::string SETTINGS_TEXT::setting_line(std::string_view key, float value) {
    char buffer[64];
    // The general form with six significant digits, independent of the locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(key) + " " + std::string(buffer, result.ptr);
}

std::string SETTINGS_TEXT::setting_line(std::string_view key, std::int32_t value) {
    return std::string(key) + " " + std::to_string(value);
}

void SETTINGS_TEXT::change_setting(std::string_view key, std::int32_t new_value, const std::string& file_name) {
    // The iterator is found before the try, so both the failure path and the success path act on
    // the same held entry.
    const auto held = std::find_if(held_.begin(), held_.end(), [&](const auto& h) { return h.first == key; });
    try {
        const auto lines = file_lines(file_name);
        const auto found = first_line_with_key(lines, key);
        const std::string line = setting_line(key, new_value);
        // replace_line receives the 1-based line number and the line as read, so it refuses to
        // write if the file changed in between; a line already in the new form is not rewritten.
        if (found && lines[*found] != line) replace_line(lines[*found], line, file_name, static_cast<std::int32_t>(*found + 1));
    } catch (...) {
        // Any exception, including replace_line's stale-line check, holds the value for this run
        // and updates the loaded table before rethrowing.
        if (held != held_.end()) held->second = static_cast<float>(new_value);
        else held_.emplace_back(std::string(key), static_cast<float>(new_value));
        if (const auto index = position_in(settings_keys(), key); index && *index < settings_list_.size())
            settings_list_[*index] = static_cast<float>(new_value);
        throw;
    }
    // Reached only when reading (and writing, if needed) raised nothing; dropping the held entry
    // lets the file's value win on the next load.
    if (held != held_.end()) held_.erase(held);
}

}  // namespace texts
