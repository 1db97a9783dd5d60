// The mini-map picture: where each tile's mini tile goes, its colour, the
// order that decides the overlaps, and the refresh of the mini-map window.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "editor_view_fixture.hpp"

using namespace render_test;

namespace {

const COLORREF unpainted = colorref(1, 2, 3);

// The colour of cell n of the mini-tile sheet.
COLORREF mini_tile_colour(std::int32_t n) {
    const Dib& sheet = program_sheet("mini_tile_sprites.bmp");
    return sheet.pixel(((n - 1) % 11) * 4, ((n - 1) / 11) * 2);
}

void clear(ViewUnderTest& v) {
    v.initialize_mini_map_dc();
    const Rect all{0, 0, v.mini_map_pixel_width(), v.mini_map_pixel_height()};
    v.mini_map_dc()->fill_rect(all, create_solid_brush(unpainted));
}

// Every pixel of the mini map, row by row.
std::vector<COLORREF> mini_map_picture(ViewUnderTest& v) {
    std::vector<COLORREF> out;
    for (std::int32_t y = 0; y < v.mini_map_pixel_height(); ++y)
        for (std::int32_t x = 0; x < v.mini_map_pixel_width(); ++x) out.push_back(v.mini_map_dc()->get_pixel(x, y));
    return out;
}

// The painted pixels of the mini map.
std::set<std::pair<int, int>> painted(const ViewUnderTest& v) {
    std::set<std::pair<int, int>> out;
    for (std::int32_t y = 0; y < v.mini_map_pixel_height(); ++y)
        for (std::int32_t x = 0; x < v.mini_map_pixel_width(); ++x)
            if (v.mini_map_dc()->get_pixel(x, y) != unpainted) out.insert({x, y});
    return out;
}

// The pixels of 4 by 2 blocks at the given corners, cut to the picture.
std::set<std::pair<int, int>> blocks(const ViewUnderTest& v, std::initializer_list<std::pair<int, int>> corners) {
    std::set<std::pair<int, int>> out;
    for (const auto& [cx, cy] : corners)
        for (int y = cy; y < cy + 2; ++y)
            for (int x = cx; x < cx + 4; ++x)
                if (x >= 0 && y >= 0 && x < v.mini_map_pixel_width() && y < v.mini_map_pixel_height()) out.insert({x, y});
    return out;
}

Ref<CAMPAIGN> land(std::int32_t w, std::int32_t h) {
    auto c = engine_test::campaign_of(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) set_tile(c, x, y, 1, 3, 3);
    return c;
}

}  // namespace

TEST(MiniMap, PlacesOfEveryTileOfAFourByThreeMap) {
    ViewUnderTest v(land(4, 3));
    EXPECT_EQ(v.mini_map_pixel_width(), 10);
    EXPECT_EQ(v.mini_map_pixel_height(), 6);
    struct Case {
        std::int32_t x, y;
        std::initializer_list<std::pair<int, int>> corners;
    };
    const Case cases[] = {
        {0, 0, {{0, 0}}}, {1, 0, {{2, 1}}}, {2, 0, {{4, 0}}}, {3, 0, {{6, 1}, {6, 0}}},
        {0, 1, {{0, 2}}}, {1, 1, {{2, 3}}}, {2, 1, {{4, 2}}}, {3, 1, {{6, 3}, {6, 4}}},
        {0, 2, {{0, 4}}}, {2, 2, {{4, 4}}},
    };
    for (const Case& k : cases) {
        clear(v);
        v.draw_sprite_on_mini_map_dc(k.x, k.y);
        EXPECT_EQ(painted(v), blocks(v, k.corners)) << k.x << "," << k.y;
    }
    // The whole map leaves the odd columns' foot tiles out.
    clear(v);
    v.draw_map_on_mini_map_dc();
    EXPECT_EQ(painted(v).size(), 60u) << "every pixel is painted";
    EXPECT_TRUE(v.fatal.empty());
}

TEST(MiniMap, ALastColumnThatIsEvenPaintsAboveItsFirstRow) {
    ViewUnderTest v(land(3, 3));
    EXPECT_EQ(v.mini_map_pixel_width(), 8);
    clear(v);
    v.draw_sprite_on_mini_map_dc(2, 0);
    // Painted at (4, 0) and at (4, -1), whose lower row lands on row 0.
    EXPECT_EQ(painted(v), blocks(v, {{4, 0}}));
    clear(v);
    v.draw_sprite_on_mini_map_dc(2, 1);
    EXPECT_EQ(painted(v), blocks(v, {{4, 2}, {4, 3}}));
    clear(v);
    v.draw_sprite_on_mini_map_dc(2, 2);
    EXPECT_EQ(painted(v), blocks(v, {{4, 4}}));
}

TEST(MiniMap, LandShowsItsControllerWaterTheLastCell) {
    auto c = land(4, 3);
    set_tile(c, 0, 0, 1, 2, 5);
    set_tile(c, 2, 0, 3, 2, 9);
    set_tile(c, 0, 1, 2, 2, 5);
    // A land tile whose controller has no cell is not painted.
    set_tile(c, 2, 1, 1, 2, 0);
    set_tile(c, 0, 2, 1, 2, 70);
    ViewUnderTest v(c);
    clear(v);
    v.draw_map_on_mini_map_dc();
    EXPECT_EQ(v.mini_map_dc()->get_pixel(0, 0), mini_tile_colour(5));
    EXPECT_EQ(v.mini_map_dc()->get_pixel(4, 0), mini_tile_colour(9));
    EXPECT_EQ(v.mini_map_dc()->get_pixel(0, 2), mini_tile_colour(66)) << "water: the sheet's last cell";
    for (const auto& [x, y] : {std::pair{2, 1}, std::pair{0, 2}}) {
        clear(v);
        v.draw_sprite_on_mini_map_dc(x, y);
        EXPECT_TRUE(painted(v).empty()) << "a land tile controlled by the sea or by a country past the sheet";
    }
    EXPECT_TRUE(v.fatal.empty());
}

TEST(MiniMap, LaterTilesCoverEarlierOnes) {
    // Columns of different controllers: each odd column covers half of its
    // even neighbours' mini tiles, the next row the lower half of the odd
    // tiles above.
    auto c = land(4, 3);
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 4; ++x) set_tile(c, x, y, 1, 3, 1 + x + 4 * y);
    ViewUnderTest v(c);
    clear(v);
    v.draw_map_on_mini_map_dc();
    Dib picture;
    picture.width = v.mini_map_pixel_width();
    picture.height = v.mini_map_pixel_height();
    picture.bits_per_pixel = 24;
    for (std::int32_t y = 0; y < picture.height; ++y)
        for (std::int32_t x = 0; x < picture.width; ++x) picture.pixels.push_back(v.mini_map_dc()->get_pixel(x, y));
    // Tile (1, 0) at (2, 1) covers (2..3, 1) of tile (0, 0); tile (0, 1)
    // at (0, 2) covers the lower row of (1, 0) at (2..3, 2).
    EXPECT_EQ(picture.pixel(3, 1), mini_tile_colour(2));
    EXPECT_EQ(picture.pixel(3, 0), mini_tile_colour(1));
    EXPECT_EQ(picture.pixel(2, 2), mini_tile_colour(5));
    EXPECT_EQ(picture.pixel(4, 2), mini_tile_colour(7));
    expect_picture(picture, "mini_map_4x3.png");
}

// The whole picture is painted a faster way than one tile at a time: it
// must come out as painting each tile in the map's order does, whatever the
// tiles hold (land with and without a controller, water, both land types)
// and wherever the mini tiles are cut by the picture's edges.
TEST(MiniMap, TheWholePictureIsEveryTilePaintedInTurn) {
    auto c = land(9, 7);
    for (std::int32_t y = 0; y < 7; ++y)
        for (std::int32_t x = 0; x < 9; ++x) {
            const std::int32_t k = (x * 5 + y * 3) % 13;
            const std::int32_t type = k == 0 ? 2 : k == 1 ? 3 : 1;
            const std::int32_t controller = k == 2 ? 0 : 1 + (x + 2 * y) % 11;
            set_tile(c, x, y, type, 3, controller);
        }
    ViewUnderTest v(c);
    const auto picture = [&] { return mini_map_picture(v); };
    clear(v);
    for (std::int32_t y = 0; y < 7; ++y)
        for (std::int32_t x = 0; x < 9; ++x)
            if (x % 2 == 0 || y < 6) v.draw_sprite_on_mini_map_dc(x, y);
    const std::vector<COLORREF> tile_by_tile = picture();
    clear(v);
    std::vector<Rect> notices;
    v.mini_map_dc()->target().set_change_listener([&](const Rect& r) { notices.push_back(r); });
    v.draw_map_on_mini_map_dc();
    v.mini_map_dc()->target().set_change_listener(nullptr);
    EXPECT_EQ(picture(), tile_by_tile);
    Rect told;
    for (const Rect& r : notices) told = told.unite(r);
    const auto changed = painted(v);
    ASSERT_FALSE(changed.empty());
    for (const auto& [x, y] : changed) EXPECT_TRUE(told.contains({x, y})) << "a painted pixel is told: " << x << "," << y;
    EXPECT_TRUE(v.fatal.empty());
}

// After a change of some rows, painting again only the band those rows
// reach must leave the picture a whole repaint gives: wherever the rows lie
// (the first and last rows, the last column's end tiles), and after single
// tiles were painted over their later neighbours elsewhere.
TEST(MiniMap, RepaintingTheRowsOfAChangeLeavesTheWholePicture) {
    struct Case {
        const char* name;
        std::int32_t top, bottom;
        std::vector<std::pair<std::int32_t, std::int32_t>> changed;
        std::optional<std::pair<std::int32_t, std::int32_t>> alone;
    };
    const Case cases[] = {
        {"the first row, its end tile included", 0, 0, {{8, 0}, {3, 0}}, std::nullopt},
        {"rows in the middle", 2, 3, {{1, 2}, {4, 3}, {7, 3}}, std::nullopt},
        {"the end tile above the foot", 5, 5, {{8, 5}, {0, 5}}, std::nullopt},
        {"the last row", 6, 6, {{2, 6}}, std::nullopt},
        {"a tile painted alone far above the band", 4, 4, {{5, 4}}, std::pair{3, 0}},
        {"a tile painted alone, nothing else", 3, 2, {}, std::pair{6, 5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = land(9, 7);
        for (std::int32_t y = 0; y < 7; ++y)
            for (std::int32_t x = 0; x < 9; ++x) set_tile(c, x, y, (x * 5 + y * 3) % 13 == 0 ? 2 : 1, 3, 1 + (x + 3 * y) % 11);
        ViewUnderTest v(c);
        const auto picture = [&] { return mini_map_picture(v); };
        clear(v);
        v.draw_map_on_mini_map_dc();
        if (k.alone) {
            set_tile(v.opened(), k.alone->first, k.alone->second, 1, 3, 11);
            v.draw_sprite_on_mini_map_dc(k.alone->first, k.alone->second);
        }
        for (const auto& [x, y] : k.changed) set_tile(v.opened(), x, y, 1, 3, 11);
        v.draw_rows_on_mini_map_dc(k.top, k.bottom);
        const std::vector<COLORREF> band = picture();
        v.draw_map_on_mini_map_dc();
        EXPECT_EQ(band, picture());
        EXPECT_TRUE(v.fatal.empty());
    }
}

TEST(MiniMap, AMissingTileIsAFailure) {
    ViewUnderTest v(land(4, 3));
    v.open().tile_map()->put_at(nullptr, 1, 1);
    EXPECT_ANY_THROW(v.draw_map_on_mini_map_dc());
    EXPECT_EQ(v.fatal, (std::vector<std::string>{"draw_sprite_on_mini_map_dc", "draw_map_on_mini_map_dc"}));
}

TEST(MiniMap, AnUpdateRefreshesTheWindowOnlyWhenItShows) {
    ViewUnderTest v(land(4, 3));
    set_tile(v.opened(), 2, 1, 1, 3, 8);
    clear(v);
    v.draw_update_mini_map_dc(*MAP_POSITION::make(2, 1));
    EXPECT_EQ(v.mini_map_dc()->get_pixel(4, 2), mini_tile_colour(8)) << "no window yet: the picture only";

    v.mini_map_made = true;
    v.mini_map_frame.create("Mini map", Rect::from_size(0, 0, 200, 100));
    v.mini_map_frame.update_window();
    v.draw_update_mini_map_dc(*MAP_POSITION::make(2, 1));
    EXPECT_FALSE(v.mini_map_frame.needs_paint()) << "hidden";
    v.mini_map_frame.show();
    v.mini_map_frame.update_window();
    v.draw_update_mini_map_dc(*MAP_POSITION::make(2, 1));
    EXPECT_TRUE(v.mini_map_frame.needs_paint());
    EXPECT_EQ(v.mini_map_frame.invalid_rect(), v.mini_map_frame.client_rect());
}
