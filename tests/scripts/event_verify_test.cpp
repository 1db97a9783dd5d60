// The checks of the event scripts: each valid fixture passes, and each row of
// a table turns one or two lines of a valid fixture into the error that the
// check must report first.
#include <gtest/gtest.h>

#include "model/records/map_object.hpp"
#include "scripts/event_fixture.hpp"
#include "scripts/fake_host.hpp"
#include "scripts/frame/campaign_host.hpp"
#include "scripts/script_kinds.hpp"

using namespace scripts;
using scripts::testing::Edit;
using scripts::testing::expect_first_errors;
using scripts::testing::event_fixture;
using scripts::testing::FakeHost;
using scripts::testing::kind_of;
using scripts::testing::variant_file;

// Checks every event kind's descriptor against a table of expected values. The keyword list must
// match in content and in order, because each range check walks the keys in list order; the
// annexation rows below show this, where #AI is reported before #COUNTRY_ID and #COUNTRY_ID before
// #TRIGGER.
TEST(EventScripts, KindTablesKeepTheirKeyOrderAndTexts) {
    struct Kind {
        // Bound by reference to the object each *_kind() function returns, so the fields read are
        // those of the descriptor that scripts and the registry use.
        const ScriptKind& kind;
        std::int32_t id;
        const char *class_name, *file, *title, *prefix;
        // Compared with vector equality, so the same keys in another order fail the test.
        std::vector<std::string> keys;
    };
    // Eight event kinds with ids 11, 17, 7, 8, 15, 10, 18 and 19; the registry test further down
    // looks up each kind by the same id.
    const Kind kinds[] = {
        {war_entry_kind(), 11, "WAR_ENTRY_SCRIPT", "war_entry.txt", "#SCRIPT_WAR_ENTRY=", "War Entry Event(",
         {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=",
          "#ALIGNMENT=", "#DATE=", "#VARIABLE_CONDITION=", "#LEVEL=", "#GV=", "#LINK="}},
        {victory_kind(), 17, "VICTORY_SCRIPT", "victory.txt", "#SCRIPT_VICTORY=", "Victory Event(",
         {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#TRIGGER=", "#ALIGNMENT=", "#DATE=",
          "#MAP_POSITION=", "#LEVEL=", "#GV=", "#LINK="}},
        {territory_kind(), 7, "TERRITORY_SCRIPT", "territory.txt", "#SCRIPT_TERRITORY=", "Territory Event(",
         {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRANSFER_ID=",
          "#TRIGGER=", "#DATE=", "#MAP_POSITION=", "#LEVEL=", "#GV=", "#LINK="}},
        {annexation_kind(), 8, "ANNEXATION_SCRIPT", "annexation.txt", "#SCRIPT_ANNEXATION=", "Annexation Event(",
         {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRANSFER_ID=",
          "#TRIGGER=", "#DATE=", "#LEVEL=", "#GV=", "#LINK="}},
        {belligerence_kind(), 15, "BELLIGERENCE_SCRIPT", "belligerence.txt", "#SCRIPT_BELLIGERENCE=",
         "Belligerence Event(",
         {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#TRIGGER=", "#COUNTRY_ID=",
          "#BELLIGERENCE_ID=", "#DATE=", "#FAILSAFE_DATE=", "#VARIABLE_CONDITION=", "#BELLIGERENCE_CONDITION=",
          "#CONDITION_POSITION=", "#LEVEL=", "#GV=", "#LINK="}},
        {surrender_2_kind(), 10, "SURRENDER_2_SCRIPT", "surrender_2.txt", "#SCRIPT_SURRENDER_#2=",
         "Surrender #2 Event(",
         {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRANSFER_ID=",
          "#TRIGGER=", "#DATE=", "#VARIABLE_CONDITION=", "#CONDITION_POSITION=", "#LEVEL=", "#GV=", "#LINK="}},
        {popup_kind(), 18, "POPUP_SCRIPT", "popup.txt", "#SCRIPT_POPUP=", "Popup Event(",
         {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=",
          "#DISPLAY_ORDER=", "#DATE=", "#VARIABLE_CONDITION=", "#CONDITION_POSITION=", "#LEVEL=", "#GV=", "#LINK="}},
        {decision_kind(), 19, "DECISION_SCRIPT", "decision.txt", "#SCRIPT_DECISION=", "Decision Event(",
         {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=",
          "#DISPLAY_ORDER=", "#DECISION=", "#MPP_UPDOWN=", "#MPP_TURNS=", "#MPP_TEXT=", "#AI_RESPONSE=",
          "#AI_RESPONSE_POPUP=", "#DATE=", "#FRIENDLY_POSITION=", "#VARIABLE_CONDITION=", "#CONDITION_POSITION=",
          "#LEVEL=", "#GV=", "#LINK="}},
    };
    // SCOPED_TRACE adds the class name to any failure inside this iteration, so a mismatch shows
    // which kind caused it.
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.class_name);
        EXPECT_EQ(k.kind.family, ScriptFamily::event);
        EXPECT_EQ(k.kind.script_id, k.id);
        EXPECT_EQ(k.kind.class_name, k.class_name);
        EXPECT_EQ(k.kind.file_name, k.file);
        EXPECT_EQ(k.kind.title_key, k.title);
        EXPECT_EQ(k.kind.event_prefix, k.prefix);
        EXPECT_EQ(k.kind.keywords, k.keys);
    }
    // Two separately made scripts return the keyword list at one address, so the list is shared
    // storage and not built again for each script object.
    EXPECT_EQ(&WAR_ENTRY_SCRIPT::make().keywords(), &WAR_ENTRY_SCRIPT::make().keywords());
}

// Each kind's "_valid" fixture must pass against a default FakeHost and must leave no error
// behind.
TEST(EventScripts, ValidFilesPass) {
    for (const char* kind :
         {"war_entry", "victory", "territory", "annexation", "belligerence", "surrender_2", "popup", "decision"}) {
        FakeHost host;
        // kind_of turns the short kind name into its descriptor; a fresh host and script are made
        // in each iteration, so no state carries over from one kind to the next.
        ScriptObject script(kind_of(kind));
        // last_error_string returns an optional; value_or("") lets a failure message still print
        // when no error was set.
        EXPECT_TRUE(script.verify(host, event_fixture(std::string(kind) + "_valid")))
            << kind << ": " << script.last_error_string().value_or("");
        // A successful verify must leave last_error_string empty, not set to an empty string.
        EXPECT_FALSE(script.last_error_string());
    }
}

// The frame's passes and head ranges, on war entry.
TEST(EventScripts, WarEntryGivesTheFramesFirstError) {
    // This format note follows the value after a single newline and no semicolon. It appears only
    // on shape errors; range errors inside a well-formed condition use ";  invalid ..." instead.
    // The well-formed lines in these rows put each field in its own bracket, as in "9 [1] [50]
    // [0]".
    const std::string vc_format =
        "\nExpected format #VARIABLE_CONDITION= country_id [political_alignment, mobilization%] [surrendered_flag]";
    // Each row gives a kind, a list of edits, the block the first error must name, and the message
    // text. An edit is a block number, the start of the line to change, and the replacement text;
    // with no replacement the line is dropped. A longer start such as "#VARIABLE_CONDITION=  65"
    // picks one of several lines with the same key. "#FLAG=  7 " passes the number pass, because
    // the blanks sit around the digits, and fails only the range. A date message shows the value
    // trimmed after one blank, so "   41/02/01 " is reported as "41/02/01". The two-key row shows
    // that #TRIGGER's range runs before #ALIGNMENT's, in key-list order.
    expect_first_errors({
        {"war_entry", {{2, "#LINK=", std::nullopt}}, 2, "\n\nCould not find #LINK="},
        {"war_entry", {{1, "#ALIGNMENT=", std::nullopt}}, 1, "\n\nCould not find #ALIGNMENT="},
        {"war_entry", {{1, "#VARIABLE_CONDITION=", std::nullopt}, {1, "#VARIABLE_CONDITION=", std::nullopt}}, 1,
         "\n\nCould not find #VARIABLE_CONDITION="},
        // Numbers: untrimmed, blanks only around the digits.
        {"war_entry", {{2, "#FLAG=", "#FLAG= 7a"}}, 2, "\n\n#FLAG is not a valid number"},
        {"war_entry", {{2, "#FLAG=", "#FLAG="}}, 2, "\n\n#FLAG is not a valid number"},
        {"war_entry", {{2, "#FLAG=", "#FLAG=\t1"}}, 2, "\n\n#FLAG is not a valid number"},
        {"war_entry", {{3, "#AI=", "#AI= four"}}, 3, "\n\n#AI is not a valid number"},
        {"war_entry", {{3, "#LEVEL=", "#LEVEL= 1 2"}}, 3, "\n\n#LEVEL is not a valid number"},
        {"war_entry", {{3, "#COUNTRY_ID=", "#COUNTRY_ID= 4294967301"}}, 3, "\n\n#COUNTRY_ID is not a valid number"},
        // Formats.
        {"war_entry", {{2, "#DATE=", "#DATE= 1941/02/29"}}, 2,
         "\n\nInvalid #DATE= 1941/02/29;  expected format #DATE=yyyy/mm/dd"},
        {"war_entry", {{2, "#DATE=", "#DATE=   41/02/01 "}}, 2,
         "\n\nInvalid #DATE= 41/02/01;  expected format #DATE=yyyy/mm/dd"},
        {"war_entry", {{2, "#GV=", "#GV= 11[1,5]"}}, 2, "\n\nInvalid #GV= 11[1,5];  expected format #GV=v[min,max]"},
        {"war_entry", {{2, "#GV=", "#GV= 1[5,4]"}}, 2, "\n\nInvalid #GV= 1[5,4];  expected format #GV=v[min,max]"},
        {"war_entry", {{2, "#GV=", "#GV= 1[1,5"}}, 2, "\n\nInvalid #GV= 1[1,5;  expected format #GV=v[min,max]"},
        {"war_entry", {{2, "#LINK=", "#LINK= 1001[0]"}}, 2,
         "\n\nInvalid #LINK= 1001[0];  expected format #LINK=decision[flag]"},
        {"war_entry", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 9 [1, 50] [0]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 9 [1, 50] [0]" + vc_format},
        {"war_entry", {{1, "#VARIABLE_CONDITION=  65", "#VARIABLE_CONDITION= 5]1,2[ [3] [4]"}}, 1,
         "\n\nInvalid #VARIABLE_CONDITION= 5]1,2[ [3] [4]" + vc_format},
        {"war_entry", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION="}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= " + vc_format},
        // Head ranges, then the kind's own, in key-list order.
        {"war_entry", {{2, "#FLAG=", "#FLAG= 2"}}, 2, "\n\nInvalid #FLAG value"},
        {"war_entry", {{5, "#FLAG=", "#FLAG=  7 "}}, 5, "\n\nInvalid #FLAG value"},
        {"war_entry", {{2, "#TYPE=", "#TYPE= 3"}}, 2, "\n\nInvalid #TYPE value"},
        {"war_entry", {{2, "#AI=", "#AI= 5"}}, 2, "\n\nInvalid #AI value"},
        {"war_entry", {{2, "#AI=", "#AI= -1"}}, 2, "\n\nInvalid #AI value"},
        {"war_entry", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"war_entry", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 0"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"war_entry", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 66"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"war_entry", {{2, "#TRIGGER=", "#TRIGGER= 101"}}, 2, "\n\nInvalid #TRIGGER value"},
        {"war_entry", {{2, "#TRIGGER=", "#TRIGGER= -1"}}, 2, "\n\nInvalid #TRIGGER value"},
        {"war_entry", {{2, "#ALIGNMENT=", "#ALIGNMENT= 0"}}, 2, "\n\nInvalid #ALIGNMENT value"},
        // "#ALIGNMENT=" has no number pass: a word fails its range, and a
        // digit run beyond 32 bits is out of range, never wrapped to 1.
        {"war_entry", {{2, "#ALIGNMENT=", "#ALIGNMENT= axis"}}, 2, "\n\nInvalid #ALIGNMENT value"},
        {"war_entry", {{2, "#ALIGNMENT=", "#ALIGNMENT= 4294967297"}}, 2, "\n\nInvalid #ALIGNMENT value"},
        {"war_entry", {{2, "#TRIGGER=", "#TRIGGER= 101"}, {2, "#ALIGNMENT=", "#ALIGNMENT= 0"}}, 2,
         "\n\nInvalid #TRIGGER value"},
        {"war_entry", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 7 [1] [50] [0]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 7 [1] [50] [0];  invalid country_id value"},
        {"war_entry", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 9 [3] [50] [0]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 9 [3] [50] [0];  invalid political_alignment value"},
        {"war_entry", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 9 [1] [101] [0]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 9 [1] [101] [0];  invalid mobilization%;  expected range [0, 100]"},
        {"war_entry", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 9 [1] [50] [2]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 9 [1] [50] [2];  invalid surrendered_flag;  expected range [0, 1]"},
        {"war_entry", {{1, "#VARIABLE_CONDITION=  65", "#VARIABLE_CONDITION= 9 [1] [50] [2]"}}, 1,
         "\n\nInvalid #VARIABLE_CONDITION= 9 [1] [50] [2];  invalid surrendered_flag;  expected range [0, 1]"},
        // Pass order: a format error in block 5 before a range error in
        // block 1, a date error before a link error, every key present
        // before any number is read.
        {"war_entry",
         {{1, "#FLAG=", "#FLAG= 2"}, {5, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 9 [1, 50] [0]"}}, 5,
         "\n\nInvalid #VARIABLE_CONDITION= 9 [1, 50] [0]" + vc_format},
        {"war_entry", {{1, "#LINK=", "#LINK= x"}, {4, "#DATE=", "#DATE= x"}}, 4,
         "\n\nInvalid #DATE= x;  expected format #DATE=yyyy/mm/dd"},
        {"war_entry", {{1, "#FLAG=", "#FLAG= x"}, {5, "#NAME=", std::nullopt}}, 5, "\n\nCould not find #NAME="},
    });
}

// Victory adds #MAP_POSITION, which is checked for presence, then for its "x,y" shape across all
// blocks, and only then against the host's map. The shape needs exactly two comma-separated
// numbers: "3;4", "3,4,5", a lone "3" and a blank value all fail. The value is read from the key's
// length onward, so " #MAP_POSITION= 3,4" has character 14 at the "=" and reports "= 3,4". The map
// rows show which cells the default FakeHost rejects as off the map and which it rejects as not
// LAND. The bounds come from the host, as the height test below shows.
TEST(EventScripts, VictoryGivesItsFirstError) {
    // Appended directly after the reported value; only shape errors carry it, while map errors end
    // with their own reason.
    const std::string format = ";  expected format #MAP_POSITION= x,y";
    // The last three rows fix the pass order. A shape error in block 2 beats a map error in block
    // 1, because the shape pass covers every block first. A map error in block 1 beats a range
    // error in block 2, because the range pass goes block by block. Within block 1, the #FLAG
    // range comes before the position's map test.
    expect_first_errors({
        {"victory", {{2, "#MAP_POSITION=", std::nullopt}}, 2, "\n\nCould not find #MAP_POSITION="},
        {"victory", {{2, "#ALIGNMENT=", "#ALIGNMENT= x"}}, 2, "\n\n#ALIGNMENT is not a valid number"},
        {"victory", {{2, "#TRIGGER=", "#TRIGGER= x"}}, 2, "\n\n#TRIGGER is not a valid number"},
        {"victory", {{2, "#DATE=", "#DATE= 1941/6/31"}}, 2,
         "\n\nInvalid #DATE= 1941/6/31;  expected format #DATE=yyyy/mm/dd"},
        {"victory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 3;4"}}, 2, "\n\nInvalid #MAP_POSITION= 3;4" + format},
        {"victory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 3,4,5"}}, 2, "\n\nInvalid #MAP_POSITION= 3,4,5" + format},
        {"victory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 3"}}, 2, "\n\nInvalid #MAP_POSITION= 3" + format},
        {"victory", {{2, "#MAP_POSITION=", "#MAP_POSITION=   "}}, 2, "\n\nInvalid #MAP_POSITION= " + format},
        // An indented line keeps the end of its key in the value.
        {"victory", {{2, "#MAP_POSITION=", " #MAP_POSITION= 3,4"}}, 2, "\n\nInvalid #MAP_POSITION= = 3,4" + format},
        {"victory", {{2, "#ALIGNMENT=", "#ALIGNMENT= 0"}}, 2, "\n\nInvalid #ALIGNMENT value"},
        {"victory", {{2, "#ALIGNMENT=", "#ALIGNMENT= 3"}}, 2, "\n\nInvalid #ALIGNMENT value"},
        {"victory", {{2, "#AI=", "#AI= 5"}}, 2, "\n\nInvalid #AI value"},
        {"victory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 9,9"}}, 2, "\n\nInvalid #MAP_POSITION= 9,9;  out of map range"},
        {"victory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 12,0"}}, 2,
         "\n\nInvalid #MAP_POSITION= 12,0;  out of map range"},
        {"victory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 0,10"}}, 2,
         "\n\nInvalid #MAP_POSITION= 0,10;  out of map range"},
        {"victory", {{2, "#MAP_POSITION=", "#MAP_POSITION= -1,3"}}, 2,
         "\n\nInvalid #MAP_POSITION= -1,3;  out of map range"},
        {"victory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 10,3"}}, 2,
         "\n\nInvalid #MAP_POSITION= 10,3;  must be a LAND tile"},
        // The third line of a block, named by its value.
        {"victory", {{1, "#MAP_POSITION=  8", "#MAP_POSITION= 11,2"}}, 1,
         "\n\nInvalid #MAP_POSITION= 11,2;  must be a LAND tile"},
        // A badly written position in block 2 before one off the map in block 1.
        {"victory", {{1, "#MAP_POSITION= 3,4", "#MAP_POSITION= 30,4"}, {2, "#MAP_POSITION=", "#MAP_POSITION= 5;6"}},
         2, "\n\nInvalid #MAP_POSITION= 5;6" + format},
        {"victory", {{1, "#MAP_POSITION= 3,4", "#MAP_POSITION= 30,4"}, {2, "#ALIGNMENT=", "#ALIGNMENT= 0"}}, 1,
         "\n\nInvalid #MAP_POSITION= 30,4;  out of map range"},
        {"victory", {{1, "#FLAG=", "#FLAG= 2"}, {1, "#MAP_POSITION= 3,4", "#MAP_POSITION= 30,4"}}, 1,
         "\n\nInvalid #FLAG value"},
    });
}

// Territory checks #COUNTRY_ID, then #TRANSFER_ID, then #TRIGGER, and finally the map position,
// which must also avoid a capital. With two leading blanks, "  #MAP_POSITION= 5,7" is read from
// offset 14, which lands on the key's final "N" and gives "N= 5,7". The last two rows show a #LINK
// format error winning over a #MAP_POSITION shape error in the same block, and that shape error in
// block 2 winning over a #FLAG range error in block 1.
TEST(EventScripts, TerritoryGivesItsFirstError) {
    // The same shape note as victory's, appended after the raw value.
    const std::string format = ";  expected format #MAP_POSITION= x,y";
    // The #COUNTRY_ID message for this kind repeats its key text, so these rows expect that exact
    // string, which differs from the other kinds' #COUNTRY_ID message.
    expect_first_errors({
        {"territory", {{2, "#MAP_POSITION=", std::nullopt}}, 2, "\n\nCould not find #MAP_POSITION="},
        {"territory", {{2, "#TRANSFER_ID=", "#TRANSFER_ID= 1.5"}}, 2, "\n\n#TRANSFER_ID is not a valid number"},
        {"territory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 5"}}, 2, "\n\nInvalid #MAP_POSITION= 5" + format},
        {"territory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 5,7,9"}}, 2, "\n\nInvalid #MAP_POSITION= 5,7,9" + format},
        {"territory", {{2, "#MAP_POSITION=", "  #MAP_POSITION= 5,7"}}, 2, "\n\nInvalid #MAP_POSITION= N= 5,7" + format},
        {"territory", {{2, "#FLAG=", "#FLAG= 2"}}, 2, "\n\nInvalid #FLAG value"},
        {"territory", {{2, "#TYPE=", "#TYPE= 3"}}, 2, "\n\nInvalid #TYPE value"},
        {"territory", {{2, "#AI=", "#AI= 5"}}, 2, "\n\nInvalid #AI value"},
        {"territory", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 0"}}, 2, "\n\nInvalid #COUNTRY_ID value.  #COUNTRY_ID value"},
        {"territory", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 66"}}, 2,
         "\n\nInvalid #COUNTRY_ID value.  #COUNTRY_ID value"},
        {"territory", {{2, "#TRANSFER_ID=", "#TRANSFER_ID= 0"}}, 2, "\n\nInvalid #TRANSFER_ID value"},
        {"territory", {{2, "#TRANSFER_ID=", "#TRANSFER_ID= 7"}}, 2, "\n\nInvalid #TRANSFER_ID value"},
        {"territory", {{2, "#TRIGGER=", "#TRIGGER= -1"}}, 2, "\n\nInvalid #TRIGGER value"},
        {"territory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 1,9"}}, 2,
         "\n\nInvalid #MAP_POSITION= 1,9;  out of map range"},
        // The owner message ends with the value.
        {"territory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 10,3"}}, 2, "\n\nInvalid #MAP_POSITION= 10,3"},
        {"territory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 9,4"}}, 2, "\n\nInvalid #MAP_POSITION= 9,4"},
        {"territory", {{2, "#MAP_POSITION=", "#MAP_POSITION= 2,2"}}, 2,
         "\n\nInvalid #MAP_POSITION= 2,2;  cannot be a capital"},
        // A bad position format in the last block before a bad flag in the
        // first, and a bad link before either.
        {"territory", {{1, "#FLAG=", "#FLAG= 2"}, {2, "#MAP_POSITION=", "#MAP_POSITION= 5"}}, 2,
         "\n\nInvalid #MAP_POSITION= 5" + format},
        {"territory",
         {{1, "#FLAG=", "#FLAG= 2"}, {2, "#MAP_POSITION=", "#MAP_POSITION= 5"}, {2, "#LINK=", "#LINK= 0[1001]"}}, 2,
         "\n\nInvalid #LINK= 0[1001];  expected format #LINK=decision[flag]"},
    });
}

// Annexation adds campaign checks on #COUNTRY_ID: after its range passes, the host must report the
// country as not active and as having a capital. These checks run at #COUNTRY_ID's place in the
// key list. So an #AI range error, whose key comes earlier, is reported before country 9's
// activity error. Country 10's missing capital, in turn, is reported before a #TRIGGER range
// error. The fixture's block 2 has two #TRANSFER_ID lines; the "  65" start picks one, and "Could
// not find" comes only after both are dropped.
TEST(EventScripts, AnnexationGivesItsFirstError) {
    // A #GV shape error in block 2 beats a #COUNTRY_ID range error in block 1, because the format
    // passes finish over every block before any range is checked.
    expect_first_errors({
        {"annexation", {{2, "#TRANSFER_ID=  65", std::nullopt}, {2, "#TRANSFER_ID=", std::nullopt}}, 2,
         "\n\nCould not find #TRANSFER_ID="},
        {"annexation", {{2, "#LEVEL=", "#LEVEL= -"}}, 2, "\n\n#LEVEL is not a valid number"},
        // No blank between the key and the value in this kind's date message.
        {"annexation", {{2, "#DATE=", "#DATE= 1939/13/01"}}, 2,
         "\n\nInvalid #DATE=1939/13/01;  expected format #DATE=yyyy/mm/dd"},
        {"annexation", {{2, "#GV=", "#GV= 1[0,5]"}}, 2, "\n\nInvalid #GV= 1[0,5];  expected format #GV=v[min,max]"},
        {"annexation", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"annexation", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 1"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"annexation", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 0"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"annexation", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 66"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        // Country 9 is active (and has a capital); 10 has no capital.
        {"annexation", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 9"}}, 2, "\n\nInvalid #COUNTRY_ID must be an inactive minor"},
        {"annexation", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 10"}}, 2, "\n\nInvalid #COUNTRY_ID must have a capital"},
        {"annexation", {{2, "#TRANSFER_ID=  65", "#TRANSFER_ID= 0"}}, 2, "\n\nInvalid #TRANSFER_ID value"},
        {"annexation", {{2, "#TRANSFER_ID=  65", "#TRANSFER_ID= 7"}}, 2, "\n\nInvalid #TRANSFER_ID value"},
        {"annexation", {{2, "#AI=", "#AI= 5"}, {2, "#COUNTRY_ID=", "#COUNTRY_ID= 9"}}, 2, "\n\nInvalid #AI value"},
        {"annexation", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 10"}, {2, "#TRIGGER=", "#TRIGGER= 101"}}, 2,
         "\n\nInvalid #COUNTRY_ID must have a capital"},
        // A bad "#GV=" in the last block before an invalid country in the first.
        {"annexation", {{1, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}, {2, "#GV=", "#GV= 0[1,1]"}}, 2,
         "\n\nInvalid #GV= 0[1,1];  expected format #GV=v[min,max]"},
        // Only the first "#COUNTRY_ID=" line counts.
        {"annexation", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 10\n#COUNTRY_ID= 8"}}, 2,
         "\n\nInvalid #COUNTRY_ID must have a capital"},
    });
}

// The file stays the same while the host changes. This shows that the capital and activity tests
// read the host's sets on each verify rather than fixed tables.
TEST(EventScripts, TheCampaignDecidesWhetherAnAnnexationPasses) {
    // The same file passes and then fails as the campaign changes.
    FakeHost host;
    // One script object is reused for all three verify calls; each call replaces the previous
    // error string.
    auto script = ANNEXATION_SCRIPT::make();
    // Passing against the default host shows that country 8, named by block 1, starts with a
    // capital and inactive.
    ASSERT_TRUE(script.verify(host, event_fixture("annexation_valid")));
    // With 8 removed from the capital set, the capital rule fails for block 1.
    host.countries_with_capital.erase(8);
    EXPECT_FALSE(script.verify(host, event_fixture("annexation_valid")));
    // The full error string has the kind's event prefix, the block number and ")", a tab, the
    // message, and a closing tab.
    EXPECT_EQ(script.last_error_string(), "Annexation Event(1)\t\n\nInvalid #COUNTRY_ID must have a capital\t");
    // The capital is restored first, so that the only failing rule is the activity test added on
    // the next line.
    host.countries_with_capital.insert(8);
    host.active_countries.insert(8);
    // Marking 8 active trips the inactive-minor rule, even though its capital is back.
    EXPECT_FALSE(script.verify(host, event_fixture("annexation_valid")));
    EXPECT_EQ(script.last_error_string(), "Annexation Event(1)\t\n\nInvalid #COUNTRY_ID must be an inactive minor\t");
}

// Map checks read the host, so the same valid fixtures fail once the host's map changes.
TEST(EventScripts, TheMapDecidesWhetherAPositionPasses) {
    // Each half of this test uses its own host, so the reduced height here cannot affect the
    // territory check.
    FakeHost host;
    host.height = 9;  // (8, 9) of the first victory block leaves the map
    auto victory = VICTORY_SCRIPT::make();
    EXPECT_FALSE(victory.verify(host, event_fixture("victory_valid")));
    // The value is reported exactly as written in the fixture, blanks around the comma included.
    EXPECT_EQ(victory.last_error_string(), "Victory Event(1)\t\n\nInvalid #MAP_POSITION= 8 , 9;  out of map range\t");
    // A default host apart from one resource entry, so that the capital test is the only thing
    // that changes.
    FakeHost other;
    other.resources[{4, 4}] = 5;  // the city of the first territory block becomes a capital
    auto territory = TERRITORY_SCRIPT::make();
    EXPECT_FALSE(territory.verify(other, event_fixture("territory_valid")));
    // Block 1's position passes the map range and the owner test, and fails only the capital rule.
    EXPECT_EQ(territory.last_error_string(), "Territory Event(1)\t\n\nInvalid #MAP_POSITION= 4,4;  cannot be a capital\t");
}

// After a successful verify, the host's last progress string names the kind by its title key in
// angle brackets and ends with 2. That matches the two blocks the territory rows above refer to.
TEST(EventScripts, ProgressNamesTheKind) {
    FakeHost host;
    EXPECT_TRUE(TERRITORY_SCRIPT::make().verify(host, event_fixture("territory_valid")));
    EXPECT_EQ(host.last_progress, "<#SCRIPT_TERRITORY=>  (VERIFY):  2");
}

// Looking up each event id in the registry must return the kind descriptor itself, compared by
// address, so the registry holds no copies.
TEST(EventScripts, AreRegisteredUnderTheirEventScriptIds) {
    const KindRegistry& r = script_kinds();
    EXPECT_EQ(r.kind(ScriptFamily::event, 7).kind, &territory_kind());
    EXPECT_EQ(r.kind(ScriptFamily::event, 8).kind, &annexation_kind());
    EXPECT_EQ(r.kind(ScriptFamily::event, 11).kind, &war_entry_kind());
    EXPECT_EQ(r.kind(ScriptFamily::event, 17).kind, &victory_kind());
    EXPECT_EQ(r.kind(ScriptFamily::event, 10).kind, &surrender_2_kind());
    EXPECT_EQ(r.kind(ScriptFamily::event, 15).kind, &belligerence_kind());
    EXPECT_EQ(r.kind(ScriptFamily::event, 18).kind, &popup_kind());
    EXPECT_EQ(r.kind(ScriptFamily::event, 19).kind, &decision_kind());
}

namespace {
// The shape note shared by the #CONDITION_POSITION rows of belligerence, second surrender, popup
// and decision. A well-formed line needs "x,y" followed by four bracket groups, as in "1,8 [0, 0]
// [0, 0] [0] [0]"; with a group missing or added, the line fails here.
const std::string condition_format =
    "\nExpected format #CONDITION_POSITION= x,y [min_range, max_range] [min_units, max_units] [alignment] "
    "[aligned_country_id]";
}  // namespace

// Belligerence runs its format passes in this order: #GV and #LINK, then #DATE, then
// #FAILSAFE_DATE, then the condition shapes. Its #VARIABLE_CONDITION shape error carries no format
// note. #BELLIGERENCE_CONDITION must be a single bracketed pair, so "[3,5] [1]" fails. In the
// value pass, country_id1 is checked before country_id2: "[-1, 66]" reports id1 even though both
// ids are bad. The map range of #CONDITION_POSITION is checked before its alignment and aligned
// country, as the "12,0 ... [3] [7]" row shows.
TEST(EventScripts, BelligerenceGivesItsFirstErrorInItsOwnPassOrder) {
    // Follows the value after a single newline, like the other condition notes.
    const std::string pair_format = "\nExpected format #BELLIGERENCE_CONDITION= [country_id1, country_id2]";
    // The #FAILSAFE_DATE message repeats its own key in the expected format, unlike the plain
    // #DATE text.
    expect_first_errors({
        {"belligerence", {{2, "#CONDITION_POSITION=", std::nullopt}}, 2, "\n\nCould not find #CONDITION_POSITION="},
        {"belligerence", {{2, "#BELLIGERENCE_CONDITION=", std::nullopt}, {2, "#BELLIGERENCE_CONDITION=", std::nullopt}},
         2, "\n\nCould not find #BELLIGERENCE_CONDITION="},
        {"belligerence", {{2, "#BELLIGERENCE_ID=", "#BELLIGERENCE_ID= x"}}, 2,
         "\n\n#BELLIGERENCE_ID is not a valid number"},
        // "#GV=" and "#LINK=" before "#DATE=", "#DATE=" before
        // "#FAILSAFE_DATE=", and that before the condition formats.
        {"belligerence", {{2, "#GV=", "#GV= 0[1,1]"}, {2, "#DATE=", "#DATE= 1942/2/30"}}, 2,
         "\n\nInvalid #GV= 0[1,1];  expected format #GV=v[min,max]"},
        {"belligerence", {{1, "#DATE=", "#DATE= 1942/2/30"}, {2, "#LINK=", "#LINK= 0[x]"}}, 2,
         "\n\nInvalid #LINK= 0[x];  expected format #LINK=decision[flag]"},
        {"belligerence", {{2, "#DATE=", "#DATE= 1942/2/30"}, {1, "#FAILSAFE_DATE=", "#FAILSAFE_DATE= 1939/02/30"}}, 2,
         "\n\nInvalid #DATE= 1942/2/30;  expected format #DATE=yyyy/mm/dd"},
        {"belligerence",
         {{1, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 3 [1,50] [0]"},
          {2, "#FAILSAFE_DATE=", "#FAILSAFE_DATE= 1939/02/30"}},
         2, "\n\nInvalid #FAILSAFE_DATE= 1939/02/30;  expected format #FAILSAFE_DATE=yyyy/mm/dd"},
        // Its variable condition message gives no expected format.
        {"belligerence", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 3 [1,50] [0]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 3 [1,50] [0]"},
        {"belligerence", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 3 [1] [50] [0] [1]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 3 [1] [50] [0] [1]"},
        {"belligerence", {{2, "#VARIABLE_CONDITION=", " #VARIABLE_CONDITION= 3 [1] [50] [0]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= = 3 [1] [50] [0]"},
        {"belligerence", {{2, "#BELLIGERENCE_CONDITION=", "#BELLIGERENCE_CONDITION= [3,5] [1]"}}, 2,
         "\n\nInvalid #BELLIGERENCE_CONDITION= [3,5] [1]" + pair_format},
        {"belligerence", {{2, "#BELLIGERENCE_CONDITION=", "#BELLIGERENCE_CONDITION= ]0,[1"}}, 2,
         "\n\nInvalid #BELLIGERENCE_CONDITION= ]0,[1" + pair_format},
        {"belligerence", {{2, "#BELLIGERENCE_CONDITION=", "#BELLIGERENCE_CONDITION= ]0,[1][2"}}, 2,
         "\n\nInvalid #BELLIGERENCE_CONDITION= ]0,[1][2" + pair_format},
        {"belligerence", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0]" + condition_format},
        {"belligerence", {{1, "#FLAG=", "#FLAG= 2"}, {2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,8"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,8" + condition_format},
        // Values, in key-list order.
        {"belligerence", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"belligerence", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 8"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"belligerence", {{2, "#BELLIGERENCE_ID=", "#BELLIGERENCE_ID= 0"}}, 2, "\n\nInvalid #BELLIGERENCE_ID value"},
        {"belligerence", {{2, "#BELLIGERENCE_ID=", "#BELLIGERENCE_ID= 7"}}, 2, "\n\nInvalid #BELLIGERENCE_ID value"},
        {"belligerence", {{2, "#BELLIGERENCE_ID=", "#BELLIGERENCE_ID= 66"}}, 2, "\n\nInvalid #BELLIGERENCE_ID value"},
        {"belligerence", {{2, "#TRIGGER=", "#TRIGGER= 101"}, {2, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}}, 2,
         "\n\nInvalid #TRIGGER value"},
        {"belligerence", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 0 [1] [50] [0]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 0 [1] [50] [0];  invalid country_id value"},
        {"belligerence", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 65 [3] [50] [0]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 65 [3] [50] [0];  invalid political_alignment value"},
        {"belligerence", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 5 [1] [-1] [0]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 5 [1] [-1] [0];  invalid mobilization%;  expected range [0, 100]"},
        {"belligerence", {{2, "#BELLIGERENCE_CONDITION=", "#BELLIGERENCE_CONDITION= [3, 66]"}}, 2,
         "\n\nInvalid #BELLIGERENCE_CONDITION= [3, 66];  invalid country_id2 value"},
        {"belligerence", {{2, "#BELLIGERENCE_CONDITION=", "#BELLIGERENCE_CONDITION= [-1, 66]"}}, 2,
         "\n\nInvalid #BELLIGERENCE_CONDITION= [-1, 66];  invalid country_id1 value"},
        {"belligerence", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,9 [0, 0] [0, 0] [0] [0]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,9 [0, 0] [0, 0] [0] [0];  out of map range"},
        {"belligerence", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,8 [0, 0] [0, 0] [3] [0]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,8 [0, 0] [0, 0] [3] [0];  invalid alignment value"},
        {"belligerence", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0] [7]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0] [7];  invalid aligned_country_id value"},
        {"belligerence", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 12,0 [0, 0] [0, 0] [3] [7]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 12,0 [0, 0] [0, 0] [3] [7];  out of map range"},
    });
}

// The blank and tab before the key would shift a fixed-offset value, as they do for #MAP_POSITION,
// yet here the line still passes.
TEST(EventScripts, AnIndentedCountryPairStillPasses) {
    // The text before a pair's "[" is not read, so the end of the key left
    // in front of it does no harm.
    FakeHost host;
    // Made through the class's own factory, not through kind_of.
    auto script = BELLIGERENCE_SCRIPT::make();
    // variant_file applies the same kind of edit list as the error tables, but here the edited
    // file is expected to pass.
    EXPECT_TRUE(script.verify(host, variant_file("belligerence_valid", {{2, "#BELLIGERENCE_CONDITION=",
                                                                          " \t#BELLIGERENCE_CONDITION= [3,5]"}})))
        << script.last_error_string().value_or("");
}

// The second surrender's #VARIABLE_CONDITION shape error has no format note, like belligerence's.
// A #CONDITION_POSITION shape error in block 2 beats a #COUNTRY_ID range error in block 1. Its
// #CONDITION_POSITION is checked against the map before its aligned country id. The
// "#VARIABLE_CONDITION= 5" start picks the second of two such lines in block 1, and the inner
// range check reaches that line too.
TEST(EventScripts, SecondSurrenderGivesItsFirstError) {
    // Eight and zero both fail #TRANSFER_ID's range for this kind, and seven and zero fail
    // #COUNTRY_ID's.
    expect_first_errors({
        {"surrender_2", {{2, "#TRANSFER_ID=", "#TRANSFER_ID= 8"}}, 2, "\n\nInvalid #TRANSFER_ID value"},
        {"surrender_2", {{2, "#TRANSFER_ID=", "#TRANSFER_ID= 0"}}, 2, "\n\nInvalid #TRANSFER_ID value"},
        {"surrender_2", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"surrender_2", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 0"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"surrender_2", {{2, "#DATE=", "#DATE= 1944/0/1"}}, 2,
         "\n\nInvalid #DATE= 1944/0/1;  expected format #DATE=yyyy/mm/dd"},
        {"surrender_2", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 12 [1, 50] [0]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 12 [1, 50] [0]"},
        // The second line of two, named by its value.
        {"surrender_2", {{1, "#VARIABLE_CONDITION= 5", "#VARIABLE_CONDITION= 12 [1] [50] [2]"}}, 1,
         "\n\nInvalid #VARIABLE_CONDITION= 12 [1] [50] [2];  invalid surrendered_flag;  expected range [0, 1]"},
        {"surrender_2", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 7 [1] [50] [0]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 7 [1] [50] [0];  invalid country_id value"},
        {"surrender_2", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0] [1"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0] [1" + condition_format},
        {"surrender_2", {{1, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}, {2, "#CONDITION_POSITION=", "#CONDITION_POSITION= x"}},
         2, "\n\nInvalid #CONDITION_POSITION= x" + condition_format},
        {"surrender_2", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 12,2 [0, 0] [0, 0] [0] [1]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 12,2 [0, 0] [0, 0] [0] [1];  out of map range"},
        {"surrender_2", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0] [66]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0] [66];  invalid aligned_country_id value"},
    });
}

// Popup reports its #VARIABLE_CONDITION shape error with the full format note, as war entry does.
// It adds #DISPLAY_ORDER, which must be a number and must fall in its range, where 2 fails. A pair
// "[0,1]" in the alignment slot of #CONDITION_POSITION is a shape error, not a range error. A
// #CONDITION_POSITION line with only two groups in block 2 beats a #FLAG range error in block 1.
TEST(EventScripts, PopupGivesItsFirstError) {
    // The same note war entry appends to a malformed #VARIABLE_CONDITION.
    const std::string vc_format =
        "\nExpected format #VARIABLE_CONDITION= country_id [political_alignment, mobilization%] [surrendered_flag]";
    expect_first_errors({
        {"popup", {{2, "#CONDITION_POSITION=", std::nullopt}}, 2, "\n\nCould not find #CONDITION_POSITION="},
        {"popup", {{2, "#DISPLAY_ORDER=", "#DISPLAY_ORDER= yes"}}, 2, "\n\n#DISPLAY_ORDER is not a valid number"},
        {"popup", {{2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= 65 [0, 0] [1]"}}, 2,
         "\n\nInvalid #VARIABLE_CONDITION= 65 [0, 0] [1]" + vc_format},
        {"popup", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0,1] [6]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0,1] [6]" + condition_format},
        {"popup", {{1, "#FLAG=", "#FLAG= 2"}, {2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,8 [0, 0] [0, 0]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,8 [0, 0] [0, 0]" + condition_format},
        {"popup", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"popup", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= -1"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"popup", {{2, "#DISPLAY_ORDER=", "#DISPLAY_ORDER= 2"}}, 2, "\n\nInvalid #DISPLAY_ORDER value"},
        {"popup", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,8 [0, 0] [0, 0] [3] [6]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,8 [0, 0] [0, 0] [3] [6];  invalid alignment value"},
    });
}

// Decision runs the #FRIENDLY_POSITION shape pass over all blocks before the date pass, and the
// date pass before the #CONDITION_POSITION shape pass. For #MPP_UPDOWN and #MPP_TURNS the range
// comes first and a minor-country rule second. In block 2, "100" and "1" pass their ranges and
// then fail because block 2's country is a minor, while 10000, -10000 and 100 fail the range
// itself. #MPP_TURNS is reported before #AI_RESPONSE when both are wrong, following key order. The
// friendly land test rejects 10,3 and 9,4 on the default host.
TEST(EventScripts, DecisionGivesItsFirstError) {
    // Appended only to the minor-rule messages, which also keep the "=" after the key, unlike the
    // plain range messages.
    const std::string minor = ";  must be 0 for a minor #COUNTRY_ID";
    expect_first_errors({
        {"decision", {{2, "#MPP_TEXT=", std::nullopt}}, 2, "\n\nCould not find #MPP_TEXT="},
        {"decision", {{2, "#MPP_TURNS=", "#MPP_TURNS= 1.5"}}, 2, "\n\n#MPP_TURNS is not a valid number"},
        // The friendly positions' format before the date's, over all blocks.
        {"decision", {{1, "#DATE=", "#DATE= 1941/2/29"}, {2, "#FRIENDLY_POSITION=", "#FRIENDLY_POSITION= 1;8"}}, 2,
         "\n\nInvalid #FRIENDLY_POSITION= 1;8;  expected format #FRIENDLY_POSITION= x,y"},
        {"decision", {{1, "#FRIENDLY_POSITION= 30", "#FRIENDLY_POSITION= 30"}}, 1,
         "\n\nInvalid #FRIENDLY_POSITION= 30;  expected format #FRIENDLY_POSITION= x,y"},
        {"decision", {{1, "#CONDITION_POSITION=", "#CONDITION_POSITION= 10,3"}, {2, "#DATE=", "#DATE= 1941/2/29"}}, 2,
         "\n\nInvalid #DATE= 1941/2/29;  expected format #DATE=yyyy/mm/dd"},
        {"decision", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0]" + condition_format},
        // Ranges, and the minor-country rules after each range.
        {"decision", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"decision", {{2, "#DISPLAY_ORDER=", "#DISPLAY_ORDER= 2"}}, 2, "\n\nInvalid #DISPLAY_ORDER value"},
        {"decision", {{2, "#DECISION=", "#DECISION= 0"}}, 2, "\n\nInvalid #DECISION value"},
        {"decision", {{1, "#DECISION=", "#DECISION= 101"}}, 1, "\n\nInvalid #DECISION value"},
        {"decision", {{1, "#MPP_UPDOWN=", "#MPP_UPDOWN= 10000"}}, 1, "\n\nInvalid #MPP_UPDOWN value"},
        {"decision", {{2, "#MPP_UPDOWN=", "#MPP_UPDOWN= 100"}}, 2, "\n\nInvalid #MPP_UPDOWN= value" + minor},
        {"decision", {{2, "#MPP_UPDOWN=", "#MPP_UPDOWN= -10000"}}, 2, "\n\nInvalid #MPP_UPDOWN value"},
        {"decision", {{1, "#MPP_TURNS=", "#MPP_TURNS= 100"}}, 1, "\n\nInvalid #MPP_TURNS value"},
        {"decision", {{2, "#MPP_TURNS=", "#MPP_TURNS= 1"}}, 2, "\n\nInvalid #MPP_TURNS= value" + minor},
        {"decision", {{2, "#AI_RESPONSE=", "#AI_RESPONSE= -1"}}, 2, "\n\nInvalid #AI_RESPONSE value"},
        {"decision", {{2, "#AI_RESPONSE=", "#AI_RESPONSE= 101"}}, 2, "\n\nInvalid #AI_RESPONSE value"},
        {"decision", {{2, "#MPP_TURNS=", "#MPP_TURNS= 1"}, {2, "#AI_RESPONSE=", "#AI_RESPONSE= 101"}}, 2,
         "\n\nInvalid #MPP_TURNS= value" + minor},
        // Only the first friendly line is tested against the map.
        {"decision", {{1, "#FRIENDLY_POSITION=  5", "#FRIENDLY_POSITION= 1,9"}}, 1,
         "\n\nInvalid #FRIENDLY_POSITION= 1,9;  out of map range"},
        {"decision", {{2, "#FRIENDLY_POSITION=", "#FRIENDLY_POSITION= 10,3"}}, 2,
         "\n\nInvalid #FRIENDLY_POSITION= 10,3;  must be a valid land or coastal tile"},
        {"decision", {{2, "#FRIENDLY_POSITION=", "#FRIENDLY_POSITION= 9,4"}}, 2,
         "\n\nInvalid #FRIENDLY_POSITION= 9,4;  must be a valid land or coastal tile"},
        {"decision", {{2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0] [7]"}}, 2,
         "\n\nInvalid #CONDITION_POSITION= 1,8 [0, 0] [0, 0] [0] [7];  invalid aligned_country_id value"},
    });
}

// Uses a real campaign host instead of FakeHost. A map where every cell has a tile except one
// shows that a cell with no tile fails the land or coastal test rather than being skipped.
TEST(EventScripts, ADecisionFriendlyCellWithoutATileFailsTheLandTest) {
    // Overrides only the progress and text hooks; all map and country queries come from
    // CampaignScriptHost over the campaign built below.
    class Host : public CampaignScriptHost {
    public:
        using CampaignScriptHost::CampaignScriptHost;
        // Progress is dropped; this test checks only the error string.
        void show_progress(std::string_view) override {}
        std::string localized_text(std::string_view) override { return {}; }
    };
    // Twelve columns by ten rows, matching the loop bounds below.
    auto tiles = Layer::make(12, 10);
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 12; ++x) {
            // Leaving this cell empty is the whole point of the test; every other cell gets a
            // tile, so block 1 fails for no other reason.
            if (x == 5 && y == 7) continue;  // the first friendly position of block 1
            // A new tile for each cell, each set to the same type and country.
            auto t = model::make_ref<model::TILE>();
            t->set_type_id(1);
            t->set_country_id(3);
            tiles->put_at(t, x, y);
        }
    // The campaign is built around the tile layer, so the host's tile lookups see the gap at (5,
    // 7).
    Host host(scripts::testing::small_campaign(tiles), {});
    auto script = DECISION_SCRIPT::make();
    // Every other rule in the decision fixture passes on this map, so the missing tile is the
    // first and only error.
    EXPECT_FALSE(script.verify(host, event_fixture("decision_valid")));
    EXPECT_EQ(script.last_error_string(),
              "Decision Event(1)\t\n\nInvalid #FRIENDLY_POSITION= 5 , 7;  must be a valid land or coastal tile\t");
}
