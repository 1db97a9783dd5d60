// The sea-plan kinds' loading and map shift, and their checks against the
// real rules engine's coast search and grid distance.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/fixture.hpp"
#include "scripts/fake_host.hpp"
#include "scripts/frame/campaign_host.hpp"
#include "scripts/sea_plan/sea_plan_scripts.hpp"

using namespace scripts;
using namespace model;
using scripts::testing::FakeHost;
namespace fs = std::filesystem;

namespace {

// Builds the path of a named fixture under the HARKMOOR_TEST_DATA folder, in scripts/sea_plan with
// a .txt ending; "amphibious_valid" gives <data>/scripts/sea_plan/amphibious_valid.txt.
std::string fixture(const std::string& name) {
    return std::string(HARKMOOR_TEST_DATA) + "/scripts/sea_plan/" + name + ".txt";
}

using Positions = std::vector<std::pair<int, int>>;
// Copies a position list into (x, y) pairs in list order, so a whole list is checked with one
// EXPECT_EQ against a brace list and a mismatch prints both lists.
Positions positions(const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& list) {
    Positions out;
    for (const auto& p : list->items()) out.emplace_back(p->x(), p->y());
    return out;
}

// The campaign side of the window's host, over a real rules engine.
class EngineHost : public CampaignScriptHost {
public:
    using CampaignScriptHost::CampaignScriptHost;
    // Progress is dropped; the engine tests check only the coast search, the distance and the
    // verify results.
    void show_progress(std::string_view) override {}
    // Gives the same text for every key asked for.
    std::string localized_text(std::string_view) override { return "Amphibious"; }
};

using PlanList = const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& (CAMPAIGN::*)() const;

// A folder of its own for each test that writes files.
class TempFolder {
public:
    // Names the folder from the run's random seed and the current test's name, so each test that
    // makes one writes into a folder of its own, and creates it with any missing parents.
    TempFolder() {
        path_ = fs::temp_directory_path() /
                ("harkmoor_sea_plan_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path_);
    }
    // Removes the folder and every file written into it when the test ends, whether it passed or
    // failed.
    ~TempFolder() { fs::remove_all(path_); }
    // Binary mode, so no line end is translated; the unnamed stream closes at the end of the
    // statement, so the file is complete before its path is returned.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string file = (path_ / name).string();
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // Reads the whole file in binary mode, so CR LF line ends come back exactly as written.
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    fs::path path_;
};

}  // namespace

// Verify must pass before extract runs, and the ASSERT stops the test if it does not; extract then
// fills the amphibious list of the host's open campaign.
TEST(SeaPlanLoading, AnAmphibiousBlockGivesEveryFieldWithTheCoastalPositionsAfterTheGoals) {
    FakeHost host;
    auto script = AMPHIBIOUS_SCRIPT::make();
    ASSERT_TRUE(script.verify(host, fixture("amphibious_valid")));
    script.extract(host, fixture("amphibious_valid"));
    const auto& list = host.open_campaign->master_amphibious_event_list();
    ASSERT_EQ(list->count(), 2);
    // The progress line names the kind's title and ends with the count of blocks read, here 2.
    EXPECT_EQ(host.last_progress, "<#SCRIPT_AMPHIBIOUS=>  (EXTRACT):  2");

    // i_th counts from 1: with a count of 2, i_th(1) is the first block and i_th(2) the second.
    const Ref<PLAN_EVENT>& r = list->i_th(1);
    EXPECT_EQ(r->name(), " Land at the coast");
    EXPECT_EQ(r->popup(), "Landing");
    EXPECT_EQ(r->image(), "");
    EXPECT_EQ(r->sound(), "");
    EXPECT_TRUE(r->flag());
    EXPECT_EQ(r->event_type(), 0);
    EXPECT_EQ(r->country_id(), 5);
    EXPECT_EQ(r->trigger(), 50);
    EXPECT_EQ(r->level(), 2);
    EXPECT_EQ(r->ai(), 0);
    EXPECT_EQ(r->id(), 3);
    EXPECT_EQ(r->size(), 3);
    EXPECT_EQ(r->build_length(), 2);
    EXPECT_EQ(r->length(), 10);
    EXPECT_EQ(r->edge_id(), 0);
    EXPECT_EQ(r->steal(), 3);
    EXPECT_EQ(r->initial_size(), 0);
    EXPECT_EQ(r->date()->year(), 1940);
    EXPECT_EQ(r->date()->month(), 5);
    EXPECT_EQ(r->date()->day(), 10);
    EXPECT_EQ(positions(r->goal_position_list()), (Positions{{8, 2}, {10, 4}, {10, 3}, {9, 3}}))
        << "goals in line order, then the coastal positions; empty lines add none";
    EXPECT_EQ(positions(r->friendly_position_list()), (Positions{{9, 4}, {3, 4}}));
    ASSERT_EQ(r->list()->count(), 1);
    // The condition list holds a general element type; the cast reaches the variable condition's
    // mobilization.
    EXPECT_EQ(ref_cast<VARIABLE_CONDITION_EVENT_STRUCT>(r->list()->i_th(1))->mobilization(), 50);
    ASSERT_EQ(r->tactical_condition_list()->count(), 1);
    EXPECT_EQ(r->tactical_condition_list()->i_th(1)->id(), 2);
    ASSERT_EQ(r->activate_list()->count(), 1);
    EXPECT_EQ(r->activate_list()->i_th(1)->max_units(), 5);
    ASSERT_EQ(r->cancel_list()->count(), 1);
    // A negative min_units, -3, is loaded as it stands.
    EXPECT_EQ(r->cancel_list()->i_th(1)->min_units(), -3);
    EXPECT_EQ(r->global_variable()->max(), 20);
    EXPECT_EQ(r->link()->decision(), 7);

    const Ref<PLAN_EVENT>& second = list->i_th(2);
    EXPECT_EQ(positions(second->goal_position_list()), (Positions{{8, 2}, {10, 5}}));
    EXPECT_EQ(positions(second->friendly_position_list()), (Positions{{3, 4}}));
    EXPECT_EQ(second->build_length(), 2147483647);
    EXPECT_EQ(second->steal(), 0);
    EXPECT_FALSE(second->flag());
    // Each plan holds a goal list of its own: the two Ref values differ.
    EXPECT_NE(r->goal_position_list(), second->goal_position_list());
}

// Runs each sea-plan kind over its valid fixture and checks that the plans land in that kind's own
// master list, each carrying the kind's id, with the kind's own goal and steal rules applied.
TEST(SeaPlanLoading, EachKindFillsItsOwnListWithItsId) {
    struct Case {
        const ScriptKind& kind;
        const char* file;
        // Member-function pointer to the campaign list this kind fills.
        PlanList list;
        std::int32_t id;
        Positions first_goals;
        std::int32_t first_steal, second_steal;
    };
    // The two amphibious kinds read the same file and differ only in id and list, 3 and 5; the two
    // transport kinds likewise, 4 and 6; fleet is 7.
    const Case cases[] = {
        {amphibious_kind(), "amphibious_valid", &CAMPAIGN::master_amphibious_event_list, 3,
         {{8, 2}, {10, 4}, {10, 3}, {9, 3}}, 3, 0},
        {amphibious_minor_kind(), "amphibious_valid", &CAMPAIGN::master_amphibious_minor_event_list, 5,
         {{8, 2}, {10, 4}, {10, 3}, {9, 3}}, 3, 0},
        // The transport file's coastal line is no key of the kind.
        {transport_kind(), "transport_valid", &CAMPAIGN::master_transport_event_list, 4, {{9, 4}, {10, 4}, {10, 6}}, 3, 0},
        {transport_minor_kind(), "transport_valid", &CAMPAIGN::master_transport_minor_event_list, 6,
         {{9, 4}, {10, 4}, {10, 6}}, 3, 0},
        // Fleet plans steal nothing, whatever a "#STEAL=" line says.
        {fleet_kind(), "fleet_valid", &CAMPAIGN::master_fleet_event_list, 7, {{10, 4}, {10, 2}}, 0, 0},
    };
    // Every sea-plan list, so each case can check that the other four stay empty.
    const PlanList all[] = {&CAMPAIGN::master_amphibious_event_list, &CAMPAIGN::master_amphibious_minor_event_list,
                            &CAMPAIGN::master_transport_event_list, &CAMPAIGN::master_transport_minor_event_list,
                            &CAMPAIGN::master_fleet_event_list};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.class_name);
        FakeHost host;
        ScriptObject script(c.kind);
        ASSERT_TRUE(script.verify(host, fixture(c.file))) << script.last_error_string().value_or("");
        script.extract(host, fixture(c.file));
        // Calls the case's list getter on the open campaign through its member pointer.
        const auto& list = ((*host.open_campaign).*c.list)();
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->i_th(1)->id(), c.id);
        EXPECT_EQ(list->i_th(2)->id(), c.id);
        EXPECT_EQ(positions(list->i_th(1)->goal_position_list()), c.first_goals);
        EXPECT_EQ(list->i_th(1)->steal(), c.first_steal);
        EXPECT_EQ(list->i_th(2)->steal(), c.second_steal);
        EXPECT_EQ(list->i_th(1)->size(), 3);
        // Skipping the case's own list by comparing member pointers, every other list must still
        // be empty after extract.
        for (PlanList other : all)
            if (other != c.list) {
                EXPECT_EQ(((*host.open_campaign).*other)()->count(), 0) << "only its own list";
            }
    }
}

// Shifts columns 10 to 40 by 1 in the same text for each kind and compares the exact bytes written
// back.
TEST(SeaPlanShift, AmphibiousCoastalLinesMoveAndTheOtherKindsLeaveThemAlone) {
    // A column shift by 1 of columns 10 to 40.
    const std::string lines =
        "#GOAL_POSITION=12,7\r\n"
        "#COASTAL_POSITION= 12,0\r\n"
        "#COASTAL_POSITION= 13,7\r\n"
        "#FRIENDLY_POSITION= 11 , 7\r\n"
        "#ACTIVATE_POSITION= 20,5[0, 3] [1, 5] [1]\r\n"
        "#CANCEL_POSITION=5 ,9  [2, 4]\r\n"
        "#GOAL_POSITION= 10,20 #COASTAL_POSITION=\r\n"
        "#STEAL= 12,7\n";  // a rewritten file ends this one in CR LF too
    // Amphibious result: 12,7 is in an even column, so the odd shift also takes it a row up to
    // 13,6; the coastal 13,7 is in an odd column and keeps its row as 14,7; 5,9 lies outside the
    // band and only gets the standard spacing.
    const std::string amphibious =
        "#GOAL_POSITION= 13,6\r\n"
        "#COASTAL_POSITION= 12,0\r\n"  // row 0 of an even column stays with its tile
        "#COASTAL_POSITION= 14,7\r\n"
        "#FRIENDLY_POSITION= 12,7\r\n"
        "#ACTIVATE_POSITION= 21,4 [0, 3] [1, 5] [1]\r\n"
        "#CANCEL_POSITION= 5,9 [2, 4]\r\n"
        "#GOAL_POSITION= 10,20 #COASTAL_POSITION=\r\n"
        "#STEAL= 12,7\r\n";
    // The other kinds give the same except on the coastal lines, which are no keys of theirs and
    // keep their text, 13,7 included.
    const std::string others =
        "#GOAL_POSITION= 13,6\r\n"
        "#COASTAL_POSITION= 12,0\r\n"
        "#COASTAL_POSITION= 13,7\r\n"
        "#FRIENDLY_POSITION= 12,7\r\n"
        "#ACTIVATE_POSITION= 21,4 [0, 3] [1, 5] [1]\r\n"
        "#CANCEL_POSITION= 5,9 [2, 4]\r\n"
        "#GOAL_POSITION= 10,20 #COASTAL_POSITION=\r\n"
        "#STEAL= 12,7\r\n";
    // Each kind writes under its own file_name in this one folder.
    TempFolder folder;
    for (const ScriptKind* kind :
         {&amphibious_kind(), &amphibious_minor_kind(), &transport_kind(), &transport_minor_kind(), &fleet_kind()}) {
        SCOPED_TRACE(kind->class_name);
        const std::string file = folder.write(kind->file_name, lines);
        ScriptObject(*kind).x_shift_positions(file, 1, 10, 40);
        // A key list of 21 marks the two amphibious kinds, the only ones with #COASTAL_POSITION=
        // among their keys.
        EXPECT_EQ(TempFolder::read(file), kind->keywords.size() == 21 ? amphibious : others);
    }
    // A row shift moves only rows, coastal lines included.
    const std::string file = folder.write("amphibious.txt", "#COASTAL_POSITION= 12,7\n#COASTAL_POSITION= 12,3\n");
    AMPHIBIOUS_SCRIPT::make().y_shift_positions(file, -2, 5, 9);
    EXPECT_EQ(TempFolder::read(file), "#COASTAL_POSITION= 12,5\r\n#COASTAL_POSITION= 12,3\r\n");
}

// Checks the host's coast search and distance against a campaign built by the engine test helpers,
// then verify on one-block files over that map, then the error raised when no engine is given.
TEST(SeaPlanEngine, TheCoastSearchAndTheDistanceComeFromTheRulesEngine) {
    using namespace engine_test;
    // 24 by 10: sea in the two columns at either side and in the first and
    // last rows, land between. A city beside the coast finds it in one step;
    // one in the middle of the land needs four.
    auto c = campaign_of(24, 10);
    // Each row starts as two sea tiles, twenty land tiles and two sea tiles; rows 0 and 9 are then
    // made all sea.
    std::vector<std::string> rows(10, "~~LLLLLLLLLLLLLLLLLLLL~~");
    rows[0] = rows[9] = std::string(24, '~');
    draw(c, rows, 5);
    place_resource(c, 3, 5, 4);
    place_resource(c, 11, 5, 4);
    Engine e(c);
    const EngineHost host(c, {}, e.game.get());
    EXPECT_TRUE(host.coastal_position_within(3, 5, 1));
    // The step count is an upper bound: the inland city at column 11 finds no coast within 3 but
    // finds one within 4.
    EXPECT_FALSE(host.coastal_position_within(11, 5, 3));
    EXPECT_TRUE(host.coastal_position_within(11, 5, 4));
    // Two columns apart in one row measure 1.0 by the engine's grid distance, and a tile to itself
    // 0.
    EXPECT_EQ(host.distance_between(1, 5, 3, 5), 1.0f);
    EXPECT_EQ(host.distance_between(3, 5, 3, 5), 0.0f);

    // One block with every key except goal and coastal position, which each case appends before
    // the closing brace.
    const std::string block_head =
        "{\n#NAME= a\n#POPUP= b\n#FLAG= 0\n#TYPE= 0\n#COUNTRY_ID= 5\n#TRIGGER= 0\n#LEVEL= 0\n#SIZE= 1\n"
        "#BUILD_LENGTH= 1\n#LENGTH= 1\n#DATE= 1940/1/1\n#STEAL= 0\n#FRIENDLY_POSITION=\n"
        "#VARIABLE_CONDITION= 5 [0] [0] [0]\n#TACTICAL_CONDITION= 3,5 [0]\n#ACTIVATE_POSITION= 3,5 [0, 1] [0, 1] [0]\n"
        "#CANCEL_POSITION= 3,5 [0, 1] [0, 1] [0]\n#GV= 1[1,1]\n#LINK= 0[0]\n";
    TempFolder folder;
    EngineHost checking(c, {}, e.game.get());
    struct Case {
        std::string goal_and_coast;
        std::optional<std::string> error;
    };
    // A goal beside the coast with a nearby coastal tile passes; the inland goal at 11,5 fails the
    // three-step coast limit; a coastal tile at 1,1 is too far from the goal at 3,5. Each file has
    // one block, so errors name Event(1).
    const Case cases[] = {
        {"#GOAL_POSITION= 3,5\n#COASTAL_POSITION= 1,5\n", std::nullopt},
        {"#GOAL_POSITION= 11,5\n#COASTAL_POSITION= 1,5\n",
         "Amphibious Event(1)\t\n\nInvalid #GOAL_POSITION= 11,5;  resource must be: <= 3 tiles from coast\t"},
        {"#GOAL_POSITION= 3,5\n#COASTAL_POSITION= 1,1\n",
         "Amphibious Event(1)\t\n\nInvalid #COASTAL_POSITION= 1,1;  coastal position must be: <= 3 tiles from goal "
         "position\t"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.goal_and_coast);
        const std::string file = folder.write("amphibious.txt", block_head + k.goal_and_coast + "}\n");
        auto script = AMPHIBIOUS_SCRIPT::make();
        EXPECT_EQ(script.verify(checking, file), !k.error);
        if (k.error) {
            EXPECT_EQ(script.last_error_string(), k.error);
        }
    }

    // A host built without a game pointer cannot search: the coast query throws std::logic_error.
    const EngineHost without_engine(c, {});
    EXPECT_THROW(without_engine.coastal_position_within(3, 5, 1), std::logic_error);
}
