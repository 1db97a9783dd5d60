/*
 * Checks SavedState, which takes a separate deep copy of the campaign in mark_saved and reports
 * unsaved changes by deep comparison with it. It repeats a comparison only after an edit has been
 * noted or when it is handed a different campaign object, and comparisons() counts the comparisons
 * actually made.
 */
#include <gtest/gtest.h>

#include "editing/saved_state.hpp"
#include "fixture.hpp"
#include "model/deep.hpp"

using namespace editing_test;
using editing::SavedState;

TEST(SavedState, ChangesCountUntilTheCampaignIsSavedOrChangedBack) {
    SavedState s;
    auto c = campaign_of(4, 4);
    EXPECT_FALSE(s.unsaved_changes(c)) << "nothing recorded yet";
    s.mark_saved(c);
    EXPECT_FALSE(s.unsaved_changes(c));
    // A setter's change is seen at once, and undoing it by hand counts as no change.
    tile(c, 1, 1).set_country_id(3);
    EXPECT_TRUE(s.unsaved_changes(c));
    tile(c, 1, 1).set_country_id(0);
    EXPECT_FALSE(s.unsaved_changes(c)) << "equal again to the saved copy";
    tile(c, 1, 1).set_country_id(3);
    s.mark_saved(c);
    EXPECT_FALSE(s.unsaved_changes(c));
    EXPECT_TRUE(deep_equal(s.last_saved_campaign(), c));
    EXPECT_NE(s.last_saved_campaign().get(), c.get());
}

TEST(SavedState, ComparesOnlyAfterARecordedEdit) {
    SavedState s;
    auto c = campaign_of(4, 4);
    s.mark_saved(c);
    // Without a noted edit, none of the five calls compares anything.
    for (int tick = 0; tick < 5; ++tick) EXPECT_FALSE(s.unsaved_changes(c));
    EXPECT_EQ(s.comparisons(), 0u);

    // A write through a container's items records no edit: the answer stays
    // until an edit is noted.
    c->tile_map()->items()[0] = Ref<GAME_OBJECT>{};
    EXPECT_FALSE(s.unsaved_changes(c));
    note_edit();
    EXPECT_TRUE(s.unsaved_changes(c));
    // The second call reuses the first answer, so the count stays at one.
    EXPECT_TRUE(s.unsaved_changes(c));
    EXPECT_EQ(s.comparisons(), 1u);

    // Another campaign object is compared at once.
    auto restored = deep_copy(s.last_saved_campaign());
    // A different object is compared at once, even with no edit noted; being equal, it reports no
    // changes.
    EXPECT_FALSE(s.unsaved_changes(restored));
    EXPECT_EQ(s.comparisons(), 2u);
}
