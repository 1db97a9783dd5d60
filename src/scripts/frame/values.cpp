/*
 * Reads script values: numbers, dates, reals and bracketed records. Each record has a `parse_`
 * form and a `read_` form. The `parse_` form first checks the counts of ",", "[" and "]", then
 * splits the text with `scan_fields` along a form string and requires each field to be a strict
 * number, answering none on any failure. The `read_` form splits the same way but converts each
 * field with `integer_of`, which takes any leading digits and clamps, so it returns a value for
 * any text. GV and LINK instead search each delimiter from the start of the text. `on_map` and
 * `strictly_on_map` test positions against the map size.
 */
#include "scripts/frame/values.hpp"

#include <limits>
#include <charconv>
#include <cmath>

namespace scripts {

namespace {

constexpr std::int64_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32_max = std::numeric_limits<std::int32_t>::max();

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Place (from 0) of the first c at or after `from`, npos when none.
std::size_t find_from(std::string_view text, char c, std::size_t from) {
    // A start past the end answers npos instead of searching.
    return from > text.size() ? std::string_view::npos : text.find(c, from);
}

// The characters strictly between places a and b (from 0); empty when the
// range is empty or leaves the text.
std::string_view between(std::string_view text, std::size_t a, std::size_t b) {
    // Adjacent delimiters give an empty field: in "[]", a = 0 and b = 1, which gives "".
    if (a == std::string_view::npos || b == std::string_view::npos || b <= a + 1 || b > text.size())
        return {};
    return text.substr(a + 1, b - a - 1);
}

}  // namespace

std::int32_t count_of(std::string_view text, char c) {
    std::int32_t n = 0;
    for (char t : text)
        if (t == c) ++n;
    return n;
}

// Strict: optional spaces (blanks only, not tabs), an optional sign, at least one digit, optional
// spaces, and nothing else. So " 12 " gives 12, while "1 2", "12x", "+" and "" give none.
std::optional<std::int32_t> parse_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digits_start = i;
    std::int64_t magnitude = 0;
    bool too_large = false;
    while (i < text.size() && is_digit(text[i])) {
        if (!too_large) {
            magnitude = magnitude * 10 + (text[i] - '0');
            // The magnitude stops growing once it passes 2^31, so the 64-bit sum cannot overflow.
            // 2^31 itself is still allowed, so "-2147483648" parses to INT32_MIN, while
            // "2147483648" fails at the range test below.
            if (magnitude > int32_max + 1) too_large = true;
        }
        ++i;
    }
    if (i == digits_start) return std::nullopt;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i != text.size() || too_large) return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < int32_min || value > int32_max) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Lenient: reads a leading sign and digits, ignores whatever follows, and clamps to 32 bits.
// "12abc" gives 12, "abc" and "" give 0, and "99999999999" gives INT32_MAX.
std::int32_t integer_of(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t magnitude = 0;
    while (i < text.size() && is_digit(text[i])) {
        // Once the magnitude exceeds 2^31 it stops growing; one more step by 10 still fits in 64
        // bits.
        if (magnitude <= int32_max + 1) magnitude = magnitude * 10 + (text[i] - '0');
        ++i;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < int32_min) return static_cast<std::int32_t>(int32_min);
    if (value > int32_max) return static_cast<std::int32_t>(int32_max);
    return static_cast<std::int32_t>(value);
}

// Uses the Gregorian leap rule: February has 28 days in 1900 and 29 in 2000. A month outside 1 to
// 12 gives 0, which makes every day invalid.
std::int32_t days_in_month(std::int32_t year, std::int32_t month) {
    static constexpr std::int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Requires exactly yyyy/m/d with a 1- or 2-digit month and day and no blanks anywhere. "1944/6/6"
// passes, while "1944/06/31" fails because June has 30 days.
std::optional<Date> parse_date(std::string_view text) {
    // Reads a run of min..max digits at i.
    auto digits = [&](std::size_t& i, std::size_t min, std::size_t max) -> std::optional<std::int32_t> {
        std::size_t n = 0;
        std::int32_t v = 0;
        // The max limit stops reading at 4 year digits, so a fifth digit then fails the "/" test.
        while (i < text.size() && is_digit(text[i]) && n < max) {
            v = v * 10 + (text[i] - '0');
            ++i;
            ++n;
        }
        if (n < min) return std::nullopt;
        return v;
    };
    std::size_t i = 0;
    const auto year = digits(i, 4, 4);
    if (!year || i >= text.size() || text[i++] != '/') return std::nullopt;
    const auto month = digits(i, 1, 2);
    if (!month || i >= text.size() || text[i++] != '/') return std::nullopt;
    const auto day = digits(i, 1, 2);
    if (!day || i != text.size()) return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > days_in_month(*year, *month)) return std::nullopt;
    return Date{*year, *month, *day};
}

// Each delimiter of the form is searched after the one found before it. Field k is the text
// between the previous delimiter and this one, and field 0 runs from the start. Once a delimiter
// is missing, every later field is empty and complete is false. For area_form on "3,4 [1,2] [0,5]
// [1]", the fields are "3", "4 ", "1", "2", "0", "5" and "1".
Fields scan_fields(std::string_view value, std::string_view delimiters, bool last_to_end) {
    Fields out;
    out.fields.reserve(delimiters.size() + 1);
    std::size_t previous = std::string_view::npos;  // place of the delimiter found before
    bool lost = false;
    for (std::size_t k = 0; k < delimiters.size(); ++k) {
        std::size_t here = std::string_view::npos;
        if (!lost) {
            here = find_from(value, delimiters[k], previous == std::string_view::npos ? 0 : previous + 1);
            if (here == std::string_view::npos) lost = true;
        }
        // Between "]" and "[" no field is recorded, so the text joining two bracket groups is
        // never checked.
        const bool skipped = k > 0 && delimiters[k - 1] == ']' && delimiters[k] == '[';
        if (!skipped) {
            if (lost)
                out.fields.emplace_back();
            else if (k == 0)
                out.fields.push_back(value.substr(0, here));
            else
                out.fields.push_back(between(value, previous, here));
        }
        previous = here;
    }
    // With last_to_end, the text after the final delimiter is one more field; position_form uses
    // this for y.
    if (last_to_end) out.fields.push_back(lost ? std::string_view() : value.substr(previous + 1));
    out.complete = !lost;
    return out;
}

namespace {

// Every field a number: their values, in order.
template <std::size_t N>
std::optional<std::array<std::int32_t, N>> numbers_of(const Fields& f) {
    // Needs every delimiter found and exactly N fields. A single non-number field rejects the
    // whole value.
    if (!f.complete || f.fields.size() != N) return std::nullopt;
    std::array<std::int32_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto v = parse_number(f.fields[i]);
        if (!v) return std::nullopt;
        out[i] = *v;
    }
    return out;
}

template <std::size_t N>
std::array<std::int32_t, N> integers_of(const Fields& f) {
    // Fields that are missing stay 0.
    std::array<std::int32_t, N> out{};
    for (std::size_t i = 0; i < N && i < f.fields.size(); ++i) out[i] = integer_of(f.fields[i]);
    return out;
}

// Each form lists the delimiters in order. There is one field per delimiter, less one for each
// "][" pair, plus one when last_to_end is set: area_form gives 7 fields and
// condition_position_form gives 8.
constexpr std::string_view position_form = ",";
constexpr std::string_view tactical_form = ",[]";
constexpr std::string_view area_form = ",[,][,][]";
constexpr std::string_view variable_form = "[][][]";

// GV and LINK search every delimiter from the start of the text.
struct FromStart {
    std::string_view a, b, c;
};
FromStart gv_parts(std::string_view t) {
    // Every delimiter is found from the start, so "2[10,50]" gives "2", "10" and "50". A ","
    // before the "[" makes the middle field empty, and parsing then fails.
    const std::size_t open = t.find('['), comma = t.find(','), close = t.find(']');
    return {open == std::string_view::npos ? std::string_view() : t.substr(0, open), between(t, open, comma),
            between(t, comma, close)};
}
FromStart link_parts(std::string_view t) {
    const std::size_t open = t.find('['), close = t.find(']');
    // "decision[flag]": the text before the first "[" and the text up to the first "]".
    return {open == std::string_view::npos ? std::string_view() : t.substr(0, open), between(t, open, close), {}};
}

}  // namespace

std::optional<Position> parse_position(std::string_view t) {
    // Exactly one comma; "3,4" gives fields "3" and "4", and then the position {3, 4}.
    if (count_of(t, ',') != 1) return std::nullopt;
    const auto n = numbers_of<2>(scan_fields(t, position_form, true));
    if (!n) return std::nullopt;
    return Position{(*n)[0], (*n)[1]};
}
Position read_position(std::string_view t) {
    const auto n = integers_of<2>(scan_fields(t, position_form, true));
    return Position{n[0], n[1]};
}

std::optional<TacticalCondition> parse_tactical_condition(std::string_view t) {
    if (count_of(t, ',') != 1 || count_of(t, '[') != 1 || count_of(t, ']') != 1) return std::nullopt;
    const auto n = numbers_of<3>(scan_fields(t, tactical_form));
    if (!n) return std::nullopt;
    return TacticalCondition{{(*n)[0], (*n)[1]}, (*n)[2]};
}
TacticalCondition read_tactical_condition(std::string_view t) {
    const auto n = integers_of<3>(scan_fields(t, tactical_form));
    return TacticalCondition{{n[0], n[1]}, n[2]};
}

std::optional<AreaCondition> parse_area_condition(std::string_view t) {
    if (count_of(t, ',') != 3 || count_of(t, '[') != 3 || count_of(t, ']') != 3) return std::nullopt;
    const auto n = numbers_of<7>(scan_fields(t, area_form));
    if (!n) return std::nullopt;
    const auto& v = *n;
    return AreaCondition{{v[0], v[1]}, v[2], v[3], v[4], v[5], v[6]};
}
AreaCondition read_area_condition(std::string_view t) {
    const auto v = integers_of<7>(scan_fields(t, area_form));
    return AreaCondition{{v[0], v[1]}, v[2], v[3], v[4], v[5], v[6]};
}

std::optional<VariableCondition> parse_variable_condition(std::string_view t) {
    if (count_of(t, '[') != 3 || count_of(t, ']') != 3) return std::nullopt;
    const auto n = numbers_of<4>(scan_fields(t, variable_form));
    if (!n) return std::nullopt;
    const auto& v = *n;
    return VariableCondition{v[0], v[1], v[2], v[3]};
}
VariableCondition read_variable_condition(std::string_view t) {
    const auto v = integers_of<4>(scan_fields(t, variable_form));
    return VariableCondition{v[0], v[1], v[2], v[3]};
}

std::optional<GlobalVariable> parse_global_variable(std::string_view t) {
    const FromStart p = gv_parts(t);
    const auto v = parse_number(p.a);
    // Only the parse form checks these ranges; read_global_variable keeps whatever integer_of
    // yields.
    if (!v || *v < 1 || *v > 10) return std::nullopt;
    const auto min = parse_number(p.b);
    if (!min || *min < 1 || *min > 100) return std::nullopt;
    const auto max = parse_number(p.c);
    if (!max || *max < 1 || *max > 100 || *max < *min) return std::nullopt;
    return GlobalVariable{*v, *min, *max};
}
GlobalVariable read_global_variable(std::string_view t) {
    const FromStart p = gv_parts(t);
    return GlobalVariable{integer_of(p.a), integer_of(p.b), integer_of(p.c)};
}

std::optional<Link> parse_link(std::string_view t) {
    const FromStart p = link_parts(t);
    const auto decision = parse_number(p.a);
    if (!decision || *decision < 0 || *decision > 1000) return std::nullopt;
    const auto flag = parse_number(p.b);
    if (!flag || *flag < 0 || *flag > 1000) return std::nullopt;
    return Link{*decision, *flag};
}
Link read_link(std::string_view t) {
    const FromStart p = link_parts(t);
    return Link{integer_of(p.a), integer_of(p.b)};
}

bool on_map(Position p, std::int32_t width, std::int32_t height) {
    // A position in the bottom row counts only in an even column. With width 10 and height 8,
    // (4,7) is on the map and (3,7) is not.
    return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height && !(p.y == height - 1 && p.x % 2 != 0);
}

bool strictly_on_map(Position p, std::int32_t width, std::int32_t height) {
    // Excludes the first and last columns, the bottom row, and row 0 of even columns. With width
    // 10 and height 8, (3,0) passes and (2,0) fails.
    return p.x >= 1 && p.x <= width - 2 && p.y >= 0 && p.y <= height - 2 && (p.x % 2 != 0 || p.y >= 1);
}

namespace {
constexpr std::string_view condition_position_form = ",[,][,][][]";
// The field before the "[" of a pair is not read.
constexpr std::string_view country_pair_form = "[,]";
}  // namespace

std::optional<ConditionPosition> parse_condition_position(std::string_view t) {
    if (count_of(t, ',') != 3 || count_of(t, '[') != 4 || count_of(t, ']') != 4) return std::nullopt;
    const auto n = numbers_of<8>(scan_fields(t, condition_position_form));
    if (!n) return std::nullopt;
    const auto& v = *n;
    return ConditionPosition{{v[0], v[1]}, v[2], v[3], v[4], v[5], v[6], v[7]};
}
ConditionPosition read_condition_position(std::string_view t) {
    const auto v = integers_of<8>(scan_fields(t, condition_position_form));
    return ConditionPosition{{v[0], v[1]}, v[2], v[3], v[4], v[5], v[6], v[7]};
}

std::optional<CountryPair> parse_country_pair(std::string_view t) {
    if (count_of(t, '[') != 1 || count_of(t, ',') != 1 || count_of(t, ']') != 1) return std::nullopt;
    const Fields f = scan_fields(t, country_pair_form);
    if (!f.complete) return std::nullopt;
    // Field 0, the text before "[", is not read, so "x[3,4]" gives 3 and 4.
    const auto first = parse_number(f.fields[1]);
    const auto second = parse_number(f.fields[2]);
    if (!first || !second) return std::nullopt;
    return CountryPair{*first, *second};
}
CountryPair read_country_pair(std::string_view t) {
    const Fields f = scan_fields(t, country_pair_form);
    return CountryPair{integer_of(f.fields[1]), integer_of(f.fields[2])};
}

}  // namespace scripts

namespace scripts {

namespace {
constexpr std::string_view percent_max_form = "[]";
}  // namespace

std::optional<PercentMax> parse_percent_max(std::string_view t) {
    if (count_of(t, '[') != 1 || count_of(t, ']') != 1) return std::nullopt;
    // "50 [10]" splits into "50 " and "10", which parse_number accepts because it trims spaces.
    const auto n = numbers_of<2>(scan_fields(t, percent_max_form));
    if (!n) return std::nullopt;
    return PercentMax{(*n)[0], (*n)[1]};
}

PercentMax read_percent_max(std::string_view t) {
    const auto n = integers_of<2>(scan_fields(t, percent_max_form));
    return PercentMax{n[0], n[1]};
}

}  // namespace scripts

namespace scripts {

namespace {
// mobilization_form splits "[0,100] [1]" into the unread lead, "0", "100" and "1".
// bounded_position_form gives x, y and the two bracketed numbers. unit_entry_form gives the unit
// id before the first "[", then the three bracketed fields.
constexpr std::string_view mobilization_form = "[,][]";
constexpr std::string_view bounded_position_form = ",[,]";
constexpr std::string_view unit_entry_form = "[][][]";
}  // namespace

std::optional<Mobilization> parse_mobilization(std::string_view t) {
    if (count_of(t, ',') != 1 || count_of(t, '[') != 2 || count_of(t, ']') != 2) return std::nullopt;
    const Fields f = scan_fields(t, mobilization_form);
    if (!f.complete) return std::nullopt;
    const auto min = parse_number(f.fields[1]);
    if (!min) return std::nullopt;
    const auto max = parse_number(f.fields[2]);
    if (!max) return std::nullopt;
    const auto direction = parse_number(f.fields[3]);
    if (!direction) return std::nullopt;
    return Mobilization{*min, *max, *direction};
}

Mobilization read_mobilization(std::string_view t) {
    const Fields f = scan_fields(t, mobilization_form);
    return Mobilization{integer_of(f.fields[1]), integer_of(f.fields[2]), integer_of(f.fields[3])};
}

std::optional<BoundedPosition> parse_bounded_position(std::string_view t) {
    if (count_of(t, ',') != 2 || count_of(t, '[') != 1 || count_of(t, ']') != 1) return std::nullopt;
    const auto n = numbers_of<4>(scan_fields(t, bounded_position_form));
    if (!n) return std::nullopt;
    return BoundedPosition{{(*n)[0], (*n)[1]}, (*n)[2], (*n)[3]};
}

BoundedPosition read_bounded_position(std::string_view t) {
    const auto n = integers_of<4>(scan_fields(t, bounded_position_form));
    return BoundedPosition{{n[0], n[1]}, n[2], n[3]};
}

// After trimming spaces, accepts a sign, digits, an optional "." with optional digits, and an
// optional exponent. "5." passes and ".5" fails.
std::optional<double> parse_real(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    const std::string_view t = text.substr(b, e - b);
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > from;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digits()) return std::nullopt;
    if (i < t.size() && t[i] == '.') {
        ++i;
        digits();
    }
    bool negative_exponent = false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative_exponent = t[i++] == '-';
        if (!digits()) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    // from_chars takes no "+" sign.
    const bool negative = t.front() == '-';
    const std::string_view unsigned_text = (t.front() == '+' || t.front() == '-') ? t.substr(1) : t;
    double value = 0.0;
    const auto r = std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(), value);
    // An out-of-range result becomes infinity for a positive exponent and 0 for a negative one:
    // "1e999" gives infinity and "1e-999" gives 0.
    if (r.ec == std::errc::result_out_of_range)
        value = negative_exponent ? 0.0 : std::numeric_limits<double>::infinity();
    else if (r.ec != std::errc() || r.ptr != unsigned_text.data() + unsigned_text.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<UnitEntry> parse_unit_entry(std::string_view t) {
    if (count_of(t, '[') != 3 || count_of(t, ']') != 3) return std::nullopt;
    const Fields f = scan_fields(t, unit_entry_form);
    if (!f.complete) return std::nullopt;
    const auto unit_id = parse_number(f.fields[0]);
    if (!unit_id) return std::nullopt;
    const auto strength = parse_number(f.fields[1]);
    if (!strength) return std::nullopt;
    const auto experience = parse_real(f.fields[2]);
    if (!experience) return std::nullopt;
    // The text of the third bracket is passed as it stands, untrimmed and unchecked.
    return UnitEntry{*unit_id, *strength, *experience, f.fields[3]};
}

UnitEntry read_unit_entry(std::string_view t) {
    const Fields f = scan_fields(t, unit_entry_form);
    // An experience that does not read as a real becomes 0.0.
    return UnitEntry{integer_of(f.fields[0]), integer_of(f.fields[1]), parse_real(f.fields[2]).value_or(0.0),
                     f.fields[3]};
}

}  // namespace scripts
