// Whole pictures of a small campaign with units of every kind, resources,
// weather zones and convoy routes, composed on the map surface and compared
// with the pictures kept under tests/data/render.
#include <gtest/gtest.h>

#include "editor_view_fixture.hpp"
#include "render/sheet_layout.hpp"

using namespace render_test;

namespace {

// The part of the map surface that the window shows.
Dib shown(const ViewUnderTest& v) { return v.map_picture(64, 32, 384, 256); }

// The shared view with a map area that shows the whole campaign, and the
// editor's English texts.
ViewUnderTest& picture_view() {
    ViewUnderTest& view = layered_view();
    view.texts = &english_texts();
    if (view.game_area != Rect{9, 45, 9 + 384, 45 + 256}) {
        view.game_area = {9, 45, 9 + 384, 45 + 256};
        view.initialize_map_surface();
    }
    return view;
}

}  // namespace

TEST(EditorPictures, UnitsInTheThreeDStyle) {
    ViewUnderTest& v = picture_view();
    v.use(campaign_with_units());
    v.checked = {40023, command::edit_unit_layer, command::three_d_units};
    v.land_style = counter_style::full;
    v.naval_style = counter_style::partial;
    v.fill_map(colorref(0, 0, 0));
    v.draw_map_layers_on_map_surface();
    EXPECT_TRUE(v.fatal.empty());
    EXPECT_TRUE(v.directx.empty());
    expect_picture(shown(v), "units_3d.png");
}

TEST(EditorPictures, UnitsInTheMilitaryStyleWithoutLandCounters) {
    ViewUnderTest& v = picture_view();
    v.use(campaign_with_units());
    v.checked = {40023, command::edit_unit_layer, command::military_units};
    v.land_style = counter_style::none;
    v.naval_style = counter_style::full;
    v.fill_map(colorref(0, 0, 0));
    v.draw_map_layers_on_map_surface();
    EXPECT_TRUE(v.fatal.empty());
    // The sheet of the 3-D style stands in for the military one here: the
    // markers are what this picture shows.
    expect_picture(shown(v), "units_military.png");
}

TEST(EditorPictures, WeatherZonesAndConvoyRoutes) {
    ViewUnderTest& v = picture_view();
    auto c = campaign_with_units();
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 7; ++x) c->weather_map()->put_at((x + 2 * y) % 12, x, y);
    v.use(c);
    place_resource(v.opened(), 6, 3, 0, 2);
    side(v.opened(), 5, 1);
    auto route = [](std::initializer_list<std::pair<std::int32_t, std::int32_t>> tiles) {
        auto r = engine::new_position_list();
        for (const auto& [x, y] : tiles) r->extend(MAP_POSITION::make(x, y));
        return r;
    };
    set_tile(v.opened(), 4, 2, 2, 5, 5);
    v.rules().active_convoy_event_path_list()->extend(route({{4, 2}, {5, 2}, {6, 2}, {6, 3}}));
    v.rules().inactive_convoy_event_path_list()->extend(route({{6, 0}, {5, 0}, {4, 1}, {4, 2}}));
    v.checked = {40023, command::edit_weather_layer, command::three_d_units};
    v.fill_map(colorref(0, 0, 0));
    v.draw_map_layers_on_map_surface();
    EXPECT_TRUE(v.fatal.empty());
    expect_picture(shown(v), "weather_values_and_convoys.png");
}

TEST(EditorPictures, CarriersShowTheirLevelInEveryClimateAndMirrored) {
    ViewUnderTest& v = picture_view();
    auto c = engine_test::campaign_of(7, 5);
    draw(c, {"~~~~~~~", "~~~~~~~", "~~~~~~~", "~~~~~~~", "~~~~~~~"});
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 7; ++x) tile(c, x, y).set_index(sheets::first_full_sea_tile);
    for (std::int32_t id : {1, 3}) side(c, id, 2);
    side(c, 5, 1);
    // Row 3 lies in a frozen zone, row 4 in a desert one.
    for (std::int32_t type : {1, 2}) {
        auto w = WEATHER::make();
        w->set_zone(type);
        c->weather_zone_list()->extend(w);
    }
    for (std::int32_t x = 0; x < 7; ++x) {
        c->weather_map()->put_at(1, x, 3);
        c->weather_map()->put_at(2, x, 4);
    }
    struct Carrier {
        std::int32_t x, y, country, level;
        bool mirrored;
    };
    for (const Carrier& k : {Carrier{1, 1, 1, 0, false}, Carrier{3, 1, 3, 4, false}, Carrier{5, 1, 3, 4, true},
                             Carrier{1, 3, 5, 5, false}, Carrier{4, 3, 5, 1, true}, Carrier{3, 4, 1, 3, true}}) {
        auto u = place_unit<CARRIER>(c, k.x, k.y, 2, 17, k.country);
        u->set_index(sheets::unit_cell(k.country, 17, k.level));
        u->set_level_1(k.level);
        u->set_strength(7);
        u->set_carrier_strength(5);
        if (k.mirrored) u->set_edge_id(32);
    }
    v.use(c);
    v.checked = {40023, command::edit_unit_layer, command::three_d_units};
    v.land_style = counter_style::full;
    v.naval_style = counter_style::full;
    v.fill_map(colorref(0, 0, 0));
    v.draw_map_layers_on_map_surface();
    EXPECT_TRUE(v.fatal.empty());
    EXPECT_TRUE(v.directx.empty());
    expect_picture(shown(v), "carriers_3d.png");
}
