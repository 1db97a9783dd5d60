#include "map_view_fixture.hpp"

using namespace render_test;

TEST(MapGeometry, SizesOfTheMapTheMiniMapAndTheView) {
    struct Row {
        std::int32_t w, h;
        Rect game;
        std::int32_t pixel_w, pixel_h, mini_w, mini_h, columns, rows, visible_w, visible_h;
    };
    const Row rows[] = {
        {32, 32, {9, 45, 841, 621}, 2112, 2048, 66, 64, 14, 10, 960, 640},
        {1, 1, {9, 45, 841, 621}, 128, 64, 4, 2, 1, 1, 128, 64},
        {100, 80, {9, 45, 841, 621}, 6464, 5120, 202, 160, 14, 10, 960, 640},
        // The counts never exceed the map.
        {12, 8, {9, 45, 841, 621}, 832, 512, 26, 16, 12, 8, 832, 512},
        // A game rectangle one pixel short of another column and row.
        {100, 80, {9, 45, 840, 620}, 6464, 5120, 202, 160, 13, 9, 896, 576},
    };
    TestView v(nullptr, {}, false);
    for (const Row& r : rows) {
        v.game = r.game;
        v.use(campaign_of(r.w, r.h));
        EXPECT_EQ(v.map_pixel_width(), r.pixel_w) << r.w;
        EXPECT_EQ(v.map_pixel_height(), r.pixel_h) << r.w;
        EXPECT_EQ(v.mini_map_pixel_width(), r.mini_w) << r.w;
        EXPECT_EQ(v.mini_map_pixel_height(), r.mini_h) << r.w;
        EXPECT_EQ(v.max_visible_horizontal_tiles(), r.columns) << r.w;
        EXPECT_EQ(v.max_visible_vertical_tiles(), r.rows) << r.w;
        EXPECT_EQ(v.visible_map_pixel_width(), r.visible_w) << r.w;
        EXPECT_EQ(v.visible_map_pixel_height(), r.visible_h) << r.w;
    }
}

TEST(MapGeometry, ClientOriginOnTheScreen) {
    TestView v(campaign_of(4, 4), {9, 45, 841, 621}, false);
    v.client_origin = {130, 77};
    EXPECT_EQ(v.primary_to_client_x(), 130);
    EXPECT_EQ(v.primary_to_client_y(), 77);
}

TEST(MapGeometry, PointsOnARectanglesEdgesAreOutside) {
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(MapView::mouse_on_rect(r, 11, 21));
    EXPECT_TRUE(MapView::mouse_on_rect(r, 29, 39));
    for (Point p : {Point{10, 25}, Point{30, 25}, Point{20, 20}, Point{20, 40}, Point{9, 25}})
        EXPECT_FALSE(MapView::mouse_on_rect(r, p.x, p.y)) << p.x << "," << p.y;
}

TEST(MapGeometry, TheTileMaskIsTheDiamond) {
    TestView v(campaign_of(4, 4), {9, 45, 841, 621}, false);
    for (std::int32_t y = 0; y < 64; ++y) {
        EXPECT_TRUE(v.mouse_on_tile(63, y)) << y;
        EXPECT_TRUE(v.mouse_on_tile(64, y)) << y;
        EXPECT_FALSE(v.mouse_on_tile(0, y)) << y;
        EXPECT_FALSE(v.mouse_on_tile(127, y)) << y;
    }
    EXPECT_FALSE(v.mouse_on_tile(62, 0));
    EXPECT_FALSE(v.mouse_on_tile(65, 0));
    EXPECT_TRUE(v.mouse_on_tile(1, 31));
    EXPECT_TRUE(v.mouse_on_tile(126, 32));
}

namespace {

// The client point of a map-surface point for map_rect at (9, 45).
Point client(std::int32_t px, std::int32_t py) { return {px - 64 + 9, py - 32 + 45}; }

std::string hit(TestView& v, Point p) {
    auto at = v.map_mouse_position(p.x, p.y);
    return at ? std::to_string(at->x()) + "," + std::to_string(at->y()) : "none";
}

}  // namespace

TEST(MapGeometry, HitTestOnTheStaggeredGrid) {
    TestView v(campaign_of(100, 80), {9, 45, 841, 621}, false);
    ASSERT_EQ(v.map_rect_for_test(), (Rect{9, 45, 841, 621}));
    struct Row {
        std::int32_t px, py;
        const char* tile;
    };
    const Row rows[] = {
        {65, 33, "0,0"},    // just inside the map area's corner
        {126, 33, "1,0"},   // right of tile (0, 0)'s diamond
        {138, 74, "1,0"},   // strip 2, upper left corner
        {138, 118, "1,1"},  // strip 2, lower left corner
        {128, 96, "1,0"},   // lx 0, ly 32: the upper neighbour
        {255, 96, "3,0"},   // lx 127, ly 32: the upper neighbour
        {128, 97, "1,1"},   // one row lower: the lower neighbour
        {192, 96, "2,1"},   // the middle of tile (2, 1)
        {895, 607, "13,8"}, // the map area's last pixel: a corner of (12, 9)
    };
    for (const Row& r : rows) EXPECT_EQ(hit(v, client(r.px, r.py)), r.tile) << r.px << "," << r.py;
    v.offset_x = 10;
    v.offset_y = 4;
    EXPECT_EQ(hit(v, client(65, 33)), "10,4");
    EXPECT_EQ(hit(v, client(138, 118)), "11,5");
}

TEST(MapGeometry, EveryPointOfTheMapAreaHitsATileWhoseBoxHoldsIt) {
    for (auto [w, h, ox, oy] : {std::array{100, 80, 0, 0}, std::array{100, 80, 86, 70}, std::array{12, 8, 0, 0},
                                std::array{5, 3, 0, 0}}) {
        TestView v(campaign_of(w, h), {9, 45, 841, 621}, false);
        v.offset_x = ox;
        v.offset_y = oy;
        const Rect area = v.map_rect_for_test();
        for (std::int32_t y = area.top + 1; y < area.bottom; y += 3)
            for (std::int32_t x = area.left + 1; x < area.right; x += 3) {
                auto at = v.map_mouse_position(x, y);
                ASSERT_TRUE(at) << x << "," << y;
                ASSERT_TRUE(at->x() >= 0 && at->x() < w && at->y() >= 0 && at->y() < h) << x << "," << y;
                const std::int32_t px = x - area.left + 64, py = y - area.top + 32;
                const std::int32_t bx = 64 * (at->x() - ox), by = 64 * (at->y() - oy) + (at->x() % 2 ? 32 : 0);
                // The corner pixels of a row ly = 32 go to the upper odd
                // neighbour, whose box ends just above them.
                ASSERT_TRUE(px >= bx && px < bx + 128 && py >= by && py <= by + 64) << x << "," << y;
                if (py == by + 64) {
                    ASSERT_TRUE(at->x() % 2 == 1 && (px - bx == 64 || px - bx == 63)) << x << "," << y;
                }
            }
    }
}

TEST(MapGeometry, TheHitTestNeverAnswersAPositionOutsideTheMap) {
    // An odd-width map scrolled to its end shows one column past its last.
    TestView v(campaign_of(101, 80), {9, 45, 841, 621}, false);
    v.offset_x = 88;
    // The right corner of the last strip: column 101 does not exist.
    EXPECT_EQ(hit(v, client(6 * 128 + 120, 74)), "none");
    EXPECT_EQ(hit(v, client(6 * 128 + 64, 74)), "100,1");
    // Points outside the map area would give row -1 or column -1.
    v.offset_x = 0;
    EXPECT_EQ(hit(v, client(10, 10)), "none");
    EXPECT_EQ(hit(v, client(100, 5)), "none");
    // Beyond the last strip.
    EXPECT_EQ(hit(v, client(7 * 128 + 1, 100)), "none");
    EXPECT_TRUE(v.fatal.empty());
}

TEST(MapGeometry, OffsetsThatCentreTheView) {
    struct Row {
        std::int32_t w, h, x, y, ox, oy;
    };
    const Row rows[] = {
        {100, 80, 50, 40, 44, 35},  // 43 is odd and raised to 44
        {100, 80, 99, 79, 86, 70},
        {100, 80, 3, 2, 0, 0},
        {101, 80, 100, 40, 88, 35},  // 101 − 14 = 87, raised: column 100 stays in reach
        {101, 80, 57, 40, 50, 35},   // 57 − 7 = 50
        {101, 80, 58, 40, 52, 35},   // 51 is odd and raised to 52
        {12, 8, 11, 7, 0, 0},        // no wider than the view
        {1, 1, 0, 0, 0, 0},
    };
    TestView v(nullptr, {9, 45, 841, 621}, false);
    for (const Row& r : rows) {
        v.use(campaign_of(r.w, r.h));
        auto o = v.scaled_map_offsets(*MAP_POSITION::make(r.x, r.y));
        EXPECT_EQ(o->x(), r.ox) << r.w << " " << r.x;
        EXPECT_EQ(o->y(), r.oy) << r.w << " " << r.x;
    }
}
