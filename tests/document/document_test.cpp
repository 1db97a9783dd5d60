/*
 * Drives a document::Document through edits, aborts, Undo and Redo over a small 6 by 5 campaign,
 * and checks the history it keeps, the tile records it notes as shared, and the change notices its
 * listeners get. DocumentTest builds an engine GAME with a fixed clock and a log sink and hands it
 * to the document with replace_game. Tests then bracket changes in begin_edit and commit_edit, or
 * the pending variants, and read undo_count, redo_count and the campaign back. NoticeTest adds a
 * listener whose Change arrives turned into a string by describe, so each table row lists the
 * notices in the order heard. The table rows run one after another on one fixture, each starting
 * from an emptied history.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign_files/map_resize.hpp"
#include "campaign_files/unit_mirror_status.hpp"
#include "document/delete_map_entries.hpp"
#include "document/document.hpp"
#include "document/owner_controller.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/records/map_text.hpp"
#include "document/weather_zones.hpp"
#include "editing/fixture.hpp"
#include "model/deep.hpp"

using namespace editing_test;

namespace {

using PositionList = LINKED_LIST<Ref<MAP_POSITION>>;

// A document holding a small campaign, with an engine that keeps its log
// lines and reads a fixed clock.
struct DocumentTest : ::testing::Test {
    document::Document doc;
    // Receives each line the engine logs, through the services lambda set up below.
    std::vector<std::string> log;
    // Counts calls of the busy hook installed in SetUp.
    int busy_calls = 0;

    void SetUp() override {
        // The clock lambda always returns the same local time, so whatever the engine reads from
        // it repeats across runs.
        auto game = std::make_unique<engine::GAME>(engine::EngineServices{
            [] { return engine::LocalTime{2010, 4, 22, 14, 5, 9}; }, [this](const std::string& line) { log.push_back(line); }});
        const model::Ref<engine::OPTIONS> options = engine::OPTIONS::make();
        game->make(campaign_of(6, 5), options, "/nonexistent\\");
        // The game is made before it is moved in, so the document starts out holding the 6 by 5
        // campaign.
        doc.replace_game(std::move(game), options);
        doc.set_busy_hook([this] { ++busy_calls; });
    }
    Ref<CAMPAIGN> campaign() const { return doc.campaign(); }
    // Writes the owner of tile (0, 0), the value owner(campaign()) reads back in the sequence
    // rows.
    void paint(std::int32_t owner) { tile(campaign(), 0, 0).set_country_id(owner); }
};

// The steps of an edit, as the editing code takes them, and the history each
// sequence leaves: edits in effect, redo points and the owner tile (0, 0)
// shows after undoing everything that can be undone.
struct Step {
    // Each kind maps to one Document call in the switch of EditSequencesLeaveOneUndoStepPerEdit;
    // only paint uses owner.
    enum Kind { begin, begin_unless_pending, paint, commit, commit_pending } kind;
    std::int32_t owner = 0;
};

struct SequenceRow {
    const char* name;
    std::vector<Step> steps;
    // The counts the history reports after the steps; every row with an edit has as many redo
    // points as edits.
    std::size_t undo_count, redo_count;
    std::int32_t owner_after_undo_all;
};

// In the last row, the second begin closes the first edit (owner 3) as a step of its own and the
// commit closes the second (owner 4). That makes two steps, and undoing both returns tile (0, 0)
// to 0. In the stroke rows, begin_edit_unless_pending finds the edit open and begins nothing, so
// the moves join the press in one step.
const SequenceRow sequence_rows[] = {
    {"one edit", {{Step::begin}, {Step::paint, 3}, {Step::commit}}, 1, 1, 0},
    {"a stroke: press, moves, release",
     {{Step::begin}, {Step::paint, 3}, {Step::begin_unless_pending}, {Step::paint, 4}, {Step::commit_pending}},
     1, 1, 0},
    {"a stroke whose press edited nothing begins at its first change",
     {{Step::begin_unless_pending}, {Step::paint, 5}, {Step::begin_unless_pending}, {Step::paint, 6},
      {Step::commit_pending}},
     1, 1, 0},
    {"a release after a press that began nothing records nothing", {{Step::commit_pending}}, 0, 0, 0},
    {"a release after a committed edit adds no second redo point",
     {{Step::begin}, {Step::paint, 3}, {Step::commit}, {Step::commit_pending}}, 1, 1, 0},
    {"an edit begun before the last was committed closes it first",
     {{Step::begin}, {Step::paint, 3}, {Step::begin}, {Step::paint, 4}, {Step::commit}}, 2, 2, 0},
};

TEST_F(DocumentTest, EditSequencesLeaveOneUndoStepPerEdit) {
    for (const SequenceRow& row : sequence_rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty history with tile (0, 0) at owner 0, the state that
        // undoing everything must reach.
        doc.history().clear();
        paint(0);
        for (const Step& step : row.steps) switch (step.kind) {
                case Step::begin: doc.begin_edit(); break;
                case Step::begin_unless_pending: doc.begin_edit_unless_pending(); break;
                case Step::paint: paint(step.owner); break;
                case Step::commit: doc.commit_edit(); break;
                case Step::commit_pending: doc.commit_pending_edit(); break;
            }
        EXPECT_EQ(doc.history().undo_count(), row.undo_count);
        EXPECT_EQ(doc.history().redo_count(), row.redo_count);
        // Whichever call ends the row, no edit is left open.
        EXPECT_FALSE(doc.edit_pending());
        // The owner after the row, which redoing everything must bring back.
        const std::int32_t last = owner(campaign());
        // Undo returns false once nothing is left to undo, which ends the loop.
        while (doc.undo()) {
        }
        EXPECT_EQ(owner(campaign()), row.owner_after_undo_all);
        while (doc.redo()) {
        }
        EXPECT_EQ(owner(campaign()), last);
    }
}

TEST_F(DocumentTest, AbortPutsTheCampaignBackAndLeavesNoStep) {
    // One committed edit gives the single undo step that the abort must leave alone; before is a
    // deep copy of the campaign after it.
    doc.begin_edit();
    paint(3);
    doc.commit_edit();
    const Ref<CAMPAIGN> open = campaign();
    const Ref<CAMPAIGN> before = deep_copy(open);

    // An edit that touches two maps, the owner of (0, 0) and the weather at (1, 1), and is then
    // aborted.
    doc.begin_edit();
    paint(4);
    campaign()->weather_map()->put_at(9, 1, 1);
    doc.abort_edit();
    // Compared by address: abort restores the values inside the campaign the document already
    // held, and deep_equal then checks them against the copy.
    EXPECT_EQ(campaign().get(), open.get()) << "the campaign is put back in place";
    EXPECT_TRUE(deep_equal(before, campaign()));
    // The abort adds no step; the counts are still those of the one committed edit.
    EXPECT_EQ(doc.history().undo_count(), 1u);
    EXPECT_EQ(doc.history().redo_count(), 1u);
    EXPECT_FALSE(doc.edit_pending());

    // The edit before stays one step; an abort with no edit begun changes
    // nothing.
    doc.abort_edit();
    EXPECT_TRUE(deep_equal(before, campaign()));
    // Only one undo succeeds, taking owner 3 back to 0.
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(owner(campaign()), 0);
    EXPECT_FALSE(doc.undo());
}

TEST_F(DocumentTest, OnlyAnEditThatAsksShowsTheWaitCursor) {
    // Plain begin_edit does not call the busy hook; Wait::show calls it once for its edit.
    doc.begin_edit();
    doc.commit_edit();
    EXPECT_EQ(busy_calls, 0);
    doc.begin_edit(document::Wait::show);
    doc.commit_edit();
    EXPECT_EQ(busy_calls, 1);
}

TEST_F(DocumentTest, UndoAndRedoTakeTheEngineToTheMapSizeOfTheirState) {
    doc.begin_edit();
    // The resize to 12 by 11 runs inside the edit, so it is one undoable step; the lambda passed
    // ignores each call.
    campaign_files::resize_maps(*doc.game(), 12, 11, new_tile(0), [](std::int32_t, std::int32_t) {});
    doc.commit_edit();
    ASSERT_EQ(doc.game()->map_width(), 12);

    // Undo must bring back the engine's own map width and height along with the restored campaign,
    // not only the campaign's maps.
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.game()->map_width(), 6);
    EXPECT_EQ(doc.game()->map_height(), 5);
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.game()->map_width(), 12);
    EXPECT_EQ(doc.game()->map_height(), 11);
}

// A tile map that comes in (as an Import of campaign parts puts one in the
// campaign's place) is looked at for a tile record standing at two cells,
// and so is every state Undo and Redo bring back.
TEST_F(DocumentTest, ATileMapThatComesInIsNotedForSharedTileRecords) {
    // A fresh document starts with no tile record at two cells.
    ASSERT_FALSE(doc.tile_records_shared());
    // Deep-copies the tile map, then puts the record of (2, 2) at (4, 3) as well, so the copy
    // holds one record at two cells.
    const auto shared_map = [&] {
        const Ref<MAP<Ref<GAME_OBJECT>>> tiles = model::deep_copy(campaign()->tile_map());
        tiles->put_at(tiles->item_at(2, 2), 4, 3);
        return tiles;
    };
    doc.begin_edit();
    // Replaces the whole tile map rather than writing its cells.
    campaign()->set_tile_map(shared_map());
    doc.commit_edit();
    EXPECT_TRUE(doc.tile_records_shared()) << "the imported map shares a record";
    ASSERT_TRUE(doc.undo());
    EXPECT_FALSE(doc.tile_records_shared()) << "Undo brings back the map without";
    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(doc.tile_records_shared()) << "Redo brings the shared one back";
    doc.begin_edit();
    // A fresh copy of the map in which (4, 3) gets its own deep copy of its record, so no record
    // stands at two cells any more.
    const Ref<MAP<Ref<GAME_OBJECT>>> unshared = model::deep_copy(campaign()->tile_map());
    unshared->put_at(model::deep_copy(unshared->item_at(4, 3)), 4, 3);
    campaign()->set_tile_map(unshared);
    doc.commit_edit();
    EXPECT_FALSE(doc.tile_records_shared()) << "a map whose cells hold records of their own";
}

// Whether a tile record stands at two cells follows the cells written by
// edits, Undo and Redo, without a look at every cell: a record shared again
// by an Undo is seen, and so is one that no longer is.
TEST_F(DocumentTest, SharedTileRecordsFollowTheCellsWrittenWithoutAWalk) {
    // As Open ends: the journal records from here on.
    doc.mark_saved();
    // The count of full tile map walks so far; the last check asks that none happen during the
    // steps below.
    const std::uint64_t walks = doc.tile_map_walks();
    // Puts the record of (2, 2) at (4, 3) too, writing a cell of the existing map rather than
    // replacing the map.
    const auto share = [&] { campaign()->tile_map()->put_at(campaign()->tile_map()->item_at(2, 2), 4, 3); };
    // Replaces the record at (4, 3) with a deep copy of it, so the cell holds a record of its own.
    const auto own_copy = [&] {
        campaign()->tile_map()->put_at(model::deep_copy(campaign()->tile_map()->item_at(4, 3)), 4, 3);
    };
    doc.begin_edit();
    share();
    doc.commit_edit();
    EXPECT_TRUE(doc.tile_records_shared()) << "(2, 2) and (4, 3) hold one record";
    doc.begin_edit();
    own_copy();
    doc.commit_edit();
    EXPECT_FALSE(doc.tile_records_shared()) << "(4, 3) got a record of its own";
    // With the steps share then own copy, Undo returns to the state after the share and Redo to
    // the state after the copy. Two undos reach the start, where nothing was shared.
    ASSERT_TRUE(doc.undo());
    EXPECT_TRUE(doc.tile_records_shared()) << "Undo put the shared record back at (4, 3)";
    ASSERT_TRUE(doc.redo());
    EXPECT_FALSE(doc.tile_records_shared()) << "Redo";
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.undo());
    EXPECT_FALSE(doc.tile_records_shared()) << "Undo of the sharing";
    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(doc.tile_records_shared()) << "Redo of the sharing";
    // Records changed in place, and the campaign's other maps: nothing
    // that decides which record a cell holds.
    doc.begin_edit();
    // Changes the owners of tiles (0, 1) to (4, 1) in place, cycling 2, 3, 4, and writes one
    // weather cell. Neither writes a tile map cell, so the shared flag must survive the undo and
    // redo.
    for (std::int32_t x = 0; x < 5; ++x)
        static_cast<TILE&>(*campaign()->tile_map()->item_at(x, 1)).set_country_id(2 + x % 3);
    campaign()->weather_map()->put_at(3, 1, 1);
    doc.commit_edit();
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(doc.tile_records_shared());
    // No full walk happened; every answer above came from the cells written.
    EXPECT_EQ(doc.tile_map_walks(), walks) << "every cell of the tile map was looked at";
}

TEST(Document, WithoutACampaignEditsRecordNothing) {
    // A default document holds no campaign.
    document::Document doc;
    int busy_calls = 0;
    doc.set_busy_hook([&] { ++busy_calls; });
    // With no campaign, none of these calls reaches the history, yet Wait::show still calls the
    // busy hook once.
    doc.begin_edit(document::Wait::show);
    doc.commit_edit();
    doc.commit_pending_edit();
    doc.abort_edit();
    EXPECT_EQ(doc.history().undo_count(), 0u);
    EXPECT_FALSE(doc.undo());
    EXPECT_FALSE(doc.unsaved_changes());
    EXPECT_EQ(busy_calls, 1) << "the cursor shows as it did before a campaign was open";
    // The weather command records nothing without a campaign either.
    document::set_weather_map_data(doc, *PositionList::make(), 3);
    EXPECT_EQ(doc.history().undo_count(), 0u);
}

TEST_F(DocumentTest, AWeatherZoneIsOneStepAlsoForAnEmptySelection) {
    // Zone 1 at (2, 2) and zone 2 at (3, 3) beforehand, so the undo has values to restore.
    campaign()->weather_map()->put_at(1, 2, 2);
    campaign()->weather_map()->put_at(2, 3, 3);
    const Ref<IntegerMap> original = deep_copy(campaign()->weather_map());
    auto selection = PositionList::make();
    for (auto [x, y] : {std::pair{2, 2}, {3, 3}, {1, 4}, {4, 1}}) selection->extend(MAP_POSITION::make(x, y));
    // Writes zone 7 to all four selected cells, including (1, 4) and (4, 1) that held 0; (2, 3),
    // outside the selection, stays 0.
    document::set_weather_map_data(doc, *selection, 7);
    // The number is stored unchecked (the weather check resets it later).
    for (auto [x, y] : {std::pair{2, 2}, {3, 3}, {1, 4}, {4, 1}}) EXPECT_EQ(campaign()->weather_map()->item_at(x, y), 7);
    EXPECT_EQ(campaign()->weather_map()->item_at(2, 3), 0);
    EXPECT_EQ(doc.history().undo_count(), 1u);
    EXPECT_EQ(doc.history().redo_count(), 1u);
    const Ref<IntegerMap> painted = deep_copy(campaign()->weather_map());

    ASSERT_TRUE(doc.undo());
    EXPECT_TRUE(deep_equal(campaign()->weather_map(), original));
    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(deep_equal(campaign()->weather_map(), painted));

    // An empty selection writes no cell yet still adds a step, taking both counts from 1 to 2.
    document::set_weather_map_data(doc, *PositionList::make(), 3);
    EXPECT_EQ(doc.history().undo_count(), 2u);
    EXPECT_EQ(doc.history().redo_count(), 2u);
}

}  // namespace

namespace {

// A notice in words, so that a row states what the listeners hear.
std::string describe(const document::Change& c) {
    // Indexed by the enum value of cause, so the order here has to follow that enum's order.
    static const char* const causes[] = {"edit", "abort", "undo", "redo", "campaign replaced"};
    // Bit i of c.layers names layers[i]; for example, layers == 1 | 1 << 9 prints " tile weather".
    static const char* const layers[] = {"tile", "river", "terrain", "road", "rail",
                                         "resource", "symbol", "text", "unit", "weather"};
    // Bit i of c.lists names lists[i] in brackets; bit 0 prints " [units]".
    static const char* const lists[] = {"units", "centres", "convoys", "script stamps", "other records"};
    // Parts are appended in a fixed order (cause, flags, tiles in list order, layers, lists, then
    // the box), so a row's string also pins the order of its tiles.
    std::string s = causes[static_cast<int>(c.cause)];
    if (c.shown) s += " shown";
    if (c.everything) s += " everything";
    if (c.whole_map) s += " whole map";
    for (const auto& t : c.tiles) s += " (" + std::to_string(t.x) + "," + std::to_string(t.y) + ")";
    for (int i = 0; i < 10; ++i)
        if (c.layers & (1 << i)) s += std::string(" ") + layers[i];
    for (int i = 0; i < 5; ++i)
        if (c.lists & (1 << i)) s += std::string(" [") + lists[i] + "]";
    // The box prints only when the optional is set, as (left,top)-(right,bottom).
    if (c.bounds)
        s += " box (" + std::to_string(c.bounds->left) + "," + std::to_string(c.bounds->top) + ")-(" +
             std::to_string(c.bounds->right) + "," + std::to_string(c.bounds->bottom) + ")";
    return s;
}

struct NoticeTest : DocumentTest {
    std::vector<std::string> heard;
    // Kept from SetUp so that ARemovedListenerHearsNothing can remove this listener.
    document::Document::ListenerId id = 0;
    void SetUp() override {
        DocumentTest::SetUp();
        // From here on, every notice is appended to heard as its describe string.
        id = doc.add_listener([this](const document::Change& c) { heard.push_back(describe(c)); });
    }
    // Puts a new tile record at the cell, which writes the tile map's cell rather than changing a
    // record in place.
    void put_tile(std::int32_t x, std::int32_t y) { campaign()->tile_map()->put_at(new_tile(3), x, y); }
    // Another zone than the cell holds: a write of the same value is no change.
    void put_zone(std::int32_t x, std::int32_t y) {
        auto& zones = *campaign()->weather_map();
        // Writes 5 over a 4 and 4 over anything else, so each call really changes the cell.
        zones.put_at(zones.item_at(x, y) == 4 ? 5 : 4, x, y);
    }
};

struct NoticeRow {
    const char* name;
    std::function<void(NoticeTest&)> edit;
    std::vector<std::string> heard;
};

using document::Change;
using document::EditLayer;

// In the first row, put_tile(2, 1) twice and put_zone(3, 2) give each tile once, in the order
// first written, plus the layers tile and weather: "edit shown (2,1) (3,2) tile weather".
const NoticeRow notice_rows[] = {
    {"map cells edited: the journal names their tiles and layers",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         t.put_tile(2, 1);
         t.put_zone(3, 2);
         t.put_tile(2, 1);
         t.doc.commit_edit();
     },
     {"edit shown (2,1) (3,2) tile weather"}},
    {"a tile's own value: a record the journal cannot place",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         // Changing the owner inside a tile record writes no cell, so the journal reports a record
         // it cannot place.
         t.paint(3);
         t.doc.commit_edit();
     },
     {"edit shown [other records]"}},
    {"a layer touched as a whole: any tile of that layer, whatever cells were listed",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         t.put_tile(2, 1);
         t.put_zone(3, 2);
         // The size is the same as before, yet resize_map touches the whole tile layer, so the
         // notice becomes whole map and drops the tile list.
         t.campaign()->tile_map()->resize_map(6, 5);
         t.put_tile(4, 4);
         t.doc.commit_edit();
     },
     {"edit shown whole map tile weather"}},
    {"every cell of a layer written at once",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         std::vector<std::int32_t>& zones = t.campaign()->weather_map()->items();
         // Assigning through items() writes every cell at once, with no list of cells.
         zones.assign(zones.size(), 7);
         t.doc.commit_edit();
     },
     {"edit shown whole map weather"}},
    {"an edit that changed nothing is not told",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         t.doc.commit_edit();
     },
     {}},
    {"the edit's own account stands for what it changed",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         t.put_tile(1, 1);
         // The Change passed to commit_edit replaces the journal's account: the tile written at
         // (1, 1) is not reported, only the unit layer anywhere.
         t.doc.commit_edit({}, Change::anywhere(EditLayer::unit));
     },
     {"edit whole map unit"}},
    {"a click shown at once, then the release tells only what came after",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         t.put_tile(1, 1);
         // The step is heard at once with the Change given; with the fourth argument true, the
         // notice reads whole map yet keeps (1, 1).
         t.doc.step_edit({}, Change::at(EditLayer::tile, 1, 1, true));
         // The edit is still pending, so this begins nothing, and the release then tells only the
         // zone written after the step.
         t.doc.begin_edit_unless_pending();
         t.put_zone(4, 3);
         t.doc.commit_pending_edit();
     },
     {"edit whole map (1,1) tile", "edit shown (4,3) weather"}},
    {"a stroke whose steps were all shown tells nothing at the release",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         t.put_tile(1, 1);
         t.doc.step_edit({}, Change::at(EditLayer::tile, 1, 1));
         t.doc.begin_edit_unless_pending();
         t.put_tile(2, 1);
         t.doc.step_edit({}, Change::at(EditLayer::tile, 2, 1));
         t.doc.commit_pending_edit();
         // The first release hears nothing more, since each change was already told by its step;
         // the second finds no pending edit.
         t.doc.commit_pending_edit();
     },
     {"edit (1,1) tile", "edit (2,1) tile"}},
    {"what changed before the edit began is not this edit's news",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         t.doc.commit_edit();
         // Written between edits, so the next edit's notice leaves (1, 1) out.
         t.put_zone(1, 1);
         t.doc.begin_edit();
         t.put_tile(2, 2);
         t.doc.commit_edit();
     },
     {"edit shown (2,2) tile"}},
    {"abort tells the places it put back",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         t.put_tile(2, 1);
         t.put_zone(3, 2);
         t.doc.abort_edit();
         // Abort tells the cells it restored; the second abort, with no edit open, tells nothing.
         t.doc.abort_edit();
     },
     {"abort (2,1) (3,2) tile weather"}},
    {"undo and redo tell what the journal put back",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         t.put_tile(2, 1);
         t.put_zone(3, 4);
         t.doc.commit_edit();
         // Drops the commit's notice so that only undo and redo are compared.
         t.heard.clear();
         t.doc.undo();
         // The second undo and the second redo find nothing to do and tell nothing. The undo lists
         // the tiles in reverse order of writing and adds the box (2,1)-(3,4) around them.
         t.doc.undo();
         t.doc.redo();
         t.doc.redo();
     },
     {"undo (3,4) (2,1) tile weather box (2,1)-(3,4)", "redo (2,1) (3,4) tile weather box (2,1)-(3,4)"}},
    {"a tile record changed in place lies where the tile map holds it",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         // The record is changed in place, yet on undo the tile map finds it at (3, 2), so the
         // notice names that tile with a one-cell box, unlike the in-place commit row above.
         tile(t.campaign(), 3, 2).set_country_id(7);
         t.doc.commit_edit();
         t.heard.clear();
         t.doc.undo();
     },
     {"undo (3,2) tile box (3,2)-(3,2)"}},
    {"a country's own lists are drawn from the layers",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         // Country 3's initial units and country 5's supply centres each get an entry in an edit
         // of their own. Undoing them in reverse reports [centres] and then [units], each with the
         // box (0,0)-(-1,-1) and no tile.
         t.campaign()->country_array()->item(3)->initial_units_list()->extend(
             model::DATA_MAP_ENTRY::make(new_tile(1), 2, 2));
         t.doc.commit_edit();
         t.doc.begin_edit();
         t.campaign()->country_array()->item(5)->supply_centers_list()->extend(MAP_POSITION::make(1, 1));
         t.doc.commit_edit();
         t.heard.clear();
         t.doc.undo();
         t.doc.undo();
     },
     {"undo [centres] box (0,0)-(-1,-1)", "undo [units] box (0,0)-(-1,-1)"}},
    {"a text put back reaches the whole map, as its click does: its name runs past its cell",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         t.put_tile(1, 1);
         // A text at (3, 2), added in the same edit as the tile at (1, 1); the notices carry
         // neither a tile nor a box, only whole map and the layers.
         t.campaign()->text_map()->put_at(
             model::MAP_TEXT::make(STRING_8::make("Dnepropetrovsk"),
                                   FONT::make(STRING_8::make("Liberation Sans"), 24, 700, false), 0, 0,
                                   KRO_COLOR_REF::make(0), KRO_COLOR_REF::make(0xFFFFFF), false, false, true, true),
             3, 2);
         t.doc.commit_edit();
         t.heard.clear();
         t.doc.undo();
         t.doc.redo();
         t.doc.begin_edit();
         // Clearing the text in an edit that is then aborted also reports the text layer over the
         // whole map.
         t.campaign()->text_map()->put_at({}, 3, 2);
         t.doc.abort_edit();
     },
     // No list of tiles, and no box, stands for the text.
     {"undo whole map tile text", "redo whole map tile text", "abort whole map text"}},
    {"another tile map in the campaign's place: anything may differ",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         // A deep copy put in the tile map's place, so undo and redo can only say everything.
         t.campaign()->set_tile_map(model::deep_copy(t.campaign()->tile_map()));
         t.doc.commit_edit();
         t.heard.clear();
         t.doc.undo();
         t.doc.redo();
     },
     {"undo everything", "redo everything"}},
    {"a tile record on two cells lies at neither alone",
     [](NoticeTest& t) {
         t.doc.begin_edit();
         // The record of (1, 2) is placed at (4, 3) as well. The next edit changes it in place,
         // and its undo can name neither cell, so it reports other records with the empty box.
         t.campaign()->tile_map()->put_at(t.campaign()->tile_map()->item_at(1, 2), 4, 3);
         t.doc.commit_edit();
         t.doc.begin_edit();
         tile(t.campaign(), 1, 2).set_country_id(9);
         t.doc.commit_edit();
         t.heard.clear();
         t.doc.undo();
     },
     {"undo [other records] box (0,0)-(-1,-1)"}},
    {"another campaign",
     [](NoticeTest& t) { t.doc.replace_game(nullptr, nullptr); },
     {"campaign replaced everything"}},
};

// The rows run in order on one fixture; the last replaces the game with none, so any row after it
// would find no campaign.
TEST_F(NoticeTest, ListenersHearWhatEachStepChanged) {
    for (const NoticeRow& row : notice_rows) {
        SCOPED_TRACE(row.name);
        doc.history().clear();
        // heard is cleared after the reset, so only the row's own notices are compared.
        paint(0);
        heard.clear();
        row.edit(*this);
        EXPECT_EQ(heard, row.heard);
    }
}

TEST_F(NoticeTest, TheRepairsNamedRunBeforeTheListenersHear) {
    // The unit map's repair takes what stands on the border ring off it.
    const auto stray = [&] { campaign()->unit_map()->put_at(new_tile(0), 0, 0); };
    // Repaired means the unit map's (0, 0) is empty again.
    const auto repaired = [&] { return !campaign()->unit_map()->item_at(0, 0); };
    // Repairs of the owner_controller kind, whose run empties the stray's cell, as the checks
    // below show.
    const document::Repairs unit_map{campaign_files::EditKind::owner_controller, false};
    bool repaired_when_heard = false;
    // Records at each notice whether the stray is already gone.
    doc.add_listener([&](const Change&) { repaired_when_heard = repaired(); });

    doc.begin_edit();
    stray();
    // A step with no repairs named, so the stray stays.
    doc.step_edit({}, Change::at(EditLayer::unit, 0, 0));
    EXPECT_FALSE(repaired()) << "no repairs named, none run";
    // With repairs named, the repair runs before the notice, so the listener already sees the
    // stray gone.
    doc.step_edit(unit_map, Change::at(EditLayer::unit, 0, 0));
    EXPECT_TRUE(repaired_when_heard);
    doc.commit_pending_edit();

    repaired_when_heard = false;
    doc.begin_edit();
    stray();
    // commit_edit also takes repairs and runs them before its notice.
    doc.commit_edit(unit_map);
    EXPECT_TRUE(repaired_when_heard);
    // The redo point holds the repaired campaign.
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(repaired());
}

// The commands whose repairs the document runs for them: each leaves the
// unit map's stray (a tile on its border ring) repaired by the time the
// listeners hear, and an edit's redo point holds the repaired campaign.
struct RepairedCommandRow {
    const char* name;
    std::function<void(NoticeTest&)> command;
    std::vector<std::string> heard;
    // How many undo steps the history holds after the command; 0 for a repair outside an edit.
    std::size_t undo_points;
};

// In the first row, the selection's (1,1) and (2,1) are listed, then (0,0), where the repair
// removed the stray; the box (0,0)-(2,1) spans all three.
const RepairedCommandRow repaired_command_rows[] = {
    {"owner and controller given to the selected tiles",
     [](NoticeTest& t) {
         auto selection = PositionList::make();
         for (std::int32_t x : {1, 2}) selection->extend(MAP_POSITION::make(x, 1));
         // Owner 3 and controller 4; the edit is left pending for the caller to commit.
         document::set_owner_controller(t.doc, *selection, 3, 4, false);
         EXPECT_TRUE(t.doc.edit_pending()) << "the caller gives the redo point";
         t.doc.commit_pending_edit();
         EXPECT_EQ(tile(t.campaign(), 2, 1).country_id(), 3);
         EXPECT_EQ(tile(t.campaign(), 2, 1).control_id(), 4);
     },
     // The selection's tiles at their places, then the stray the repair
     // took off the unit map, within the box of all three.
     {"edit (1,1) (2,1) (0,0) tile unit box (0,0)-(2,1)"},
     1},
    {"owner and controller of one tile object on two selected cells",
     [](NoticeTest& t) {
         // The object of (1,1) lies on (3,1) too: it stands for neither
         // cell, and the view draws what it shows of the records again.
         const auto& tiles = t.campaign()->tile_map();
         // Only (2,1) is listed as a tile; the shared record makes the notice add other records,
         // while the box spans only (0,0) to (2,1).
         tiles->put_at(tiles->item_at(1, 1), 3, 1);
         auto selection = PositionList::make();
         for (std::int32_t x : {1, 2, 3}) selection->extend(MAP_POSITION::make(x, 1));
         document::set_owner_controller(t.doc, *selection, 5, 6, false);
         t.doc.commit_pending_edit();
         EXPECT_EQ(tile(t.campaign(), 3, 1).country_id(), 5);
     },
     {"edit (2,1) (0,0) tile unit [other records] box (0,0)-(2,1)"},
     1},
    {"Delete on the unit layer",
     [](NoticeTest& t) {
         // A unit-map entry at (3, 3) for Delete to remove; the notice names the whole map for the
         // unit layer, with the units and centres lists.
         t.campaign()->unit_map()->put_at(new_tile(0), 3, 3);
         auto selection = PositionList::make();
         selection->extend(MAP_POSITION::make(3, 3));
         document::delete_map_entries(t.doc, *selection, *t.campaign()->unit_map(), false, {});
     },
     {"edit whole map unit [units] [centres]"},
     1},
    // The emptied history took the touch record's past with it.
    {"a layer chosen: repairs outside any edit, drawn by the command",
     [](NoticeTest& t) { t.doc.repair({campaign_files::EditKind::edit_layer_chosen}); },
     {"edit shown everything"},
     0},
};

TEST_F(NoticeTest, CommandsHaveTheirRepairsRunBeforeTheListenersHear) {
    bool repaired_when_heard = false;
    const auto repaired = [&] { return !campaign()->unit_map()->item_at(0, 0); };
    doc.add_listener([&](const Change&) { repaired_when_heard = repaired(); });
    for (const RepairedCommandRow& row : repaired_command_rows) {
        SCOPED_TRACE(row.name);
        doc.history().clear();
        // The stray goes on (0, 0) outside any edit, after the history is emptied, so an undo
        // brings it back.
        campaign()->unit_map()->put_at(new_tile(0), 0, 0);
        heard.clear();
        repaired_when_heard = false;
        row.command(*this);
        EXPECT_EQ(heard, row.heard);
        EXPECT_TRUE(repaired_when_heard);
        EXPECT_EQ(doc.history().undo_count(), row.undo_points);
        // The layer-chosen row leaves no step to undo.
        if (row.undo_points == 0) continue;
        ASSERT_TRUE(doc.undo());
        // Undo returns to the state before the command, stray included, and Redo brings back the
        // repaired campaign.
        EXPECT_FALSE(repaired());
        ASSERT_TRUE(doc.redo());
        EXPECT_TRUE(repaired());
    }
}

// Delete repairs the maps after what it deleted, then sets the unit
// pictures, whether it deleted anything or not.
TEST_F(NoticeTest, DeleteRepairsTheMapsThenTheUnitPicturesBeforeTheListenersHear) {
    // Counters shown flat face east once the unit pictures are set; the
    // stray on the border ring leaves the map before they are, so it keeps
    // its facing.
    const Ref<UNIT> stray = UNIT::make(2, 15, 0, 0, 0, 1);
    // The two units differ in their third argument; both start with edge_id 0, so neither has the
    // facing bit set.
    const Ref<UNIT> ship = UNIT::make(2, 15, 1, 0, 0, 1);
    stray->set_edge_id(0);
    ship->set_edge_id(0);
    campaign()->unit_map()->put_at(stray, 0, 0);
    campaign()->unit_map()->put_at(ship, 2, 2);
    // Reads only the ship's facing_east bit.
    const auto facing = [&] { return ship->edge_id() & campaign_files::facing_east; };
    std::vector<std::string> seen;
    // At each notice, records whether the stray is still on (0, 0) and whether the ship faces east
    // yet.
    doc.add_listener([&](const Change&) {
        seen.push_back(std::string(campaign()->unit_map()->item_at(0, 0) ? "stray" : "no stray") +
                       (facing() ? ", east" : ", unturned"));
    });

    // Nothing deleted: the unit pictures alone.
    auto selection = PositionList::make();
    selection->extend(MAP_POSITION::make(4, 3));
    // (4, 3) is empty, so nothing is deleted and the stray stays, yet the pictures are set and
    // both units face east.
    document::delete_map_entries(doc, *selection, *campaign()->unit_map(), false, {});
    EXPECT_EQ(seen, (std::vector<std::string>{"stray, east"}));
    EXPECT_EQ(stray->edge_id() & campaign_files::facing_east, campaign_files::facing_east);

    stray->set_edge_id(0);
    ship->set_edge_id(0);
    seen.clear();
    // This time something is deleted, so the map repair runs first and removes the stray before
    // the pictures are set.
    campaign()->unit_map()->put_at(UNIT::make(2, 15, 0, 0, 0, 1), 4, 3);
    selection->extend(MAP_POSITION::make(4, 3));
    document::delete_map_entries(doc, *selection, *campaign()->unit_map(), false, {});
    EXPECT_EQ(seen, (std::vector<std::string>{"no stray, east"}));
    // The stray was off the map when the pictures were set, so its edge_id stays 0.
    EXPECT_EQ(stray->edge_id(), 0) << "the unit pictures came after the unit map's repair";
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.redo());
    // The redo state holds both the repair and the pictures: no stray, and the ship at (2, 2)
    // facing east.
    EXPECT_FALSE(campaign()->unit_map()->item_at(0, 0));
    const auto* redone = dynamic_cast<const UNIT*>(campaign()->unit_map()->item_at(2, 2).get());
    ASSERT_TRUE(redone);
    EXPECT_NE(redone->edge_id() & campaign_files::facing_east, 0);
}

TEST_F(NoticeTest, ARemovedListenerHearsNothing) {
    int other = 0;
    // A second listener, so that removing the first can be seen not to silence the others.
    const auto second = doc.add_listener([&](const Change&) { ++other; });
    doc.remove_listener(id);
    doc.begin_edit();
    put_tile(1, 1);
    doc.commit_edit();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(other, 1);
    doc.remove_listener(second);
    // With both listeners removed, the undo notice reaches no one and other stays 1.
    doc.undo();
    EXPECT_EQ(other, 1);
}

TEST_F(NoticeTest, WithoutATouchRecordThatReachesBackEverythingChanged) {
    // A point the record never saw (the journal was not recording then, or
    // tracked another campaign).
    EXPECT_EQ(describe(document::change_since(doc.journal(), {}, *campaign())), "edit everything");
    doc.begin_edit();
    // A touch point taken inside the edit; what is written after it is what change_since reports.
    const auto point = doc.journal().touch_point();
    put_tile(1, 2);
    EXPECT_EQ(describe(document::change_since(doc.journal(), point, *campaign())), "edit (1,2) tile");
    // Clearing the history drops the record the point referred to, so the same point now yields
    // everything.
    doc.history().clear();
    EXPECT_EQ(describe(document::change_since(doc.journal(), point, *campaign())), "edit everything");
}

// An edit that changes objects in place knows where they lie: the change
// puts them at their tiles and keeps the box of every tile past the list's
// length; what it cannot place stays a record the views cannot place.
TEST_F(NoticeTest, ObjectsChangedInPlaceArePutWhereTheEditSaysTheyLie) {
    std::vector<const model::Object*> placed;
    std::vector<Change::Tile> at;
    // Returns the tile layer and the position for an object in placed, matched by address, and
    // nothing for any other object.
    const document::Placer place = [&](const model::Object* o) -> std::optional<document::Placed> {
        for (std::size_t i = 0; i < placed.size(); ++i)
            if (placed[i] == o) return document::Placed{EditLayer::tile, at[i]};
        return std::nullopt;
    };
    doc.begin_edit();
    auto point = doc.journal().touch_point();
    // Tiles (2, 3) and (5, 3) change owner in place and are registered with the placer at their
    // own cells.
    for (std::int32_t x : {2, 5}) {
        TILE& t = tile(campaign(), x, 3);
        t.set_country_id(t.country_id() + 1);
        placed.push_back(&t);
        at.push_back({x, 3});
    }
    put_tile(4, 1);
    // With the placer, they join (4, 1) in the tile list, the in-place tiles first, and the box
    // spans x 2 to 5 and y 1 to 3.
    EXPECT_EQ(describe(document::change_since(doc.journal(), point, *campaign(), place)),
              "edit (2,3) (5,3) (4,1) tile box (2,1)-(5,3)");
    EXPECT_EQ(describe(document::change_since(doc.journal(), point, *campaign())), "edit (4,1) tile [other records]")
        << "without the edit's word, a tile changed in place is a record";

    // Past the list, the box still holds every tile (the records stand
    // for tiles of a larger map here: the edit's word is taken as given).
    point = doc.journal().touch_point();
    // 65 countries are changed in place, each placed at (id, 1 + id % 4): id 3 at (3, 4), id 4 at
    // (4, 1), id 65 at (65, 2). That many tiles overflow the list into whole map, but the box
    // still spans (1,1)-(65,4).
    for (std::int32_t id = 1; id <= 65; ++id) {
        COUNTRY& k = *campaign()->country_array()->item(id);
        k.set_alignment(k.alignment() == 1 ? 2 : 1);
        placed.push_back(&k);
        at.push_back({id, 1 + id % 4});
    }
    EXPECT_EQ(describe(document::change_since(doc.journal(), point, *campaign(), place)),
              "edit whole map tile box (1,1)-(65,4)");
    // An object the edit does not know is a record: the views draw all.
    TILE& unknown = tile(campaign(), 0, 0);
    // Tile (0, 0) is not in placed, so its change is reported as other records, and the box is
    // kept.
    unknown.set_control_id(unknown.control_id() + 1);
    EXPECT_EQ(describe(document::change_since(doc.journal(), point, *campaign(), place)),
              "edit whole map tile [other records] box (1,1)-(65,4)");
    // A layer touched as a whole has no box.
    campaign()->tile_map()->resize_map(6, 5);
    EXPECT_EQ(describe(document::change_since(doc.journal(), point, *campaign(), place)),
              "edit whole map tile [other records]");
    // Closes the edit begun above, so the test ends with none pending.
    doc.commit_pending_edit();
}

TEST(Change, PastItsTileListAChangeReachesTheWholeMap) {
    Change c = Change::at(EditLayer::tile, 0, 0);
    // Adding the tile already listed leaves the list at one.
    c.add_tile(0, 0);
    EXPECT_EQ(describe(c), "edit (0,0) tile");
    // Tiles (1,1) to (max_tiles - 1, 1) bring the list to exactly max_tiles without making the
    // change whole.
    for (std::int32_t i = 1; i < static_cast<std::int32_t>(Change::max_tiles); ++i) c.add_tile(i, 1);
    EXPECT_EQ(c.tiles.size(), Change::max_tiles);
    EXPECT_FALSE(c.whole_map);
    // One tile past max_tiles makes the change whole and empties the list.
    c.add_tile(0, 2);
    EXPECT_EQ(describe(c), "edit whole map tile");
    c.add_tile(3, 3);
    EXPECT_TRUE(c.tiles.empty()) << "a map already whole takes no tiles";

    // Merging keeps what either says; an overflowed list stays whole.
    Change a = Change::at(EditLayer::river, 1, 1);
    // Merging unites tiles, layers and lists: (1,1) river with (2,2) road and units.
    a.merge(Change::at(EditLayer::road, 2, 2).add_list(Change::units));
    EXPECT_EQ(describe(a), "edit (1,1) (2,2) river road [units]");
    // Merging an overflowed change makes the result whole and drops its tiles, while the layers
    // and lists of both stay.
    a.merge(c);
    EXPECT_EQ(describe(a), "edit whole map tile river road [units]");
}

}  // namespace
