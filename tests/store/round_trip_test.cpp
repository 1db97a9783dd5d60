// Graphs written and read back, in both kinds the program writes.
#include <gtest/gtest.h>

#include "model/deep.hpp"
#include "full_campaign.hpp"
#include "model/records/sprite.hpp"
#include "store/streams.hpp"
#include "store_fixtures.hpp"

using namespace fixtures;

namespace {

// Each test runs once per stored kind; the parameter is the kind byte handed to store_bytes, and
// the instantiation below supplies 16 and 7.
class RoundTrip : public ::testing::TestWithParam<std::uint8_t> {
protected:
    // The root is written in the parameter's kind into memory, then read straight back and cast to
    // T. A wrong class records a failure and yields a null reference rather than stopping, so
    // every caller asserts on the result before dereferencing it.
    template <class T>
    Ref<T> round_trip(const Ref<T>& root) {
        Ref<Object> back = retrieve_bytes(store_bytes(*root, GetParam()));
        Ref<T> typed = ref_cast<T>(back);
        EXPECT_TRUE(typed) << "the root comes back as the same class";
        return typed;
    }
};

}  // namespace

// deep_equal compares values, while the EXPECT_EQ checks compare references, so together they show
// that the reader rebuilt shared objects once and not as copies.
TEST_P(RoundTrip, EveryValueTypeAndContainerShape) {
    auto s = filled_sample();
    auto back = round_trip(s);
    ASSERT_TRUE(back);
    EXPECT_TRUE(deep_equal(s, back));
    // Sharing and cycles are kept.
    EXPECT_EQ(back->next, back);
    EXPECT_EQ(back->label, back->label_again);
    EXPECT_EQ(back->names->item(0), back->label);
    // Items 1 and 3 are the same `shared` position in filled_sample, so equal references mean one
    // object was rebuilt for both.
    EXPECT_EQ(back->positions->i_th(1), back->positions->i_th(3));
    // Bounds, comparison modes and cursors.
    EXPECT_EQ(back->shorts->lower(), -2);
    // The array was made with bounds -2 to 1, so both bounds, not just the count, must survive.
    EXPECT_EQ(back->shorts->upper(), 1);
    EXPECT_TRUE(back->doubles->object_comparison());
    EXPECT_TRUE(back->positions->object_comparison());
    EXPECT_EQ(back->numbers->index(), 2);
    // filled_sample calls finish then forth on a two-item list, which leaves the cursor past the
    // last item.
    EXPECT_TRUE(back->reals->after());
    EXPECT_EQ(back->table->index(), 1);
    EXPECT_EQ(back->dates->index(), 3);
    // Dates were extended as 1941, 1939, 1944; expecting 1939 first means the list's sorted order
    // is what comes back.
    EXPECT_EQ(back->dates->i_th(1)->year(), 1939);
    EXPECT_EQ(back->grid->width(), 4);
    EXPECT_EQ(back->grid->item_at(3, 2), -9);
    EXPECT_EQ(back->texts->item_at(2, 1)->font()->face_name(), "Liberation Sans");
    EXPECT_EQ(back->texts->item_at(2, 1)->color()->red(), 255);
    // Exact float equality holds only if the 32-bit value is kept bit for bit.
    EXPECT_EQ(back->r32, 0.1f);
    EXPECT_EQ(back->wide, U'\u00E9');
    release_graph(back);
    release_graph(s);
}

// A Pointer field set to a nonzero value reads back as zero, so pointer values are not carried
// across a store.
TEST_P(RoundTrip, PointersReadBackAsZero) {
    auto s = make_ref<SAMPLE>();
    s->pointer.value = 0x12345678;
    auto back = round_trip(s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pointer.value, 0u);
}

// An empty string, an array made with lower bound 5 and upper bound 4, an empty list and a map
// zero cells wide all round-trip, keeping their bounds and height.
TEST_P(RoundTrip, EmptyContainersAndEveryCursorPosition) {
    auto empty = make_ref<SAMPLE>();
    empty->label = STRING_8::make("");
    empty->shorts = ARRAY<std::int16_t>::make(5, 4);
    empty->positions = LINKED_LIST<Ref<MAP_POSITION>>::make();
    empty->grid = MAP<std::int32_t>::make(0, 7);
    auto back = round_trip(empty);
    ASSERT_TRUE(back);
    EXPECT_TRUE(deep_equal(empty, back));
    EXPECT_EQ(back->shorts->lower(), 5);
    EXPECT_EQ(back->grid->height(), 7);

    auto list = LINKED_LIST<std::int32_t>::make();
    for (int v = 1; v <= 4; ++v) list->extend(v);
    // Cursor positions 0 to 5 over four items take in every item plus both positions just outside
    // them.
    for (std::int32_t cursor = 0; cursor <= 5; ++cursor) {
        list->go_i_th(cursor);
        auto copy = round_trip(list);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->index(), cursor);
        EXPECT_EQ(copy->items(), list->items());
    }
}

// 100000 cells is enough that per-cell recursion in either direction would be expected to exhaust
// the stack.
TEST_P(RoundTrip, ListsOfAHundredThousandCells) {
    // Stored as chains of cells: neither the writer nor the reader may
    // recurse per cell.
    auto list = LINKED_LIST<Ref<MAP_POSITION>>::make();
    auto sorted = SORTED_TWO_WAY_LIST<Ref<DATE>>::make();
    for (std::int32_t i = 0; i < 100000; ++i) {
        list->extend(MAP_POSITION::make(i % 512, i / 512));
        // The dates are pushed straight into items(), skipping extend, because
        // make_by_compact_date(i) already grows with i.
        sorted->items().push_back(DATE::make_by_compact_date(i));  // in order already
    }
    list->go_i_th(50000);
    auto back = round_trip(list);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->count(), 100000);
    EXPECT_EQ(back->index(), 50000);
    // Item 100000 was made with i = 99999, so its y is 99999 / 512 = 195.
    EXPECT_EQ(back->i_th(100000)->y(), 99999 / 512);
    auto sorted_back = round_trip(sorted);
    ASSERT_TRUE(sorted_back);
    EXPECT_TRUE(deep_equal(sorted, sorted_back));
}

TEST_P(RoundTrip, ModelRecords) {
    auto sprites = SPRITE_ARRAY::make(640, 192, 128, 64);
    auto back = round_trip(sprites);
    ASSERT_TRUE(back);
    EXPECT_TRUE(deep_equal(sprites, back));
    EXPECT_EQ(back->item(15)->source_y(), 128);
}

// The name lambda labels 16 as Independent and any other kind as General in the test output.
INSTANTIATE_TEST_SUITE_P(Kinds, RoundTrip, ::testing::Values(std::uint8_t{16}, std::uint8_t{7}),
                         [](const auto& info) { return info.param == 16 ? "Independent" : "General"; });

// A file followed by bytes that are never read is large enough to be read
// ahead: the same campaign comes back, and the damaged pieces that the
// reader met past the file's end are never raised.
TEST_P(RoundTrip, ACampaignReadAheadPastItsFile) {
    auto campaign = full_campaign(12, 8);
    std::vector<std::uint8_t> bytes = store_bytes(*campaign, GetParam());
    // store::read_ahead_bytes of 0xEE filler follow the real end; the reader may fetch them ahead
    // but must neither use them nor fail on them.
    bytes.resize(bytes.size() + store::read_ahead_bytes, 0xEE);
    // retrieve_bytes is called directly because the stored bytes were altered between writing and
    // reading.
    auto back = ref_cast<CAMPAIGN>(retrieve_bytes(bytes));
    ASSERT_TRUE(back);
    EXPECT_TRUE(deep_equal(campaign, back));
    release_graph(back);
    release_graph(campaign);
}

TEST_P(RoundTrip, AFullCampaign) {
    auto campaign = full_campaign(24, 16);
    auto back = round_trip(campaign);
    ASSERT_TRUE(back);
    EXPECT_TRUE(deep_equal(campaign, back));
    EXPECT_EQ(back->unit_map()->item_at(23, 15)->type().class_name, "LAND_UNIT");
    // The two opposite corners of the plan map hold the same object after reading.
    EXPECT_EQ(back->plan_map()->item_at(0, 0), back->plan_map()->item_at(23, 15)) << "one shared plan";
    EXPECT_EQ(back->country_array()->lower(), 1);
    release_graph(back);
    release_graph(campaign);
}
