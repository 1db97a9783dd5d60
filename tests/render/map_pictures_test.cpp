// Whole composed maps compared pixel for pixel with pictures kept under
// tests/data/render (see picture_files.hpp).
#include "map_view_fixture.hpp"
#include "picture_files.hpp"

using namespace render_test;

namespace {

// The surface's pixels as 8-bit red, green, blue rows.
std::vector<std::uint8_t> rgb_of(const DirectDrawSurface& surface) {
    // Converts pixels row by row, top to bottom, from the surface's format through COLORREF into
    // three bytes each, so pictures compare whatever the surface format is.
    const PixelBuffer& p = surface.pixels();
    std::vector<std::uint8_t> rgb;
    // Reserves width × height × 3 bytes, one for each channel of each pixel.
    rgb.reserve(static_cast<std::size_t>(p.width()) * static_cast<std::size_t>(p.height()) * 3);
    for (std::int32_t y = 0; y < p.height(); ++y)
        for (std::int32_t x = 0; x < p.width(); ++x) {
            const COLORREF c = to_colorref(p.format(), p.pixel(x, y));
            rgb.push_back(static_cast<std::uint8_t>(colorref_red(c)));
            rgb.push_back(static_cast<std::uint8_t>(colorref_green(c)));
            rgb.push_back(static_cast<std::uint8_t>(colorref_blue(c)));
        }
    return rgb;
}

void expect_picture(const DirectDrawSurface& surface, const std::string& name) {
    // Hands the size and the bytes to the shared comparison with the stored picture of that name.
    render_test::expect_picture(surface.width(), surface.height(), rgb_of(surface), name);
}

// The game rectangle that shows a whole w by h map.
Rect whole(std::int32_t w, std::int32_t h) { return {9, 45, 9 + 64 * w - 64, 45 + 64 * h - 64}; }

}  // namespace

TEST(MapPictures, TilesZonesNationalColoursGridBordersAndSelection) {
    auto c = campaign_of(6, 5);
    const std::int32_t frozen = add_zone(c, 1), desert = add_zone(c, 2);
    // Seven tile pictures, cycled by x + 2y, so that neighbours differ along rows and columns.
    const std::int32_t indexes[] = {46, 50, 3, 77, 20, 60, 33};
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 6; ++x) {
            TILE& t = tile(c, x, y);
            t.set_index(indexes[(x + 2 * y) % 7]);
            // Owners split the map in three: the left three columns belong to country 1, the upper
            // two rows to the right to 2, and the rest to 3. Controllers split along other lines,
            // so some tiles have an owner and a controller that differ.
            t.set_country_id(x < 3 ? 1 : (y < 2 ? 2 : 3));
            t.set_control_id(x < 2 ? 1 : (y < 3 ? 2 : 4));
            t.set_edge_id(0xFFFFF);
            // Desert covers the lower right (x + y ≥ 7), and frozen covers the top row and (1, 1);
            // every other tile keeps no zone.
            if (x + y >= 7) c->weather_map()->put_at(desert, x, y);
            else if (y == 0 || (x == 1 && y == 1)) c->weather_map()->put_at(frozen, x, y);
        }
    // Tile (5, 0) is given country 0.
    tile(c, 5, 0).set_country_id(0);
    // whole(6, 5) sizes the game rectangle to the map's own 320 by 256 pixels (64 × 6 − 64 by 64 ×
    // 5 − 64).
    TestView v(c, whole(6, 5));
    v.style = 1;
    // The tile layer is edited with grid, national colours, borders and selection all checked.
    v.checked = {command::edit_tile_layer, command::grid, command::national_colors, command::borders,
                 command::select_items, command::three_d_units};
    v.selection->extend(MAP_POSITION::make(2, 2));
    v.selection->extend(MAP_POSITION::make(3, 1));
    v.draw_map_layers_on_map_surface();
    EXPECT_TRUE(v.fatal.empty());
    expect_picture(*v.map_surface(), "tiles_zones_borders.png");
}

TEST(MapPictures, EveryLayerWithUnitsResourcesSymbolsAndATextIn3D) {
    auto c = campaign_of(6, 5);
    const std::int32_t frozen = add_zone(c, 1);
    for (std::int32_t x = 0; x < 6; ++x) c->weather_map()->put_at(frozen, x, 4);
    // Objectives are on, with country 1's capital list holding (2, 2).
    c->set_objectives(true);
    auto capitals = LINKED_LIST<Ref<MAP_POSITION>>::make();
    capitals->extend(MAP_POSITION::make(2, 2));
    c->country_array()->item(1)->set_capitals_list(capitals);
    // A river along row 1 and a road along row 3, both over columns 1 to 4.
    for (std::int32_t x = 1; x < 5; ++x) {
        c->river_map()->put_at(piece(x), x, 1);
        c->road_map()->put_at(piece(x + 4), x, 3);
    }
    c->terrain_map()->put_at(piece(20), 4, 2);
    c->terrain_map()->put_at(piece(15), 4, 4);
    c->rail_map()->put_at(piece(11), 2, 3);
    c->resource_map()->put_at(resource(6), 2, 2);
    c->resource_map()->put_at(resource(3), 3, 0);
    c->resource_map()->put_at(resource(4), 0, 4);
    c->symbol_map()->put_at(piece(5), 5, 1);
    c->unit_map()->put_at(unit(1, 2, 2), 1, 2);
    // The fourth argument of unit() picks the mirrored facing.
    c->unit_map()->put_at(unit(10, 3, 11, true), 3, 2);
    c->unit_map()->put_at(unit(17, 4, 18), 2, 4);
    c->unit_map()->put_at(unit(0, 9, 1, true), 4, 3);
    c->unit_map()->put_at(unit(2, 1, 3), 3, 0);
    c->text_map()->put_at(map_text("Berlin", 14, 140, 70), 2, 2);
    TestView v(c, whole(6, 5));
    v.checked = {command::edit_unit_layer, command::all_layers, command::three_d_units};
    v.draw_map_layers_on_map_surface();
    EXPECT_TRUE(v.fatal.empty());
    // On a view of the whole map, no cell copy had to be clipped.
    EXPECT_EQ(v.map_surface()->clipped_copies(), 0u);
    expect_picture(*v.map_surface(), "every_layer_3d.png");
}

TEST(MapPictures, AScrolledViewWhileSymbolsAreEditedInMilitaryStyle) {
    auto c = campaign_of(20, 12);
    for (std::int32_t y = 0; y < 12; ++y)
        for (std::int32_t x = 0; x < 20; ++x) {
            tile(c, x, y).set_index(46 + (x * 7 + y * 3) % 27);
            if ((x * y) % 5 == 1) c->resource_map()->put_at(resource(1 + (x + y) % 8), x, y);
            if ((x + y) % 6 == 0) c->symbol_map()->put_at(piece(1 + x % 8), x, y);
            if ((x + y) % 4 == 0) c->unit_map()->put_at(unit(1, 2, 5), x, y);
        }
    // A 448 by 256 pixel game rectangle is smaller than the 20 by 12 map's 1216 by 704 pixels, so
    // map_rect takes the game's size and the view shows part of the map from (6, 3).
    TestView v(c, {9, 45, 9 + 448, 45 + 256});
    v.offset_x = 6;
    v.offset_y = 3;
    v.checked = {command::edit_symbol_layer, command::military_units, command::grid};
    v.draw_map_layers_on_map_surface();
    EXPECT_TRUE(v.fatal.empty());
    // drawn_from matches the sheet name exactly, so only cells from the "unit" sheet are checked
    // here.
    EXPECT_TRUE(v.drawn_from("unit").empty());
    expect_picture(*v.map_surface(), "symbols_scrolled_military.png");
}
