// Whole pictures of a small campaign with units of every kind, resources,
// weather zones and convoy routes, composed on the map surface and compared
// with the pictures kept under tests/data/render.
#include <gtest/gtest.h>

#include "editor_view_fixture.hpp"
#include "render/sheet_layout.hpp"

using namespace render_test;

namespace {

// A 7 by 5 campaign shown whole: land of the UK in the west, sea in the east.
Ref<CAMPAIGN> campaign_with_units() {
    auto c = engine_test::campaign_of(7, 5);
    draw(c, {"LLLLL~~", "LLLLL~~", "LLLL~~~", "LLL~~~~", "LL~~~~~"});
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 7; ++x) {
            TILE& t = tile(c, x, y);
            t.set_index(t.type_id() == 1 ? sheets::first_plain_tile + 3 : sheets::first_full_sea_tile);
        }
    for (std::int32_t id : {1, 2, 3, 4, 40}) side(c, id, 2);
    for (std::int32_t id : {5, 6}) side(c, id, 1);
    auto unit = [&]<class U = UNIT>(std::int32_t x, std::int32_t y, std::int32_t type_id, std::int32_t id, std::int32_t country_id,
                                   std::int32_t block, U* = nullptr) {
        auto u = place_unit<U>(c, x, y, type_id, id, country_id);
        u->set_index(sheets::unit_cell(block, id));
        u->set_strength(4 + x + y);
        return u;
    };
    auto hq = unit(1, 1, 1, 0, 40, 7, static_cast<HQ*>(nullptr));
    hq->set_mode(1);
    auto corps = unit(2, 1, 1, 1, 1, 1);
    corps->set_level_1(2);
    corps->set_level_2(1);
    corps->set_level_3(3);
    unit(3, 1, 1, 10, 5, 5)->set_edge_id(32);
    unit(4, 1, 1, 11, 2, 2, static_cast<AIR_FLEET*>(nullptr))->set_mode(2);
    auto para = unit(1, 2, 1, 5, 3, 3, static_cast<PARATROOPS*>(nullptr));
    para->set_prepared(true);
    auto engineers = unit(2, 2, 1, 4, 4, 4, static_cast<ENGINEERS*>(nullptr));
    const Attribute* date = ENGINEERS::type_info().attribute("fortification_start_date");
    date->slot.set_ref(date->address_in(*engineers), DATE::make(1940, 5, 10).get());
    auto carrier = unit(5, 1, 2, 17, 4, 4, static_cast<CARRIER*>(nullptr));
    carrier->set_cap_mode(1);
    carrier->set_carrier_strength(4);
    unit(6, 2, 2, 18, 5, 5, static_cast<SUB*>(nullptr))->set_mode(1);
    unit(4, 3, 2, 21, 6, 6);
    country(c, 6).research()->level_array()->put(3, 13);
    unit(5, 3, 2, 14, 1, 1)->set_edge_id(32);
    // A capital of Germany held by the UK, and a city.
    set_tile(c, 2, 3, 1, 5, 1, 0xF0000);
    tile(c, 2, 3).set_index(sheets::first_plain_tile + 3);
    auto capital = place_resource(c, 2, 3, 5);
    capital->set_index(sheets::resource_cell(5));
    capital->set_level(4);
    auto city = place_resource(c, 3, 2, 4);
    city->set_index(sheets::resource_cell(4));
    city->set_level(3);
    return c;
}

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
