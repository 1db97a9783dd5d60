// The four status-bar parts over the map and over the palette. Every text
// of the test reads as its key's name ("#FOR_HELP=" shows "FOR_HELP").
#include <gtest/gtest.h>

#include <functional>

#include "editor_view_fixture.hpp"
#include "model/records/map_text.hpp"
#include "model/records/weather.hpp"
#include "texts/localized_id_names.hpp"

using namespace render_test;

namespace {

// Expected texts of status part 0. Each longer hint extends the shorter one, so the three draw
// hints differ only by the clauses after LEFT_CLICK_TO_DRAW.
const std::string help = "FOR_HELP";
const std::string draw_hint = "LEFT_CLICK_TO_DRAW";
const std::string switch_hint = "LEFT_CLICK_TO_DRAW, RIGHT_CLICK_TO_SWITCH";
const std::string full_hint = "LEFT_CLICK_TO_DRAW, RIGHT_CLICK_TO_SWITCH, CYCLE_THROUGH_SPRITES";

// Turns a country id into the text the status bar shows for it. The key at that index of
// country_name_keys loses its first and last character, so "#FOR_HELP=" (10 characters) keeps the
// 8 in between. The id must index inside the key table.
std::string country_name(std::int32_t id) {
    const std::string_view key = texts::country_name_keys[static_cast<std::size_t>(id)];
    return std::string(key.substr(1, key.size() - 2));
}

// An 8 by 6 map: land of country 1 (Allied, fully mobilised) in columns 1
// to 6 of rows 0 to 2, sea elsewhere. Country 5 is Axis at 80 %, 20 an
// Axis minor and 30 an Allied one, both fully mobilised.
Ref<CAMPAIGN> small_map() {
    // Eight columns by six rows. In each row string 'L' is land and '~' is sea, so (2, 1) is land
    // and (3, 4) is open water for the tests below.
    auto c = engine_test::campaign_of(8, 6);
    draw(c, {"~LLLLLL~", "~LLLLLL~", "~LLLLLL~", "~~~~~~~~", "~~~~~~~~", "~~~~~~~~"});
    side(c, 1, 2);
    // The optional fourth argument is the mobilisation in percent. Calls without it stand for full
    // mobilisation, which the tests read back as "100%".
    side(c, 5, 1, 80);
    side(c, 20, 1);
    side(c, 30, 2);
    return c;
}

// Builds a TERRAIN piece that serves both as a brush and as an object placed on the river, terrain
// and symbol maps. The name defaults to empty, which the texts show as no name at all.
Ref<TERRAIN> terrain(std::int32_t id, std::int32_t type_id, std::int32_t cost, const std::string& name = "") {
    auto t = make_ref<TERRAIN>();
    t->set_id(id);
    t->set_type_id(type_id);
    t->set_movement_cost(cost);
    t->set_name(name);
    return t;
}

// A view of the small map in draw mode with the cursor on the map.
struct Status {
    // The first small map only lets the view exist. Each test calls reset, which loads a fresh
    // copy.
    Status() : v(small_map()) {}
    ViewUnderTest v;

    // Brings the view back to one known state before a case: a new small map so earlier edits are
    // gone, the given checked commands, and the cursor at (400, 300), which the mode tests treat
    // as over the map. It also clears the brush, the moving and updating flags and the selection.
    // The layer map is chosen last because it reads the campaign just loaded.
    void reset(std::set<int> checked) {
        v.use(small_map());
        v.checked = std::move(checked);
        v.cursor = {400, 300};
        v.brush = nullptr;
        v.is_moving = v.is_updating = false;
        v.selection->wipe_out();
        layer(v.checked);
    }
    // The edit layer's map, as the window points `current_map` at it.
    void layer(const std::set<int>& checked) {
        // The checks run in order and each overwrites the last, so with several edit layers
        // checked the later one wins, the unit layer above all. Tile and weather share the tile
        // map, and resource and text share the resource map. Any other layer, such as road or
        // rail, leaves layer_map null.
        CAMPAIGN& c = v.open();
        v.layer_map = nullptr;
        if (checked.count(command::edit_tile_layer) || checked.count(command::edit_weather_layer)) v.layer_map = c.tile_map().get();
        if (checked.count(command::edit_river_layer)) v.layer_map = c.river_map().get();
        if (checked.count(command::edit_terrain_layer)) v.layer_map = c.terrain_map().get();
        if (checked.count(command::edit_resource_layer) || checked.count(command::edit_text_layer)) v.layer_map = c.resource_map().get();
        if (checked.count(command::edit_symbol_layer)) v.layer_map = c.symbol_map().get();
        if (checked.count(command::edit_unit_layer)) v.layer_map = c.unit_map().get();
    }
    // Draws the position text for map cell (x, y) and returns parts 0 to 3 in that order. The
    // cursor, set by reset or by the test, decides the hint in part 0.
    StatusTexts at(std::int32_t x, std::int32_t y) {
        v.draw_map_position_text_to_screen(x, y);
        return {v.status->part_text(0), v.status->part_text(1), v.status->part_text(2), v.status->part_text(3)};
    }
    // Part 0 alone, for the cases that check only the hint.
    std::string hint(std::int32_t x, std::int32_t y) { return at(x, y)[0]; }
};

}  // namespace

TEST(MapPositionText, TheTileItsOwnerAndItsController) {
    Status s;
    s.reset({40023, command::edit_tile_layer});
    // UK and SEA are the names the texts give to country 1 and to the sea. Over water the third
    // hint clause is missing.
    EXPECT_EQ(s.at(2, 1), (StatusTexts{full_hint, "(2, 1) LAND", "OWNER:  UK (PA_ALLIED:100%)", "CONTROLLER:  UK"}));
    EXPECT_EQ(s.at(3, 4), (StatusTexts{switch_hint, "(3, 4) WATER", "OWNER:  SEA", "CONTROLLER:  SEA"}));

    // The last three arguments of set_tile read back as type, owner and controller. Type 3 gives
    // "LAND_+_WATER", owner 5 shows with its 80 %, and the controller stays country 1.
    set_tile(s.v.opened(), 2, 1, 3, 5, 1);
    EXPECT_EQ(s.at(2, 1), (StatusTexts{full_hint, "(2, 1) LAND_+_WATER", "OWNER:  GERMANY (PA_AXIS:80%)", "CONTROLLER:  UK"}));
    country(s.v.opened(), 5).set_surrendered(true);
    // A surrendered owner shows that word in place of its side and percentage.
    EXPECT_EQ(s.at(2, 1)[2], "OWNER:  GERMANY (SURRENDERED)");
    country(s.v.opened(), 5).set_annexed(true);
    EXPECT_EQ(s.at(2, 1)[2], "OWNER:  GERMANY (ANNEXED)") << "annexed wins over surrendered";
}

TEST(MapPositionText, HintsOfTheModes) {
    Status s;
    struct Case {
        const char* what;
        std::set<int> checked;
        Point cursor;
        std::int32_t x, y;
        bool selected;
        std::string hint;
    };
    // Only the cursor differs between the two points; the position asked for stays (2, 1) or (3,
    // 4) either way.
    const Point on_map{400, 300}, off_map{900, 300};
    // The what strings pair command 40023 with draw mode, 40024 with select mode and 40025 with
    // remove mode. Off the map area every mode falls back to the help text, as do the weather
    // layer and a view with no edit layer checked.
    const Case cases[] = {
        {"draw mode off the map area", {40023, command::edit_tile_layer}, off_map, 2, 1, false, help},
        {"select mode off the map area", {40024, command::edit_tile_layer}, off_map, 2, 1, false, help},
        {"remove mode off the map area", {40025, command::edit_tile_layer}, off_map, 2, 1, false, help},
        {"select mode over the sea", {40024, command::edit_tile_layer}, on_map, 3, 4, false, "RIGHT_CLICK_FOR_SELECTION_OPTIONS"},
        {"select mode over land", {40024, command::edit_tile_layer}, on_map, 2, 1, false,
         "LEFT_CLICK_TO_SELECT, RIGHT_CLICK_FOR_SELECTION_OPTIONS"},
        {"select mode over a selected tile", {40024, command::edit_tile_layer}, on_map, 2, 1, true,
         "LEFT_CLICK_TO_UNSELECT, RIGHT_CLICK_FOR_SELECTION_OPTIONS"},
        {"remove mode over land", {40025, command::edit_tile_layer}, on_map, 2, 1, false, "LEFT_CLICK_TO_REMOVE, RIGHT_CLICK_TO_CANCEL"},
        {"remove mode over the sea", {40025, command::edit_tile_layer}, on_map, 3, 4, false, "RIGHT_CLICK_TO_CANCEL_REMOVE"},
        {"remove mode over land without a river", {40025, command::edit_river_layer}, on_map, 2, 1, false,
         "RIGHT_CLICK_TO_CANCEL_REMOVE"},
        {"weather layer", {40023, command::edit_weather_layer}, on_map, 2, 1, false, help},
        {"no layer", {40023}, on_map, 2, 1, false, help},
    };
    for (const Case& k : cases) {
        // reset comes first because it sets the cursor and wipes the selection, both of which the
        // case then overrides.
        s.reset(k.checked);
        s.v.cursor = k.cursor;
        if (k.selected) s.v.selection->extend(MAP_POSITION::make(k.x, k.y));
        const StatusTexts parts = s.at(k.x, k.y);
        EXPECT_EQ(parts[0], k.hint) << k.what;
        // Part 1 is still written when part 0 falls back to the help text.
        EXPECT_NE(parts[1], "") << k.what << ": the other parts still describe the position";
    }
}

TEST(MapPositionText, DrawHintsOfTheLayers) {
    Status s;
    struct Case {
        const char* what;
        int layer;
        std::function<void(ViewUnderTest&)> set_up;
        std::int32_t x, y;
        std::string hint;
    };
    const Case cases[] = {
        {"river on land", command::edit_river_layer, [](ViewUnderTest& v) { v.open().river_map()->put_at(terrain(0, 1, 1), 2, 1); }, 2, 1, full_hint},
        {"no river, land", command::edit_river_layer, [](ViewUnderTest&) {}, 2, 1, draw_hint},
        {"no river, sea", command::edit_river_layer, [](ViewUnderTest&) {}, 3, 4, help},
        {"rail layer, land", command::edit_rail_layer, [](ViewUnderTest&) {}, 2, 1, draw_hint},
        {"resource there", command::edit_resource_layer, [](ViewUnderTest& v) {
             // Resource 4 reads back as a city. The brush only needs to exist for the full hint
             // over a placed object.
             place_resource(v.opened(), 2, 1, 4);
             v.brush = terrain(4, 3, 0);
         }, 2, 1, full_hint},
        {"empty land, brush of its surface", command::edit_resource_layer, [](ViewUnderTest& v) {
             // Over empty land the brush's type decides the hint: type 1, which the case calls the
             // tile's own surface, gives the draw hint, and type 3 gives the help text.
             auto brush = make_ref<RESOURCE>();
             brush->set_type_id(1);
             v.brush = brush;
         }, 2, 1, draw_hint},
        {"empty land, brush of another surface", command::edit_resource_layer, [](ViewUnderTest& v) {
             auto brush = make_ref<RESOURCE>();
             brush->set_type_id(3);
             v.brush = brush;
         }, 2, 1, help},
        {"symbol there", command::edit_symbol_layer, [](ViewUnderTest& v) { v.open().symbol_map()->put_at(terrain(0, 1, 0), 2, 1); }, 2, 1, full_hint},
        {"no symbol on water", command::edit_symbol_layer, [](ViewUnderTest&) {}, 3, 4, draw_hint},
        {"no symbol on a coast", command::edit_symbol_layer, [](ViewUnderTest& v) { set_tile(v.opened(), 2, 1, 3, 1, 1); }, 2, 1, help},
        {"no text", command::edit_text_layer, [](ViewUnderTest&) {}, 2, 1, draw_hint},
        {"a text", command::edit_text_layer, [](ViewUnderTest& v) { v.open().text_map()->put_at(make_ref<MAP_TEXT>(), 2, 1); }, 2, 1,
         "LEFT_CLICK_TO_DRAW, RIGHT_CLICK_TO_EDIT"},
    };
    for (const Case& k : cases) {
        s.reset({40023, k.layer});
        // set_up runs after reset, since reset swaps in a new campaign and would drop anything set
        // up before it.
        k.set_up(s.v);
        EXPECT_EQ(s.hint(k.x, k.y), k.hint) << k.what;
    }
}

TEST(MapPositionText, WhereAUnitMayBePlaced) {
    Status s;
    struct Case {
        const char* what;
        std::int32_t type_id, country_id;
        std::function<void(ViewUnderTest&)> set_up;
        std::int32_t x, y;
        bool placeable;
    };
    // For the cases that keep the fresh small map as it is.
    auto nothing = [](ViewUnderTest&) {};
    const Case cases[] = {
        {"own land", 1, 1, nothing, 2, 1, true},
        {"column 0 of the border ring", 1, 1, [](ViewUnderTest& v) { set_tile(v.opened(), 0, 1, 1, 1, 1); }, 0, 1, false},
        {"the last column", 1, 1, [](ViewUnderTest& v) { set_tile(v.opened(), 7, 1, 1, 1, 1); }, 7, 1, false},
        {"row 0 of an even column", 1, 1, nothing, 2, 0, false},
        {"row 0 of an odd column", 1, 1, nothing, 3, 0, true},
        {"the last row of an even column", 1, 1, [](ViewUnderTest& v) { set_tile(v.opened(), 2, 5, 1, 1, 1); }, 2, 5, false},
        {"a unit already there", 1, 1, [](ViewUnderTest& v) { place_unit(v.opened(), 2, 1, 1, 1, 1); }, 2, 1, false},
        {"land of another fully mobilised country", 1, 30, nothing, 2, 1, true},
        {"own country not fully mobilised", 1, 30, [](ViewUnderTest& v) { side(v.opened(), 30, 2, 99); }, 2, 1, false},
        {"the other country not mobilised but annexed", 1, 30, [](ViewUnderTest& v) {
             // Country 1, owner of the land, drops to 50 % but is annexed, and a unit of country
             // 30 may still be placed there.
             side(v.opened(), 1, 2, 50);
             country(v.opened(), 1).set_annexed(true);
         }, 2, 1, true},
        {"own country surrendered", 1, 1, [](ViewUnderTest& v) { country(v.opened(), 1).set_surrendered(true); }, 2, 1, false},
        {"a land unit at sea", 1, 1, nothing, 3, 4, false},
        {"a naval unit on open water", 2, 5, nothing, 3, 4, true},
        {"a naval unit on land", 2, 1, nothing, 2, 1, false},
        {"a naval unit at another's port", 2, 5, [](ViewUnderTest& v) {
             // Makes (3, 4) a type 2 tile with owner and controller 1 and puts a resource on it,
             // so a country-5 ship is refused there.
             set_tile(v.opened(), 3, 4, 2, 1, 1);
             place_resource(v.opened(), 3, 4, 0, 2);
         }, 3, 4, false},
        {"a naval unit at a fully mobilised ally's port", 2, 30, [](ViewUnderTest& v) {
             set_tile(v.opened(), 3, 4, 2, 1, 1);
             place_resource(v.opened(), 3, 4, 0, 2);
         }, 3, 4, true},
        {"a naval unit at its own port", 2, 5, [](ViewUnderTest& v) {
             // With owner and controller 5 matching the naval unit's country, the same port
             // accepts it.
             set_tile(v.opened(), 3, 4, 2, 5, 5);
             place_resource(v.opened(), 3, 4, 0, 2);
         }, 3, 4, true},
    };
    for (const Case& k : cases) {
        s.reset({40023, command::edit_unit_layer});
        k.set_up(s.v);
        // The brush is set after set_up and after reset, which clears it. The unit's country and
        // controller are both the case's country. Type 1 is a land unit and type 2 a naval unit in
        // these cases.
        s.v.brush = UNIT::make(k.type_id, 1, k.country_id, k.country_id, 0, 1);
        EXPECT_EQ(s.hint(k.x, k.y), k.placeable ? draw_hint : help) << k.what;
    }
    // After reset the brush is null, so no unit is chosen and only the help text shows.
    s.reset({40023, command::edit_unit_layer});
    EXPECT_EQ(s.hint(2, 1), help) << "no unit chosen";
}

TEST(MapPositionText, MovingAnObject) {
    Status s;
    const std::string accepted = "LEFT_CLICK_DESTINATION_TILE, RIGHT_CLICK_TO_CANCEL", refused = "RIGHT_CLICK_TO_CANCEL_MOVE";
    // Starts a move in select mode: a fresh map, the moving flag, and the source cell as the only
    // selected position. Anything placed afterwards lands on this fresh map.
    auto moving = [&](int layer, std::int32_t sx, std::int32_t sy) {
        s.reset({40024, layer});
        s.v.is_moving = true;
        s.v.selection->extend(MAP_POSITION::make(sx, sy));
    };
    moving(command::edit_terrain_layer, 2, 1);
    // The forest at (2, 1) is what moves. The second one makes (4, 1) an occupied destination.
    s.v.open().terrain_map()->put_at(terrain(1, 1, 1), 2, 1);
    s.v.open().terrain_map()->put_at(terrain(1, 1, 1), 4, 1);
    EXPECT_EQ(s.hint(4, 1), refused) << "onto an occupied position";
    EXPECT_EQ(s.hint(5, 1), accepted) << "a forest onto land";
    // (900, 300) is off the map area, yet while moving the hint depends only on the destination.
    s.v.cursor = {900, 300};
    EXPECT_EQ(s.hint(5, 1), accepted) << "wherever the cursor is";

    moving(command::edit_resource_layer, 2, 1);
    // Resource 5 reads back as a capital of country 1. (4, 1) then becomes land of owner and
    // controller 5.
    place_resource(s.v.opened(), 2, 1, 5);
    set_tile(s.v.opened(), 4, 1, 1, 5, 5);
    EXPECT_EQ(s.hint(4, 1), refused) << "a capital onto another owner's land";
    EXPECT_EQ(s.hint(3, 1), accepted) << "an empty position of the same owner takes anything";
    const StatusTexts parts = s.at(3, 1);
    // Part 2 describes the moved object, not the destination cell.
    EXPECT_EQ(parts[2], "CAPITAL (UK)") << "the moved object is described";

    moving(command::edit_unit_layer, 2, 1);
    // A unit of country 30 moves. (4, 1) belongs to country 5 at 80 % until the line below
    // mobilises it fully.
    place_unit(s.v.opened(), 2, 1, 1, 1, 30);
    set_tile(s.v.opened(), 4, 1, 1, 5, 5);
    EXPECT_EQ(s.hint(4, 1), refused) << "Germany is not fully mobilised";
    side(s.v.opened(), 5, 1, 100);
    EXPECT_EQ(s.hint(4, 1), accepted);
    EXPECT_EQ(s.hint(3, 4), refused) << "a land unit at sea";
}

TEST(MapPositionText, WhatTheLayerHoldsThere) {
    Status s;
    s.reset({40023, command::edit_resource_layer});
    auto city = place_resource(s.v.opened(), 2, 1, 4);
    // The name of a resource fills part 3.
    city->set_name("Old Town");
    EXPECT_EQ(s.at(2, 1), (StatusTexts{full_hint, "(2, 1) LAND", "CITY (UK)", "Old Town"}));

    s.reset({40023, command::edit_terrain_layer});
    // Four pieces: a named one with cost 2, one with cost 1, one with cost -1 and one of type 3.
    // The expected texts show the name in brackets before the cost and a plus sign before positive
    // costs. The -1 cost shows as a text key, and the type 3 piece falls back to the tile's owner
    // text.
    s.v.open().terrain_map()->put_at(terrain(1, 1, 2, "Black Wood"), 2, 1);
    s.v.open().terrain_map()->put_at(terrain(5, 1, 1), 3, 1);
    s.v.open().terrain_map()->put_at(terrain(6, 1, -1), 4, 1);
    s.v.open().terrain_map()->put_at(terrain(2, 3, 1), 5, 1);
    EXPECT_EQ(s.at(2, 1)[2], "FOREST (UK)");
    EXPECT_EQ(s.at(2, 1)[3], "(Black Wood) (MOVEMENT_COST: +2)");
    EXPECT_EQ(s.at(3, 1)[3], "MOVEMENT_COST: +1");
    EXPECT_EQ(s.at(4, 1)[3], "MOVEMENT_COST: MOVEMENT_COSTS_TEXT_6");
    EXPECT_EQ(s.at(5, 1)[2], "OWNER:  UK (PA_ALLIED:100%)") << "a land and water feature shows the tile";

    // A symbol has no kind of its own: it is named by its own name.
    s.reset({40023, command::edit_symbol_layer});
    s.v.open().symbol_map()->put_at(terrain(0, 1, 0, "Red Star"), 2, 1);
    EXPECT_EQ(s.at(2, 1)[2], "Red Star (UK)");
    EXPECT_EQ(s.at(2, 1)[3], "(Red Star) (MOVEMENT_COST: +0)");
    s.reset({40023, command::edit_river_layer});
    s.v.open().river_map()->put_at(terrain(0, 1, 1, "Little Stream"), 2, 1);
    EXPECT_EQ(s.at(2, 1)[2], "RIVER (UK)") << "elsewhere a piece shows its kind";

    s.reset({40023, command::edit_unit_layer});
    // An HQ of minor 20 controlled by 5; part 2 names both, joined by a colon.
    auto hq = place_unit<HQ>(s.v.opened(), 2, 1, 1, 0, 20, 5);
    hq->set_name("Steiner");
    hq->set_hq_rating(7);
    hq->set_experience(1.5f);
    hq->set_entrenchment(2);
    EXPECT_EQ(s.at(2, 1)[2], "HQ (" + country_name(20) + ":GERMANY)") << "a minor's unit names its controller";
    // Part 3 shows the name with the rating in brackets, then experience and entrenchment;
    // experience keeps its fraction.
    EXPECT_EQ(s.at(2, 1)[3], "Steiner(7) (EXPERIENCE=1.5 : ENTRENCHMENT=2)");
    // Country 3 controlled by 5: a major's unit shows only its country. Without a name, part 3
    // starts with a space.
    auto corps = place_unit<LAND_UNIT>(s.v.opened(), 3, 1, 1, 1, 3, 5);
    corps->set_experience(0.25f);
    EXPECT_EQ(s.at(3, 1)[2], "CORPS (USA)") << "a major's unit names its country only";
    EXPECT_EQ(s.at(3, 1)[3], " (EXPERIENCE=0.25 : ENTRENCHMENT=0)");
    // A type 2 unit at sea shows its experience but no entrenchment.
    auto ship = place_unit(s.v.opened(), 3, 4, 2, 14, 5);
    ship->set_name("Tirpitz");
    ship->set_experience(2.0f);
    EXPECT_EQ(s.at(3, 4)[3], "Tirpitz (EXPERIENCE=2)");

    s.reset({40023, command::edit_weather_layer});
    auto zone = WEATHER::make();
    zone->set_name("Baltic");
    s.v.open().weather_zone_list()->extend(zone);
    // Zone number 1 on the weather map names the first zone of the list. Number 4 has no zone in a
    // list of one, so the texts fall back to the tile owner.
    s.v.open().weather_map()->put_at(1, 2, 1);
    s.v.open().weather_map()->put_at(4, 3, 1);
    // On the weather layer the hint is the help text and part 3 stays empty.
    EXPECT_EQ(s.at(2, 1), (StatusTexts{help, "(2, 1) LAND", "Baltic", ""}));
    EXPECT_EQ(s.at(3, 1)[2], "OWNER:  UK (PA_ALLIED:100%)") << "a number that names no zone";
    // Looking up zone 4 must not report a fatal error.
    EXPECT_TRUE(s.v.fatal.empty());
}

TEST(MapPositionText, NothingIsWrittenWhileUpdating) {
    Status s;
    s.reset({40023, command::edit_tile_layer});
    // The first call writes (2, 1). With updating set, the next call leaves the parts as they
    // were.
    s.at(2, 1);
    s.v.is_updating = true;
    EXPECT_EQ(s.at(3, 4)[1], "(2, 1) LAND");
}

namespace {

// The palette holds the entries; the cursor rests on the first row.
StatusTexts palette_text(Status& s, std::set<int> checked, Ref<GAME_OBJECT> entry) {
    // Resets, fills the palette with the single entry and puts the cursor at (900, 200), on its
    // first row. It then draws the palette info in place of the map position.
    s.reset(std::move(checked));
    s.v.palette_of({entry});
    s.v.cursor = {900, 200};
    s.v.draw_info_text_to_screen();
    return {s.v.status->part_text(0), s.v.status->part_text(1), s.v.status->part_text(2), s.v.status->part_text(3)};
}

}  // namespace

TEST(PaletteText, TheBrushUnderTheCursor) {
    Status s;
    const std::string pick = "LEFT_OR_RIGHT_CLICK_TO_SELECT_BRUSH";
    auto water = make_ref<TILE>();
    water->set_type_id(2);
    water->set_movement_cost(3);
    // A tile brush shows its movement cost without a plus sign and leaves part 2 empty.
    EXPECT_EQ(palette_text(s, {40023, command::edit_tile_layer}, water), (StatusTexts{pick, "BRUSH: WATER", "", "MOVEMENT_COST: 3"}));

    auto city = make_ref<RESOURCE>();
    city->set_id(4);
    city->set_type_id(1);
    // Resource type 1 shows as TYPE: LAND. Part 3 stays empty until the resource has a name, which
    // it then shows as its style.
    EXPECT_EQ(palette_text(s, {40023, command::edit_resource_layer}, city), (StatusTexts{pick, "BRUSH: CITY", "TYPE: LAND", ""}));
    city->set_name("Harbour town");
    EXPECT_EQ(palette_text(s, {40023, command::edit_resource_layer}, city)[3], "Style: Harbour town");

    auto fort = make_ref<FORTIFICATION>();
    fort->set_id(6);
    fort->set_type_id(1);
    // This edge id adds "(NORTH + EAST)" after the select hint.
    fort->set_edge_id(0b101 | 0x100);
    EXPECT_EQ(palette_text(s, {40023, command::edit_resource_layer}, fort)[0], pick + " (NORTH + EAST)");

    // On the terrain layer the campaign's cost of the kind counts, on the
    // others the brush's own.
    auto hill = terrain(5, 1, 1);
    // Like palette_text, but sets the campaign's movement cost list first. The hill has id 5 and
    // its own cost 1. On the road layer the brush's cost shows (+1). On the terrain layer the
    // fifth entry of the list counts: -1 gives the text key and 7 gives +7. A list of two has no
    // fifth entry, so part 3 is empty.
    const auto hill_cost = [&](int layer, std::vector<std::int32_t> costs) {
        s.reset({40023, layer});
        auto list = LINKED_LIST<std::int32_t>::make();
        for (std::int32_t m : costs) list->extend(m);
        s.v.open().set_movement_cost_list(list);
        s.v.palette_of({hill});
        s.v.cursor = {900, 200};
        s.v.draw_info_text_to_screen();
        return StatusTexts{s.v.status->part_text(0), s.v.status->part_text(1), s.v.status->part_text(2), s.v.status->part_text(3)};
    };
    EXPECT_EQ(hill_cost(command::edit_road_layer, {1, 2, 3, 4, -1}), (StatusTexts{pick, "BRUSH: HILL", "TYPE: LAND", "MOVEMENT_COST: +1"}));
    EXPECT_EQ(hill_cost(command::edit_terrain_layer, {1, 2, 3, 4, -1})[3], "MOVEMENT_COST: MOVEMENT_COSTS_TEXT_6");
    EXPECT_EQ(hill_cost(command::edit_terrain_layer, {1, 2, 3, 4, 7})[3], "MOVEMENT_COST: +7");
    EXPECT_EQ(hill_cost(command::edit_terrain_layer, {1, 2})[3], "") << "a kind past the campaign's list";
    auto star = terrain(0, 1, 0, "Red Star");
    // A symbol brush is named by its own name; the same piece on the river layer is named by its
    // kind.
    EXPECT_EQ(palette_text(s, {40023, command::edit_symbol_layer}, star),
              (StatusTexts{pick, "BRUSH: Red Star", "TYPE: LAND", "MOVEMENT_COST: +0"}));
    EXPECT_EQ(palette_text(s, {40023, command::edit_river_layer}, star)[1], "BRUSH: RIVER");
    EXPECT_TRUE(s.v.fatal.empty());
}

TEST(PaletteText, HintsByModeAndLayersWithoutAPalette) {
    Status s;
    auto water = make_ref<TILE>();
    water->set_type_id(2);
    // In remove and select modes the palette hint offers to cancel before picking a brush.
    EXPECT_EQ(palette_text(s, {40025, command::edit_tile_layer}, water)[0], "CANCEL_REMOVE_SELECT_BRUSH");
    EXPECT_EQ(palette_text(s, {40024, command::edit_tile_layer}, water)[0], "CANCEL_SELECT_ENTRY_SELECT_BRUSH");
    // No reset here: the select-mode palette of the call above is drawn again with the moving flag
    // set.
    s.v.is_moving = true;
    s.v.draw_info_text_to_screen();
    EXPECT_EQ(s.v.status->part_text(0), help) << "while an object is moved";
    EXPECT_EQ(s.v.status->part_text(1), "BRUSH: WATER");
    // These layers show nothing over the palette but the help hint.
    for (int layer : {command::edit_text_layer, command::edit_unit_layer, command::edit_weather_layer})
        EXPECT_EQ(palette_text(s, {40023, layer}, water), (StatusTexts{help, "", "", ""})) << layer;
    s.reset({40023, command::edit_tile_layer});
    s.v.palette_of({water});
    // With the cursor under the only entry, no brush is described.
    s.v.cursor = {900, 400};  // below the last entry
    s.v.draw_info_text_to_screen();
    EXPECT_EQ(s.v.status->part_text(1), "");
}
