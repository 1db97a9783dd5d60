// What the rule table dialogs add to a spin field: how a bar position is
// shown (display forms as data), the one step rule every spinner follows,
// and the default mark ("*") a label carries while its value differs from
// the default table's.
//
// How a dialog declares a pair: its edit, bar and label ids, the bar's range
// in steps, a `DisplayForm` (position → text, text → stored value), an
// accessor (get and set through the record's setters) and a `DefaultOf`
// (the default table's entry, a fixed value, or none). RuleTableDialog
// (rule_table_dialog.hpp) turns such a table into a working dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dialogs {

// How a bar position reads in its edit box, and what a text stores.
struct DisplayForm {
    enum class Kind {
        integer,      // the position in decimal
        real,         // the shortest text that reads back as the same float
        twentieths,   // position / 20 (negated when `negated`), 0, 1 or 2 decimals
        multiple,     // `factor` times the position
        text_per_value,  // `texts[position - minimum]`
    };
    Kind kind = Kind::integer;
    int factor = 1;
    bool negated = false;
    std::vector<std::string> texts;
    std::int32_t text_minimum = 0;

    static DisplayForm integer() { return {}; }
    static DisplayForm twentieths(bool negated = false) { return {Kind::twentieths, 20, negated, {}, 0}; }
    static DisplayForm times(int factor) { return {Kind::multiple, factor, false, {}, 0}; }

    // The text of a bar position.
    std::string text_of(std::int32_t position) const;
    // The value a bar position stands for.
    double value_at(std::int32_t position) const;
    // The bar position of a stored value (rounded, halves away from zero).
    std::int32_t position_of(double value) const;
    // The value a text stores, or none when the text is not one this form
    // writes (typed text that is no value of the field).
    std::optional<double> value_of(const std::string& text) const;
};

// The shortest decimal text that reads back as the same 32-bit float; the
// same as "%g" for every value of up to six significant digits.
std::string shortest_real(float value);

// A spinner's step: the upper arrow (0) adds one, the lower arrow (1) takes
// one away, within [minimum, maximum]; every other code keeps the position.
// A position already outside the range is first held at the nearer bound,
// as the bar does.
std::int32_t step_position(std::int32_t minimum, std::int32_t maximum, std::int32_t position, int code);

// Where a mark's default comes from.
struct DefaultOf {
    // None: the field carries no mark.
    std::function<std::optional<double>()> value;
    // Reals are compared as 32-bit floats, integers exactly.
    bool real = false;
    static DefaultOf none() { return {}; }
    static DefaultOf fixed(double v, bool real = false) {
        return {[v]() -> std::optional<double> { return v; }, real};
    }
};

bool differs_from_default(double value, const DefaultOf& default_of);

// The mark rule on a label: one "*" at its end while `marked`, none
// otherwise; a label never carries two.
std::string marked_label(const std::string& label, bool marked);

}  // namespace dialogs
