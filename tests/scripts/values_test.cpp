/*
 * Checks the script value readers. The parse_* functions give an optional that is empty unless the
 * text has exactly the expected shape. The read_* functions and integer_of are expected to give a
 * value even for text no parser accepted, using zeros or the int32 limits. scan_fields, which cuts
 * text at a chain of delimiters, is checked on its own and against the tactical condition. on_map
 * and strictly_on_map are checked on a 10 by 8 map. Each test runs a table of cases in a loop and
 * puts the case's text in the failure message.
 */
#include <gtest/gtest.h>

#include "scripts/frame/values.hpp"

using namespace scripts;

// The cases fix the accepted shape: spaces may lead and trail but tabs may not, at most one sign,
// decimal digits only, and a result inside int32. Text past the range gives none rather than a
// wrapped value: 4294967298 is 2^32 + 2, so a 32-bit wrap would give 2.
TEST(ScriptValues, Numbers) {
    struct Case {
        const char* text;
        // Empty means the text must be refused.
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"1", 1},
        {" 1", 1},
        {"   -17  ", -17},
        {"+5", 5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"4294967298", std::nullopt},
        {"\t1", std::nullopt},
        {"1\t", std::nullopt},
        {"1.0", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"- 1", std::nullopt},
        {"1 2", std::nullopt},
        {"+", std::nullopt},
        {"3abc", std::nullopt},
    };
    // The text is quoted in the message so that leading and trailing spaces show.
    for (const Case& c : cases) EXPECT_EQ(parse_number(c.text), c.value) << '"' << c.text << '"';
}

// integer_of takes the number the text starts with and ignores what follows. It gives 0 when no
// digits lead, and clamps to INT32_MAX or INT32_MIN instead of wrapping.
TEST(ScriptValues, IntegerConversionOfUntestedTextNeverWraps) {
    EXPECT_EQ(integer_of("  42abc"), 42);
    EXPECT_EQ(integer_of("-3 apples"), -3);
    EXPECT_EQ(integer_of("west"), 0);
    EXPECT_EQ(integer_of(""), 0);
    EXPECT_EQ(integer_of("\t5"), 0) << "only spaces lead";
    EXPECT_EQ(integer_of("4294967298"), INT32_MAX) << "would wrap to 2";
    EXPECT_EQ(integer_of("-99999999999999999999"), INT32_MIN);
}

// A date is year/month/day with slashes, a four-digit year, one or two digits each for month and
// day, and a real calendar day. 1940 and 2000 have a 29 February but 1941 and 1900 do not, as a
// century year is a leap year only when it divides by 400. A sign or a trailing space is refused.
TEST(ScriptValues, Dates) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"1939/9/1", true},   {"1939/09/01", true}, {"1940/2/29", true},  {"2000/2/29", true},
        {"1941/2/29", false}, {"1900/2/29", false}, {"41/06/22", false},  {"194/06/22", false},
        {"1939/13/01", false}, {"1939/0/1", false}, {"1939/4/31", false}, {"1939-09-01", false},
        {"1939/09/011", false}, {"1939/09/", false}, {"", false},          {"+939/9/1", false},
        {"1939/9/1 ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_date(c.text).has_value(), c.valid) << c.text;
    // Leading zeros are read as plain numbers: "09" gives month 9.
    const auto d = parse_date("1939/09/01");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->year, 1939);
    EXPECT_EQ(d->month, 9);
    EXPECT_EQ(d->day, 1);
}

// Delimiters are taken in the order written, each searched for after the last. Text between a ']'
// and the next '[' becomes no field, so " x ", " y " and " tail" are dropped. Spaces inside a
// field are kept, as in "12 " and " 3". The chain ",[,][,][]" therefore cuts seven fields.
TEST(ScriptValues, FieldScanCutsAtChainedDelimitersAndSkipsTextBetweenGroups) {
    const Fields f = scan_fields("10,12 [0, 3] x [1, 5] y [2] tail", ",[,][,][]");
    ASSERT_TRUE(f.complete);
    std::vector<std::string> got(f.fields.begin(), f.fields.end());
    EXPECT_EQ(got, (std::vector<std::string>{"10", "12 ", "0", " 3", "1", " 5", "2"}));

    // The ']' before the '[' does not count, because the scan looks for '[' first, so "5]x" is cut
    // as the first field. No ']' follows the '[', so the scan is incomplete. The loop lets each
    // field that is present be empty or "5]x".
    const Fields missing = scan_fields("5]x[3", "[]");
    EXPECT_FALSE(missing.complete);
    for (auto field : missing.fields) EXPECT_TRUE(field.empty() || field == "5]x");

    // Reversed brackets still scan: ',' gives "]0", the '[' right after it gives "", and the
    // following ']' gives "1". The trailing "[2" is left uncut.
    const Fields reversed = scan_fields("]0,[1][2", ",[]");
    ASSERT_EQ(reversed.fields.size(), 3u);
    EXPECT_EQ(reversed.fields[0], "]0");
    EXPECT_EQ(reversed.fields[1], "") << "nothing between the ',' and the '['";
    // The scan succeeded, but "]0" and "" are not numbers, so the tactical condition is refused.
    EXPECT_FALSE(parse_tactical_condition("]0,[1][2"));
}

// Every form goes through a boolean adapter, so that accepted and refused texts share one loop.
// Spaces around numbers are allowed and tabs are not. Text after the last group is ignored, but a
// missing, extra or wrongly delimited group is refused. Ranges may run backwards and hold
// negatives in area conditions. A global variable needs v from 1 to 10, min at least 1, max at
// most 100 and min no more than max. A link's decision must lie from 0 to 1000.
TEST(ScriptValues, StructuredFormsAcceptExactlyTheirShape) {
    using Parser = bool (*)(std::string_view);
    struct Case {
        const char* form;
        Parser parse;
        std::vector<const char*> accepted, refused;
    };
    const Case cases[] = {
        {"position", [](std::string_view t) { return parse_position(t).has_value(); },
         {"3,4", " 3 , 4 ", "-3 , 4", "+7,007"},
         {"3;4", "3,4,5", "3,4 x", "3", ",4", "3,", "", "3,\t4"}},
        {"tactical condition", [](std::string_view t) { return parse_tactical_condition(t).has_value(); },
         {"12,7 [2]", "12 , 7[ 2 ] trailing text"},
         {"12,7", "12,7 [2] [3]", "12;7 [2]", "12,7 [2", "12,7 ]2[", "]0,[1][2"}},
        {"area condition", [](std::string_view t) { return parse_area_condition(t).has_value(); },
         {"10,12 [0, 3] [1, 5] [2]", "10,12 [5, 1] [-3, 2] [1]"},
         {"10,12 [1,5] [2,9]", "10,12 [0, 3] [1, 5] [2] [3]", "10,12 [0; 3] [1, 5] [1]", "", "10,12"}},
        {"variable condition", [](std::string_view t) { return parse_variable_condition(t).has_value(); },
         {"5 [1] [50] [0]", "9[1][50][0]"},
         {"5 [1, 50] [0]", "5 [1] [50]", "[1] [50] [0]", "5 [1] [x] [0]"}},
        {"global variable", [](std::string_view t) { return parse_global_variable(t).has_value(); },
         {"3[10,20]", "3 [ 10 , 20 ] and more", "10[1,100]", "1[5,5]"},
         {"11[1,2]", "0[1,2]", "3[0,5]", "3[20,10]", "3[1,101]", "1[1,5", "3", ""}},
        {"link", [](std::string_view t) { return parse_link(t).has_value(); },
         {"1000[0]", "0[0]", "1000[1000]", "7[1] rest"},
         {"1001[0]", "-1[0]", "5", "[0]", ""}},
    };
    for (const Case& c : cases) {
        for (const char* t : c.accepted) EXPECT_TRUE(c.parse(t)) << c.form << ": " << t;
        for (const char* t : c.refused) EXPECT_FALSE(c.parse(t)) << c.form << ": " << t;
    }
}

// Each read_* function gives the fields in the order they appear in the text.
TEST(ScriptValues, ReadingAcceptedValuesGivesEveryField) {
    const AreaCondition a = read_area_condition("10,12 [0, 3] [1, 5] [2]");
    EXPECT_EQ(a.position, (Position{10, 12}));
    EXPECT_EQ(a.min_range, 0);
    EXPECT_EQ(a.max_range, 3);
    EXPECT_EQ(a.min_units, 1);
    EXPECT_EQ(a.max_units, 5);
    EXPECT_EQ(a.alignment, 2);
    const TacticalCondition t = read_tactical_condition("12,7 [2]");
    EXPECT_EQ(t.position, (Position{12, 7}));
    EXPECT_EQ(t.tactical_id, 2);
    const VariableCondition v = read_variable_condition("5 [1] [50] [0]");
    EXPECT_EQ(v.country_id, 5);
    EXPECT_EQ(v.political_alignment, 1);
    EXPECT_EQ(v.mobilization, 50);
    EXPECT_EQ(v.surrendered_flag, 0);
    const GlobalVariable g = read_global_variable("3[10,20]");
    EXPECT_EQ(g.v, 3);
    EXPECT_EQ(g.min, 10);
    EXPECT_EQ(g.max, 20);
    const Link l = read_link("7[1]");
    EXPECT_EQ(l.decision, 7);
    EXPECT_EQ(l.flag, 1);
    // Reading never throws on a value no check accepted.
    EXPECT_EQ(read_area_condition("]]][[[,,,").position, (Position{0, 0}));
    EXPECT_EQ(read_position(""), (Position{0, 0}));
}

// The cases fix the edges. on_map refuses anything outside 0..9 by 0..7, and also (9,7), although
// (8,7) in the same row is on the map. strictly_on_map also refuses columns 0 and 9, and at x = 2
// and x = 8 it refuses the first and last rows. It still takes (1,0).
TEST(ScriptValues, MapRanges) {
    // W = 10, H = 8.
    struct Case {
        Position p;
        bool on, strict;
    };
    const Case cases[] = {
        {{9, 6}, true, false},  {{8, 7}, true, false},  {{9, 7}, false, false}, {{10, 0}, false, false},
        {{0, 8}, false, false}, {{-1, 0}, false, false}, {{0, 3}, true, false},  {{1, 0}, true, true},
        {{2, 0}, true, false},  {{2, 1}, true, true},    {{8, 6}, true, true},   {{8, 7}, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(on_map(c.p, 10, 8), c.on) << c.p.x << "," << c.p.y;
        EXPECT_EQ(strictly_on_map(c.p, 10, 8), c.strict) << c.p.x << "," << c.p.y;
    }
}

// A condition position is an area condition with a fifth group, the aligned country. It needs
// exactly five groups, a comma only in the first two, and a number in each. Text after the last
// group is ignored. Reversed brackets are refused by parse, but read must still return.
TEST(ScriptValues, ConditionPositionsAndCountryPairs) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case positions[] = {
        {"10,20 [0, 5] [1, 99] [2] [0]", true},
        {"  8 , 9  [5, 2] [-3, -1] [2] [65]", true},
        {"1,2 [0, 0] [0, 0] [0] [0] trailing text", true},
        {"1,2 [0, 0] [0, 0] [0]", false},              // three groups
        {"1,2 [0, 0] [0, 0] [0,1] [0]", false},        // a "," inside the alignment
        {"1,2 [0, 0] [0, 0] [0] [0] [1]", false},      // five groups
        {"1,2 [0 0] [0, 0, 0] [0] [0]", false},        // commas in the wrong groups
        {"1,2 [0, 0] [0, 0] [x] [0]", false},
        {"1,2 [0, 0] [0, 0] [] [0]", false},
        {"5]1,2[ [0, 0] [0, 0] [0", false},            // reversed delimiters
        {"1,2 ]0, 0[ [0, 0] [0] [0]", false},
        {"", false},
    };
    for (const Case& c : positions) {
        EXPECT_EQ(parse_condition_position(c.text).has_value(), c.accepted) << c.text;
        read_condition_position(c.text);  // read, accepted or not, without failing
    }
    const ConditionPosition p = *parse_condition_position("10,20 [0, 5] [1, 99] [2] [7]");
    EXPECT_EQ(p.position, (Position{10, 20}));
    EXPECT_EQ(std::vector<std::int32_t>({p.min_range, p.max_range, p.min_units, p.max_units, p.alignment,
                                         p.aligned_country_id}),
              std::vector<std::int32_t>({0, 5, 1, 99, 2, 7}));
    // The only '[' is the last character, so everything between the first ',' and that '[' is cut
    // as the second field. The position still reads as 1,2.
    const ConditionPosition reversed = read_condition_position("1,2 ]3, 4[");
    EXPECT_EQ(reversed.position, (Position{1, 2}));
    EXPECT_EQ(reversed.min_range, 0) << "no \",\" after the last \"[\": every later field is empty";
    EXPECT_EQ(reversed.max_range, 0);
    EXPECT_EQ(reversed.aligned_country_id, 0);

    // A country pair is one bracketed group of two numbers. Text may stand before or after it, but
    // a second group, a ';' or an empty member is refused.
    const Case pairs[] = {
        {"[0, 65]", true}, {"x[3,8]y", true}, {"[ -1 , 3 ]", true},
        {"[3,5] [1]", false}, {"[3;5]", false}, {"]0,[1", false}, {"]0,[1][2", false}, {"[3,]", false}, {"", false},
    };
    for (const Case& c : pairs) {
        EXPECT_EQ(parse_country_pair(c.text).has_value(), c.accepted) << c.text;
        read_country_pair(c.text);
    }
    EXPECT_EQ(parse_country_pair("x[3,8]y")->first, 3);
    EXPECT_EQ(parse_country_pair("x[3,8]y")->second, 8);
    // No ',' follows the '[', so neither member is found and both read as 0.
    const CountryPair broken = read_country_pair("]0,[1");
    EXPECT_EQ(broken.first, 0);
    EXPECT_EQ(broken.second, 0);
}
