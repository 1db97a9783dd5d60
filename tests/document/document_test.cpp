#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign_files/map_resize.hpp"
#include "document/document.hpp"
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
    std::vector<std::string> log;
    int busy_calls = 0;

    void SetUp() override {
        auto game = std::make_unique<engine::GAME>(engine::EngineServices{
            [] { return engine::LocalTime{2010, 4, 22, 14, 5, 9}; }, [this](const std::string& line) { log.push_back(line); }});
        const model::Ref<engine::OPTIONS> options = engine::OPTIONS::make();
        game->make(campaign_of(6, 5), options, "/nonexistent\\");
        doc.replace_game(std::move(game), options);
        doc.set_busy_hook([this] { ++busy_calls; });
    }
    Ref<CAMPAIGN> campaign() const { return doc.campaign(); }
    void paint(std::int32_t owner) { tile(campaign(), 0, 0).set_country_id(owner); }
};

// The steps of an edit, as the editing code takes them, and the history each
// sequence leaves: edits in effect, redo points and the owner tile (0, 0)
// shows after undoing everything that can be undone.
struct Step {
    enum Kind { begin, begin_unless_pending, paint, commit, commit_pending } kind;
    std::int32_t owner = 0;
};

struct SequenceRow {
    const char* name;
    std::vector<Step> steps;
    std::size_t undo_count, redo_count;
    std::int32_t owner_after_undo_all;
};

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
        EXPECT_FALSE(doc.edit_pending());
        const std::int32_t last = owner(campaign());
        while (doc.undo()) {
        }
        EXPECT_EQ(owner(campaign()), row.owner_after_undo_all);
        while (doc.redo()) {
        }
        EXPECT_EQ(owner(campaign()), last);
    }
}

TEST_F(DocumentTest, AbortPutsTheCampaignBackAndLeavesNoStep) {
    doc.begin_edit();
    paint(3);
    doc.commit_edit();
    const Ref<CAMPAIGN> open = campaign();
    const Ref<CAMPAIGN> before = deep_copy(open);

    doc.begin_edit();
    paint(4);
    campaign()->weather_map()->put_at(9, 1, 1);
    doc.abort_edit();
    EXPECT_EQ(campaign().get(), open.get()) << "the campaign is put back in place";
    EXPECT_TRUE(deep_equal(before, campaign()));
    EXPECT_EQ(doc.history().undo_count(), 1u);
    EXPECT_EQ(doc.history().redo_count(), 1u);
    EXPECT_FALSE(doc.edit_pending());

    // The edit before stays one step; an abort with no edit begun changes
    // nothing.
    doc.abort_edit();
    EXPECT_TRUE(deep_equal(before, campaign()));
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(owner(campaign()), 0);
    EXPECT_FALSE(doc.undo());
}

TEST_F(DocumentTest, OnlyAnEditThatAsksShowsTheWaitCursor) {
    doc.begin_edit();
    doc.commit_edit();
    EXPECT_EQ(busy_calls, 0);
    doc.begin_edit(document::Wait::show);
    doc.commit_edit();
    EXPECT_EQ(busy_calls, 1);
}

TEST_F(DocumentTest, UndoAndRedoTakeTheEngineToTheMapSizeOfTheirState) {
    doc.begin_edit();
    campaign_files::resize_maps(*doc.game(), 12, 11, new_tile(0), [](std::int32_t, std::int32_t) {});
    doc.commit_edit();
    ASSERT_EQ(doc.game()->map_width(), 12);

    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.game()->map_width(), 6);
    EXPECT_EQ(doc.game()->map_height(), 5);
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.game()->map_width(), 12);
    EXPECT_EQ(doc.game()->map_height(), 11);
}

TEST(Document, WithoutACampaignEditsRecordNothing) {
    document::Document doc;
    int busy_calls = 0;
    doc.set_busy_hook([&] { ++busy_calls; });
    doc.begin_edit(document::Wait::show);
    doc.commit_edit();
    doc.commit_pending_edit();
    doc.abort_edit();
    EXPECT_EQ(doc.history().undo_count(), 0u);
    EXPECT_FALSE(doc.undo());
    EXPECT_FALSE(doc.unsaved_changes());
    EXPECT_EQ(busy_calls, 1) << "the cursor shows as it did before a campaign was open";
    document::set_weather_map_data(doc, *PositionList::make(), 3);
    EXPECT_EQ(doc.history().undo_count(), 0u);
}

TEST_F(DocumentTest, AWeatherZoneIsOneStepAlsoForAnEmptySelection) {
    campaign()->weather_map()->put_at(1, 2, 2);
    campaign()->weather_map()->put_at(2, 3, 3);
    const Ref<IntegerMap> original = deep_copy(campaign()->weather_map());
    auto selection = PositionList::make();
    for (auto [x, y] : {std::pair{2, 2}, {3, 3}, {1, 4}, {4, 1}}) selection->extend(MAP_POSITION::make(x, y));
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

    document::set_weather_map_data(doc, *PositionList::make(), 3);
    EXPECT_EQ(doc.history().undo_count(), 2u);
    EXPECT_EQ(doc.history().redo_count(), 2u);
}

}  // namespace
