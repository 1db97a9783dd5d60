/*
 * Tests how SavedState reports whether a campaign differs from the state recorded by mark_saved.
 * The flag clears when a campaign is changed back to the saved content, and it follows undo and
 * redo made through UndoHistory. Writing a value a place already holds changes nothing, even when
 * the value is an equal copy put into a cell. The comparisons counter shows that a comparison runs
 * only after a write has been recorded, and at most once per write.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/saved_state.hpp"
#include "document/undo_history.hpp"
#include "editing/fixture.hpp"
#include "model/deep.hpp"

using namespace editing_test;
using document::SavedState;
using document::UndoHistory;

namespace {

// Edits of every kind of place: a field, a map cell, a list, an array, a
// string, a weather-map step.
struct Edit {
    const char* name;
    // Mutates the campaign it is given; every run builds a fresh campaign, so no edit sees
    // another's result.
    std::function<void(const Ref<CAMPAIGN>&)> apply;
};

std::vector<Edit> edits() {
    return {
        {"tile field", [](const Ref<CAMPAIGN>& c) { tile(c, 1, 2).set_country_id(7); }},
        {"tile replaced", [](const Ref<CAMPAIGN>& c) { c->tile_map()->put_at(new_tile(4), 2, 2); }},
        {"list insert", [](const Ref<CAMPAIGN>& c) { capitals(c, 3)->extend(MAP_POSITION::make(1, 1)); }},
        {"list remove",
         [](const Ref<CAMPAIGN>& c) {
             // Three steps on two lists; the test expects the net result to differ from the saved
             // state.
             capitals(c, 1)->extend(MAP_POSITION::make(2, 2));
             capitals(c, 1)->remove_i_th(1);
             capitals(c, 2)->put_front(MAP_POSITION::make(3, 1));
         }},
        {"list wiped", [](const Ref<CAMPAIGN>& c) { capitals(c, 5)->wipe_out(); }},
        {"array widened", [](const Ref<CAMPAIGN>& c) { c->decision_variables_array()->force(9, 1200); }},
        {"name", [](const Ref<CAMPAIGN>& c) { c->set_name("Renamed"); }},
        {"weather step",
         [](const Ref<CAMPAIGN>& c) {
             // Writes weather value 2 at x from 0 to 2 in row 1.
             for (std::int32_t x = 0; x < 3; ++x) c->weather_map()->put_at(2, x, 1);
         }},
        {"through items()", [](const Ref<CAMPAIGN>& c) { c->weather_map()->items()[5] = 3; }},
    };
}

}  // namespace

TEST(SavedState, ChangesCountUntilTheCampaignIsSavedOrChangedBack) {
    SavedState s;
    auto c = campaign_of(4, 4);
    // Before any mark_saved call, nothing counts as unsaved.
    EXPECT_FALSE(s.unsaved_changes(c)) << "nothing recorded yet";
    s.mark_saved(c);
    EXPECT_FALSE(s.unsaved_changes(c));
    tile(c, 1, 1).set_country_id(3);
    EXPECT_TRUE(s.unsaved_changes(c));
    tile(c, 1, 1).set_country_id(0);
    // Restoring the old value clears the flag, so the answer comes from comparing content, not
    // from counting writes.
    EXPECT_FALSE(s.unsaved_changes(c)) << "equal again to the saved state";
    tile(c, 1, 1).set_country_id(3);
    s.mark_saved(c);
    EXPECT_FALSE(s.unsaved_changes(c));
    tile(c, 1, 1).set_country_id(4);
    EXPECT_TRUE(s.unsaved_changes(c)) << "an edit after the save counts";
}

TEST(SavedState, AnEditAndItsUndoLeaveNothingUnsaved) {
    for (const Edit& e : edits()) {
        SCOPED_TRACE(e.name);
        auto c = campaign_of(4, 4);
        // Gives country 5 a capital, so the "list wiped" edit has something to remove.
        capitals(c, 5)->extend(MAP_POSITION::make(0, 3));
        SavedState s;
        UndoHistory h;
        s.mark_saved(c);
        // The undo point is taken before the edit and the redo point after it. The test expects
        // the flag to follow undo and redo on c itself.
        h.set_undo_point(c);
        e.apply(c);
        h.set_redo_point(c);
        EXPECT_TRUE(s.unsaved_changes(c));
        ASSERT_TRUE(h.undo_edit());
        EXPECT_FALSE(s.unsaved_changes(c));
        ASSERT_TRUE(h.redo_edit());
        EXPECT_TRUE(s.unsaved_changes(c));
        // Saved after the edit: undo now makes a change.
        s.mark_saved(c);
        EXPECT_FALSE(s.unsaved_changes(c));
        // Once the edited state is saved, undoing moves the campaign away from it.
        ASSERT_TRUE(h.undo_edit());
        EXPECT_TRUE(s.unsaved_changes(c));
    }
}

TEST(SavedState, WritingWhatAPlaceHoldsChangesNothing) {
    const Edit same[] = {
        {"same field value", [](const Ref<CAMPAIGN>& c) { tile(c, 1, 1).set_country_id(tile(c, 1, 1).country_id()); }},
        {"same object in its cell",
         [](const Ref<CAMPAIGN>& c) { c->tile_map()->put_at(c->tile_map()->item_at(2, 3), 2, 3); }},
        {"an equal copy in a cell",
         [](const Ref<CAMPAIGN>& c) { c->tile_map()->put_at(deep_copy(c->tile_map()->item_at(0, 1)), 0, 1); }},
        {"same array item", [](const Ref<CAMPAIGN>& c) { c->ai_script_stamp_array()->put(0, 3); }},
        {"same weather", [](const Ref<CAMPAIGN>& c) { c->weather_map()->put_at(0, 3, 3); }},
        {"an equal name", [](const Ref<CAMPAIGN>& c) { c->set_name(c->name()); }},
        {"a list item added and taken out", [](const Ref<CAMPAIGN>& c) {
             capitals(c, 4)->extend(MAP_POSITION::make(1, 1));
             // Index count() removes the item just added, so the list ends equal to before.
             capitals(c, 4)->remove_i_th(capitals(c, 4)->count());
         }},
    };
    for (const Edit& e : same) {
        SCOPED_TRACE(e.name);
        auto c = campaign_of(4, 4);
        SavedState s;
        s.mark_saved(c);
        e.apply(c);
        EXPECT_FALSE(s.unsaved_changes(c));
    }

    // An equal copy changes nothing until it is changed itself.
    auto c = campaign_of(4, 4);
    SavedState s;
    s.mark_saved(c);
    // The copy is equal to the tile it replaces, so it is not yet a change; later writes through
    // the copy count.
    auto copy = deep_copy(c->tile_map()->item_at(1, 0));
    c->tile_map()->put_at(copy, 1, 0);
    EXPECT_FALSE(s.unsaved_changes(c));
    static_cast<TILE&>(*copy).set_control_id(9);
    EXPECT_TRUE(s.unsaved_changes(c));
    static_cast<TILE&>(*copy).set_control_id(0);
    EXPECT_FALSE(s.unsaved_changes(c));
}

TEST(SavedState, ComparesOnlyAfterARecordedEdit) {
    SavedState s;
    auto c = campaign_of(4, 4);
    s.mark_saved(c);
    // With no write recorded, repeated queries do no comparison.
    for (int tick = 0; tick < 5; ++tick) EXPECT_FALSE(s.unsaved_changes(c));
    EXPECT_EQ(s.comparisons(), 0u);

    // A write through a container's items is recorded like any other.
    c->tile_map()->items()[0] = Ref<GAME_OBJECT>{};
    EXPECT_TRUE(s.unsaved_changes(c));
    // The second query reuses the first result, so the counter stays at 1.
    EXPECT_TRUE(s.unsaved_changes(c));
    EXPECT_EQ(s.comparisons(), 1u);

    // Another campaign object is not the one saved.
    auto other = deep_copy(c);
    // A campaign object other than the saved one is reported unsaved without a comparison.
    EXPECT_TRUE(s.unsaved_changes(other));
    EXPECT_EQ(s.comparisons(), 1u);
}
