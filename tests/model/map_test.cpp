/*
 * Tests the MAP grid container. Zero-based (x, y) access through item_at and put_at, and one-based
 * (row, column) access through item and put, are checked to reach the same row-major storage slot.
 * Further tests cover default filling and bounds from make, exceptions for cells outside the grid,
 * and resize_map keeping overlapping cells.
 */
#include <gtest/gtest.h>

#include "model/containers/map.hpp"
#include "model/records/map_position.hpp"

using namespace model;

TEST(Map, CellAddressingAgreesInBothForms) {
    auto m = MAP<std::int32_t>::make(10, 8);
    m->put_at(77, 3, 2);
    // Slot 23 is y * width + x = 2 * 10 + 3, which the one-based form calls row 3, column 4.
    EXPECT_EQ(m->items()[23], 77) << "item 24 of the 1-based storage";
    EXPECT_EQ(m->item(3, 4), 77);
    EXPECT_EQ(m->item_at(3, 2), 77);
    m->put(5, 8, 10);  // last row, last column
    // Row 8, column 10 is x = 9, y = 7, slot 7 * 10 + 9 = 79, the last of 80.
    EXPECT_EQ(m->item_at(9, 7), 5);
    EXPECT_EQ(m->items().back(), 5);
}

TEST(Map, MakeFillsDefaultsAndBounds) {
    auto m = MAP<std::int32_t>::make(5, 4);
    EXPECT_EQ(m->items().size(), 20u);
    EXPECT_EQ(m->lower(), 1);
    EXPECT_EQ(m->upper(), 20);
    for (auto v : m->items()) EXPECT_EQ(v, 0);
    // A zero dimension gives upper 0 below lower 1, with no storage.
    auto empty = MAP<float>::make(0, 7);
    EXPECT_EQ(empty->upper(), 0);
    EXPECT_TRUE(empty->items().empty());
}

TEST(Map, CellOutsideTheGridFailsInsteadOfReadingOutOfBounds) {
    auto m = MAP<std::int32_t>::make(3, 2);
    EXPECT_THROW(m->item_at(3, 0), std::out_of_range);
    EXPECT_THROW(m->item_at(0, 2), std::out_of_range);
    EXPECT_THROW(m->item_at(-1, 0), std::out_of_range);
    EXPECT_THROW(m->put_at(1, 0, -1), std::out_of_range);
}

namespace {

// A 5 x 5 reference map whose cell (x, y) holds the position (x, y).
Ref<MAP<Ref<MAP_POSITION>>> numbered_map(int w, int h) {
    auto m = MAP<Ref<MAP_POSITION>>::make(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) m->put_at(MAP_POSITION::make(x, y), x, y);
    return m;
}

}  // namespace

TEST(Map, ResizeKeepsTheCommonCellsAndEmptiesTheRest) {
    struct Case {
        int new_width, new_height;
    };
    // Cases shrink, keep, grow, mix directions and collapse to zero width.
    for (Case c : {Case{3, 10}, Case{5, 5}, Case{8, 2}, Case{2, 2}, Case{7, 9}, Case{0, 3}}) {
        SCOPED_TRACE(testing::Message() << c.new_width << " x " << c.new_height);
        auto m = numbered_map(5, 5);
        m->resize_map(c.new_width, c.new_height);
        EXPECT_EQ(m->width(), c.new_width);
        EXPECT_EQ(m->height(), c.new_height);
        EXPECT_EQ(m->upper(), c.new_width * c.new_height);
        ASSERT_EQ(m->items().size(), static_cast<std::size_t>(c.new_width * c.new_height));
        for (int x = 0; x < c.new_width; ++x)
            for (int y = 0; y < c.new_height; ++y) {
                const auto& cell = m->item_at(x, y);
                // Only cells inside the old 5 x 5 grid keep their position; all others read as
                // null references.
                if (x < 5 && y < 5) {
                    ASSERT_TRUE(cell);
                    EXPECT_EQ(cell->x(), x);
                    EXPECT_EQ(cell->y(), y);
                } else {
                    EXPECT_FALSE(cell);
                }
            }
    }
}
