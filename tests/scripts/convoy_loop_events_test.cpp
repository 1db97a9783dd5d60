// The convoy, free unit, loop, first mobilization, partisan and first
// surrender event scripts: each valid fixture passes, each row of a table
// turns lines of a valid fixture into the first error the check must report,
// the records carry every field, and the positions follow the map.
#include <gtest/gtest.h>

#include "model/records/map_object.hpp"
#include "scripts/event/convoy_script.hpp"
#include "scripts/event/free_unit_script.hpp"
#include "scripts/event/loop_script.hpp"
#include "scripts/event/mobilization_1_script.hpp"
#include "scripts/event/partisan_script.hpp"
#include "scripts/event/surrender_1_script.hpp"
#include "scripts/event_fixture.hpp"
#include "scripts/fake_host.hpp"

using namespace scripts;
using namespace model;
using scripts::testing::edited;
using scripts::testing::Edit;
using scripts::testing::event_fixture;
using scripts::testing::kind_of;
using scripts::testing::FakeHost;
using scripts::testing::variant_file;

namespace {

// The test map with what these kinds look at besides: minor country 20 with
// its parents, a second port at (1, 1), and the alignments of a few
// countries (5 and 6 Allied, 1 Axis).
void extend(FakeHost& host) {
    // The convoy table relies on these parents. With `#COUNTRY_ID=` 20, a transfer of 1 or 4
    // passes, 3 is what the fixture loads, and 5 gets the parent error. Country 21 has no entry at
    // all, so it fails the same way.
    host.ties[20] = {1, 3, 4, 0, 0};
    // The first surrender rows compare these last fields. A tile owned by 6 matches country 5,
    // while a tile owned by 1 gets the alignment error.
    host.ties[5] = {0, 0, 0, 0, 2};
    host.ties[6] = {0, 0, 0, 0, 2};
    host.ties[1] = {0, 0, 0, 0, 1};
    // Partisan rejects (1, 1) as an open tile without accepted terrain. The first surrender
    // fixture still loads (1, 1) as its third position.
    host.resources[{1, 1}] = 0;
}

using Case = scripts::testing::ErrorCase;

// The shared table checks, on the test map with this file's extras.
void expect_first_errors(const std::vector<Case>& cases, void (*prepare)(FakeHost&) = nullptr) {
    // Runs the shared table check with `extend` applied before the test's own `prepare`. Because
    // `prepare` runs second, it can overwrite an entry `extend` set. For example, an `owners`
    // entry replaces what the map gave that tile.
    scripts::testing::expect_first_errors(cases, [prepare](FakeHost& host) {
        extend(host);
        if (prepare) prepare(host);
    });
}

// Each row is a kind name and its edits, with no expected error. The valid fixture, edited this
// way, must still verify on the same extended map that `expect_first_errors` uses.
void expect_passes(const std::vector<std::pair<const char*, std::vector<Edit>>>& rows,
                   void (*prepare)(FakeHost&) = nullptr) {
    scripts::testing::expect_passes(rows, [prepare](FakeHost& host) {
        extend(host);
        if (prepare) prepare(host);
    });
}

using Positions = std::vector<std::pair<int, int>>;
// Reads each list item as a `MAP_POSITION` and keeps its x and y in list order. This lets one
// `EXPECT_EQ` compare a whole waypoint or position list, including its order and length.
template <class E>
Positions positions(const Ref<LINKED_LIST<E>>& list) {
    // An empty list gives an empty vector, which is how events without positions compare equal to
    // `Positions{}`.
    Positions out;
    for (const auto& o : list->items()) {
        const auto p = ref_cast<MAP_POSITION>(o);
        out.emplace_back(p->x(), p->y());
    }
    return out;
}

// Packs v, min and max into one array, so a mismatch prints all three values together.
std::array<int, 3> gv(const GAME_EVENT& e) {
    return {e.global_variable()->v(), e.global_variable()->min(), e.global_variable()->max()};
}
// Packs decision and flag the same way, for one comparison per event.
std::array<int, 2> link(const GAME_EVENT& e) { return {e.link()->decision(), e.link()->flag()}; }

// Loads a file into the host's open campaign. `extract` is reached only after `verify` accepted
// the file, and a rejection prints the script's last error text.
void load_kind(FakeHost& host, const ScriptKind& kind, const std::string& file) {
    ScriptObject script(kind);
    // In GoogleTest, a failed ASSERT inside a void helper returns from the helper only. `extract`
    // is skipped, and the calling test goes on to its own checks.
    ASSERT_TRUE(script.verify(host, file)) << script.last_error_string().value_or("");
    script.extract(host, file);
}

}  // namespace

// Pins each kind's table: family, id, class name, file name, title key, event prefix and keyword
// count.
TEST(MoreEventScripts, KindTablesKeepTheirIdsFilesAndTexts) {
    struct Kind {
        const ScriptKind& kind;
        std::int32_t id;
        const char *class_name, *file, *title, *prefix;
        std::size_t keys;
    };
    // The keyword counts range from 14 to 23, yet the checked slots sit at fixed places from
    // either end. For convoy's 23 keys, `#LEVEL=` is index 20 and `#LINK=` is index 22.
    const Kind kinds[] = {
        {convoy_kind(), 0, "CONVOY_SCRIPT", "convoy.txt", "#SCRIPT_CONVOY=", "Convoy Event(", 23},
        {free_unit_kind(), 5, "FREE_UNIT_SCRIPT", "free_unit.txt", "#SCRIPT_FREE_UNIT=", "Free Unit Event(", 15},
        {partisan_kind(), 6, "PARTISAN_SCRIPT", "partisan.txt", "#SCRIPT_PARTISAN=", "Partisan Event(", 16},
        {surrender_1_kind(), 9, "SURRENDER_1_SCRIPT", "surrender_1.txt", "#SCRIPT_SURRENDER_#1=",
         "Surrender #1 Event(", 15},
        {mobilization_1_kind(), 12, "MOBILIZATION_1_SCRIPT", "mobilization_1.txt", "#SCRIPT_MOBILIZATION_#1=",
         "Mobilization #1 Event(", 14},
        {loop_kind(), 16, "LOOP_SCRIPT", "loop.txt", "#SCRIPT_LOOP=", "Loop Event(", 17},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.class_name);
        EXPECT_EQ(k.kind.family, ScriptFamily::event);
        EXPECT_EQ(k.kind.script_id, k.id);
        EXPECT_EQ(k.kind.class_name, k.class_name);
        EXPECT_EQ(k.kind.file_name, k.file);
        EXPECT_EQ(k.kind.title_key, k.title);
        EXPECT_EQ(k.kind.event_prefix, k.prefix);
        // ASSERT rather than EXPECT, because the indexing below uses `k.keys`. A wrong count must
        // stop this row before `keywords[k.keys - 3]` is read.
        ASSERT_EQ(k.kind.keywords.size(), k.keys);
        // Seven head keys, "#COUNTRY_ID=" eighth, three tail keys.
        EXPECT_EQ(k.kind.keywords[4], "#FLAG=");
        EXPECT_EQ(k.kind.keywords[7], "#COUNTRY_ID=");
        EXPECT_EQ(k.kind.keywords[k.keys - 3], "#LEVEL=");
        EXPECT_EQ(k.kind.keywords.back(), "#LINK=");
    }
    // Two separate `make()` calls return keywords at the same address. The keyword list is
    // therefore shared, not built again for each script object.
    EXPECT_EQ(&CONVOY_SCRIPT::make().keywords(), &CONVOY_SCRIPT::make().keywords());
}

// Every kind's valid fixture must verify on the extended map. Some fixtures use country 20 and the
// port at (1, 1), which only `extend` supplies.
TEST(MoreEventScripts, ValidFilesPass) {
    for (const char* kind : {"convoy", "free_unit", "loop", "mobilization_1", "partisan", "surrender_1"}) {
        // A fresh host for each kind keeps one kind's checks from seeing another kind's state.
        FakeHost host;
        extend(host);
        ScriptObject script(kind_of(kind));
        EXPECT_TRUE(script.verify(host, event_fixture(std::string(kind) + "_valid")))
            << kind << ": " << script.last_error_string().value_or("");
    }
}

// The frame on free unit, which is nothing but the frame: braces, presence,
// numbers, the two formats and the ranges in key-list order.
TEST(MoreEventScripts, FreeUnitGivesTheFramesFirstError) {
    // Each row gives the kind, the edits, and the block and message of the first error. An edit
    // names a block, the start of the line to replace, and the new text; `std::nullopt` deletes
    // the line. Here, with `#TYPE=` and `#TRIGGER=` both bad in block 1, `#TYPE` is named. A bad
    // `#TRIGGER` in block 1 is named before a bad `#FLAG` in block 2. Country ids 0, 7 and 66 are
    // rejected, while 8 and 6 pass below.
    expect_first_errors({
        {"free_unit", {{2, "#LINK=", std::nullopt}}, 2, "\n\nCould not find #LINK="},
        {"free_unit", {{1, "#SOUND=", std::nullopt}}, 1, "\n\nCould not find #SOUND="},
        {"free_unit", {{2, "#LEVEL=", "#LEVEL= five"}}, 2, "\n\n#LEVEL is not a valid number"},
        {"free_unit", {{1, "#NAVAL_PERCENTAGE=", "#NAVAL_PERCENTAGE= 1 0"}}, 1,
         "\n\n#NAVAL_PERCENTAGE is not a valid number"},
        {"free_unit", {{2, "#GV=", "#GV= 1[5,4]"}}, 2, "\n\nInvalid #GV= 1[5,4];  expected format #GV=v[min,max]"},
        {"free_unit", {{1, "#LINK=", "#LINK= 3[1"}}, 1,
         "\n\nInvalid #LINK= 3[1;  expected format #LINK=decision[flag]"},
        // The formats come before every range.
        {"free_unit", {{1, "#FLAG=", "#FLAG= 2"}, {2, "#GV=", "#GV= x"}}, 2,
         "\n\nInvalid #GV= x;  expected format #GV=v[min,max]"},
        {"free_unit", {{1, "#FLAG=", "#FLAG= 2"}}, 1, "\n\nInvalid #FLAG value"},
        {"free_unit", {{1, "#TYPE=", "#TYPE= 3"}, {1, "#TRIGGER=", "#TRIGGER= 200"}}, 1, "\n\nInvalid #TYPE value"},
        {"free_unit", {{1, "#TRIGGER=", "#TRIGGER= 101"}, {2, "#FLAG=", "#FLAG= 2"}}, 1, "\n\nInvalid #TRIGGER value"},
        {"free_unit", {{1, "#AI=", "#AI= 5"}}, 1, "\n\nInvalid #AI value"},
        {"free_unit", {{1, "#AI=", "#AI= -1"}}, 1, "\n\nInvalid #AI value"},
        {"free_unit", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 0"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"free_unit", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"free_unit", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 66"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"free_unit", {{2, "#TRANSFER_ID=", "#TRANSFER_ID= 8"}}, 2, "\n\nInvalid #TRANSFER_ID value"},
        {"free_unit", {{2, "#LAND_PERCENTAGE=", "#LAND_PERCENTAGE= 101"}}, 2, "\n\nInvalid #LAND_PERCENTAGE value"},
        {"free_unit", {{2, "#NAVAL_PERCENTAGE=", "#NAVAL_PERCENTAGE= -1"}}, 2,
         "\n\nInvalid #NAVAL_PERCENTAGE value"},
    });
    // Free unit accepts a transfer country equal to the country (6 and 6), which convoy rejects.
    // It also accepts empty `#IMAGE=` and `#POPUP=` values.
    expect_passes({
        {"free_unit", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 8"}}},
        {"free_unit", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 6"}, {2, "#TRANSFER_ID=", "#TRANSFER_ID= 6"}}},
        {"free_unit", {{1, "#IMAGE=", "#IMAGE="}, {1, "#POPUP=", "#POPUP="}}},
    });
    // Brace errors name the file, not a block.
    FakeHost host;
    // Built directly as `FREE_UNIT_SCRIPT` rather than through `ScriptObject` and a kind, so this
    // path is covered too.
    FREE_UNIT_SCRIPT script;
    // Replacing block 2's `#NAME=` line with "{" leaves an unmatched brace. The edited text is
    // written under the name free_unit.txt, so the message can be checked to begin with that name.
    const std::string file = variant_file("free_unit_valid", {{2, "#NAME=", "{"}}, "free_unit.txt");
    EXPECT_FALSE(script.verify(host, file));
    // The brace message carries the file name, the line, what was found and expected, and a
    // trailing tab. It has none of the block context the table rows show.
    EXPECT_EQ(script.last_error_string().value_or(""), "free_unit.txt\n\nLine(21):  found {;  expected }\t");
}

TEST(MoreEventScripts, ConvoyChecksPortsWaypointsAndTheTransferCountry) {
    // Block 1 holds three waypoint lines, the same three the loading test reads back. Only
    // deleting all three gives "Could not find". `#MAX_PERCENTAGE=` 10 fails while 20 passes
    // below, against the fixture's `#PERCENTAGE=` of 20. A transfer of 2 in block 2 repeats that
    // block's country, so it gets the "same as" message rather than a range one.
    expect_first_errors({
        {"convoy", {{1, "#WAYPOINT=", std::nullopt}, {1, "#WAYPOINT=", std::nullopt},
                    {1, "#WAYPOINT=", std::nullopt}}, 1, "\n\nCould not find #WAYPOINT="},
        {"convoy", {{2, "#MAX_PERCENTAGE=", "#MAX_PERCENTAGE= lots"}}, 2, "\n\n#MAX_PERCENTAGE is not a valid number"},
        {"convoy", {{2, "#SOURCE_PORT=", "#SOURCE_PORT= 5,7,1"}}, 2,
         "\n\nInvalid #SOURCE_PORT= 5,7,1;  expected format #SOURCE_PORT= x,y"},
        {"convoy", {{1, "#SOURCE_PORT= 1", "#SOURCE_PORT= 5;7"}}, 1,
         "\n\nInvalid #SOURCE_PORT= 5;7;  expected format #SOURCE_PORT= x,y"},
        // Both port formats come before any range.
        {"convoy", {{1, "#FLAG=", "#FLAG= 2"}, {2, "#DESTINATION_PORT=", "#DESTINATION_PORT= 5"}}, 2,
         "\n\nInvalid #DESTINATION_PORT= 5;  expected format #DESTINATION_PORT= x,y"},
        {"convoy", {{1, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}}, 1, "\n\nInvalid #COUNTRY_ID value"},
        {"convoy", {{1, "#TRANSFER_ID=", "#TRANSFER_ID= 7"}}, 1, "\n\nInvalid #TRANSFER_ID value"},
        {"convoy", {{2, "#TRANSFER_ID=", "#TRANSFER_ID= 2"}}, 2,
         "\n\nInvalid #TRANSFER_ID; value cannot be the same as #COUNTRY_ID"},
        {"convoy", {{1, "#TRANSFER_ID=", "#TRANSFER_ID= 5"}}, 1,
         "\n\nInvalid #TRANSFER_ID; value must be a parent, potential parent or occupier of #COUNTRY_ID"},
        // A minor without a record has no parent to name.
        {"convoy", {{1, "#COUNTRY_ID=", "#COUNTRY_ID= 21"}}, 1,
         "\n\nInvalid #TRANSFER_ID; value must be a parent, potential parent or occupier of #COUNTRY_ID"},
        {"convoy", {{1, "#TRANSFER_ID_TRIGGER=", "#TRANSFER_ID_TRIGGER= 101"}}, 1,
         "\n\nInvalid #TRANSFER_ID_TRIGGER value"},
        {"convoy", {{1, "#PERCENTAGE=", "#PERCENTAGE= 101"}}, 1, "\n\nInvalid #PERCENTAGE value"},
        {"convoy", {{1, "#MAX_PERCENTAGE=", "#MAX_PERCENTAGE= 10"}}, 1, "\n\nInvalid #MAX_PERCENTAGE value"},
        {"convoy", {{1, "#SPRING_REDUCTION=", "#SPRING_REDUCTION= -1"}}, 1, "\n\nInvalid #SPRING_REDUCTION value"},
        {"convoy", {{1, "#WINTER_REDUCTION=", "#WINTER_REDUCTION= 101"}}, 1, "\n\nInvalid #WINTER_REDUCTION value"},
        // Every port line is tested; the first failing one is named.
        {"convoy", {{1, "#SOURCE_PORT= 1", "#SOURCE_PORT= 11,9"}}, 1,
         "\n\nInvalid #SOURCE_PORT= 11,9;  out of map range"},
        {"convoy", {{1, "#DESTINATION_PORT=", "#DESTINATION_PORT= 5,6"}}, 1,
         "\n\nInvalid #DESTINATION_PORT= 5,6;  map resource not found"},
        {"convoy", {{1, "#DESTINATION_PORT=", "#DESTINATION_PORT= 4,4"}}, 1,
         "\n\nInvalid #DESTINATION_PORT= 4,4;  is not a port"},
        {"convoy", {{1, "#DESTINATION_PORT=", "#DESTINATION_PORT= 3,3"}}, 1,
         "\n\nInvalid #DESTINATION_PORT= 3,3;  is not a port"},
        {"convoy", {{1, "#WAYPOINT= 11", "#WAYPOINT= 9,3"}}, 1, "\n\nInvalid #WAYPOINT= 9,3;  is not a sea tile"},
        {"convoy", {{1, "#WAYPOINT= 11", "#WAYPOINT= 5,5"}}, 1, "\n\nInvalid #WAYPOINT= 5,5;  is not a sea tile"},
        {"convoy", {{1, "#WAYPOINT= 10,8", "#WAYPOINT= 11,9"}}, 1, "\n\nInvalid #WAYPOINT= 11,9;  out of map range"},
        // A bad waypoint in block 1 before a bad flag in block 2.
        {"convoy", {{1, "#WAYPOINT= 10,8", "#WAYPOINT= -1,3"}, {2, "#FLAG=", "#FLAG= 2"}}, 1,
         "\n\nInvalid #WAYPOINT= -1,3;  out of map range"},
    });
    // A waypoint that is not two integers around one "," names no tile.
    for (const char* value : {"abc", "7", "", "5,7,1", "10,", ",5", "10 5"}) {
        // Each malformed waypoint in block 2 is reported as out of map range, not as a format
        // error. An empty value and "10 5" with a blank give the same message, echoing the value
        // as written.
        expect_first_errors({{"convoy", {{2, "#WAYPOINT=", std::string("#WAYPOINT= ") + value}}, 2,
                              "\n\nInvalid #WAYPOINT= " + std::string(value) + ";  out of map range"}});
    }
    // A block 2 waypoint of 10,9 is accepted. A destination port of only blanks passes as well,
    // and the loading test shows such a port loads no position.
    expect_passes({
        {"convoy", {{1, "#TRANSFER_ID=", "#TRANSFER_ID= 1"}}},
        {"convoy", {{1, "#TRANSFER_ID=", "#TRANSFER_ID= 4"}}},
        {"convoy", {{1, "#MAX_PERCENTAGE=", "#MAX_PERCENTAGE= 20"}}},
        {"convoy", {{2, "#WAYPOINT=", "#WAYPOINT= 10,9"}}},
        {"convoy", {{1, "#DESTINATION_PORT=", "#DESTINATION_PORT=   "}}},
    });
}

TEST(MoreEventScripts, LoopChecksDelaysAndTheTypesOfItsPositions) {
    // The first two rows fix the order of format checks within one block. A bad friendly position
    // is named before a bad `#GV=`, and a bad `#GV=` before a bad start position.
    // `#FINISH_POSITION` errors put "\nExpected" on a new line, while the others use ";
    // expected". With the fixture's `#DELAY=` of 5, a failed delay of 4 breaks the "must be >="
    // rule. When both delays are negative, `#DELAY` is named. Tile (11, 4) is not land or coastal,
    // and (9, 3) is neither LAND nor WATER.
    expect_first_errors({
        {"loop", {{1, "#FRIENDLY_POSITION= 30", "#FRIENDLY_POSITION= 5;7"}, {1, "#GV=", "#GV= x"}}, 1,
         "\n\nInvalid #FRIENDLY_POSITION= 5;7;  expected format #FRIENDLY_POSITION= x,y"},
        {"loop", {{1, "#GV=", "#GV= x"}, {1, "#START_POSITION= 10", "#START_POSITION= 5;7"}}, 1,
         "\n\nInvalid #GV= x;  expected format #GV=v[min,max]"},
        {"loop", {{2, "#START_POSITION= 4", "#START_POSITION="}}, 2,
         "\n\nInvalid #START_POSITION= ;  expected format #START_POSITION= x,y"},
        {"loop", {{2, "#FINISH_POSITION= 3", "#FINISH_POSITION= 5;7"}}, 2,
         "\n\nInvalid #FINISH_POSITION= 5;7\nExpected format #FINISH_POSITION= x,y"},
        {"loop", {{2, "#FINISH_POSITION= 3", "#FINISH_POSITION= 5,7 [1]"}}, 2,
         "\n\nInvalid #FINISH_POSITION= 5,7 [1]\nExpected format #FINISH_POSITION= x,y"},
        {"loop", {{2, "#COUNTRY_ID=", "#COUNTRY_ID= 8"}}, 2, "\n\nInvalid #COUNTRY_ID value"},
        {"loop", {{1, "#FAILED_DELAY=", "#FAILED_DELAY= 4"}}, 1,
         "\n\nInvalid #FAILED_DELAY value;  #FAILED_DELAY value must be >= #DELAY value"},
        {"loop", {{1, "#FAILED_DELAY=", "#FAILED_DELAY= -1"}}, 1, "\n\nInvalid #FAILED_DELAY value"},
        {"loop", {{1, "#DELAY=", "#DELAY= -1"}, {1, "#FAILED_DELAY=", "#FAILED_DELAY= -9"}}, 1,
         "\n\nInvalid #DELAY value"},
        {"loop", {{1, "#FRIENDLY_POSITION=  5", "#FRIENDLY_POSITION= 11,9"}}, 1,
         "\n\nInvalid #FRIENDLY_POSITION= 11,9;  out of map range"},
        {"loop", {{1, "#FRIENDLY_POSITION=  5", "#FRIENDLY_POSITION= 11,4"}}, 1,
         "\n\nInvalid #FRIENDLY_POSITION= 11,4;  must be a valid land or coastal tile"},
        {"loop", {{1, "#START_POSITION= 11", "#START_POSITION= 9,3"}}, 1,
         "\n\nInvalid #START_POSITION= 9,3;  must be of type LAND or WATER"},
        {"loop", {{1, "#START_POSITION= 11", "#START_POSITION= 12,0"}}, 1,
         "\n\nInvalid #START_POSITION= 12,0;  out of map range"},
        // The first start tile decides, even when a later one is water.
        {"loop", {{2, "#FINISH_POSITION= 8", "#FINISH_POSITION= 11,5"}}, 2,
         "\n\nInvalid #FINISH_POSITION= 11,5;  must match type of #START_POSITION"},
        {"loop", {{1, "#FINISH_POSITION=", "#FINISH_POSITION= 99,59"}, {2, "#FLAG=", "#FLAG= 2"}}, 1,
         "\n\nInvalid #FINISH_POSITION= 99,59;  out of map range"},
    });
    // Blanking a later friendly line, or pointing it at 10,2, changes nothing, which shows that
    // later friendly lines are not checked against the map. `#TRIGGER=` 100 and `#LEVEL=` -5 are
    // in range.
    expect_passes({
        // Only the first friendly line is tested against the map.
        {"loop", {{1, "#FRIENDLY_POSITION=  5", "#FRIENDLY_POSITION="}}},
        {"loop", {{1, "#FRIENDLY_POSITION=  5", "#FRIENDLY_POSITION= 10,2"}}},
        {"loop", {{1, "#TRIGGER=", "#TRIGGER= 100"}, {1, "#LEVEL=", "#LEVEL= -5"}}},
    });
}

TEST(MoreEventScripts, PartisanWantsLandWithTerrainOrAResource) {
    // A line with a blank before the key fails the format check. Its echoed value is shifted, as
    // the message shows. Position 99,59 in block 1 beats a bad flag in block 2. A valid 8,8 in
    // block 1 lets block 2's number error through. `#DISRUPTION_RANGE=` 11 fails, and the
    // fixture's 10 loads.
    expect_first_errors({
        {"partisan", {{1, "#FLAG=", std::nullopt}}, 1, "\n\nCould not find #FLAG="},
        {"partisan", {{1, "#MAP_POSITION= 4", "#MAP_POSITION= 5,7 [1,2]"}}, 1,
         "\n\nInvalid #MAP_POSITION= 5,7 [1,2];  expected format #MAP_POSITION= x,y"},
        {"partisan", {{1, "#MAP_POSITION= 4", " #MAP_POSITION= 4,4"}}, 1,
         "\n\nInvalid #MAP_POSITION= = 4,4;  expected format #MAP_POSITION= x,y"},
        {"partisan", {{1, "#PARTISAN_FLAG=", "#PARTISAN_FLAG= 0"}}, 1, "\n\nInvalid #PARTISAN_FLAG value"},
        {"partisan", {{1, "#ADD_UNIT=", "#ADD_UNIT= 2"}}, 1, "\n\nInvalid #ADD_UNIT value"},
        {"partisan", {{1, "#DISRUPTION_RANGE=", "#DISRUPTION_RANGE= 11"}}, 1, "\n\nInvalid #DISRUPTION_RANGE value"},
        {"partisan", {{1, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}}, 1, "\n\nInvalid #COUNTRY_ID value"},
        {"partisan", {{1, "#MAP_POSITION= 8", "#MAP_POSITION= 99,59"}, {2, "#FLAG=", "#FLAG= 2"}}, 1,
         "\n\nInvalid #MAP_POSITION= 99,59;  out of map range"},
        {"partisan", {{1, "#MAP_POSITION= 8", "#MAP_POSITION= 8,8"}, {2, "#FLAG=", "#FLAG= x"}}, 2,
         "\n\n#FLAG is not a valid number"},
        {"partisan", {{2, "#MAP_POSITION=", "#MAP_POSITION= 9,4"}}, 2,
         "\n\nInvalid #MAP_POSITION= 9,4;  is not of type LAND"},
        {"partisan", {{2, "#MAP_POSITION=", "#MAP_POSITION= 10,4"}}, 2,
         "\n\nInvalid #MAP_POSITION= 10,4;  is not of type LAND"},
        // Open land without terrain or an accepted resource, a port, a fortress.
        {"partisan", {{2, "#MAP_POSITION=", "#MAP_POSITION= 7,7"}}, 2,
         "\n\nInvalid #MAP_POSITION= 7,7;  must be FOREST, MARSH, FIELD, BOCAGE, HILL, MOUNTAIN, OASIS, MINE, OIL, "
         "VILLAGE or CITY"},
        {"partisan", {{2, "#MAP_POSITION=", "#MAP_POSITION= 1,1"}}, 2,
         "\n\nInvalid #MAP_POSITION= 1,1;  must be FOREST, MARSH, FIELD, BOCAGE, HILL, MOUNTAIN, OASIS, MINE, OIL, "
         "VILLAGE or CITY"},
        {"partisan", {{2, "#MAP_POSITION=", "#MAP_POSITION= 3,3"}}, 2,
         "\n\nInvalid #MAP_POSITION= 3,3;  must be FOREST, MARSH, FIELD, BOCAGE, HILL, MOUNTAIN, OASIS, MINE, OIL, "
         "VILLAGE or CITY"},
    });
    // The terrain: (7, 7) a forest that no unit may enter, (7, 8) a road,
    // (7, 6) a desert, (2, 2) a river tile with a capital.
    const auto terrain = [](FakeHost& host) {
        // These entries change the kind of tile, not its type. (7, 7) and (7, 8) are still
        // rejected below, while (7, 6) and (2, 2) pass.
        host.terrain[{7, 7}] = {1, -1};
        host.terrain[{7, 8}] = {11, 1};
        host.terrain[{7, 6}] = {8, 2};
        host.terrain[{2, 2}] = {0, 1};
    };
    // Both edits target block 2's first map position line and expect the terrain list message even
    // with terrain set.
    expect_first_errors({{"partisan", {{2, "#MAP_POSITION=", "#MAP_POSITION= 7,7"}}, 2,
                          "\n\nInvalid #MAP_POSITION= 7,7;  must be FOREST, MARSH, FIELD, BOCAGE, HILL, MOUNTAIN, "
                          "OASIS, MINE, OIL, VILLAGE or CITY"},
                         {"partisan", {{2, "#MAP_POSITION=", "#MAP_POSITION= 7,8"}}, 2,
                          "\n\nInvalid #MAP_POSITION= 7,8;  must be FOREST, MARSH, FIELD, BOCAGE, HILL, MOUNTAIN, "
                          "OASIS, MINE, OIL, VILLAGE or CITY"}},
                        terrain);
    // With the desert and the river tile with a capital, block 2's position verifies cleanly.
    expect_passes({{"partisan", {{2, "#MAP_POSITION=", "#MAP_POSITION= 7,6"}}},
                   {"partisan", {{2, "#MAP_POSITION=", "#MAP_POSITION= 2,2"}}}},
                  terrain);
    // A cell without a tile is no land.
    expect_first_errors({{"partisan", {{2, "#MAP_POSITION=", "#MAP_POSITION= 5,6"}}, 2,
                          "\n\nInvalid #MAP_POSITION= 5,6;  is not of type LAND"}},
                        [](FakeHost& host) { host.types[{5, 6}] = 0; });
}

TEST(MoreEventScripts, FirstSurrenderChecksOwnersAlignmentsAndTheFirstCity) {
    // `#SURRENDERED_TO=` 3 and 0 are rejected, and 1 passes below. A sea tile at (11, 4) gives
    // only the value, with no reason. The prepare hook makes country 1 own (6, 8) and (1, 2).
    // `extend` gives country 1 a different last field than country 5, the fixture's country. That
    // gives an ownership error at (6, 8) in block 1 and an alignment error at (1, 2) in block 2.
    expect_first_errors({
        {"surrender_1", {{1, "#SURRENDERED_TO=", "#SURRENDERED_TO= 3"}}, 1, "\n\nInvalid #SURRENDERED_TO value"},
        {"surrender_1", {{1, "#SURRENDERED_TO=", "#SURRENDERED_TO= 0"}}, 1, "\n\nInvalid #SURRENDERED_TO value"},
        {"surrender_1", {{1, "#TRANSFER_ID=", "#TRANSFER_ID= 7"}}, 1, "\n\nInvalid #TRANSFER_ID value"},
        {"surrender_1", {{1, "#MAP_POSITION= 6", "#MAP_POSITION= 5,7,1"}}, 1,
         "\n\nInvalid #MAP_POSITION= 5,7,1;  expected format #MAP_POSITION= x,y"},
        {"surrender_1", {{1, "#MAP_POSITION= 6", "#MAP_POSITION= 3,-1"}}, 1,
         "\n\nInvalid #MAP_POSITION= 3,-1;  out of map range"},
        // A sea tile: the value and no reason.
        {"surrender_1", {{1, "#MAP_POSITION= 6", "#MAP_POSITION= 11,4"}}, 1, "\n\nInvalid #MAP_POSITION= 11,4"},
        {"surrender_1", {{1, "#MAP_POSITION= 6", "#MAP_POSITION= 6,8"}}, 1,
         "\n\nInvalid #MAP_POSITION= 6,8;  does not match #COUNTRY_ID"},
        {"surrender_1", {{2, "#MAP_POSITION=", "#MAP_POSITION= 1,2"}}, 2,
         "\n\nInvalid #MAP_POSITION= 1,2;  Alignment does not match #COUNTRY_ID"},
        // The transfer country 10 has no capital: the first tile must hold a
        // city, and a capital will not do.
        {"surrender_1", {{1, "#MAP_POSITION= 4", "#MAP_POSITION= 2,2"}}, 1,
         "\n\nInvalid #MAP_POSITION= 2,2;  must be a city"},
        {"surrender_1", {{2, "#MAP_POSITION=", "#MAP_POSITION= 6,6"}}, 2,
         "\n\nInvalid #MAP_POSITION= 6,6;  must be a city"},
    },
                        [](FakeHost& host) {
                            // This overrides whatever owner the test map gave these tiles. It
                            // works because `prepare` runs after `extend`.
                            host.owners[{6, 8}] = 1;
                            host.owners[{1, 2}] = 1;
                        });
    // Here (6, 8) belongs to country 6, whose last field matches country 5's. Block 2's first
    // position line, replaced by two lines, then verifies. Transfer country 8 lets a non-city tile
    // such as (7, 7) pass.
    expect_passes({
        // A tile of a country of the same alignment.
        {"surrender_1", {{2, "#MAP_POSITION=", "#MAP_POSITION= 2,2\n#MAP_POSITION= 6,8"}}},
        // A transfer country with a capital needs no city.
        {"surrender_1", {{1, "#TRANSFER_ID=", "#TRANSFER_ID= 8"}, {1, "#MAP_POSITION= 4", "#MAP_POSITION= 7,7"}}},
        {"surrender_1", {{1, "#SURRENDERED_TO=", "#SURRENDERED_TO= 1"}}},
    },
                  [](FakeHost& host) { host.owners[{6, 8}] = 6; });
}

TEST(MoreEventScripts, FirstMobilizationReadsItsTwoForms) {
    // Format errors echo "#MOBILIZATION=" with no blank before the value and end with this second
    // line. Range errors keep the blank and give a reason after ";  ".
    const std::string mob_format = "\nExpected format #MOBILIZATION= [min%, max%] [political_direction]";
    const std::string cond_format = "\nExpected format #CONDITION= country_id [political_event] [political_alignment]";
    // One edit of block 1's line. An empty message means the edited file must pass.
    struct Row {
        const char* key;
        const char* value;
        std::string message;  // empty: passes
    };
    // The passing rows show what is not checked. Min and max are not compared to each other ([80,
    // 20]). Only min has a lower bound ([250, 100] passes, [-1, 50] fails), and only max has an
    // upper bound ([0, -10] passes, [0, 201] fails). Text outside the brackets is ignored. A "%"
    // sign, a missing or extra bracket, or a third number breaks the format. For `#CONDITION=`, a
    // comma between the brackets is allowed, but a comma after the country id is not. Country ids
    // 7 and 66 fail, 0 and 5 pass.
    const Row rows[] = {
        {"#MOBILIZATION=", "[0, 100] [1]", ""},
        {"#MOBILIZATION=", "[80, 20] [2]", ""},
        {"#MOBILIZATION=", "[250, 100] [1]", ""},
        {"#MOBILIZATION=", "[0, -10] [2]", ""},
        {"#MOBILIZATION=", "a[0, 100]b[1]c", ""},
        {"#MOBILIZATION=", "[-1, 50] [1]", "\n\nInvalid #MOBILIZATION= [-1, 50] [1];  invalid min% value;  expected >= 0"},
        {"#MOBILIZATION=", "[0, 201] [1]",
         "\n\nInvalid #MOBILIZATION= [0, 201] [1];  invalid max% value;  expected <= 200"},
        {"#MOBILIZATION=", "[0, 100] [0]", "\n\nInvalid #MOBILIZATION= [0, 100] [0];  invalid political_direction value"},
        {"#MOBILIZATION=", "[0, 100] [3]", "\n\nInvalid #MOBILIZATION= [0, 100] [3];  invalid political_direction value"},
        {"#MOBILIZATION=", "[0%, 100%] [1]", "\n\nInvalid #MOBILIZATION=[0%, 100%] [1]" + mob_format},
        {"#MOBILIZATION=", "[0, 100]", "\n\nInvalid #MOBILIZATION=[0, 100]" + mob_format},
        {"#MOBILIZATION=", "[0, 50, 100] [1]", "\n\nInvalid #MOBILIZATION=[0, 50, 100] [1]" + mob_format},
        {"#MOBILIZATION=", "[0, 100] [1] [2]", "\n\nInvalid #MOBILIZATION=[0, 100] [1] [2]" + mob_format},
        {"#MOBILIZATION=", "]0, 100[ [1]", "\n\nInvalid #MOBILIZATION=]0, 100[ [1]" + mob_format},
        {"#CONDITION=", "0 [0] [0]", ""},
        {"#CONDITION=", "5 [1],[2]", ""},
        {"#CONDITION=", "7 [0] [0]", "\n\nInvalid #CONDITION=7 [0] [0];  invalid country_id value"},
        {"#CONDITION=", "66 [1] [2]", "\n\nInvalid #CONDITION=66 [1] [2];  invalid country_id value"},
        {"#CONDITION=", "1 [2] [0]", "\n\nInvalid #CONDITION=1 [2] [0];  invalid political_event value"},
        {"#CONDITION=", "1 [1] [3]", "\n\nInvalid #CONDITION=1 [1] [3];  invalid political_alignment value"},
        {"#CONDITION=", "1 [1] [-1]", "\n\nInvalid #CONDITION=1 [1] [-1];  invalid political_alignment value"},
        {"#CONDITION=", "5, [1] [2]", "\n\nInvalid #CONDITION=5, [1] [2]" + cond_format},
        {"#CONDITION=", "5 [1]", "\n\nInvalid #CONDITION=5 [1]" + cond_format},
        {"#CONDITION=", "", "\n\nInvalid #CONDITION=" + cond_format},
    };
    for (const Row& r : rows) {
        // The replacement puts one blank after the key, so the echoed value in each message is
        // exactly `r.value`.
        const std::vector<Edit> edits = {{1, r.key, std::string(r.key) + " " + r.value}};
        // Each row is checked in its own call, so one row's edit never combines with another's.
        if (r.message.empty())
            expect_passes({{"mobilization_1", edits}});
        else
            expect_first_errors({{"mobilization_1", edits, 1, r.message}});
    }
    // A bad `#FLAG` range in block 1 loses to a mobilization format error in block 2. A
    // `#CONDITION` format error in block 1 also loses to block 2's mobilization format. So every
    // block's mobilization format is read before any condition format. A leading blank before
    // `#CONDITION=` shows up as "==" in the echoed text.
    expect_first_errors({
        // Both formats run before the ranges, every block's mobilization first.
        {"mobilization_1", {{1, "#FLAG=", "#FLAG= 2"}, {2, "#MOBILIZATION=", "#MOBILIZATION= [1]"}}, 2,
         "\n\nInvalid #MOBILIZATION=[1]" + mob_format},
        {"mobilization_1", {{1, "#CONDITION=", "#CONDITION= x"}, {2, "#MOBILIZATION=", "#MOBILIZATION= [1]"}}, 2,
         "\n\nInvalid #MOBILIZATION=[1]" + mob_format},
        {"mobilization_1", {{2, "#CONDITION= 65", "#CONDITION= 65 [1] [9]"}}, 2,
         "\n\nInvalid #CONDITION=65 [1] [9];  invalid political_alignment value"},
        {"mobilization_1", {{1, "#CONDITION=", "#CONDITION= 7 [0] [0]"}, {2, "#FLAG=", "#FLAG= 2"}}, 1,
         "\n\nInvalid #CONDITION=7 [0] [0];  invalid country_id value"},
        {"mobilization_1", {{1, "#COUNTRY_ID=", "#COUNTRY_ID= 7"}}, 1, "\n\nInvalid #COUNTRY_ID value"},
        {"mobilization_1", {{1, "#CONDITION=", " #CONDITION= 0 [0] [0]"}}, 1,
         "\n\nInvalid #CONDITION== 0 [0] [0]" + cond_format},
    });
}

// Loads the convoy fixture on the extended map, since its first event uses country 20 with
// transfer 3, a parent from `extend`.
TEST(MoreEventLoading, ConvoyGivesItsPortsWaypointsAndSeasons) {
    FakeHost host;
    extend(host);
    load_kind(host, convoy_kind(), event_fixture("convoy_valid"));
    const auto& list = host.open_campaign->convoy_event_list();
    ASSERT_EQ(list->count(), 2);
    // Lists are indexed from 1 here: `i_th(1)` is the first block.
    const auto e = ref_cast<CONVOY_EVENT>(list->i_th(1));
    // The name keeps the blank that follows the key.
    EXPECT_EQ(e->name(), " Arctic convoy");
    EXPECT_EQ(e->popup(), "Ships sail");
    EXPECT_TRUE(e->flag());
    EXPECT_EQ(e->event_type(), 2);
    EXPECT_EQ(e->ai(), 4);
    EXPECT_EQ(e->level(), -5);
    EXPECT_EQ(e->country_id(), 20);
    EXPECT_EQ(e->transfer_id(), 3);
    EXPECT_EQ(e->country_id_trigger(), 100);
    EXPECT_EQ(e->transfer_id_trigger(), 0);
    EXPECT_EQ(e->percentage(), 20);
    EXPECT_EQ(e->max_percentage(), 150);
    // The season array is bounded 1 to 4, so items are read at 1 to 4, not 0 to 3.
    const auto seasons = e->season_decrease_array();
    ASSERT_EQ(seasons->lower(), 1);
    ASSERT_EQ(seasons->upper(), 4);
    EXPECT_EQ((std::array{seasons->item(1), seasons->item(2), seasons->item(3), seasons->item(4)}),
              (std::array{0, 10, 20, 100}));
    // The first source line, read with its blanks.
    ASSERT_TRUE(e->source_position());
    EXPECT_EQ((std::pair{e->source_position()->x(), e->source_position()->y()}), (std::pair{9, 4}));
    ASSERT_TRUE(e->destination_position());
    // The three waypoints come back in line order. These are the three lines whose deletion the
    // check table requires.
    EXPECT_EQ(positions(e->list()), (Positions{{10, 5}, {11, 6}, {10, 8}}));
    EXPECT_EQ(gv(*e), (std::array{2, 1, 100}));
    EXPECT_EQ(link(*e), (std::array{3, 1}));
    // Empty ports load no position.
    const auto second = ref_cast<CONVOY_EVENT>(list->i_th(2));
    EXPECT_FALSE(second->source_position());
    EXPECT_FALSE(second->destination_position());
    EXPECT_EQ(positions(second->list()), (Positions{{11, 0}}));
}

// Free unit and first mobilization use only the plain test map, so `extend` is not called.
TEST(MoreEventLoading, FreeUnitAndFirstMobilizationHaveNoPositions) {
    FakeHost host;
    load_kind(host, free_unit_kind(), event_fixture("free_unit_valid"));
    const auto f = ref_cast<FREE_UNIT_EVENT>(host.open_campaign->free_unit_event_list()->i_th(1));
    EXPECT_EQ(f->name(), " Free French");
    // An empty `#SOUND=` loads as an empty string.
    EXPECT_EQ(f->sound(), "");
    EXPECT_EQ(f->trigger(), 100);
    EXPECT_EQ((std::array{f->country_id(), f->transfer_id(), f->land_percentage(), f->naval_percentage()}),
              (std::array{65, 6, 50, 100}));
    // Free unit has no position keys, so its position list stays empty.
    EXPECT_TRUE(f->list()->is_empty());
    EXPECT_EQ(ref_cast<FREE_UNIT_EVENT>(host.open_campaign->free_unit_event_list()->i_th(2))->name(),
              "Second");

    // A second load into the same host fills a separate list of the open campaign.
    load_kind(host, mobilization_1_kind(), event_fixture("mobilization_1_valid"));
    const auto& list = host.open_campaign->mobilization_1_event_list();
    ASSERT_EQ(list->count(), 2);
    const auto m = ref_cast<MOBILIZATION_1_EVENT>(list->i_th(1));
    EXPECT_EQ(m->country_id(), 65);
    EXPECT_EQ((std::array{m->mobilization()->min(), m->mobilization()->max(), m->mobilization()->alignment()}),
              (std::array{10, 90, 2}));
    EXPECT_EQ((std::array{m->condition()->country_id(), m->condition()->political_event(), m->condition()->alignment()}),
              (std::array{0, 0, 0}));
    EXPECT_TRUE(m->list()->is_empty());
    // Only the first condition line of a block is loaded.
    const auto m2 = ref_cast<MOBILIZATION_1_EVENT>(list->i_th(2));
    // Block 2 carries more than one `#CONDITION=` line. Its condition (5, 1, 2) comes from the
    // first of them.
    EXPECT_EQ((std::array{m2->mobilization()->min(), m2->mobilization()->max(), m2->mobilization()->alignment()}),
              (std::array{0, 100, 1}));
    EXPECT_EQ((std::array{m2->condition()->country_id(), m2->condition()->political_event(),
                          m2->condition()->alignment()}),
              (std::array{5, 1, 2}));
}

TEST(MoreEventLoading, LoopPartisanAndFirstSurrenderGiveTheirPositionsInLineOrder) {
    FakeHost host;
    // `extend` is needed before the loads below. The first surrender fixture's (1, 1) is a port
    // that only `extend` adds.
    extend(host);
    load_kind(host, loop_kind(), event_fixture("loop_valid"));
    const auto& loops = host.open_campaign->loop_event_list();
    ASSERT_EQ(loops->count(), 2);
    const auto l = ref_cast<LOOP_EVENT>(loops->i_th(1));
    // Delay and failed delay are both 5, which is the pair the "must be >=" rule accepts at
    // equality.
    EXPECT_EQ((std::array{l->country_id(), l->delay(), l->failed_delay(), l->trigger()}), (std::array{6, 5, 5, 100}));
    ASSERT_TRUE(l->map_position());
    EXPECT_EQ((std::pair{l->map_position()->x(), l->map_position()->y()}), (std::pair{5, 7}));
    EXPECT_EQ(positions(l->list()), (Positions{{10, 5}, {11, 6}}));
    EXPECT_EQ(positions(l->finish_list()), (Positions{{10, 8}}));
    const auto l2 = ref_cast<LOOP_EVENT>(loops->i_th(2));
    // The second block has no position for `map_position`, so none is loaded. Its finish list
    // still holds two tiles in line order.
    EXPECT_FALSE(l2->map_position());
    EXPECT_EQ(positions(l2->finish_list()), (Positions{{3, 3}, {8, 9}}));

    load_kind(host, partisan_kind(), event_fixture("partisan_valid"));
    const auto p = ref_cast<PARTISAN_EVENT>(host.open_campaign->partisan_event_list()->i_th(1));
    // The range is 10, the top value the check table accepts, since 11 is rejected.
    EXPECT_EQ((std::array{p->country_id(), p->partisan_flag(), p->range()}), (std::array{65, 3, 10}));
    EXPECT_TRUE(p->add_unit());
    EXPECT_FALSE(p->restricted());
    EXPECT_EQ(positions(p->list()), (Positions{{4, 4}, {6, 6}, {8, 8}}));
    // The second block's add unit flag loads as false, so both values of `add_unit` are read.
    EXPECT_FALSE(ref_cast<PARTISAN_EVENT>(host.open_campaign->partisan_event_list()->i_th(2))->add_unit());

    load_kind(host, surrender_1_kind(), event_fixture("surrender_1_valid"));
    const auto s = ref_cast<SURRENDER_1_EVENT>(host.open_campaign->surrender_1_event_list()->i_th(1));
    EXPECT_EQ((std::array{s->country_id(), s->transfer_id(), s->surrendered_to()}), (std::array{5, 10, 2}));
    // Three positions in line order, with the extra port (1, 1) last.
    EXPECT_EQ(positions(s->list()), (Positions{{4, 4}, {6, 7}, {1, 1}}));
}

TEST(MoreEventShift, ConvoyAndLoopPositionsFollowTheMap) {
    // Each row gives the kind, the fixture stem, the axis, the shift and the low and high bounds
    // passed to the shift call.
    struct Row {
        const ScriptKind& kind;
        const char* name;
        bool x_axis;
        std::int32_t shift, low, high;
    };
    for (const Row& r : {Row{convoy_kind(), "convoy_shift", true, 3, 0, 20},
                         Row{loop_kind(), "loop_shift", false, -2, 3, 9}}) {
        // The copy takes the kind's own file name in the temporary directory, so the shift works
        // on a copy and not on the fixture.
        const std::string file = ::testing::TempDir() + r.kind.file_name;
        support::write_file_replacing(file, support::read_file_bytes(event_fixture(std::string(r.name) + "_before")));
        if (r.x_axis)
            ScriptObject(r.kind).x_shift_positions(file, r.shift, r.low, r.high);
        else
            ScriptObject(r.kind).y_shift_positions(file, r.shift, r.low, r.high);
        // Compares raw bytes, so line endings and spacing in the `_after` fixture must match
        // exactly.
        EXPECT_EQ(support::read_file_bytes(file), support::read_file_bytes(event_fixture(std::string(r.name) + "_after")))
            << r.name;
    }
    // Kinds without shift keys have nothing to rewrite.
    EXPECT_TRUE(free_unit_kind().shift_keys.empty());
    EXPECT_TRUE(mobilization_1_kind().shift_keys.empty());
    // Partisan and first surrender rewrite "#MAP_POSITION=" lines.
    for (const ScriptKind* kind : {&partisan_kind(), &surrender_1_kind()}) {
        const std::string file = ::testing::TempDir() + "positions.txt";
        // With shift 3 and bounds 0 to 20, x goes from 10 to 13 and from 11 to 14. The spaced "11
        // , 5" is written back as " 14,5". The line after the closing brace keeps "10,0"
        // unchanged, and CRLF endings are kept.
        support::write_file_replacing(file, "{\r\n#MAP_POSITION= 10,5\r\n#MAP_POSITION=11 , 5\r\n}\r\n#MAP_POSITION= 10,0\r\n");
        ScriptObject(*kind).x_shift_positions(file, 3, 0, 20);
        EXPECT_EQ(support::read_file_bytes(file),
                  "{\r\n#MAP_POSITION= 13,4\r\n#MAP_POSITION= 14,5\r\n}\r\n#MAP_POSITION= 10,0\r\n")
            << kind->class_name;
    }
}
