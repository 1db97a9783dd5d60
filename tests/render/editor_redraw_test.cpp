// Redrawing the part of the map an edit of one tile changed, with the
// program's sheets and the editor's own drawing: unit markers with their
// digits and letters, resource levels, weather-zone numbers and convoy
// routes. The map surface must come out pixel for pixel as a full
// composition leaves it.
#include <gtest/gtest.h>

#include <functional>

#include "editor_view_fixture.hpp"
#include "render/sheet_layout.hpp"

using namespace render_test;

namespace {

Ref<engine::PositionList> route(std::initializer_list<std::pair<std::int32_t, std::int32_t>> tiles) {
    auto r = engine::new_position_list();
    for (const auto& [x, y] : tiles) r->extend(MAP_POSITION::make(x, y));
    return r;
}

// The campaign of the editor's pictures with more on it: land of four
// owners and controllers with their borders, weather zones, units in the
// corners, and ports at the ends of the convoy routes.
Ref<CAMPAIGN> marked_campaign() {
    auto c = campaign_with_units();
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 7; ++x) {
            TILE& t = tile(c, x, y);
            if (t.type_id() == 1 && !(x == 2 && y == 3)) {
                t.set_country_id(1 + (x + 2 * y) % 4);
                t.set_control_id(1 + (x / 2 + y) % 4);
                t.set_edge_id(0xF0000);
            }
            c->weather_map()->put_at((x + 2 * y) % 12, x, y);
        }
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{6, 4}}) {
        auto u = place_unit(c, x, y, 1, 1, 1);
        u->set_index(sheets::unit_cell(1, 1));
        u->set_strength(5);
    }
    place_resource(c, 6, 3, 0, 2);
    return c;
}

// The shared view showing the whole campaign, with its convoy routes: one
// sailing now from (4, 2) to the port at (6, 3), one sailing later.
ViewUnderTest& marked_view(const std::set<int>& checked) {
    ViewUnderTest& v = layered_view();
    v.texts = &english_texts();
    if (v.game_area != Rect{9, 45, 9 + 384, 45 + 256}) {
        v.game_area = {9, 45, 9 + 384, 45 + 256};
        v.initialize_map_surface();
    }
    v.use(marked_campaign());
    v.land_style = counter_style::full;
    v.naval_style = counter_style::partial;
    set_tile(v.opened(), 4, 2, 2, 5, 5);
    v.rules().active_convoy_event_path_list()->extend(route({{4, 2}, {5, 2}, {6, 2}, {6, 3}}));
    v.rules().inactive_convoy_event_path_list()->extend(route({{6, 0}, {5, 0}, {4, 1}, {4, 2}}));
    v.checked = checked;
    v.fill_map(colorref(0, 0, 0));
    v.draw_map_layers_on_map_surface();
    return v;
}

// Edits tile (x, y), redraws it and answers how many pixels differ from a
// full composition from the same start.
std::int64_t differences_after(ViewUnderTest& v, std::int32_t x, std::int32_t y, const std::function<void(const Ref<CAMPAIGN>&)>& edit) {
    PixelBuffer& p = v.map_surface()->pixels();
    const PixelStore start = p.pixels();
    edit(v.opened());
    v.redraw_tile(*MAP_POSITION::make(x, y));
    const PixelStore redrawn = p.pixels();
    p.pixels() = start;
    p.changed(p.bounds());
    v.draw_map_layers_on_map_surface();
    EXPECT_TRUE(v.fatal.empty());
    std::int64_t count = 0;
    for (std::size_t i = 0; i < redrawn.size(); ++i) count += redrawn[i] != p.pixels()[i];
    return count;
}

struct Case {
    const char* what;
    std::int32_t x, y;
    std::function<void(const Ref<CAMPAIGN>&)> edit;
};

UNIT& unit_of(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) { return static_cast<UNIT&>(*c->unit_map()->item_at(x, y)); }
RESOURCE& resource_of(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
    return static_cast<RESOURCE&>(*c->resource_map()->item_at(x, y));
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"a corner unit's strength", 0, 0, [](const Ref<CAMPAIGN>& c) { unit_of(c, 0, 0).set_strength(17); }},
        {"a corps' levels", 2, 1, [](const Ref<CAMPAIGN>& c) { unit_of(c, 2, 1).set_level_2(4); }},
        {"an air fleet's mode", 4, 1, [](const Ref<CAMPAIGN>& c) { static_cast<AIR_FLEET&>(unit_of(c, 4, 1)).set_mode(1); }},
        {"a carrier's two strengths", 5, 1,
         [](const Ref<CAMPAIGN>& c) {
             auto& ship = static_cast<CARRIER&>(unit_of(c, 5, 1));
             ship.set_carrier_strength(9);
             ship.set_strength(2);
         }},
        {"a unit turned the other way", 2, 1, [](const Ref<CAMPAIGN>& c) { unit_of(c, 2, 1).set_edge_id(32); }},
        {"a unit removed", 3, 1, [](const Ref<CAMPAIGN>& c) { c->unit_map()->put_at({}, 3, 1); }},
        {"a unit on a city", 3, 2, [](const Ref<CAMPAIGN>& c) { c->unit_map()->put_at(UNIT::make(1, 2, 3, 3, 0, 47), 3, 2); }},
        {"a city's level", 3, 2, [](const Ref<CAMPAIGN>& c) { resource_of(c, 3, 2).set_level(7); }},
        {"a capital's controller", 2, 3, [](const Ref<CAMPAIGN>& c) { tile(c, 2, 3).set_control_id(6); }},
        {"an owner", 1, 2, [](const Ref<CAMPAIGN>& c) { tile(c, 1, 2).set_country_id(3); }},
        {"a weather zone's number", 3, 3, [](const Ref<CAMPAIGN>& c) { c->weather_map()->put_at(11, 3, 3); }},
        {"the zone at the foot of an odd column", 5, 4, [](const Ref<CAMPAIGN>& c) { c->weather_map()->put_at(10, 5, 4); }},
        {"the corner unit at the foot", 6, 4, [](const Ref<CAMPAIGN>& c) { unit_of(c, 6, 4).set_edge_id(32); }},
        // The active convoy shows while its route ends in a port: its whole
        // route, and the inactive arrow head it covered, follow that tile.
        {"the port at the end of a convoy's route", 6, 3, [](const Ref<CAMPAIGN>& c) { c->resource_map()->put_at({}, 6, 3); }},
        {"the side of a convoy's first tile", 4, 2, [](const Ref<CAMPAIGN>& c) { tile(c, 4, 2).set_control_id(1); }},
    };
    return all;
}

}  // namespace

TEST(EditorRedraw, AnEditOfOneTileComesOutAsAFullComposition) {
    const std::set<int> units_3d = {command::draw, command::edit_unit_layer, command::three_d_units};
    const std::set<int> weather = {command::draw, command::edit_weather_layer, command::all_layers, command::three_d_units};
    const std::set<int> military = {command::draw, command::edit_unit_layer, command::military_units, command::borders};
    for (const auto& checked : {units_3d, weather, military})
        for (const Case& c : cases()) {
            ViewUnderTest& v = marked_view(checked);
            EXPECT_EQ(differences_after(v, c.x, c.y, c.edit), 0) << c.what << " with the layer " << *std::next(checked.begin());
        }
}

TEST(EditorRedraw, AConvoysRouteEndsRedrawTheWholeMapAndOtherTilesTheirOwnPart) {
    ViewUnderTest& v = marked_view({command::draw, command::edit_weather_layer, command::three_d_units});
    const Rect whole = v.map_surface()->pixels().bounds();
    EXPECT_EQ(v.tile_redraw_area(4, 2), whole);
    EXPECT_EQ(v.tile_redraw_area(6, 3), whole);
    // A tile the route only passes.
    EXPECT_NE(v.tile_redraw_area(5, 2), whole);
    EXPECT_NE(v.tile_redraw_area(6, 0), whole);
    // A box holding a route's end, and one the routes only pass.
    EXPECT_EQ(v.box_redraw_area(3, 2, 4, 2), whole);
    EXPECT_EQ(v.box_redraw_area(6, 3, 6, 4), whole);
    EXPECT_NE(v.box_redraw_area(5, 0, 5, 2), whole);
}

TEST(EditorRedraw, ARedrawOfAPartChangesNothingOutsideIt) {
    // Through the convoy lines and arrow heads, the zone numbers and the
    // markers' letters and digits.
    ViewUnderTest& v = marked_view({command::draw, command::edit_weather_layer, command::all_layers, command::three_d_units});
    PixelBuffer& p = v.map_surface()->pixels();
    const PixelStore full = p.pixels();
    for (const Rect part : {Rect{330, 60, 400, 170}, Rect{380, 120, 382, 260}, Rect{0, 90, 500, 93}, Rect{150, 40, 230, 110}}) {
        p.fill(p.bounds(), 0);
        v.redraw_map_area(part);
        std::int64_t wrong = 0;
        for (std::int32_t y = 0; y < p.height(); ++y)
            for (std::int32_t x = 0; x < p.width(); ++x)
                wrong += p.pixel(x, y) != (part.contains({x, y}) ? full[static_cast<std::size_t>(y * p.width() + x)] : 0u);
        EXPECT_EQ(wrong, 0) << part.left << "," << part.top;
    }
    EXPECT_TRUE(v.fatal.empty());
}

TEST(EditorRedraw, BandsOfAnyHeightComposeWhatCopiesMadeOneByOneCompose) {
    // The markers' digits are cell copies too; the texts, routes and zone
    // numbers, drawn through the surface's device context, come after the
    // copies asked for before them, whatever the bands and their threads.
    const std::set<int> units_3d = {command::draw, command::edit_unit_layer, command::three_d_units};
    const std::set<int> weather = {command::draw, command::edit_weather_layer, command::all_layers, command::three_d_units};
    const std::set<int> military = {command::draw, command::edit_unit_layer, command::military_units, command::borders};
    for (const auto& checked : {units_3d, weather, military}) {
        ViewUnderTest& v = marked_view(checked);
        PixelBuffer& p = v.map_surface()->pixels();
        auto compose = [&](std::optional<std::int32_t> rows) {
            v.set_band_rows(rows);
            v.fill_map(colorref(0, 0, 0));
            v.draw_map_layers_on_map_surface();
            return p.pixels();
        };
        const PixelStore plain = compose(0);
        for (const std::optional<unsigned> threads : {std::optional<unsigned>{}, {3u}})
            for (const std::optional<std::int32_t> rows : {std::optional<std::int32_t>(1), {9}, {64}, {}}) {
                v.set_band_threads(threads);
                const PixelStore banded = compose(rows);
                std::int64_t count = 0;
                for (std::size_t i = 0; i < banded.size(); ++i) count += banded[i] != plain[i];
                EXPECT_EQ(count, 0) << "bands of " << rows.value_or(-1) << " on " << threads.value_or(0)
                                    << " threads with the layer " << *std::next(checked.begin());
            }
        EXPECT_TRUE(v.fatal.empty());
    }
}
