// The resource, supply, strength, unit and second and third mobilization
// event scripts: their checks (each valid fixture passes, each row turns a
// line of it into the first error), their loading and their shift.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/events/source_event_struct.hpp"
#include "model/events/strength_event_struct.hpp"
#include "model/events/supply_event_struct.hpp"
#include "model/records/unit.hpp"
#include "scripts/event/mobilization_2_script.hpp"
#include "scripts/event/mobilization_3_script.hpp"
#include "scripts/event/resource_script.hpp"
#include "scripts/event/strength_script.hpp"
#include "scripts/event/supply_script.hpp"
#include "scripts/event/unit_script.hpp"
#include "scripts/event_fixture.hpp"
#include "scripts/fake_host.hpp"
#include "scripts/script_kinds.hpp"

using namespace scripts;
using namespace model;
using scripts::testing::Edit;
using scripts::testing::expect_first_errors;
using scripts::testing::event_fixture;
using scripts::testing::kind_of;
using scripts::testing::FakeHost;
using scripts::testing::variant_file;

namespace {

using Case = scripts::testing::ErrorCase;

// The six kinds of this file by fixture prefix. Each has a <kind>_valid fixture, and kind_of finds
// the kind in the registry from the name.
const char* const all_kinds[] = {"mobilization_2", "mobilization_3", "resource", "strength", "supply", "unit"};

}  // namespace

TEST(MilitaryEventScripts, KindTablesKeepTheirTextsAndAreRegistered) {
    struct Row {
        const ScriptKind& kind;
        std::int32_t id;
        const char *class_name, *file, *title, *prefix;
        std::size_t key_count;
        std::size_t shift_keys;
    };
    // One row per kind: its registry id, class name, file, title key, error prefix, number of
    // keywords and number of shift keys. The third mobilization kind has no shift key at all.
    const Row rows[] = {
        {resource_kind(), 1, "RESOURCE_SCRIPT", "resource.txt", "#SCRIPT_RESOURCE=", "Resource Event(", 16, 2},
        {supply_kind(), 2, "SUPPLY_SCRIPT", "supply.txt", "#SCRIPT_SUPPLY=", "Supply Event(", 18, 2},
        {strength_kind(), 3, "STRENGTH_SCRIPT", "strength.txt", "#SCRIPT_STRENGTH=", "Strength Event(", 16, 1},
        {unit_kind(), 4, "UNIT_SCRIPT", "unit.txt", "#SCRIPT_UNIT=", "Unit Event(", 19, 2},
        {mobilization_2_kind(), 13, "MOBILIZATION_2_SCRIPT", "mobilization_2.txt", "#SCRIPT_MOBILIZATION_#2=",
         "Mobilization #2 Event(", 16, 1},
        {mobilization_3_kind(), 14, "MOBILIZATION_3_SCRIPT", "mobilization_3.txt", "#SCRIPT_MOBILIZATION_#3=",
         "Mobilization #3 Event(", 15, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.class_name);
        EXPECT_EQ(r.kind.family, ScriptFamily::event);
        EXPECT_EQ(r.kind.script_id, r.id);
        EXPECT_EQ(r.kind.class_name, r.class_name);
        EXPECT_EQ(r.kind.file_name, r.file);
        EXPECT_EQ(r.kind.title_key, r.title);
        EXPECT_EQ(r.kind.event_prefix, r.prefix);
        EXPECT_EQ(r.kind.keywords.size(), r.key_count);
        EXPECT_EQ(r.kind.shift_keys.size(), r.shift_keys);
        // Compared by address. The registry entry for the family and id must point at the very
        // object the kind accessor returns, not at an equal copy.
        EXPECT_EQ(script_kinds().kind(ScriptFamily::event, r.id).kind, &r.kind);
    }
    // The full keyword lists also fix the keyword order. Their sizes, 19 and 18, must agree with
    // the counts in the rows above.
    EXPECT_EQ(unit_kind().keywords,
              (std::vector<std::string>{"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=",
                                        "#COUNTRY_ID=", "#TRIGGER=", "#FULL_RESEARCH=", "#DESTINATION_RESOURCE=",
                                        "#DATE=", "#FAILSAFE_DATE=", "#VARIABLE_CONDITION=", "#CONDITION_POSITION=",
                                        "#UNIT=", "#LEVEL=", "#GV=", "#LINK="}));
    EXPECT_EQ(supply_kind().keywords,
              (std::vector<std::string>{"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=",
                                        "#COUNTRY_ID=", "#FLAG_ID=", "#TRIGGER=", "#SEASON_FLAG=", "#DATE=",
                                        "#SOURCE_POSITION=", "#DESTINATION_RESOURCE=", "#VARIABLE_CONDITION=",
                                        "#LEVEL=", "#GV=", "#LINK="}));
}

// Each valid fixture passes on a fresh default host. The error rows below rely on this, since each
// row changes only the lines it names.
TEST(MilitaryEventScripts, ValidFilesPass) {
    for (const char* kind : all_kinds) {
        FakeHost host;
        ScriptObject script(kind_of(kind));
        EXPECT_TRUE(script.verify(host, event_fixture(std::string(kind) + "_valid")))
            << kind << ": " << script.last_error_string().value_or("");
    }
}

// The mobilization form of both kinds: the format pass (no blank after the
// key) and the ranges (one blank), with each kind's set of directions.
TEST(MilitaryEventScripts, MobilizationFormAndRanges) {
    // The format-pass message ends with this expected form. Range messages end with their own
    // detail instead.
    const std::string format = "\nExpected format #MOBILIZATION= [min%, max%] [political_direction]";
    std::vector<Case> cases;
    for (const char* kind : {"mobilization_2", "mobilization_3"}) {
        // Every row replaces block 2's mobilization line and expects its error in block 2. The
        // value carries its own leading blank.
        auto row = [&](std::string value, std::string message) {
            cases.push_back({kind, {{2, "#MOBILIZATION=", "#MOBILIZATION=" + value}}, 2, message});
        };
        // Each malformed value fails the format pass, the empty one too. The message drops the
        // blank after the key: the line "#MOBILIZATION= [10 50] [1]" is reported as
        // "#MOBILIZATION=[10 50] [1]".
        for (std::string bad : {"[10 50] [1]", "[10, 50] 1", "[10, 50] [1, 2]", "]0,[1][2", "[a, 5] [1]",
                                "[1, 5] [x]", "[1, 5]] [[1", ""})
            row(" " + bad, "\n\nInvalid #MOBILIZATION=" + bad + format);
        // Min below 0 and max above 200 are range errors, and their messages keep one blank after
        // the key. When both are wrong, as in [-1, 201], only the min is reported.
        row(" [-1, 50] [1]", "\n\nInvalid #MOBILIZATION= [-1, 50] [1];  invalid min% value;  expected >= 0");
        row(" [0, 201] [1]", "\n\nInvalid #MOBILIZATION= [0, 201] [1];  invalid max% value;  expected <= 200");
        row(" [-1, 201] [7]", "\n\nInvalid #MOBILIZATION= [-1, 201] [7];  invalid min% value;  expected >= 0");
        // Direction 3 belongs to neither kind. The valid fixtures load directions 1 and 2.
        row(" [0, 50] [3]", "\n\nInvalid #MOBILIZATION= [0, 50] [3];  invalid political_direction value");
    }
    // Neutral (0) is a direction of the third kind only.
    cases.push_back({"mobilization_2", {{1, "#MOBILIZATION=", "#MOBILIZATION= [0, 50] [0]"}}, 1,
                     "\n\nInvalid #MOBILIZATION= [0, 50] [0];  invalid political_direction value"});
    // A second, malformed line fails although only the first is loaded.
    cases.push_back({"mobilization_3", {{1, "#MOBILIZATION= [0, 200]", "#MOBILIZATION= [0, 200] [0"}}, 1,
                     "\n\nInvalid #MOBILIZATION=[0, 200] [0" + format});
    // Format passes before the range pass; the mobilization format before
    // the variable conditions'.
    cases.push_back({"mobilization_3",
                     {{1, "#FLAG=", "#FLAG= 3"}, {2, "#MOBILIZATION=", "#MOBILIZATION= [1] [1]"}},
                     2,
                     "\n\nInvalid #MOBILIZATION=[1] [1]" + format});
    // Block 1's malformed variable condition is not reported first. Block 2's mobilization format
    // is checked before it, just as in the row above it is checked before block 1's flag of 3.
    cases.push_back({"mobilization_3",
                     {{1, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 1"}, {2, "#MOBILIZATION=", "#MOBILIZATION= [1]"}},
                     2,
                     "\n\nInvalid #MOBILIZATION=[1]" + format});
    // A country id of 0 in block 2 is refused.
    cases.push_back({"mobilization_3", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 0"}}, 2, "\n\nInvalid #COUNTRY_ID value"});
    // Each row runs on its own fresh host, built by expect_first_errors.
    expect_first_errors(cases);

    // An indented mobilization line passes both passes.
    FakeHost host;
    // One host serves both kinds here. verify is expected to pass for each, with the leading
    // blanks before the key.
    for (const char* kind : {"mobilization_2", "mobilization_3"}) {
        ScriptObject script(kind_of(kind));
        EXPECT_TRUE(script.verify(host, variant_file(std::string(kind) + "_valid",
                                                     {{1, "#MOBILIZATION=", "  #MOBILIZATION= [0, 200] [2]"}})))
            << kind << ": " << script.last_error_string().value_or("");
    }
}

TEST(MilitaryEventScripts, SecondMobilizationConditionPositions) {
    // The expected form of a condition position, appended to every format error of that key.
    const std::string format =
        "\nExpected format #CONDITION_POSITION= x,y [min_range, max_range] [min_units, max_units] [alignment] "
        "[aligned_country_id]";
    // A range error needs a well-formed line: a single [3] where a pair is due fails the format
    // pass. Position 11,9 is off the map, alignment 3 is refused, and aligned countries 7 and 66
    // are refused while 0 and 65 pass in the fixtures.
    expect_first_errors({
        {"mobilization_2", {{2, "#CONDITION_POSITION=", std::nullopt}}, 2, "\n\nCould not find #CONDITION_POSITION="},
        {"mobilization_2", {{1, "#CONDITION_POSITION= 10,8", "#CONDITION_POSITION= 10,8 [1, 2] [3] [4] [5]"}}, 1,
         "\n\nInvalid #CONDITION_POSITION= 10,8 [1, 2] [3] [4] [5]" + format},
        {"mobilization_2", {{1, "#CONDITION_POSITION= 10,3", " #CONDITION_POSITION= 10,3 [0, 3] [1, 5] [1] [0]"}},
         1, "\n\nInvalid #CONDITION_POSITION= = 10,3 [0, 3] [1, 5] [1] [0]" + format},
        {"mobilization_2", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 11,9 [0, 0] [0, 0] [0] [0]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 11,9 [0, 0] [0, 0] [0] [0];  out of map range"},
        {"mobilization_2", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,1 [0, 0] [0, 0] [3] [0]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,1 [0, 0] [0, 0] [3] [0];  invalid alignment value"},
        {"mobilization_2", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,1 [0, 0] [0, 0] [0] [7]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,1 [0, 0] [0, 0] [0] [7];  invalid aligned_country_id value"},
        // A format error of block 2 before a range error of block 1; within
        // the range pass block 1's condition before block 2's flag.
        {"mobilization_2",
         {{1, "#FLAG=", "#FLAG= 2"}, {2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,1"}},
         2,
         "\n\nInvalid #CONDITION_POSITION= 1,1" + format},
        {"mobilization_2",
         {{1, "#CONDITION_POSITION= 10,3", "#CONDITION_POSITION= 1,1 [0, 0] [0, 0] [0] [66]"},
          {2, "#FLAG=", "#FLAG= 2"}},
         1,
         "\n\nInvalid #CONDITION_POSITION= 1,1 [0, 0] [0, 0] [0] [66];  invalid aligned_country_id value"},
    });
}

TEST(MilitaryEventScripts, ResourceGivesItsFirstError) {
    // Edits naming "#RESOURCE=  7,3" (two blanks) pick block 1's second resource line, whose
    // loaded value is 7,3. Both an extra coordinate and a bracket tail fail the plain x,y format.
    expect_first_errors({
        {"resource", {{2, "#RESOURCE=", std::nullopt}}, 2, "\n\nCould not find #RESOURCE="},
        {"resource", {{1, "#RESOURCE=  7,3", "#RESOURCE= 7,3,1"}}, 1,
         "\n\nInvalid #RESOURCE= 7,3,1;  expected format #RESOURCE= x,y"},
        {"resource", {{1, "#RESOURCE=  7,3", "#RESOURCE= 7,3 [1]"}}, 1,
         "\n\nInvalid #RESOURCE= 7,3 [1];  expected format #RESOURCE= x,y"},
        {"resource", {{2, "#RESOURCE=", "#RESOURCE= 11,9"}}, 2, "\n\nInvalid #RESOURCE= 11,9;  out of map range"},
        // A resource on a tile of another owner, and an owned tile without one.
        {"resource", {{2, "#RESOURCE=", "#RESOURCE= 9,4"}}, 2, "\n\nInvalid #RESOURCE= 9,4;  does not match #COUNTRY_ID"},
        {"resource", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 6"}}, 2,
         "\n\nInvalid #RESOURCE= 3,3;  does not match #COUNTRY_ID"},
        {"resource", {{2, "#RESOURCE=", "#RESOURCE= 1,1"}}, 2, "\n\nInvalid #RESOURCE= 1,1;  map resource not found"},
        // The resource before the variable conditions, the condition
        // positions after them.
        {"resource",
         {{2, "#RESOURCE=", "#RESOURCE= 12,0"}, {2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 7 [0] [0] [0]"}},
         2,
         "\n\nInvalid #RESOURCE= 12,0;  out of map range"},
        {"resource",
         {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 0,0 [0, 0] [0, 0] [3] [0]"},
          {2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 7 [0] [0] [0]"}},
         2,
         "\n\nInvalid #VARIABLE_CONDITION= 7 [0] [0] [0];  invalid country_id value"},
        {"resource", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 0,0 [0, 0] [0] [0] [0]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 0,0 [0, 0] [0] [0] [0]\nExpected format #CONDITION_POSITION= x,y "
         "[min_range, max_range] [min_units, max_units] [alignment] [aligned_country_id]"},
    });
}

// Strength map positions take six fields. Strength losses must be integers, as 10.5 fails the
// format. Unlike condition positions, alignment 0 is refused here along with 3.
TEST(MilitaryEventScripts, StrengthGivesItsFirstError) {
    const std::string format =
        "\nExpected format #MAP_POSITION= x,y [min_range, max_range] [min_strength_loss, max_strength_loss] "
        "[alignment] [aligned_country_id]";
    // Season flag values 5 and -1 are refused, while the fixtures load 3 and 0. In the last row,
    // block 2's season of 9 is reported before its off-map position 12,1.
    expect_first_errors({
        {"strength", {{1, "#SEASON_FLAG=", std::nullopt}}, 1, "\n\nCould not find #SEASON_FLAG="},
        {"strength", {{1, "#SEASON_FLAG=", "#SEASON_FLAG= x"}}, 1, "\n\n#SEASON_FLAG is not a valid number"},
        {"strength", {{1, "#SEASON_FLAG=", "#SEASON_FLAG= 5"}}, 1, "\n\nInvalid #SEASON_FLAG value"},
        {"strength", {{1, "#SEASON_FLAG=", "#SEASON_FLAG= -1"}}, 1, "\n\nInvalid #SEASON_FLAG value"},
        {"strength", {{2, "#MAP_POSITION=", "#MAP_POSITION= 1,1 [0, 0] [0, 0] [1]"}}, 2,
         "\n\nInvalid #MAP_POSITION= 1,1 [0, 0] [0, 0] [1]" + format},
        {"strength", {{2, "#MAP_POSITION=", "#MAP_POSITION= 1,1 [0, 0] [10.5, 0] [1] [0]"}}, 2,
         "\n\nInvalid #MAP_POSITION= 1,1 [0, 0] [10.5, 0] [1] [0]" + format},
        {"strength", {{2, "#MAP_POSITION=", "#MAP_POSITION= 1,1 [0, 0] [0, 0] [1] [0"}}, 2,
         "\n\nInvalid #MAP_POSITION= 1,1 [0, 0] [0, 0] [1] [0" + format},
        {"strength", {{2, "#MAP_POSITION=", "#MAP_POSITION= 11,9 [0, 0] [0, 0] [1] [0]"}}, 2,
         "\n\nInvalid #MAP_POSITION= 11,9 [0, 0] [0, 0] [1] [0];  out of map range"},
        {"strength", {{2, "#MAP_POSITION=", "#MAP_POSITION= 1,1 [0, 0] [0, 0] [0] [0]"}}, 2,
         "\n\nInvalid #MAP_POSITION= 1,1 [0, 0] [0, 0] [0] [0];  invalid alignment value"},
        {"strength", {{2, "#MAP_POSITION=", "#MAP_POSITION= 1,1 [0, 0] [0, 0] [3] [0]"}}, 2,
         "\n\nInvalid #MAP_POSITION= 1,1 [0, 0] [0, 0] [3] [0];  invalid alignment value"},
        {"strength", {{2, "#MAP_POSITION=", "#MAP_POSITION= 1,1 [0, 0] [0, 0] [2] [7]"}}, 2,
         "\n\nInvalid #MAP_POSITION= 1,1 [0, 0] [0, 0] [2] [7];  invalid aligned_country_id value"},
        // Map positions' format before the variable conditions'; the season
        // before the map positions before the variable conditions in range.
        {"strength",
         {{1, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 1"}, {2, "#MAP_POSITION=", "#MAP_POSITION= 1,1"}},
         2,
         "\n\nInvalid #MAP_POSITION= 1,1" + format},
        {"strength",
         {{2, "#SEASON_FLAG=", "#SEASON_FLAG= 9"},
          {2, "#MAP_POSITION=", "#MAP_POSITION= 12,1 [0, 0] [0, 0] [2] [0]"}},
         2,
         "\n\nInvalid #SEASON_FLAG value"},
    });
}

TEST(MilitaryEventScripts, SupplyGivesItsFirstError) {
    // Source format errors end with "; " plus the form. Destination format errors start the form
    // on a new line instead.
    const std::string source = ";  expected format #SOURCE_POSITION= x,y [unit_id]";
    const std::string destination = "\nExpected format #DESTINATION_RESOURCE= x,y [min, max]";
    // A source needs exactly one bracket, the unit id. A destination needs x,y and a [min, max]
    // pair; the empty value is reported with the key followed by a single blank. Min must be at
    // least 0 and max at most 10. The valid fixture loads min 15 with max 5, so min is never
    // compared with max.
    std::vector<Case> cases = {
        {"supply", {{1, "#FLAG_ID=", "#FLAG_ID= x"}}, 1, "\n\n#FLAG_ID is not a valid number"},
        {"supply", {{2, "#SOURCE_POSITION=", "#SOURCE_POSITION= 5,5"}}, 2,
         "\n\nInvalid #SOURCE_POSITION= 5,5" + source},
        {"supply", {{2, "#SOURCE_POSITION=", "#SOURCE_POSITION= 5,5 [3] [4]"}}, 2,
         "\n\nInvalid #SOURCE_POSITION= 5,5 [3] [4]" + source},
        {"supply", {{2, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE="}}, 2,
         "\n\nInvalid #DESTINATION_RESOURCE= " + destination},
        {"supply", {{2, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 30,4 [2]"}}, 2,
         "\n\nInvalid #DESTINATION_RESOURCE= 30,4 [2]" + destination},
        {"supply", {{2, "#SOURCE_POSITION=", "#SOURCE_POSITION= 12,0 [30]"}}, 2,
         "\n\nInvalid #SOURCE_POSITION= 12,0 [30];  out of map range"},
        {"supply", {{2, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 1,1 [0, 1]"}}, 2,
         "\n\nInvalid #DESTINATION_RESOURCE= 1,1 [0, 1];  map resource not found"},
        {"supply", {{2, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 4,4 [-1, 5]"}}, 2,
         "\n\nInvalid #DESTINATION_RESOURCE= 4,4 [-1, 5];  invalid min value;  expected >= 0"},
        {"supply", {{2, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 4,4 [3, 11]"}}, 2,
         "\n\nInvalid #DESTINATION_RESOURCE= 4,4 [3, 11];  invalid max value;  expected <= 10"},
        {"supply", {{2, "#SEASON_FLAG=", "#SEASON_FLAG= 5"}}, 2, "\n\nInvalid #SEASON_FLAG value"},
        // The date's format after the global variable's.
        {"supply", {{1, "#DATE=", "#DATE= x"}, {2, "#GV=", "#GV= x"}}, 2,
         "\n\nInvalid #GV= x;  expected format #GV=v[min,max]"},
        // Season before sources before variable conditions.
        {"supply",
         {{2, "#SEASON_FLAG=", "#SEASON_FLAG= 5"}, {2, "#SOURCE_POSITION=", "#SOURCE_POSITION= 12,0 [1]"}},
         2,
         "\n\nInvalid #SEASON_FLAG value"},
        {"supply",
         {{2, "#SOURCE_POSITION=", "#SOURCE_POSITION= 12,0 [1]"},
          {2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 7 [0] [0] [0]"}},
         2,
         "\n\nInvalid #SOURCE_POSITION= 12,0 [1];  out of map range"},
    };
    // Unit ids 19, 21, 22 and -1 are refused for a source. The valid fixture loads 20, and 18
    // passes in the last check.
    for (const char* id : {"19", "21", "22", "-1"})
        cases.push_back({"supply", {{2, "#SOURCE_POSITION=", std::string("#SOURCE_POSITION= 5,5 [") + id + "]"}}, 2,
                         std::string("\n\nInvalid #SOURCE_POSITION= 5,5 [") + id + "];  invalid unit_id value"});
    // Flag ids 7, 0 and 66 are refused. The valid fixtures load 12 and 1, and 65 passes below.
    for (const char* id : {"7", "0", "66"})
        cases.push_back({"supply", {{2, "#FLAG_ID=", std::string("#FLAG_ID= ") + id}}, 2, "\n\nInvalid #FLAG_ID value"});
    expect_first_errors(cases);

    FakeHost host;
    ScriptObject script(supply_kind());
    // The accepted edges in one file: source unit 18, flag id 65 and season flag 4.
    EXPECT_TRUE(script.verify(host, variant_file("supply_valid", {{2, "#SOURCE_POSITION=", "#SOURCE_POSITION= 5,5 [18]"},
                                                                  {2, "#FLAG_ID=", "#FLAG_ID= 65"},
                                                                  {2, "#SEASON_FLAG=", "#SEASON_FLAG= 4"}})))
        << script.last_error_string().value_or("");
}

TEST(MilitaryEventScripts, UnitGivesItsFirstError) {
    const std::string unit_format = ";  expected format #UNIT= unit_id [strength] [experience] [name]";
    const std::string destination = ";  must be either a port, village, city or fortress";
    // Full research takes 0 or 1 only, as 2 is refused. Destinations 12,2, 1,9 and 0,-1 are off
    // the map. 0,9, 8,8, 6,6 and 7,3 are on it but are not one of the allowed places. The last
    // condition row shows that range 5 down to 0 is accepted, and only country 7 fails.
    expect_first_errors({
        {"unit", {{1, "#FAILSAFE_DATE=", std::nullopt}}, 1, "\n\nCould not find #FAILSAFE_DATE="},
        {"unit", {{1, "#FULL_RESEARCH=", "#FULL_RESEARCH= y"}}, 1, "\n\n#FULL_RESEARCH is not a valid number"},
        {"unit", {{1, "#FULL_RESEARCH=", "#FULL_RESEARCH= 2"}}, 1, "\n\nInvalid #FULL_RESEARCH value"},
        {"unit", {{1, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 2,2,1"}}, 1,
         "\n\nInvalid #DESTINATION_RESOURCE= 2,2,1;  expected format #DESTINATION_RESOURCE= x,y"},
        {"unit", {{1, "#FAILSAFE_DATE=", "#FAILSAFE_DATE= 1942/13/1"}}, 1,
         "\n\nInvalid #FAILSAFE_DATE= 1942/13/1;  expected format #FAILSAFE_DATE=yyyy/mm/dd"},
        // The link's format before the date's.
        {"unit", {{1, "#DATE=", "#DATE= x"}, {2, "#LINK=", "#LINK= x"}}, 2,
         "\n\nInvalid #LINK= x;  expected format #LINK=decision[flag]"},
        {"unit", {{1, "#UNIT= 3", "#UNIT= 3 [15] [5.0 []"}}, 1, "\n\nInvalid #UNIT= 3 [15] [5.0 []" + unit_format},
        {"unit", {{1, "#UNIT= 3", "#UNIT= 3 [15] [5.0] [a] [b]"}}, 1,
         "\n\nInvalid #UNIT= 3 [15] [5.0] [a] [b]" + unit_format},
        {"unit", {{1, "#UNIT= 3", "#UNIT= 3 [15] [5,0] [a]"}}, 1, "\n\nInvalid #UNIT= 3 [15] [5,0] [a]" + unit_format},
        {"unit", {{1, "#UNIT= 3", "#UNIT= 3 [1.5] [5] [a]"}}, 1, "\n\nInvalid #UNIT= 3 [1.5] [5] [a]" + unit_format},
        {"unit", {{1, "#UNIT= 3", "#UNIT= 3 [1] [5] [a]b]"}}, 1, "\n\nInvalid #UNIT= 3 [1] [5] [a]b]" + unit_format},
        {"unit", {{1, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 12,2"}}, 1,
         "\n\nInvalid #DESTINATION_RESOURCE= 12,2;  out of map range"},
        {"unit", {{1, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 1,9"}}, 1,
         "\n\nInvalid #DESTINATION_RESOURCE= 1,9;  out of map range"},
        {"unit", {{1, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 0,-1"}}, 1,
         "\n\nInvalid #DESTINATION_RESOURCE= 0,-1;  out of map range"},
        {"unit", {{1, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 0,9"}}, 1,
         "\n\nInvalid #DESTINATION_RESOURCE= 0,9" + destination},
        {"unit", {{1, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 8,8"}}, 1,
         "\n\nInvalid #DESTINATION_RESOURCE= 8,8" + destination},
        {"unit", {{1, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 6,6"}}, 1,
         "\n\nInvalid #DESTINATION_RESOURCE= 6,6" + destination},
        {"unit", {{1, "#DESTINATION_RESOURCE=", "#DESTINATION_RESOURCE= 7,3"}}, 1,
         "\n\nInvalid #DESTINATION_RESOURCE= 7,3" + destination},
        {"unit", {{1, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,1 [5, 0] [0, 0] [0] [7]"}}, 1,
         "\n\nInvalid #CONDITION_POSITION= 1,1 [5, 0] [0, 0] [0] [7];  invalid aligned_country_id value"},
        {"unit", {{2, "#LEVEL=", "#LEVEL= x"}}, 2, "\n\n#LEVEL is not a valid number"},
    });
}

// Each "#UNIT=" line against the block's destination: class, unit type,
// strength against the experience, experience, name, in this order.
TEST(MilitaryEventScripts, UnitChecksInTheirOrder) {
    FakeHost host;
    // The two extra resources make 10,2 a water destination and 9,3 a mixed one. Block 2's
    // destination is replaced in every row.
    host.resources[{10, 2}] = 0;  // a port on a water tile
    host.resources[{9, 3}] = 0;   // a port on a land-and-water tile
    struct Row {
        const char* destination;
        const char* unit;
        const char* detail;  // none: the line passes
    };
    // Strength may be at most 10 plus the floor of the experience. Experience 5.0 allows 15, while
    // 0.9 floors to 0 and allows 10. Experience 5.5 and 1e30 are refused, and 1e999 parses as
    // infinity and is refused too. A name with blanks passes, but "Tank*" is refused.
    const Row rows[] = {
        {"3,3", "3 [15] [5.0] []", nullptr},
        {"3,3", "3 [16] [5.0] []", ";  invalid strength value"},
        {"3,3", "3 [10] [0.9] []", nullptr},
        {"3,3", "3 [11] [0.9] []", ";  invalid strength value"},
        {"3,3", "3 [-1] [0] []", ";  invalid strength value"},
        {"3,3", "3 [12] [5.5] []", ";  invalid experience value"},
        // floor(-0.5) is -1: strength 9 at most, then the experience fails.
        {"3,3", "3 [10] [-0.5] []", ";  invalid strength value"},
        {"3,3", "3 [9] [-0.5] []", ";  invalid experience value"},
        {"3,3", "3 [0] [ 1e30 ] []", ";  invalid experience value"},
        {"3,3", "3 [0] [1e999] []", ";  invalid experience value"},
        {"3,3", "3 [0] [+2.5E-1] [ a b ]", nullptr},
        {"3,3", "3 [1] [1] [Tank*]", ";  invalid unit name"},
        {"3,3", "19 [1] [1] [p]", ";  invalid unit_id value"},
        {"3,3", "22 [1] [1] [p]", ";  Type (Water) does not match #DESTINATION_RESOURCE type (Land)"},
        {"3,3", "15 [1] [1] [p]", ";  Type (Water) does not match #DESTINATION_RESOURCE type (Land)"},
        {"10,2", "15 [1] [1] [p]", nullptr},
        {"10,2", "18 [1] [1] [p]", nullptr},
        {"10,2", "20 [1] [1] [p]", ";  invalid unit_id value"},
        {"10,2", "13 [1] [1] [p]", ";  Type (Land) does not match #DESTINATION_RESOURCE type (Water)"},
        {"9,3", "3 [1] [1] [p]", ";  Type (Land) does not match #DESTINATION_RESOURCE type (Land + Water)"},
        {"9,3", "15 [1] [1] [p]", ";  Type (Water) does not match #DESTINATION_RESOURCE type (Land + Water)"},
    };
    // Each row builds its own script on the shared host. The host's resources are the only state,
    // and no row changes them.
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.destination) + " " + r.unit);
        ScriptObject script(unit_kind());
        // Both of block 2's lines are replaced, so the destination type and the unit line are
        // checked together.
        const bool passed =
            script.verify(host, variant_file("unit_valid", {{2, "#DESTINATION_RESOURCE=",
                                                             std::string("#DESTINATION_RESOURCE= ") + r.destination},
                                                            {2, "#UNIT=", std::string("#UNIT= ") + r.unit}}));
        if (!r.detail) {
            EXPECT_TRUE(passed) << script.last_error_string().value_or("");
            continue;
        }
        EXPECT_FALSE(passed);
        // The prefix is fixed as Unit Event(2) because every row edits block 2. The message
        // repeats the unit text exactly as the row wrote it.
        EXPECT_EQ(script.last_error_string(),
                  "Unit Event(2)\t\n\nInvalid #UNIT= " + std::string(r.unit).substr(0) + r.detail + "\t");
    }
}

TEST(MilitaryEventScripts, LandWaterTypes) {
    // Ids 0, 13 and 19 are land, type 1. Id 19 is still refused as a unit id in the rows above.
    for (int id : {0, 13, 19}) EXPECT_EQ(UNIT_SCRIPT::land_water_type(id), 1) << id;
    // These ids are water, type 2. This holds even for -1, and for 20, which a water destination
    // refuses as a unit id while a supply source accepts it.
    for (int id : {14, 18, 20, 21, 22, -1}) EXPECT_EQ(UNIT_SCRIPT::land_water_type(id), 2) << id;
    EXPECT_EQ(UNIT_SCRIPT::land_water_type_names(), (std::vector<std::string>{"Land", "Water"}));
}

TEST(MilitaryEventScripts, RealNumbersDoNotDependOnTheLocale) {
    struct Row {
        const char* text;
        std::optional<double> value;
    };
    // Accepted: an optional sign, digits, an optional fraction (even an empty one, as in "5."), an
    // optional exponent and surrounding blanks. Refused: a leading dot, a comma, a tab, hex, inf,
    // nan and a second dot. Underflow such as 1e-999 gives 0.
    const Row rows[] = {{"1.5", 1.5},  {" 5 ", 5.0},     {"-0.25", -0.25}, {"+2e1", 20.0}, {"5.", 5.0},
                        {"1E-2", 0.01}, {"1e-999", 0.0}, {"", std::nullopt}, {".5", std::nullopt},
                        {"1,5", std::nullopt}, {"1e", std::nullopt}, {"\t1", std::nullopt}, {"0x10", std::nullopt},
                        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1.5.2", std::nullopt}};
    for (const Row& r : rows) EXPECT_EQ(parse_real(r.text), r.value) << r.text;
    // Overflow is not refused: ±1e999 gives the matching infinity, which the unit check then
    // rejects as an experience.
    EXPECT_EQ(parse_real("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parse_real("-1e999"), -std::numeric_limits<double>::infinity());
}

// ---- loading

namespace {

template <class Script>
void load_file(FakeHost& host, const std::string& file) {
    // A failed ASSERT_TRUE leaves only this helper and skips the extract. Callers therefore check
    // the list count with ASSERT_EQ before using i_th.
    auto script = Script::make();
    ASSERT_TRUE(script.verify(host, file)) << script.last_error_string().value_or("");
    script.extract(host, file);
}

std::array<int, 3> ymd(const Ref<DATE>& d) { return {d->year(), d->month(), d->day()}; }
// A mobilization as {min, max, direction}.
std::array<int, 3> mobilization(const Ref<MOBILIZATION_EVENT_STRUCT>& m) {
    return {m->min(), m->max(), m->alignment()};
}
using ConditionPositions = std::vector<std::array<int, 8>>;
// The same eight fields as the load test, in the same order. It is templated on the element type,
// so it reads both list() and condition_position_list().
template <class E>
ConditionPositions condition_positions(const Ref<LINKED_LIST<E>>& list) {
    ConditionPositions out;
    for (const auto& o : list->items()) {
        const auto c = ref_cast<MOBILIZATION_2_CONDITION_EVENT_STRUCT>(o);
        out.push_back({c->map_position()->x(), c->map_position()->y(), c->min_distance(), c->max_distance(),
                       c->min_units(), c->max_units(), c->alignment(), c->country_id()});
    }
    return out;
}
// Only the country id of each variable condition, which is enough to show how many lines loaded
// and in what order.
template <class E>
std::vector<int> condition_countries(const Ref<LINKED_LIST<E>>& list) {
    std::vector<int> out;
    for (const auto& o : list->items()) out.push_back(ref_cast<VARIABLE_CONDITION_EVENT_STRUCT>(o)->country_id());
    return out;
}

}  // namespace

TEST(MilitaryEventLoading, MobilizationsGiveTheirFirstMobilizationLine) {
    FakeHost host;
    // A record placed in the list first must be replaced by the fixture's two.
    host.open_campaign->mobilization_2_event_list()->extend(make_ref<MOBILIZATION_2_EVENT>());
    load_file<MOBILIZATION_2_SCRIPT>(host, event_fixture("mobilization_2_valid"));
    const auto& two = host.open_campaign->mobilization_2_event_list();
    ASSERT_EQ(two->count(), 2);
    EXPECT_EQ(host.last_progress, "<#SCRIPT_MOBILIZATION_#2=>  (EXTRACT):  2");
    const MOBILIZATION_2_EVENT& a = *two->i_th(1);
    EXPECT_EQ(a.name(), " Call up");
    EXPECT_EQ(a.popup(), "mobilize.txt");
    EXPECT_EQ(a.country_id(), 5);
    EXPECT_EQ(ymd(a.date()), (std::array<int, 3>{1939, 9, 1}));
    // Min 0 and max 200 are the exact range bounds, with direction 1.
    EXPECT_EQ(mobilization(a.mobilization()), (std::array<int, 3>{0, 200, 1}));
    EXPECT_EQ(condition_countries(a.variable_condition_list()), (std::vector<int>{5}));
    EXPECT_EQ(condition_positions(a.list()),
              (ConditionPositions{{10, 3, 0, 3, 1, 5, 1, 0}, {10, 8, 5, 2, -1, 0, 2, 65}}));
    // Block 2 loads min 50 with max 10. The check accepts a min above the max, and loading keeps
    // both.
    EXPECT_EQ(mobilization(two->i_th(2)->mobilization()), (std::array<int, 3>{50, 10, 2}));

    load_file<MOBILIZATION_3_SCRIPT>(host, event_fixture("mobilization_3_valid"));
    const auto& three = host.open_campaign->mobilization_3_event_list();
    ASSERT_EQ(three->count(), 2);
    const MOBILIZATION_3_EVENT& b = *three->i_th(1);
    EXPECT_EQ(mobilization(b.mobilization()), (std::array<int, 3>{20, 80, 2})) << "the first line only";
    // For the third kind, list() holds the variable conditions, read here by their countries 12
    // and 1.
    EXPECT_EQ(condition_countries(b.list()), (std::vector<int>{12, 1}));
    EXPECT_EQ(b.country_id(), 12);
    EXPECT_EQ(b.trigger(), 50);
    EXPECT_EQ(b.ai(), 3);
    EXPECT_EQ(mobilization(three->i_th(2)->mobilization()), (std::array<int, 3>{60, 20, 1}));
}

TEST(MilitaryEventLoading, ResourceAndStrengthGiveTheirPositionLists) {
    FakeHost host;
    load_file<RESOURCE_SCRIPT>(host, event_fixture("resource_valid"));
    const auto& resources = host.open_campaign->resource_event_list();
    ASSERT_EQ(resources->count(), 2);
    const RESOURCE_EVENT& r = *resources->i_th(1);
    std::vector<std::pair<int, int>> at;
    for (const auto& o : r.list()->items())
        at.emplace_back(ref_cast<MAP_POSITION>(o)->x(), ref_cast<MAP_POSITION>(o)->y());
    // Block 1's resource lines, 6,6 then 7,3, kept in line order as plain positions.
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{6, 6}, {7, 3}}));
    EXPECT_EQ(condition_countries(r.variable_condition_list()), (std::vector<int>{5}));
    // The condition positions are kept in their own list, separate from the resource positions
    // above.
    EXPECT_EQ(condition_positions(r.condition_position_list()),
              (ConditionPositions{{10, 3, 0, 5, 1, 99, 2, 0}, {1, 1, 5, 2, 0, 0, 0, 65}}));

    load_file<STRENGTH_SCRIPT>(host, event_fixture("strength_valid"));
    const auto& strengths = host.open_campaign->strength_event_list();
    ASSERT_EQ(strengths->count(), 2);
    const STRENGTH_EVENT& s = *strengths->i_th(1);
    EXPECT_EQ(s.season_flag(), 3);
    EXPECT_EQ(s.level(), 500);
    std::vector<std::array<int, 8>> lines;
    for (const auto& o : s.list()->items()) {
        const auto p = ref_cast<STRENGTH_EVENT_STRUCT>(o);
        lines.push_back({p->map_position()->x(), p->map_position()->y(), p->min_distance(), p->max_distance(),
                         p->min_strength_loss(), p->max_strength_loss(), p->alignment(), p->country_id()});
    }
    // The second line loads a range of 5 down to 2 and strength losses from -10 to 250 unchanged.
    EXPECT_EQ(lines, (std::vector<std::array<int, 8>>{{10, 2, 0, 5, 10, 30, 1, 0}, {4, 9, 5, 2, -10, 250, 2, 65}}));
    EXPECT_EQ(condition_countries(s.variable_condition_list()), (std::vector<int>{3}));
    EXPECT_EQ(strengths->i_th(2)->season_flag(), 0);
}

TEST(MilitaryEventLoading, SupplyKeepsSourcesWithoutAPosition) {
    FakeHost host;
    // Three placeholder records, all replaced by the fixture's two.
    for (int i = 0; i < 3; ++i) host.open_campaign->supply_event_list()->extend(make_ref<SUPPLY_EVENT>());
    load_file<SUPPLY_SCRIPT>(host, event_fixture("supply_valid"));
    const auto& list = host.open_campaign->supply_event_list();
    ASSERT_EQ(list->count(), 2);
    const SUPPLY_EVENT& a = *list->i_th(1);
    EXPECT_EQ(a.popup(), "convoy.txt");
    EXPECT_EQ(a.flag_id(), 12);
    EXPECT_EQ(a.season_flag(), 3);
    EXPECT_EQ(a.country_id(), 3);
    ASSERT_EQ(a.source_list()->count(), 3) << "an empty source is still an entry";
    EXPECT_EQ(a.source_list()->i_th(1)->map_position()->x(), 11);
    EXPECT_EQ(a.source_list()->i_th(1)->map_position()->y(), 7);
    EXPECT_EQ(a.source_list()->i_th(1)->unit_id(), 20);
    EXPECT_FALSE(a.source_list()->i_th(2)->map_position()) << "no position, not (0, 0)";
    EXPECT_EQ(a.source_list()->i_th(2)->unit_id(), 0);
    // The third source has a position again, so an empty source in the middle does not stop the
    // ones after it.
    EXPECT_TRUE(a.source_list()->i_th(3)->map_position());
    std::vector<std::array<int, 4>> destinations;
    for (const auto& o : a.list()->items()) {
        const auto d = ref_cast<SUPPLY_EVENT_STRUCT>(o);
        destinations.push_back({d->map_position()->x(), d->map_position()->y(), d->min(), d->max()});
    }
    // Destinations in line order. The second one has min 15 above max 5, loaded as written.
    EXPECT_EQ(destinations, (std::vector<std::array<int, 4>>{{4, 4, 2, 8}, {7, 3, 15, 5}}));
    EXPECT_EQ(condition_countries(a.variable_condition_list()), (std::vector<int>{3}));
    EXPECT_EQ(list->i_th(2)->flag_id(), 1);
}

TEST(MilitaryEventLoading, UnitGivesScrambledUnitsOfTheBlocksCountry) {
    FakeHost host;
    load_file<UNIT_SCRIPT>(host, event_fixture("unit_valid"));
    const auto& list = host.open_campaign->unit_event_list();
    ASSERT_EQ(list->count(), 2);
    const UNIT_EVENT& a = *list->i_th(1);
    EXPECT_EQ(a.country_id(), 12);
    EXPECT_TRUE(a.full_research());
    EXPECT_EQ(a.map_position()->x(), 2);
    EXPECT_EQ(a.map_position()->y(), 2);
    EXPECT_EQ(ymd(a.date()), (std::array<int, 3>{1942, 6, 1}));
    EXPECT_EQ(ymd(a.failsafe_date()), (std::array<int, 3>{1942, 6, 1}));
    EXPECT_EQ(condition_positions(a.list()), (ConditionPositions{{10, 3, 0, 5, 1, 99, 2, 0}}));
    EXPECT_EQ(condition_countries(a.variable_condition_list()), (std::vector<int>{12}));
    ASSERT_EQ(a.unit_list()->count(), 3);
    const UNIT& u = *a.unit_list()->i_th(1);
    EXPECT_EQ(u.id(), 10);
    EXPECT_EQ(u.type_id(), 0);
    EXPECT_EQ(u.edge_id(), 0);
    EXPECT_EQ(u.index(), 1);
    // Both the unit's country and its control come from the block's country, 12 here and 5 in
    // block 2.
    EXPECT_EQ(u.country_id(), 12);
    EXPECT_EQ(u.control_id(), 12);
    EXPECT_EQ(u.strength(), 8);
    // Experience is stored as a float, hence the float comparison.
    EXPECT_FLOAT_EQ(u.experience(), 1.5f);
    EXPECT_EQ(u.name(), " 7th Army ") << "blanks kept";
    EXPECT_NE(u.name_e(), " 7th Army ") << "stored scrambled";
    EXPECT_EQ(a.unit_list()->i_th(2)->name(), "");
    // The second unit has strength 15, which is possible only with experience of 5 or more by the
    // strength rule the check applies.
    EXPECT_EQ(a.unit_list()->i_th(2)->strength(), 15);
    EXPECT_FLOAT_EQ(a.unit_list()->i_th(3)->experience(), 0.9f);
    const UNIT_EVENT& b = *list->i_th(2);
    EXPECT_FALSE(b.full_research());
    EXPECT_EQ(b.unit_list()->i_th(1)->country_id(), 5);
    EXPECT_EQ(ymd(b.failsafe_date()), (std::array<int, 3>{1944, 1, 1}));
}

// ---- shift

namespace {
// The same golden-pair helper as in the load test, with a bool choosing columns (x) or rows (y).
void expect_shift_gives(const ScriptKind& kind, const std::string& name, bool columns, std::int32_t shift,
                        std::int32_t low, std::int32_t high) {
    const std::string file = ::testing::TempDir() + name + ".txt";
    support::write_file_replacing(file, support::read_file_bytes(event_fixture(name + "_before")));
    if (columns)
        ScriptObject(kind).x_shift_positions(file, shift, low, high);
    else
        ScriptObject(kind).y_shift_positions(file, shift, low, high);
    EXPECT_EQ(support::read_file_bytes(file), support::read_file_bytes(event_fixture(name + "_after"))) << name;
}
}  // namespace

TEST(MilitaryEventShift, SupplyAndUnitPositionsFollowTheMap) {
    // x shift 3 over columns 5 to 40 for supply, and y shift 1 over rows 0 to 4 for units.
    expect_shift_gives(supply_kind(), "supply_shift", true, 3, 5, 40);
    expect_shift_gives(unit_kind(), "unit_shift", false, 1, 0, 4);
    // The third mobilization kind has no shift keys, so it has no golden pair.
    EXPECT_TRUE(mobilization_3_kind().shift_keys.empty());
}
