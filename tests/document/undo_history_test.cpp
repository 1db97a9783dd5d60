#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "document/undo_history.hpp"
#include "editing/fixture.hpp"
#include "model/deep.hpp"

using namespace editing_test;
using document::UndoHistory;

namespace {

// One whole edit as the mouse makes it: undo point, change, redo point.
void edit(UndoHistory& h, Ref<CAMPAIGN>& c, std::int32_t new_owner) {
    h.set_undo_point(c);
    tile(c, 0, 0).set_country_id(new_owner);
    h.set_redo_point(c);
}

// Undo or redo as the window does it: the copy replaces the campaign.
bool undo(UndoHistory& h, Ref<CAMPAIGN>& c) {
    auto restored = h.undo_edit();
    if (!restored) return false;
    c = restored;
    return true;
}
bool redo(UndoHistory& h, Ref<CAMPAIGN>& c) {
    auto restored = h.redo_edit();
    if (!restored) return false;
    c = restored;
    return true;
}

}  // namespace

TEST(UndoHistory, TwoEditsWalkBackAndForthThroughEveryState) {
    model::ChangeJournal journal;
    UndoHistory h(journal);
    auto c = campaign_of(4, 3);
    edit(h, c, 1);
    edit(h, c, 2);
    EXPECT_EQ(h.undo_point(), 2);

    struct Step {
        bool undo;
        std::int32_t owner, point;
    };
    const Step steps[] = {{true, 1, 1}, {true, 0, 0}, {false, 1, 1}, {false, 2, 2}};
    for (const Step& s : steps) {
        ASSERT_TRUE(s.undo ? undo(h, c) : redo(h, c));
        EXPECT_EQ(owner(c), s.owner);
        EXPECT_EQ(h.undo_point(), s.point);
    }
    EXPECT_FALSE(redo(h, c)) << "nothing left to redo";
    EXPECT_EQ(owner(c), 2);
    ASSERT_TRUE(undo(h, c));
    ASSERT_TRUE(undo(h, c));
    EXPECT_FALSE(undo(h, c)) << "nothing left to undo";
    EXPECT_EQ(owner(c), 0);
}

TEST(UndoHistory, RestoredCampaignsShareNothingWithTheHistory) {
    model::ChangeJournal journal;
    UndoHistory h(journal);
    auto c = campaign_of(3, 3);
    edit(h, c, 5);
    ASSERT_TRUE(undo(h, c));
    tile(c, 0, 0).set_country_id(9);  // an edit of the restored copy
    ASSERT_TRUE(redo(h, c));
    ASSERT_TRUE(undo(h, c));
    EXPECT_EQ(owner(c), 0) << "the copy in the history stayed as it was";
}

TEST(UndoHistory, ANewEditAfterUndoDropsTheUndoneEdits) {
    model::ChangeJournal journal;
    UndoHistory h(journal);
    auto c = campaign_of(3, 3);
    edit(h, c, 1);
    edit(h, c, 2);
    ASSERT_TRUE(undo(h, c));
    ASSERT_TRUE(undo(h, c));
    edit(h, c, 7);
    EXPECT_EQ(h.undo_count(), 1u);
    EXPECT_EQ(h.redo_count(), 1u);
    EXPECT_FALSE(h.can_redo());
    ASSERT_TRUE(undo(h, c));
    EXPECT_EQ(owner(c), 0);
    ASSERT_TRUE(redo(h, c));
    EXPECT_EQ(owner(c), 7);
}

TEST(UndoHistory, KeepsTheLastFiftyEdits) {
    model::ChangeJournal journal;
    UndoHistory h(journal);
    auto c = campaign_of(2, 2);
    for (std::int32_t i = 1; i <= 51; ++i) edit(h, c, i);
    EXPECT_EQ(h.undo_count(), 50u);
    EXPECT_EQ(h.redo_count(), 50u);
    std::int32_t undone = 0;
    while (undo(h, c)) ++undone;
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(owner(c), 1) << "the state before the first edit is gone";
    while (redo(h, c)) {
    }
    EXPECT_EQ(owner(c), 51);
}

TEST(UndoHistory, DropsTheOldestEditsPastTheMemoryBudget) {
    model::ChangeJournal journal;
    auto c = campaign_of(6, 6);
    // What the journal holds for one edit.
    std::size_t one = 0;
    {
        UndoHistory probe(journal);
        edit(probe, c, 100);
        one = probe.held_bytes();
    }
    ASSERT_GT(one, 0u);
    // Room for three edits, not four.
    UndoHistory h(journal, 3 * one + one / 2);
    for (std::int32_t i = 1; i <= 6; ++i) edit(h, c, i);
    EXPECT_EQ(h.undo_count(), 3u);
    EXPECT_EQ(h.redo_count(), 3u);
    EXPECT_LE(h.held_bytes(), h.memory_budget());
    while (undo(h, c)) {
    }
    EXPECT_EQ(owner(c), 3);
    while (redo(h, c)) {
    }
    EXPECT_EQ(owner(c), 6);

    // The newest edit stays even when it alone passes the budget.
    UndoHistory tiny(journal, 1);
    edit(tiny, c, 8);
    edit(tiny, c, 9);
    EXPECT_EQ(tiny.undo_count(), 1u);
    ASSERT_TRUE(undo(tiny, c));
    EXPECT_EQ(owner(c), 8);
}

TEST(UndoHistory, AMissingRedoPointIsTakenBeforeTheNextEdit) {
    model::ChangeJournal journal;
    UndoHistory h(journal);
    auto c = campaign_of(3, 3);
    h.set_undo_point(c);
    tile(c, 0, 0).set_country_id(4);
    EXPECT_TRUE(h.redo_point_pending());
    edit(h, c, 5);  // the first edit never got its redo point
    EXPECT_EQ(h.undo_count(), 2u);
    EXPECT_EQ(h.redo_count(), 2u);
    ASSERT_TRUE(undo(h, c));
    EXPECT_EQ(owner(c), 4);
    ASSERT_TRUE(undo(h, c));
    EXPECT_EQ(owner(c), 0);
    ASSERT_TRUE(redo(h, c));
    EXPECT_EQ(owner(c), 4) << "redo gives the first edit's own result";
}

// Two windows in one program: each open campaign's history walks through its
// own edits only, whatever the other one records or restores in between.
TEST(UndoHistory, TwoOpenCampaignsEachUndoTheirOwnEdits) {
    model::ChangeJournal first_journal, second_journal;
    UndoHistory first(first_journal), second(second_journal);
    auto a = campaign_of(3, 3), b = campaign_of(3, 3);
    edit(first, a, 1);
    edit(second, b, 2);
    edit(first, a, 3);
    ASSERT_TRUE(undo(second, b));
    EXPECT_EQ(owner(b), 0);
    EXPECT_EQ(owner(a), 3);
    ASSERT_TRUE(undo(first, a));
    EXPECT_EQ(owner(a), 1);
    ASSERT_TRUE(redo(second, b));
    EXPECT_EQ(owner(b), 2);
    ASSERT_TRUE(undo(first, a));
    EXPECT_EQ(owner(a), 0);
    EXPECT_EQ(owner(b), 2);
    EXPECT_FALSE(undo(first, a));
}

TEST(UndoHistory, ClearEmptiesBothLists) {
    model::ChangeJournal journal;
    UndoHistory h(journal);
    auto c = campaign_of(3, 3);
    edit(h, c, 1);
    h.clear();
    EXPECT_EQ(h.undo_point(), 0);
    EXPECT_EQ(h.held_bytes(), 0u);
    EXPECT_FALSE(undo(h, c));
    EXPECT_FALSE(redo(h, c));
    EXPECT_EQ(owner(c), 1);
}

TEST(UndoHistory, ALayerAnEditReplacedCountsTowardsTheMemoryBudget) {
    model::ChangeJournal journal;
    auto c = campaign_of(20, 20);
    UndoHistory one_tile(journal);
    edit(one_tile, c, 3);
    const std::size_t tile_edit = one_tile.held_bytes();
    one_tile.clear();

    // The old tile map lives on only in the history: its 400 tiles count.
    UndoHistory h(journal);
    h.set_undo_point(c);
    c->set_tile_map(deep_copy(c->tile_map()));
    h.set_redo_point(c);
    const std::size_t layer_edit = h.held_bytes();
    EXPECT_GT(layer_edit, 400 * tile_edit);
    h.clear();

    // A budget below two such edits keeps one.
    UndoHistory small(journal, layer_edit + layer_edit / 2);
    for (int k = 0; k < 3; ++k) {
        small.set_undo_point(c);
        c->set_tile_map(deep_copy(c->tile_map()));
        small.set_redo_point(c);
    }
    EXPECT_EQ(small.undo_count(), 1u);
    ASSERT_TRUE(small.undo_edit());
    ASSERT_TRUE(small.redo_edit());
}

// An edit that replaced a whole layer leaves a full history at the undo
// point of the fiftieth edit after it. What it held (the old layer) is let
// go neither inside that point nor at the edit's redo point, only when
// someone lets it go: the window's call after the frame, the next edit's
// undo point, undo, clearing or the history's end. Its memory leaves the
// count at once.
TEST(UndoHistory, ALargeEditLeavingTheHistoryIsLetGoAfterItsPoint) {
    using History = std::unique_ptr<UndoHistory>;
    struct Case {
        const char* name;
        std::function<void(History&, Ref<CAMPAIGN>&)> let_go;
    };
    const Case cases[] = {
        {"released", [](History& h, Ref<CAMPAIGN>&) { h->release_retired(); }},
        {"the next undo point", [](History& h, Ref<CAMPAIGN>& c) { h->set_undo_point(c); }},
        {"undo", [](History& h, Ref<CAMPAIGN>& c) { ASSERT_TRUE(undo(*h, c)); }},
        {"cleared", [](History& h, Ref<CAMPAIGN>&) { h->clear(); }},
        {"the history ends", [](History& h, Ref<CAMPAIGN>&) { h.reset(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        model::ChangeJournal journal;
        auto h = std::make_unique<UndoHistory>(journal);
        auto c = campaign_of(20, 20);
        const Ref<Object> old_layer = c->tile_map();
        h->set_undo_point(c);
        c->set_tile_map(deep_copy(c->tile_map()));
        h->set_redo_point(c);
        ASSERT_EQ(old_layer->reference_count(), 2u) << "held by this test and by the large edit";
        for (std::int32_t i = 1; i <= 49; ++i) edit(*h, c, i);
        ASSERT_FALSE(h->holds_retired());
        const std::size_t with_layer = h->held_bytes();

        h->set_undo_point(c);  // the large edit leaves
        EXPECT_EQ(h->undo_count(), UndoHistory::limit);
        EXPECT_TRUE(h->holds_retired());
        EXPECT_EQ(old_layer->reference_count(), 2u) << "not let go inside the point";
        EXPECT_EQ(h->held_bytes(), journal.walked_held_bytes());
        EXPECT_LT(h->held_bytes(), with_layer) << "the large edit no longer counts";
        tile(c, 0, 0).set_country_id(50);
        h->set_redo_point(c);
        EXPECT_EQ(old_layer->reference_count(), 2u) << "nor inside the edit's redo point";

        k.let_go(h, c);
        EXPECT_EQ(old_layer->reference_count(), 1u) << "let go";
    }

    // Undo and redo around it as ever: back to the state after the large
    // edit, forth to the last edit.
    model::ChangeJournal journal;
    UndoHistory h(journal);
    auto c = campaign_of(20, 20);
    h.set_undo_point(c);
    c->set_tile_map(deep_copy(c->tile_map()));
    h.set_redo_point(c);
    const Ref<Object> copied_layer = c->tile_map();
    for (std::int32_t i = 1; i <= 50; ++i) {
        edit(h, c, i);
        h.release_retired();
    }
    std::int32_t undone = 0;
    while (undo(h, c)) ++undone;
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(owner(c), 0);
    EXPECT_EQ(c->tile_map().get(), copied_layer.get()) << "the large edit itself stays done";
    while (redo(h, c)) {
    }
    EXPECT_EQ(owner(c), 50);
}
