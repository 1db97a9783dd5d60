// The AI purchase, diplomacy and research kinds' checks on the small campaign
// of the test host: a valid file per kind, and one file per error the kinds
// can report, each with its exact first text.
#include <gtest/gtest.h>

#include "scripts/ai/ai_scripts.hpp"
#include "scripts/fake_host.hpp"
#include "scripts/frame/values.hpp"
#include "scripts/script_kinds.hpp"

using namespace scripts;
using scripts::testing::FakeHost;

namespace {

// Builds a fixture path under <data root>/scripts/ai/ with a .txt suffix.
std::string fixture(const std::string& name) { return std::string(HARKMOOR_TEST_DATA) + "/scripts/ai/" + name + ".txt"; }

// Any name other than "purchase" or "diplomacy" maps to the research kind.
const ScriptKind& kind_of(const std::string& name) {
    if (name == "purchase") return purchase_kind();
    if (name == "diplomacy") return diplomacy_kind();
    return research_kind();
}

}  // namespace

// Checks each kind's keyword list by size and by the entries at fixed indexes. Diplomacy is
// compared whole, all sixteen keys in order.
TEST(AiScripts, KeyListsTitlesAndRegistry) {
    const auto& p = PURCHASE_SCRIPT::make().keywords();
    ASSERT_EQ(p.size(), 35u);
    EXPECT_EQ(p[7], "#HQ=");
    EXPECT_EQ(p[25], "#SUB=");
    EXPECT_EQ(p[26], "#DATE=");
    EXPECT_EQ(p[27], "#DESTINATION_RESOURCE=");
    EXPECT_EQ(p[34], "#LINK=");
    const auto& d = DIPLOMACY_SCRIPT::make().keywords();
    EXPECT_EQ(d, (std::vector<std::string>{"#NAME=", "#POPUP=", "#FLAG=", "#TYPE=", "#COUNTRY_ID=", "#TRIGGER=",
                                           "#LEVEL=", "#DIPLOMATIC_ID=", "#DATE=", "#FRIENDLY_POSITION=",
                                           "#VARIABLE_CONDITION=", "#TACTICAL_CONDITION=", "#ACTIVATE_POSITION=",
                                           "#CANCEL_POSITION=", "#GV=", "#LINK="}));
    const auto& r = RESEARCH_SCRIPT::make().keywords();
    ASSERT_EQ(r.size(), 33u);
    EXPECT_EQ(r[7], "#INFANTRY=");
    EXPECT_EQ(r[20], "#AMPHIBIOUS_WARFARE=");
    EXPECT_EQ(r[24], "#INDUSTRIAL=");
    EXPECT_EQ(r[25], "#DATE=");
    // make() hands out the same keyword vector each time: the two references share one address.
    EXPECT_EQ(&r, &RESEARCH_SCRIPT::make().keywords());

    // One row per AI kind: the script id, file name, title key and event prefix it must report.
    // The registry must return this same kind object when looked up by the ai family and that id.
    struct Kind {
        const ScriptKind& kind;
        std::int32_t id;
        const char *file, *title, *prefix;
    };
    for (const Kind& k : {Kind{purchase_kind(), 8, "purchase.txt", "#SCRIPT_PURCHASE=", "Purchase Event("},
                          Kind{diplomacy_kind(), 9, "diplomacy.txt", "#SCRIPT_DIPLOMACY=", "Diplomacy Event("},
                          Kind{research_kind(), 10, "research.txt", "#SCRIPT_RESEARCH=", "Research Event("}}) {
        EXPECT_EQ(k.kind.script_id, k.id);
        EXPECT_EQ(k.kind.file_name, k.file);
        EXPECT_EQ(k.kind.title_key, k.title);
        EXPECT_EQ(k.kind.event_prefix, k.prefix);
        EXPECT_EQ(script_kinds().kind(ScriptFamily::ai, k.id).kind, &k.kind);
    }
}

// parse_percent_max accepts "percent [max]", optionally with a plus sign, with spaces inside the
// bracket or none before it, and with text after the closing bracket. It accepts negative values
// too; range is checked later, as the range error fixtures show. It rejects a missing or unclosed
// bracket, a second group, an empty number, a letter, a tab before the bracket, reversed brackets
// and empty text.
TEST(AiScripts, PercentAndMaximumValues) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> parsed;
    };
    const Case cases[] = {
        {"10 [1]", std::pair{10, 1}},   {"+10 [ 1 ]", std::pair{10, 1}}, {"0 [0]", std::pair{0, 0}},
        {"50[3]", std::pair{50, 3}},    {"100 [5] extra", std::pair{100, 5}}, {"-1 [1]", std::pair{-1, 1}},
        {"0 [-1]", std::pair{0, -1}},   {"0 [99999]", std::pair{0, 99999}},
        {"10", std::nullopt},           {"10 [1", std::nullopt},        {"10 [1] [2]", std::nullopt},
        {"[1]", std::nullopt},          {"10 []", std::nullopt},        {"1x [1]", std::nullopt},
        {"10\t[1]", std::nullopt},      {"]1 [", std::nullopt},         {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto p = parse_percent_max(c.text);
        ASSERT_EQ(p.has_value(), c.parsed.has_value());
        if (p) {
            EXPECT_EQ(p->percent, c.parsed->first);
            EXPECT_EQ(p->max, c.parsed->second);
            // For every text the check accepts, the unchecked converter must give the same pair.
            const PercentMax read = read_percent_max(c.text);
            EXPECT_EQ(read.percent, p->percent);
            EXPECT_EQ(read.max, p->max);
        }
    }
    // Text a check refused still converts without failing.
    EXPECT_EQ(read_percent_max("PS= 5 [1] #HQ=").percent, 0);
    // A percent too large for int32 becomes INT32_MAX, and the unreadable maximum does not stop
    // the conversion.
    EXPECT_EQ(read_percent_max("99999999999 [x]").percent, INT32_MAX);
}

// Each valid fixture must pass and leave no error text. value_or puts any error into the failure
// message.
TEST(AiScripts, ValidFilesPass) {
    for (const char* kind : {"purchase", "diplomacy", "research"}) {
        FakeHost host;
        ScriptObject script(kind_of(kind));
        EXPECT_TRUE(script.verify(host, fixture(std::string(kind) + "_valid")))
            << kind << ": " << script.last_error_string().value_or("");
        EXPECT_FALSE(script.last_error_string());
    }
}

// Each fixture holds one fault in its second block. Only that first fault is kept, as the kind's
// event prefix, then "2)", a tab, the body below and a closing tab. For example,
// purchase_missing_sub gives "Purchase Event(2)\t\n\nCould not find #SUB=\t". Format errors quote
// the raw text after the key. Purchase unit lines ask for "[max_units]" and research lines ask for
// "[max_chits]". Percents must lie in [0, 100] and maxima must be >= 0.
TEST(AiScripts, EachFixtureGivesItsExactFirstError) {
    struct Case {
        const char* kind;
        const char* file;
        std::string body;  // after the block prefix of block 2, without the closing tab
    };
    const Case cases[] = {
        {"purchase", "purchase_missing_sub", "\n\nCould not find #SUB="},
        {"purchase", "purchase_unit_no_bracket", "\n\nInvalid #HQ= 10\nExpected format #HQ= % [max_units]"},
        {"purchase", "purchase_unit_no_closing", "\n\nInvalid #HQ= 10 [1\nExpected format #HQ= % [max_units]"},
        {"purchase", "purchase_unit_two_groups", "\n\nInvalid #HQ= 10 [1] [2]\nExpected format #HQ= % [max_units]"},
        {"purchase", "purchase_unit_empty_percent", "\n\nInvalid #HQ= [1]\nExpected format #HQ= % [max_units]"},
        {"purchase", "purchase_unit_empty_max", "\n\nInvalid #HQ= 10 []\nExpected format #HQ= % [max_units]"},
        {"purchase", "purchase_unit_letter", "\n\nInvalid #HQ= 1x [1]\nExpected format #HQ= % [max_units]"},
        {"purchase", "purchase_unit_tab", "\n\nInvalid #HQ= 10\t[1]\nExpected format #HQ= % [max_units]"},
        {"purchase", "purchase_unit_indented", "\n\nInvalid #HQ= Q= 20 [1]\nExpected format #HQ= % [max_units]"},
        {"purchase", "purchase_unit_in_name", "\n\nInvalid #SUB= = Buy #SUB=\nExpected format #SUB= % [max_units]"},
        {"purchase", "purchase_unit_inside_another", "\n\nInvalid #HQ= PS= 5 [1] #HQ=\nExpected format #HQ= % [max_units]"},
        {"purchase", "purchase_unit_before_date", "\n\nInvalid #HQ= 10\nExpected format #HQ= % [max_units]"},
        {"purchase", "purchase_date_before_destination", "\n\nInvalid #DATE= 1941/2/29;  expected format #DATE=yyyy/mm/dd"},
        {"purchase", "purchase_destination_before_gv", "\n\nInvalid #DESTINATION_RESOURCE= 12;  expected format #DESTINATION_RESOURCE= x,y"},
        {"purchase", "purchase_destination_three_numbers", "\n\nInvalid #DESTINATION_RESOURCE= 12,7,3;  expected format #DESTINATION_RESOURCE= x,y"},
        {"purchase", "purchase_destination_letter", "\n\nInvalid #DESTINATION_RESOURCE= a,7;  expected format #DESTINATION_RESOURCE= x,y"},
        {"purchase", "purchase_percent_high", "\n\nInvalid #ARMY 101 [1] % value;  expected range [0, 100]"},
        {"purchase", "purchase_percent_low", "\n\nInvalid #ARMY -1 [1] % value;  expected range [0, 100]"},
        {"purchase", "purchase_max_units", "\n\nInvalid #ARMY 0 [-1] [max_units];  expected >= 0"},
        {"purchase", "purchase_country_neutral", "\n\nInvalid #COUNTRY_ID value"},
        {"purchase", "purchase_country_high", "\n\nInvalid #COUNTRY_ID value"},
        {"purchase", "purchase_country_letters", "\n\n#COUNTRY_ID is not a valid number"},
        {"purchase", "purchase_destination_off_map", "\n\nInvalid #DESTINATION_RESOURCE= 11,9;  out of map range"},
        {"purchase", "purchase_destination_no_resource", "\n\nInvalid #DESTINATION_RESOURCE= 3,4;  map resource not found"},
        {"purchase", "purchase_destination_port", "\n\nInvalid #DESTINATION_RESOURCE= 9,4;  must be either a city"},
        {"purchase", "purchase_tactical_village", "\n\nInvalid #TACTICAL_CONDITION= 5,5 [0];  resource must be: port, city, capital, fortress"},
        {"purchase", "purchase_level_before_unit", "\n\nInvalid #LEVEL value"},
        {"purchase", "purchase_unit_before_destination", "\n\nInvalid #ARMY 150 [1] % value;  expected range [0, 100]"},
        {"purchase", "purchase_variable_format", "\n\nInvalid #VARIABLE_CONDITION= 2 [1, 50] [0]"},
        {"purchase", "purchase_friendly_land", "\n\nInvalid #FRIENDLY_POSITION= 10,4;  must be a valid land tile"},
        {"purchase", "purchase_activate_alignment", "\n\nInvalid #ACTIVATE_POSITION= 5,6 [0, 3] [1, 5] [3];  invalid alignment value"},
        {"purchase", "purchase_missing_link", "\n\nCould not find #LINK="},
        {"diplomacy", "diplomacy_missing_diplomatic_id", "\n\nCould not find #DIPLOMATIC_ID="},
        {"diplomacy", "diplomacy_diplomatic_neutral", "\n\nInvalid #DIPLOMATIC_ID value"},
        {"diplomacy", "diplomacy_diplomatic_high", "\n\nInvalid #DIPLOMATIC_ID value"},
        {"diplomacy", "diplomacy_diplomatic_letters", "\n\n#DIPLOMATIC_ID is not a valid number"},
        {"diplomacy", "diplomacy_country_minor", "\n\nInvalid #COUNTRY_ID value"},
        {"diplomacy", "diplomacy_variable_format", "\n\nInvalid #VARIABLE_CONDITION= 2 [1, 50] [0]"},
        {"diplomacy", "diplomacy_friendly_format", "\n\nInvalid #FRIENDLY_POSITION= 4;7;  expected format #FRIENDLY_POSITION= x,y"},
        {"diplomacy", "diplomacy_tactical_no_resource", "\n\nInvalid #TACTICAL_CONDITION= 2,3 [2];  map resource not found"},
        {"diplomacy", "diplomacy_tactical_oil", "\n\nInvalid #TACTICAL_CONDITION= 8,8 [2];  resource must be: port, village, city, capital, fortress"},
        {"diplomacy", "diplomacy_tactical_id", "\n\nInvalid #TACTICAL_CONDITION= 5,6 [4];  invalid tactical_id"},
        {"diplomacy", "diplomacy_level", "\n\nInvalid #LEVEL value"},
        {"diplomacy", "diplomacy_cancel_off_map", "\n\nInvalid #CANCEL_POSITION= 11,9 [0, 3] [1, 5] [1];  out of map range"},
        {"research", "research_tech_no_bracket", "\n\nInvalid #JETS= 40\nExpected format #JETS= % [max_chits]"},
        {"research", "research_tech_two_groups", "\n\nInvalid #JETS= 50 [3] [4]\nExpected format #JETS= % [max_chits]"},
        {"research", "research_tech_in_name", "\n\nInvalid #JETS= Plan for #JETS=\nExpected format #JETS= % [max_chits]"},
        {"research", "research_tech_indented", "\n\nInvalid #INFANTRY= Y= 50 [3]\nExpected format #INFANTRY= % [max_chits]"},
        {"research", "research_tech_before_date", "\n\nInvalid #JETS= 40\nExpected format #JETS= % [max_chits]"},
        {"research", "research_percent_high", "\n\nInvalid #JETS 150 [2] % value;  expected range [0, 100]"},
        {"research", "research_max_chits", "\n\nInvalid #JETS 50 [-1] [max_chits];  expected >= 0"},
        {"research", "research_date_before_percent", "\n\nInvalid #DATE= 39/09/01;  expected format #DATE=yyyy/mm/dd"},
        {"research", "research_tactical_village", "\n\nInvalid #TACTICAL_CONDITION= 5,5 [0];  resource must be: port, city, capital, fortress"},
        {"research", "research_country_minor", "\n\nInvalid #COUNTRY_ID value"},
        {"research", "research_missing_industrial", "\n\nCould not find #INDUSTRIAL="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FakeHost host;
        ScriptObject script(kind_of(c.kind));
        // A fresh host and script per case, so no error text carries over from an earlier fixture.
        EXPECT_FALSE(script.verify(host, fixture(c.file)));
        EXPECT_EQ(script.last_error_string(), script.kind().event_prefix + "2)\t" + c.body + "\t");
    }
}

// The list of allowed tactical resources includes the village only for diplomacy; purchase and
// research refuse it, as their error texts list.
TEST(AiScripts, TheVillageIsATacticalResourceOfDiplomacyOnly) {
    FakeHost host;
    auto diplomacy = DIPLOMACY_SCRIPT::make();
    EXPECT_TRUE(diplomacy.verify(host, fixture("diplomacy_valid"))) << "its first block watches the village at 5,5";
    auto purchase = PURCHASE_SCRIPT::make();
    EXPECT_FALSE(purchase.verify(host, fixture("purchase_tactical_village")));
    auto research = RESEARCH_SCRIPT::make();
    EXPECT_FALSE(research.verify(host, fixture("research_tactical_village")));
}

// Verify reports the same title as extract, with VERIFY in place of EXTRACT and the block count at
// the end.
TEST(AiScripts, ProgressShowsTheKindsTitle) {
    FakeHost host;
    EXPECT_TRUE(PURCHASE_SCRIPT::make().verify(host, fixture("purchase_valid")));
    EXPECT_EQ(host.last_progress, "<#SCRIPT_PURCHASE=>  (VERIFY):  2");
}
