// The sea-plan kinds' checks on the small campaign of the test host: a valid
// file per kind, and one file per error the kinds can report, each with its
// exact first text. The minor kinds run the same checks under their own label.
#include <gtest/gtest.h>

#include "scripts/fake_host.hpp"
#include "scripts/script_kinds.hpp"
#include "scripts/sea_plan/sea_plan_scripts.hpp"

using namespace scripts;
using scripts::testing::FakeHost;

namespace {

// Path of a named fixture in the sea_plan test data folder, with a .txt ending.
std::string fixture(const std::string& name) {
    return std::string(HARKMOOR_TEST_DATA) + "/scripts/sea_plan/" + name + ".txt";
}

// Maps a kind's name to its kind; any name not listed, "fleet" included, gives the fleet kind.
const ScriptKind& kind_of(const std::string& name) {
    if (name == "amphibious") return amphibious_kind();
    if (name == "amphibious_minor") return amphibious_minor_kind();
    if (name == "transport") return transport_kind();
    if (name == "transport_minor") return transport_minor_kind();
    return fleet_kind();
}

// The minor form of a kind, which has one.
std::optional<std::string> minor_of(const std::string& name) {
    // Only amphibious and transport have minor forms, named by adding "_minor"; for "fleet" there
    // is none.
    if (name == "amphibious" || name == "transport") return name + "_minor";
    return std::nullopt;
}

}  // namespace

// Checks each kind's key list against the transport list: amphibious adds "#COASTAL_POSITION=",
// fleet drops "#STEAL=", and each minor kind shares its major kind's keys.
TEST(SeaPlanScripts, KeyListsAndTitles) {
    const std::vector<std::string> transport_keys = {
        "#NAME=",           "#POPUP=",  "#FLAG=",  "#TYPE=",
        "#COUNTRY_ID=",     "#TRIGGER=", "#LEVEL=", "#SIZE=",
        "#BUILD_LENGTH=",   "#LENGTH=", "#GOAL_POSITION=", "#DATE=",
        "#STEAL=",          "#FRIENDLY_POSITION=", "#VARIABLE_CONDITION=", "#TACTICAL_CONDITION=",
        "#ACTIVATE_POSITION=", "#CANCEL_POSITION=", "#GV=", "#LINK="};
    std::vector<std::string> amphibious_keys = transport_keys;
    // Index 11 holds "#DATE=", so the coastal key lands right after "#GOAL_POSITION=", giving 21
    // keys.
    amphibious_keys.insert(amphibious_keys.begin() + 11, "#COASTAL_POSITION=");
    std::vector<std::string> fleet_keys = transport_keys;
    // Index 12 holds "#STEAL=", so fleet has 19 keys and none for the steal value.
    fleet_keys.erase(fleet_keys.begin() + 12);
    EXPECT_EQ(AMPHIBIOUS_SCRIPT::make().keywords(), amphibious_keys);
    EXPECT_EQ(AMPHIBIOUS_MINOR_SCRIPT::make().keywords(), amphibious_keys);
    EXPECT_EQ(TRANSPORT_SCRIPT::make().keywords(), transport_keys);
    EXPECT_EQ(TRANSPORT_MINOR_SCRIPT::make().keywords(), transport_keys);
    EXPECT_EQ(FLEET_SCRIPT::make().keywords(), fleet_keys);
    // Two separate make() calls return the same list object, so the key list is shared by every
    // script of the kind.
    EXPECT_EQ(&FLEET_SCRIPT::make().keywords(), &FLEET_SCRIPT::make().keywords()) << "one list for every object";

    struct Kind {
        const ScriptKind& kind;
        std::int32_t id;
        const char *file, *title, *prefix;
    };
    // Ids run amphibious 3, transport 4, amphibious minor 5, transport minor 6, fleet 7; title_key
    // is the "#SCRIPT_...=" text that progress lines show, and event_prefix opens each block's
    // error text.
    for (const Kind& k :
         {Kind{amphibious_kind(), 3, "amphibious.txt", "#SCRIPT_AMPHIBIOUS=", "Amphibious Event("},
          Kind{transport_kind(), 4, "transport.txt", "#SCRIPT_TRANSPORT=", "Transport Event("},
          Kind{amphibious_minor_kind(), 5, "amphibious_minor.txt", "#SCRIPT_AMPHIBIOUS_MINOR=", "Amphibious Minor Event("},
          Kind{transport_minor_kind(), 6, "transport_minor.txt", "#SCRIPT_TRANSPORT_MINOR=", "Transport Minor Event("},
          Kind{fleet_kind(), 7, "fleet.txt", "#SCRIPT_FLEET=", "Fleet Event("}}) {
        EXPECT_EQ(k.kind.script_id, k.id);
        EXPECT_EQ(k.kind.file_name, k.file);
        EXPECT_EQ(k.kind.title_key, k.title);
        EXPECT_EQ(k.kind.event_prefix, k.prefix);
    }
}

// Each kind, minor ones included, must pass its valid fixture and keep no error.
TEST(SeaPlanScripts, ValidFilesPass) {
    for (const char* kind : {"amphibious", "amphibious_minor", "transport", "transport_minor", "fleet"}) {
        FakeHost host;
        ScriptObject script(kind_of(kind));
        std::string base = kind;
        // Dropping the six characters of "_minor" gives the major kind's name, so
        // "transport_minor" reads transport_valid.
        if (base.ends_with("_minor")) base.resize(base.size() - 6);  // the minor kinds read the same files
        EXPECT_TRUE(script.verify(host, fixture(base + "_valid"))) << kind << ": " << script.last_error_string().value_or("");
        // After a passing verify, last_error_string is an empty optional.
        EXPECT_FALSE(script.last_error_string()) << "nothing is written on success";
    }
}

// Each bad fixture is verified under its kind, and also under the minor kind where one exists, and
// must fail with exactly the expected first error text.
TEST(SeaPlanScripts, EachFixtureGivesItsExactFirstError) {
    // kind names the major kind; file is the fixture's name without .txt.
    struct Case {
        const char* kind;
        const char* file;
        // The text after the block prefix, without the closing tab; after "@"
        // the text after the file's name.
        std::string body;
    };
    // Block errors all arise in the second block; "@" cases are brace errors, which name the file
    // and a line or the end of file instead of a block. Texts ending in a space, such as "must be
    // a sea tile ", keep it, since the check is exact and the closing tab follows that space. An
    // even column's row 0 counts as off the map for a goal, as 8,0 and 10,0 show.
    const Case cases[] = {
        {"amphibious", "amphibious_missing_coastal", "\n\nCould not find #COASTAL_POSITION="},
        {"amphibious", "amphibious_missing_steal", "\n\nCould not find #STEAL="},
        {"amphibious", "amphibious_steal_tab", "\n\n#STEAL is not a valid number"},
        {"amphibious", "amphibious_size_not_number", "\n\n#SIZE is not a valid number"},
        {"amphibious", "amphibious_goal_format", "\n\nInvalid #GOAL_POSITION= 8;2;  expected format #GOAL_POSITION= x,y"},
        {"amphibious", "amphibious_coastal_format", "\n\nInvalid #COASTAL_POSITION= 10,5,1;  expected format #COASTAL_POSITION= x,y"},
        {"amphibious", "amphibious_format_order", "\n\nInvalid #COASTAL_POSITION= 10;5;  expected format #COASTAL_POSITION= x,y"},
        {"amphibious", "amphibious_date", "\n\nInvalid #DATE= 1941/2/29;  expected format #DATE=yyyy/mm/dd"},
        {"amphibious", "amphibious_gv", "\n\nInvalid #GV= 0[1,2];  expected format #GV=v[min,max]"},
        {"amphibious", "amphibious_link", "\n\nInvalid #LINK= 0[1001];  expected format #LINK=decision[flag]"},
        {"amphibious", "amphibious_friendly_format", "\n\nInvalid #FRIENDLY_POSITION= 3,4 x;  expected format #FRIENDLY_POSITION= x,y"},
        {"amphibious", "amphibious_variable_format", "\n\nInvalid #VARIABLE_CONDITION= 8 [2, 100] [1]\nExpected format #VARIABLE_CONDITION= country_id [political_alignment, mobilization%] [surrendered_flag]"},
        {"amphibious", "amphibious_tactical_format", "\n\nInvalid #TACTICAL_CONDITION= 2,2\nExpected format #TACTICAL_CONDITION= x,y [tactical_id]"},
        {"amphibious", "amphibious_activate_format", "\n\nInvalid #ACTIVATE_POSITION= 5,6 [0, 3] [1, 5]\nExpected format #ACTIVATE_POSITION= x,y [min_range, max_range] [min_units, max_units] [alignment]"},
        {"amphibious", "amphibious_cancel_format", "\n\nInvalid #CANCEL_POSITION= 6,7 [0; 3] [1, 5] [1]\nExpected format #CANCEL_POSITION= x,y [min_range, max_range] [min_units, max_units] [alignment]"},
        {"amphibious", "amphibious_flag_range", "\n\nInvalid #FLAG value"},
        {"amphibious", "amphibious_type_range", "\n\nInvalid #TYPE value"},
        {"amphibious", "amphibious_country_id_range", "\n\nInvalid #COUNTRY_ID value"},
        {"amphibious", "amphibious_trigger_range", "\n\nInvalid #TRIGGER value"},
        {"amphibious", "amphibious_level_range", "\n\nInvalid #LEVEL value"},
        {"amphibious", "amphibious_size_range", "\n\nInvalid #SIZE value"},
        {"amphibious", "amphibious_build_length_range", "\n\nInvalid #BUILD_LENGTH value"},
        {"amphibious", "amphibious_length_range", "\n\nInvalid #LENGTH value"},
        {"amphibious", "amphibious_steal_range", "\n\nInvalid #STEAL value"},
        {"amphibious", "amphibious_goal_off_map", "\n\nInvalid #GOAL_POSITION= 11,4;  out of map range"},
        {"amphibious", "amphibious_goal_even_row_0", "\n\nInvalid #GOAL_POSITION= 8,0;  out of map range"},
        {"amphibious", "amphibious_goal_no_resource", "\n\nInvalid #GOAL_POSITION= 3,4;  map resource not found"},
        {"amphibious", "amphibious_goal_resource_kind", "\n\nInvalid #GOAL_POSITION= 7,3;  resource must be: village, city, capital, fortress"},
        {"amphibious", "amphibious_goal_far_from_coast", "\n\nInvalid #GOAL_POSITION= 5,5;  resource must be: <= 3 tiles from coast"},
        {"amphibious", "amphibious_goal_second_land", "\n\nInvalid #GOAL_POSITION= 9,3;  must be a sea tile "},
        {"amphibious", "amphibious_coastal_off_map", "\n\nInvalid #COASTAL_POSITION= 11,5;  out of map range"},
        {"amphibious", "amphibious_coastal_resource", "\n\nInvalid #COASTAL_POSITION= 9,4;  cannot be map resource"},
        {"amphibious", "amphibious_coastal_land", "\n\nInvalid #COASTAL_POSITION= 8,3;  must be a sea tile "},
        {"amphibious", "amphibious_coastal_far", "\n\nInvalid #COASTAL_POSITION= 10,6;  coastal position must be: <= 3 tiles from goal position"},
        {"amphibious", "amphibious_coastal_second_far", "\n\nInvalid #COASTAL_POSITION= 10,7;  coastal position must be: <= 3 tiles from goal position"},
        {"amphibious", "amphibious_coastal_without_goal", "\n\nInvalid #COASTAL_POSITION= 10,5;  coastal position must be: <= 3 tiles from goal position"},
        {"amphibious", "amphibious_friendly_off_map", "\n\nInvalid #FRIENDLY_POSITION= 11,9;  out of map range"},
        {"amphibious", "amphibious_friendly_land", "\n\nInvalid #FRIENDLY_POSITION= 10,4;  must be a valid land tile"},
        {"amphibious", "amphibious_friendly_coastal", "\n\nInvalid #FRIENDLY_POSITION= 10,4;  must be a valid land or coastal tile"},
        {"amphibious", "amphibious_variable_country", "\n\nInvalid #VARIABLE_CONDITION= 7 [5] [100] [1];  invalid country_id value"},
        {"amphibious", "amphibious_variable_alignment", "\n\nInvalid #VARIABLE_CONDITION= 8 [3] [100] [1];  invalid political_alignment value"},
        {"amphibious", "amphibious_variable_mobilization", "\n\nInvalid #VARIABLE_CONDITION= 8 [2] [101] [1];  invalid mobilization%;  expected range [0, 100]"},
        {"amphibious", "amphibious_variable_surrendered", "\n\nInvalid #VARIABLE_CONDITION= 8 [2] [100] [2];  invalid surrendered_flag;  expected range [0, 1]"},
        {"amphibious", "amphibious_tactical_off_map", "\n\nInvalid #TACTICAL_CONDITION= 12,2 [0];  out of map range"},
        {"amphibious", "amphibious_tactical_id", "\n\nInvalid #TACTICAL_CONDITION= 2,2 [4];  invalid tactical_id"},
        {"amphibious", "amphibious_tactical_no_resource", "\n\nInvalid #TACTICAL_CONDITION= 2,3 [0];  map resource not found"},
        {"amphibious", "amphibious_tactical_resource_kind", "\n\nInvalid #TACTICAL_CONDITION= 6,6 [0];  resource must be: port, village, city, capital, fortress"},
        {"amphibious", "amphibious_activate_off_map", "\n\nInvalid #ACTIVATE_POSITION= 5,10 [0, 3] [1, 5] [0];  out of map range"},
        {"amphibious", "amphibious_activate_alignment", "\n\nInvalid #ACTIVATE_POSITION= 5,6 [0, 3] [1, 5] [3];  invalid alignment value"},
        {"amphibious", "amphibious_cancel_off_map", "\n\nInvalid #CANCEL_POSITION= -1,7 [0, 3] [1, 5] [1];  out of map range"},
        {"amphibious", "amphibious_cancel_alignment", "\n\nInvalid #CANCEL_POSITION= 6,7 [0, 3] [1, 5] [-1];  invalid alignment value"},
        {"amphibious", "amphibious_goal_before_steal", "\n\nInvalid #GOAL_POSITION= 3,4;  map resource not found"},
        {"transport", "transport_goal_not_port", "\n\nInvalid #GOAL_POSITION= 8,2;  resource must be: port"},
        {"transport", "transport_goal_no_resource", "\n\nInvalid #GOAL_POSITION= 3,4;  map resource not found"},
        {"transport", "transport_goal_second_land", "\n\nInvalid #GOAL_POSITION= 9,3;  must be a sea tile "},
        {"transport", "transport_goal_second_port", "\n\nInvalid #GOAL_POSITION= 9,4;  must be a sea tile "},
        {"transport", "transport_goal_off_map", "\n\nInvalid #GOAL_POSITION= 10,0;  out of map range"},
        {"transport", "transport_missing_steal", "\n\nCould not find #STEAL="},
        {"transport", "transport_steal_range", "\n\nInvalid #STEAL value"},
        {"transport", "transport_friendly_land", "\n\nInvalid #FRIENDLY_POSITION= 10,4;  must be a valid land tile"},
        {"transport", "transport_friendly_coastal", "\n\nInvalid #FRIENDLY_POSITION= 11,4;  must be a valid land or coastal tile"},
        {"fleet", "fleet_goal_land", "\n\nInvalid #GOAL_POSITION= 9,4;  must be a sea or coastal tile "},
        {"fleet", "fleet_goal_off_map", "\n\nInvalid #GOAL_POSITION= 11,4;  out of map range"},
        {"fleet", "fleet_friendly_open_sea", "\n\nInvalid #FRIENDLY_POSITION= 10,4;  must be a valid coastal tile"},
        {"fleet", "fleet_friendly_land", "\n\nInvalid #FRIENDLY_POSITION= 3,4;  must be a valid coastal tile"},
        {"fleet", "fleet_friendly_later_sea", "\n\nInvalid #FRIENDLY_POSITION= 10,4;  must be a valid land or coastal tile"},
        {"fleet", "fleet_missing_friendly", "\n\nCould not find #FRIENDLY_POSITION="},
        {"fleet", "fleet_flag_range", "\n\nInvalid #FLAG value"},
        {"fleet", "fleet_goal_before_friendly", "\n\nInvalid #GOAL_POSITION= 9,4;  must be a sea or coastal tile "},
        {"amphibious", "brace_second_opening", "@\n\nLine(3):  found {;  expected }"},
        {"amphibious", "brace_stray_closing", "@\n\nLine(2):  found };  expected {"},
        {"amphibious", "brace_open_at_end", "@\n\n(End of File):  expected }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> kinds = {c.kind};
        // Adds the minor form, if any, so the same fixture and text are checked under its own
        // prefix.
        if (auto minor = minor_of(c.kind)) kinds.push_back(*minor);
        for (const std::string& kind : kinds) {
            const ScriptKind& k = kind_of(kind);
            // For "@" cases the text is the file name, ".txt" and the rest of the body; otherwise
            // the kind's prefix with block 2. For example "amphibious_missing_steal" under the
            // minor amphibious kind expects "Amphibious Minor Event(2)\t\n\nCould not find
            // #STEAL=\t".
            const std::string expected = c.body.starts_with("@")
                                             ? std::string(c.file) + ".txt" + c.body.substr(1) + "\t"
                                             : k.event_prefix + "2)\t" + c.body + "\t";
            // A fresh host and script for each run, so nothing carries over between the two forms
            // of a kind.
            FakeHost host;
            ScriptObject script(k);
            // verify must return false for every bad fixture under both forms of a kind.
            EXPECT_FALSE(script.verify(host, fixture(c.file))) << kind;
            EXPECT_EQ(script.last_error_string(), expected) << kind;
        }
    }
}

// FakeHost records the step count of each coast search verify asks for, in order.
TEST(SeaPlanScripts, TheCoastSearchTriesOneTwoAndThreeSteps) {
    // The city at (8, 2) lies a step from the coast: one search. The village
    // at (5, 5) lies four steps inland: three searches, then the error.
    FakeHost near;
    EXPECT_TRUE(AMPHIBIOUS_SCRIPT::make().verify(near, fixture("amphibious_valid")));
    // Two one-step searches, and verify passes, so each found the coast at once.
    EXPECT_EQ(near.coast_searches, (std::vector<std::int32_t>{1, 1}));
    FakeHost far;
    EXPECT_FALSE(AMPHIBIOUS_SCRIPT::make().verify(far, fixture("amphibious_goal_far_from_coast")));
    // The list ends with 1, 2 and 3 for the inland village: the search widens a step at a time up
    // to the three-step limit, and then verify reports the error.
    EXPECT_EQ(far.coast_searches, (std::vector<std::int32_t>{1, 1, 2, 3}));
}

// Verifies the transport fixture under the amphibious and fleet kinds, each of which rejects it by
// its own rules.
TEST(SeaPlanScripts, OneFileGivesEachKindItsOwnGoalRule) {
    // The transport file: its second block has no coastal line for an
    // amphibious plan, and its first goal, a port on land, is no fleet goal.
    FakeHost host;
    auto amphibious = AMPHIBIOUS_SCRIPT::make();
    EXPECT_FALSE(amphibious.verify(host, fixture("transport_valid")));
    EXPECT_EQ(amphibious.last_error_string(), "Amphibious Event(2)\t\n\nCould not find #COASTAL_POSITION=\t")
        << "the first block's stray coastal line counts as present";
    auto fleet = FLEET_SCRIPT::make();
    // Fleet stops at block 1, whose goal 9,4 is not a sea or coastal tile.
    EXPECT_FALSE(fleet.verify(host, fixture("transport_valid")));
    EXPECT_EQ(fleet.last_error_string(),
              "Fleet Event(1)\t\n\nInvalid #GOAL_POSITION= 9,4;  must be a sea or coastal tile \t");
}

// The last progress line names the kind's title key and the block reached: 2 both after the
// two-block fleet file passes and when the transport minor check fails in block 2.
TEST(SeaPlanScripts, ProgressShowsTheKindsTitle) {
    FakeHost host;
    EXPECT_TRUE(FLEET_SCRIPT::make().verify(host, fixture("fleet_valid")));
    EXPECT_EQ(host.last_progress, "<#SCRIPT_FLEET=>  (VERIFY):  2");
    FakeHost minor;
    EXPECT_FALSE(TRANSPORT_MINOR_SCRIPT::make().verify(minor, fixture("transport_goal_not_port")));
    EXPECT_EQ(minor.last_progress, "<#SCRIPT_TRANSPORT_MINOR=>  (VERIFY):  2");
}

// The registry keeps the five kinds in the ai family under ids 3 to 7 and returns the kinds
// themselves, compared here by address.
TEST(SeaPlanScripts, TheProgramsRegistryHoldsTheFiveKindsUnderTheirIds) {
    const KindRegistry& r = script_kinds();
    EXPECT_EQ(r.kind(ScriptFamily::ai, 3).kind, &amphibious_kind());
    EXPECT_EQ(r.kind(ScriptFamily::ai, 4).kind, &transport_kind());
    EXPECT_EQ(r.kind(ScriptFamily::ai, 5).kind, &amphibious_minor_kind());
    EXPECT_EQ(r.kind(ScriptFamily::ai, 6).kind, &transport_minor_kind());
    EXPECT_EQ(r.kind(ScriptFamily::ai, 7).kind, &fleet_kind());
}
