#include "map_view_fixture.hpp"
#include "platform/codes.hpp"

using namespace render_test;

namespace {

constexpr std::uint32_t sentinel = 0x123456;

// Gives every map-surface pixel its own value and paints the screen with a
// sentinel, so that a copy shows which pixels went where.
void prepare(TestView& v) {
    PixelBuffer& m = v.map_surface()->pixels();
    for (std::int32_t y = 0; y < m.height(); ++y)
        for (std::int32_t x = 0; x < m.width(); ++x) m.set_pixel(x, y, static_cast<std::uint32_t>(y * 1024 + x + 1));
    v.display.buffer()->fill(v.display.buffer()->bounds(), sentinel);
}

// The screen rectangle that changed, checking that each of its pixels came
// from the map surface at the same offset; empty when nothing changed.
Rect copied(TestView& v, Point& source_offset) {
    const PixelBuffer& s = *v.display.buffer();
    Rect changed;
    for (std::int32_t y = 0; y < s.height(); ++y)
        for (std::int32_t x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != sentinel) changed = changed.unite(Rect{x, y, x + 1, y + 1});
    if (changed.empty()) return changed;
    const std::uint32_t first = s.pixel(changed.left, changed.top) - 1;
    source_offset = {static_cast<int>(first % 1024) - changed.left, static_cast<int>(first / 1024) - changed.top};
    for (std::int32_t y = changed.top; y < changed.bottom; ++y)
        for (std::int32_t x = changed.left; x < changed.right; ++x)
            EXPECT_EQ(s.pixel(x, y), static_cast<std::uint32_t>((y + source_offset.y) * 1024 + x + source_offset.x + 1));
    return changed;
}

}  // namespace

TEST(ScreenCopies, TheWholeMapArea) {
    TestView v(campaign_of(100, 80), {9, 45, 841, 621}, false);
    prepare(v);
    v.draw_map_to_screen();
    Point offset;
    EXPECT_EQ(copied(v, offset), (Rect{9, 45, 841, 621}));
    EXPECT_EQ(offset, (Point{64 - 9, 32 - 45}));
    // The client area's origin on the screen moves the copy with it.
    prepare(v);
    v.client_origin = {20, 30};
    v.draw_map_to_screen();
    EXPECT_EQ(copied(v, offset), (Rect{29, 75, 861, 651}));
    EXPECT_EQ(offset, (Point{64 - 29, 32 - 75}));
    EXPECT_TRUE(v.directx.empty());
}

TEST(ScreenCopies, NothingWhileASurfaceIsLostAndAFailedCopyIsReported) {
    TestView v(campaign_of(100, 80), {9, 45, 841, 621}, false);
    prepare(v);
    v.map_surface()->force_lost();
    v.draw_map_to_screen();
    v.draw_map_entry_to_screen(*MAP_POSITION::make(4, 3));
    Point offset;
    EXPECT_TRUE(copied(v, offset).empty());
    EXPECT_TRUE(v.directx.empty());

    TestView w(campaign_of(100, 80), {9, 45, 841, 621}, false);
    w.primary_surface()->fail_next_copy(DDERR_GENERIC);
    w.draw_map_to_screen();
    ASSERT_EQ(w.directx.size(), 1u);
    EXPECT_EQ(w.directx[0], (std::pair<std::string, HRESULT>{"draw_map_to_screen", DDERR_GENERIC}));

    // A copy of part of the view fails under the whole copy's name.
    TestView a(campaign_of(100, 80), {9, 45, 841, 621}, false);
    prepare(a);
    a.primary_surface()->fail_next_copy(DDERR_GENERIC);
    a.draw_map_area_to_screen({64, 32, 192, 96});
    ASSERT_EQ(a.directx.size(), 1u);
    EXPECT_EQ(a.directx[0], (std::pair<std::string, HRESULT>{"draw_map_to_screen", DDERR_GENERIC}));
}

TEST(ScreenCopies, TheNeighbourhoodOfOneTile) {
    struct Row {
        std::int32_t x, y;
        Rect source, client;  // empty: not copied
    };
    const Row rows[] = {
        {0, 0, {64, 32, 128, 64}, {9, 45, 73, 77}},
        {1, 0, {64, 32, 192, 96}, {9, 45, 137, 109}},
        {4, 3, {256, 179, 384, 256}, {201, 192, 329, 269}},  // 13 pixels above its box
        {12, 9, {768, 563, 896, 608}, {713, 576, 841, 621}},
        {13, 5, {832, 339, 896, 416}, {777, 352, 841, 429}},
        {13, 9, {}, {}},  // odd columns of the last visible row lie below the area
        {5, 9, {}, {}},
        {14, 3, {}, {}},  // outside the visible columns and rows
        {4, 10, {}, {}},
    };
    TestView v(nullptr, {9, 45, 841, 621}, false);
    for (const Row& r : rows) {
        v.use(campaign_of(100, 80));
        prepare(v);
        v.draw_map_entry_to_screen(*MAP_POSITION::make(r.x, r.y));
        Point offset;
        const Rect got = copied(v, offset);
        EXPECT_EQ(got, r.client) << r.x << "," << r.y;
        if (!got.empty()) {
            EXPECT_EQ(got.offset(offset.x, offset.y), r.source) << r.x << "," << r.y;
        }
    }
    // With offsets the same tile of the view copies the same pixels.
    v.use(campaign_of(100, 80));
    v.offset_x = 10;
    v.offset_y = 20;
    prepare(v);
    v.draw_map_entry_to_screen(*MAP_POSITION::make(14, 23));
    Point offset;
    EXPECT_EQ(copied(v, offset), (Rect{201, 192, 329, 269}));
}

TEST(ScreenCopies, TheBlackFrameAroundTheMap) {
    TestView v(campaign_of(100, 80), {9, 45, 841, 621}, false);
    const COLORREF white = colorref(255, 255, 255), black = colorref(0, 0, 0);
    v.display.buffer()->fill(v.display.buffer()->bounds(), to_pixel(v.display.format(), white));
    v.draw_black_map_box_to_screen();
    v.draw_black_map_box_to_screen();
    auto at = [&](std::int32_t x, std::int32_t y) { return to_colorref(v.display.format(), v.display.buffer()->pixel(x, y)); };
    for (std::int32_t y : {44, 300, 600}) {
        EXPECT_EQ(at(8, y), black) << y;
        EXPECT_EQ(at(842, y), black) << y;
    }
    for (std::int32_t x : {8, 300, 800}) {
        EXPECT_EQ(at(x, 44), black) << x;
        EXPECT_EQ(at(x, 622), black) << x;
    }
    // The left edge starts a pixel higher than the others.
    EXPECT_EQ(at(8, 43), black);
    EXPECT_EQ(at(842, 42), white);
    // The map area itself is left alone.
    EXPECT_EQ(at(9, 45), white);
    EXPECT_EQ(at(840, 620), white);
    EXPECT_EQ(at(500, 300), white);
}

TEST(PaletteSelection, RowsOfSixtyFourPixelsFromTheScrollPosition) {
    TestView v(campaign_of(4, 4), {9, 45, 841, 621}, false);
    v.palette = GAME_LIST<Ref<GAME_OBJECT>>::make();
    for (std::int32_t i = 1; i <= 8; ++i) v.palette->extend(piece(i));
    struct Row {
        std::int32_t scroll, y, entry;  // entry 0: none
    };
    // The palette's top is at 300.
    const Row rows[] = {{1, 301, 1}, {1, 365, 1}, {1, 366, 2}, {1, 429, 2}, {1, 430, 3}, {5, 301, 5}, {5, 365, 5},
                        {5, 366, 6}, {5, 429, 6}, {5, 430, 7}, {5, 494, 8}, {5, 558, 0}, {1, 100, 0}};
    for (const Row& r : rows) {
        v.scroll_position = r.scroll;
        EXPECT_EQ(v.valid_sprite_selected(r.y), r.entry != 0) << r.scroll << " " << r.y;
        auto entry = v.sprite_selected(r.y);
        if (r.entry != 0) {
            ASSERT_TRUE(entry) << r.scroll << " " << r.y;
            EXPECT_EQ(entry->index(), r.entry);
        } else {
            EXPECT_FALSE(entry);
        }
    }
    // Three entries: the third row is valid, the fourth not.
    v.palette = GAME_LIST<Ref<GAME_OBJECT>>::make();
    for (std::int32_t i = 1; i <= 3; ++i) v.palette->extend(piece(i));
    v.scroll_position = 1;
    EXPECT_TRUE(v.valid_sprite_selected(430));
    EXPECT_FALSE(v.valid_sprite_selected(494));
    // No entries, or no palette, or a scroll bar without a range.
    v.palette = GAME_LIST<Ref<GAME_OBJECT>>::make();
    EXPECT_FALSE(v.valid_sprite_selected(301));
    v.palette = nullptr;
    EXPECT_FALSE(v.valid_sprite_selected(301));
    v.palette = GAME_LIST<Ref<GAME_OBJECT>>::make();
    v.palette->extend(piece(1));
    v.scroll_position = 0;
    EXPECT_FALSE(v.valid_sprite_selected(301));
    EXPECT_FALSE(v.sprite_selected(301));
    EXPECT_TRUE(v.fatal.empty());
}

TEST(PaletteSelection, FramesOfThePaletteAndTheCurrentSpriteBox) {
    TestView v(campaign_of(4, 4), {9, 45, 841, 621}, false);
    const COLORREF grey = colorref(128, 128, 128), black = colorref(0, 0, 0), white = colorref(255, 255, 255);
    v.display.buffer()->fill(v.display.buffer()->bounds(), to_pixel(v.display.format(), grey));
    // The inside takes the brush the device context holds.
    v.screen->select_brush(create_solid_brush(white));
    auto at = [&](std::int32_t x, std::int32_t y) { return to_colorref(v.display.format(), v.display.buffer()->pixel(x, y)); };
    for (int twice = 0; twice < 2; ++twice) {
        v.draw_sprite_array_box_to_screen();
        v.draw_current_sprite_box_to_screen();
    }
    // Palette (870, 300, 1000, 623); current box (870, 44, 1000, 136).
    for (Point p : {Point{870, 300}, Point{999, 300}, Point{870, 622}, Point{999, 622}, Point{870, 44}, Point{999, 135}})
        EXPECT_EQ(at(p.x, p.y), black) << p.x << "," << p.y;
    EXPECT_EQ(at(871, 301), white);
    EXPECT_EQ(at(900, 100), white);
    EXPECT_EQ(at(1000, 300), grey);
    EXPECT_EQ(at(869, 300), grey);
    EXPECT_EQ(at(900, 623), grey);
}
