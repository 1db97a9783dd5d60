// The current-sprite box and the palette of the edit layer, composed on the
// buffer surface and copied to the screen, and the palette's scroll bar.
#include <gtest/gtest.h>

#include "editor_view_fixture.hpp"

using namespace render_test;

namespace {

const COLORREF white = colorref(255, 255, 255);
const COLORREF black = colorref(0, 0, 0);
const COLORREF grey = colorref(128, 128, 128);

// The view in a known state: the screen and the buffer grey, nothing chosen.
ViewUnderTest& fresh(std::set<int> checked) {
    ViewUnderTest& v = layered_view();
    v.use(engine_test::campaign_of(8, 6));
    v.texts = &key_name_texts();
    if (v.game_area != Rect{9, 45, 841, 621}) {
        v.game_area = {9, 45, 841, 621};
        v.initialize_map_surface();
    }
    v.checked = std::move(checked);
    v.brush = nullptr;
    v.palette = nullptr;
    v.cursor = {400, 300};
    for (const SurfaceRef* s : {&v.primary_surface(), &v.buffer_surface()})
        (*s)->pixels().fill((*s)->pixels().bounds(), to_pixel((*s)->format(), grey));
    if (v.checked.count(command::edit_resource_layer)) {
        v.current_sprite_surface_ = v.resource_surface();
        v.current_sprite_array_ = v.resource_sprite_array();
    } else if (v.checked.count(command::edit_unit_layer)) {
        v.current_sprite_surface_ = v.unit_surface();
        v.current_sprite_array_ = v.unit_sprite_array();
    } else {
        v.current_sprite_surface_ = v.tile_surface();
        v.current_sprite_array_ = v.tile_sprite_array();
    }
    return v;
}

auto on_buffer(const ViewUnderTest& v) {
    return [&v](std::int32_t x, std::int32_t y) { return v.buffer_pixel(x, y); };
}
auto on_screen(const ViewUnderTest& v) {
    return [&v](std::int32_t x, std::int32_t y) { return v.screen_pixel(x, y); };
}

// A palette entry whose cell is number `index` of the edit layer's sheet.
Ref<GAME_OBJECT> entry(std::int32_t index) {
    auto e = make_ref<TILE>();
    e->set_index(index);
    return e;
}

std::vector<Ref<GAME_OBJECT>> tiles(int n) {
    std::vector<Ref<GAME_OBJECT>> out;
    for (int i = 0; i < n; ++i) out.push_back(make_ref<TILE>());
    return out;
}

}  // namespace

TEST(CurrentSpriteBox, WithoutAChoiceWhiteAndTheCentredFilledTile) {
    // No entry, and an entry whose cell the sheet does not have, draw alike.
    for (const Ref<GAME_OBJECT>& chosen : {Ref<GAME_OBJECT>(), entry(100000)}) {
        SCOPED_TRACE(chosen ? "an entry beyond the sheet" : "no entry");
        ViewUnderTest& v = fresh({command::edit_tile_layer, command::three_d_units});
        v.draw_current_sprite(chosen.get());
        // The box (870, 44) to (1000, 136): its frame on the window, its
        // inside copied from the buffer's (1, 1) to (129, 91).
        EXPECT_EQ(v.screen_pixel(870, 44), black);
        EXPECT_EQ(v.screen_pixel(871, 45), white);
        EXPECT_EQ(v.screen_pixel(870 + 65, 44 + 46), program_sheet("filled_tile.bmp").pixel(64, 32))
            << "the filled tile's diamond in the middle";
        EXPECT_EQ(v.screen_pixel(998, 134), white);
        EXPECT_EQ(cell_mismatches_in(on_buffer(v), "filled_tile.bmp", 1, 1, 14), 0);
        EXPECT_EQ(v.screen_pixel(1001, 90), grey) << "nothing outside the box";
        EXPECT_TRUE(v.directx.empty());
    }
}

TEST(CurrentSpriteBox, TheChosenEntryByLayer) {
    {
        ViewUnderTest& v = fresh({command::edit_tile_layer, command::three_d_units});
        v.draw_current_sprite(entry(50).get());
        EXPECT_EQ(cell_mismatches_in(on_buffer(v), "tile_sprites.bmp", 50, 1, 14), 0) << "centred";
        EXPECT_EQ(cell_mismatches_in(on_screen(v), "tile_sprites.bmp", 50, 871, 58), 0);
    }
    {
        ViewUnderTest& v = fresh({command::edit_resource_layer, command::three_d_units});
        v.draw_current_sprite(entry(6).get());
        EXPECT_EQ(cell_mismatches_in(on_buffer(v), "resource_sprites.bmp", 6, 1, 1), 0) << "13 pixels higher";
    }
}

namespace {

// The inside of the current-sprite box as composed on the buffer.
Dib box_picture(const ViewUnderTest& v) {
    Dib dib;
    dib.width = 128;
    dib.height = 90;
    dib.bits_per_pixel = 24;
    for (std::int32_t y = 1; y < 91; ++y)
        for (std::int32_t x = 1; x < 129; ++x) dib.pixels.push_back(v.buffer_pixel(x, y));
    return dib;
}

Dib unit_box(const std::set<int>& checked, std::int32_t id, std::int32_t country_id, std::int32_t cell) {
    ViewUnderTest& v = fresh(checked);
    v.brush = UNIT::make(1, id, country_id, country_id, 0, cell);
    v.draw_current_sprite(v.brush.get());
    // In the 3-D style the unit is drawn last, whole.
    if (checked.count(command::three_d_units)) {
        EXPECT_EQ(cell_mismatches_in(on_buffer(v), "unit_sprites_3d.bmp", cell, 25, 2), 0) << "the unit's place";
    }
    return box_picture(v);
}

}  // namespace

TEST(CurrentSpriteBox, AMinorHeadquartersCarriesItsFlag) {
    const std::int32_t minor_hq = 8 * 45 + 1, major_hq = 2 * 45 + 1;
    // Behind the unit in the 3-D style, in front of it in the military one
    // (drawn here with the 3-D sheet, which the test view holds).
    const Dib three_d = unit_box({command::edit_unit_layer, command::three_d_units}, 0, 40, minor_hq);
    const Dib military = unit_box({command::edit_unit_layer, command::military_units}, 0, 40, minor_hq);
    EXPECT_EQ(cell_mismatches_in([&](std::int32_t x, std::int32_t y) { return military.pixel(x - 1, y - 1); },
                                 "military_flag_sprites.bmp", 40, 49, 12),
              0);
    expect_picture(three_d, "current_sprite_minor_hq_3d.png");
    expect_picture(military, "current_sprite_minor_hq_military.png");
    // A major's headquarters, or a minor's other unit, shows no flag.
    EXPECT_EQ(unit_box({command::edit_unit_layer, command::three_d_units}, 0, 3, major_hq).pixels,
              unit_box({command::edit_unit_layer, command::three_d_units}, 1, 3, major_hq).pixels);
    EXPECT_EQ(unit_box({command::edit_unit_layer, command::three_d_units}, 1, 40, minor_hq).pixels,
              unit_box({command::edit_unit_layer, command::military_units}, 1, 40, minor_hq).pixels);
    EXPECT_NE(three_d.pixels, unit_box({command::edit_unit_layer, command::three_d_units}, 1, 40, minor_hq).pixels);
}

TEST(CurrentSpriteBox, NothingReachesTheScreenWhileASurfaceIsLost) {
    ViewUnderTest& v = fresh({command::edit_tile_layer, command::three_d_units});
    v.counter_surface()->force_lost();
    v.draw_current_sprite(entry(50).get());
    v.counter_surface()->restore();
    v.initialize_counter_surface();
    // The frame is drawn on the window (its inside with the window's white
    // brush), but no filled tile and no entry reach the screen.
    EXPECT_EQ(v.screen_pixel(870, 44), black);
    EXPECT_EQ(v.screen_pixel(870 + 65, 44 + 46), white);
    EXPECT_EQ(v.buffer_pixel(1, 1), grey);
    EXPECT_EQ(v.buffer_pixel(65, 46), grey);
    EXPECT_TRUE(v.directx.empty());
}

TEST(Palette, RowsOfEntriesWithSeparatorsAndWhiteBelowTheLast) {
    ViewUnderTest& v = fresh({command::edit_tile_layer, command::three_d_units});
    v.palette_of(tiles(3));
    v.draw_sprite_array(1);
    // The palette box (870, 172) to (1000, 623); row s begins at
    // 172 + 64 s - 63.
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(cell_mismatches_in(on_screen(v), "tile_sprites.bmp", s, 871, 172 + 64 * s - 63), 0) << "entry " << s;
        if (s > 1) {
            EXPECT_EQ(v.screen_pixel(940, 172 + 64 * s - 63), black) << "separator above row " << s;
        }
    }
    EXPECT_EQ(v.screen_pixel(900, 365), black) << "the line under the last entry";
    EXPECT_EQ(v.screen_pixel(900, 366), white);
    EXPECT_EQ(v.screen_pixel(998, 621), white);
    EXPECT_EQ(v.screen_pixel(900, 623), grey) << "the box's bottom frame is not copied";
    EXPECT_TRUE(v.directx.empty());
    Dib screen;
    screen.width = 130;
    screen.height = 451;
    screen.bits_per_pixel = 24;
    for (std::int32_t y = 172; y < 623; ++y)
        for (std::int32_t x = 870; x < 1000; ++x) screen.pixels.push_back(v.screen_pixel(x, y));
    expect_picture(screen, "palette_three_tiles.png");
}

TEST(Palette, AFullPaletteFromTheScrollPositionHasNoWhitePart) {
    ViewUnderTest& v = fresh({command::edit_tile_layer, command::three_d_units});
    v.palette_of(tiles(20));
    v.bar->set_position(5);
    v.draw_sprite_array();
    // Seven rows fit above the map area's last 64 pixels: entries 5 to 11.
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(cell_mismatches_in(on_screen(v), "tile_sprites.bmp", 4 + s, 871, 172 + 64 * s - 63), 0) << "row " << s;
    EXPECT_NE(v.screen_pixel(900, 172 + 64 * 8 - 63), white);
}

TEST(Palette, AFirstEntryPastTheLastDrawsNothing) {
    ViewUnderTest& v = fresh({command::edit_tile_layer, command::three_d_units});
    v.palette_of(tiles(3));
    v.draw_sprite_array(4);
    for (const auto& [x, y] : {std::pair{871, 173}, {900, 300}, {998, 621}}) EXPECT_EQ(v.screen_pixel(x, y), grey);
}

TEST(Palette, ResourceAndUnitRowsStandHigher) {
    {
        ViewUnderTest& v = fresh({command::edit_resource_layer, command::three_d_units});
        v.palette_of(tiles(2));
        v.draw_sprite_array(1);
        EXPECT_EQ(cell_mismatches_in(on_buffer(v), "resource_sprites.bmp", 2, 871, 172 + 128 - 76), 0);
    }
    {
        ViewUnderTest& v = fresh({command::edit_unit_layer, command::three_d_units});
        v.palette_of(tiles(2));
        v.draw_sprite_array(1);
        EXPECT_EQ(cell_mismatches_in(on_buffer(v), "unit_sprites_3d.bmp", 2, 895, 172 + 128 - 75), 0);
    }
}

TEST(PaletteScrollBar, RequestsMoveTheBarAndRedrawThePalette) {
    struct Case {
        int code, from, track, to;
    };
    // Ten entries: the bar runs from 1 to 10 with a page of 1.
    const Case cases[] = {
        {scroll_code::line_down, 3, 0, 4},      {scroll_code::line_up, 3, 0, 2},
        {scroll_code::line_up, 1, 0, 1},        {scroll_code::line_down, 10, 0, 10},
        {scroll_code::page_down, 3, 0, 4},      {scroll_code::page_up, 3, 0, 2},
        {scroll_code::thumb_track, 3, 7, 7},    {scroll_code::thumb_position, 3, 9, 9},
        {scroll_code::top, 6, 0, 1},            {scroll_code::bottom, 2, 0, 10},
        {scroll_code::end_scroll, 6, 0, 6},     {42, 6, 0, 1},
    };
    ViewUnderTest& v = fresh({command::edit_tile_layer, command::three_d_units});
    v.palette_of(tiles(10));
    for (const Case& k : cases) {
        v.bar->set_position(k.from);
        v.bar->user_request(k.code, k.track);
        EXPECT_EQ(v.bar->position(), k.to) << "code " << k.code << " from " << k.from;
        EXPECT_EQ(cell_mismatches_in(on_screen(v), "tile_sprites.bmp", k.to, 871, 173), 0) << "first row shows entry " << k.to;
    }
}

TEST(PaletteScrollBar, ScrollingRenewsTheBrushText) {
    ViewUnderTest& v = fresh({command::edit_river_layer, command::three_d_units});
    auto river = make_ref<TERRAIN>();
    river->set_id(0);
    river->set_type_id(1);
    river->set_movement_cost(2);
    v.palette_of({make_ref<TERRAIN>(), river});
    v.cursor = {900, 200};  // over the palette's first row
    v.bar->user_line_down();
    EXPECT_EQ(v.status->part_text(1), "BRUSH: RIVER");
    EXPECT_EQ(v.status->part_text(3), "MOVEMENT_COST: +2");
}
