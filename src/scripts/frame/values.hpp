// The value forms of script files: white space, numbers, dates, positions and
// bracket groups. One set of parsers serves the checks, the loaders and the
// position shift, so that what a check accepts is exactly what is loaded.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "support/text.hpp"

namespace scripts {

// Space, tab, line feed, vertical tab, form feed and carriage return.
using support::is_white;
using support::trim;

// How many characters c the text holds.
std::int32_t count_of(std::string_view text, char c);

// A number: spaces, an optional "+" or "-", one or more decimal digits,
// spaces, and nothing else, within the 32-bit signed range. Only the space
// character may surround the digits.
std::optional<std::int32_t> parse_number(std::string_view text);
inline bool is_number(std::string_view text) { return parse_number(text).has_value(); }

// The conversion of a text that was not tested: leading spaces, an optional
// sign and the digits that follow, up to the first other character; 0 without
// digits. A digit run beyond the 32-bit range gives the nearest bound, never a
// wrapped value.
std::int32_t integer_of(std::string_view text);

// A day of the Gregorian calendar written "yyyy/mm/dd": exactly four digits,
// "/", a month of one or two digits, "/", a day of one or two digits.
struct Date {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
};
std::optional<Date> parse_date(std::string_view text);
std::int32_t days_in_month(std::int32_t year, std::int32_t month);

// A set of accepted numbers given as closed intervals, such as 1 to 6 and
// 8 to 65 for a country id.
class IntRanges {
public:
    IntRanges(std::initializer_list<std::array<std::int64_t, 2>> intervals) : intervals_(intervals) {}
    static IntRanges at_least(std::int64_t low) { return {{low, INT32_MAX}}; }
    bool contains(std::int64_t v) const {
        for (const auto& r : intervals_)
            if (v >= r[0] && v <= r[1]) return true;
        return false;
    }

private:
    std::vector<std::array<std::int64_t, 2>> intervals_;
};

// Field scan: a value of a fixed form is cut at a sequence of delimiters,
// each searched forward from the one found before it. A field is the text
// between two delimiters (or before the first); the text between a "]" and
// the next "[" is no field and is not read. With `last_to_end` a last field
// runs from the last delimiter to the end of the value. A delimiter that is
// not found leaves every field from there on empty, and an empty field is no
// number.
struct Fields {
    std::vector<std::string_view> fields;
    bool complete = false;  // every delimiter found
};
Fields scan_fields(std::string_view value, std::string_view delimiters, bool last_to_end = false);

// The structured values, as the checks accept them (strict) and as the
// loaders read them from an accepted value (lenient: every field converted by
// integer_of, an empty one giving 0).
struct Position {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};
struct TacticalCondition {
    Position position;
    std::int32_t tactical_id = 0;
};
struct AreaCondition {
    Position position;
    std::int32_t min_range = 0;
    std::int32_t max_range = 0;
    std::int32_t min_units = 0;
    std::int32_t max_units = 0;
    std::int32_t alignment = 0;
};
struct VariableCondition {
    std::int32_t country_id = 0;
    std::int32_t political_alignment = 0;
    std::int32_t mobilization = 0;
    std::int32_t surrendered_flag = 0;
};
struct GlobalVariable {
    std::int32_t v = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
};
struct Link {
    std::int32_t decision = 0;
    std::int32_t flag = 0;
};

// "x,y": exactly one "," and two numbers.
std::optional<Position> parse_position(std::string_view trimmed);
Position read_position(std::string_view trimmed);
// "x,y [tactical_id]": one ",", one "[", one "]", three numbers.
std::optional<TacticalCondition> parse_tactical_condition(std::string_view trimmed);
TacticalCondition read_tactical_condition(std::string_view trimmed);
// "x,y [min_range, max_range] [min_units, max_units] [alignment]": three of
// each of ",", "[" and "]", seven numbers.
std::optional<AreaCondition> parse_area_condition(std::string_view trimmed);
AreaCondition read_area_condition(std::string_view trimmed);
// "country_id [political_alignment] [mobilization%] [surrendered_flag]":
// three "[" and three "]", four numbers.
std::optional<VariableCondition> parse_variable_condition(std::string_view trimmed);
VariableCondition read_variable_condition(std::string_view trimmed);
// "v[min,max]", the delimiters searched from the start of the text, with
// 1 <= v <= 10, 1 <= min <= 100, 1 <= max <= 100 and max >= min; text after
// the "]" is not read.
std::optional<GlobalVariable> parse_global_variable(std::string_view trimmed);
GlobalVariable read_global_variable(std::string_view trimmed);
// "decision[flag]", both 0 to 1000; text after the "]" is not read.
std::optional<Link> parse_link(std::string_view trimmed);
Link read_link(std::string_view trimmed);

// The map range tests on a map of W columns and H rows. Odd columns are
// drawn half a tile lower, so the last row of an odd column is off the map.
bool on_map(Position p, std::int32_t width, std::int32_t height);
// The interior: not the first or last column, not the last row, not row 0 of
// an even column.
bool strictly_on_map(Position p, std::int32_t width, std::int32_t height);

// The condition position of the event kinds: "x,y [min_range, max_range]
// [min_units, max_units] [alignment] [aligned_country_id]": three ",", four
// "[" and four "]", eight numbers, each delimiter searched after the one
// before.
struct ConditionPosition {
    Position position;
    std::int32_t min_range = 0;
    std::int32_t max_range = 0;
    std::int32_t min_units = 0;
    std::int32_t max_units = 0;
    std::int32_t alignment = 0;
    std::int32_t aligned_country_id = 0;
};
std::optional<ConditionPosition> parse_condition_position(std::string_view trimmed);
ConditionPosition read_condition_position(std::string_view trimmed);
// A pair of countries, "[country_id1, country_id2]": one "[", one "," and
// one "]", two numbers; the text before the "[" and after the "]" is not
// read.
struct CountryPair {
    std::int32_t first = 0;
    std::int32_t second = 0;
};
std::optional<CountryPair> parse_country_pair(std::string_view trimmed);
CountryPair read_country_pair(std::string_view trimmed);

}  // namespace scripts

namespace scripts {

// "percent [max]": a unit or technology value of the AI purchase and research
// plans. Exactly one "[" and one "]" in the whole value; the number before
// the "[" and the number between it and the "]" after it. Text after the "]"
// is not read.
struct PercentMax {
    std::int32_t percent = 0;
    std::int32_t max = 0;
};
std::optional<PercentMax> parse_percent_max(std::string_view trimmed);
PercentMax read_percent_max(std::string_view trimmed);

}  // namespace scripts

namespace scripts {

// The event values of the mobilization, strength, supply and unit kinds.
//
// "[min%, max%] [political_direction]": exactly one ",", two "[" and two
// "]"; min between the first "[" and the "," after it, max between that ","
// and the "]" after it, the direction inside the next bracket group. Text
// before the first "[" is not read.
struct Mobilization {
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t direction = 0;
};
std::optional<Mobilization> parse_mobilization(std::string_view trimmed);
Mobilization read_mobilization(std::string_view trimmed);

// "x,y [min, max]": two ",", one "[" and one "]", four numbers.
struct BoundedPosition {
    Position position;
    std::int32_t min = 0;
    std::int32_t max = 0;
};
std::optional<BoundedPosition> parse_bounded_position(std::string_view trimmed);
BoundedPosition read_bounded_position(std::string_view trimmed);

// A real number: spaces, an optional sign, one or more digits, an optional
// "." with further digits, an optional exponent ("e" or "E", an optional
// sign, digits), spaces. Read without the locale, so that "1.5" means the
// same whatever the user's settings; a value beyond the range of a double
// is infinite (or 0 when it is too small), never undefined.
std::optional<double> parse_real(std::string_view text);

// "unit_id [strength] [experience] [name]": exactly three "[" and three
// "]"; unit_id and strength numbers, experience a real number, the name any
// text, blanks kept.
struct UnitEntry {
    std::int32_t unit_id = 0;
    std::int32_t strength = 0;
    double experience = 0.0;
    std::string_view name;
};
std::optional<UnitEntry> parse_unit_entry(std::string_view trimmed);
UnitEntry read_unit_entry(std::string_view trimmed);

}  // namespace scripts
