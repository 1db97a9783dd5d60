/*
 * Tests how the map surface is composed. It checks which drawing passes run, and in what order,
 * for each layer switch; the tile order; cuts at the map's edges; the capital mark; a unit hiding
 * a resource level; minor headquarters' flags; national colours; each sheet's offsets; weather and
 * mirrored cells; lost or failing surfaces; and centring. Each test builds a small campaign, opens
 * it in a TestView, sets check marks, draws, then compares the recorded placements as text lines.
 * Several tests reuse one view across rows, opening each row's campaign with use().
 */
#include <algorithm>
#include <cctype>

#include "map_view_fixture.hpp"

using namespace render_test;

namespace {

// The kinds drawn, in order, consecutive repeats merged: "tile 46 @0,0" and
// "tile 46 @128,0" give one "tile".
std::vector<std::string> stages(const TestView& v) {
    // Each line's kind is its words up to the first word that starts with a digit, '@' or '-'. So
    // "carrier mode 2,1" gives "carrier mode", and "convoy paths" is kept whole. Only neighbours
    // merge, so a kind drawn again after another kind appears again.
    std::vector<std::string> out;
    for (const std::string& d : v.drawn()) {
        std::string kind;
        std::size_t i = 0;
        while (i < d.size()) {
            std::size_t j = d.find(' ', i);
            if (j == std::string::npos) j = d.size();
            const std::string word = d.substr(i, j - i);
            // '-' also ends the kind, so a negative number in a line is not taken as part of it.
            if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '@' || word[0] == '-')) break;
            kind += (kind.empty() ? "" : " ") + word;
            // Skips the space. Past the end of the line, the loop stops.
            i = j + 1;
        }
        if (out.empty() || out.back() != kind) out.push_back(kind);
    }
    return out;
}

// A 4 by 3 map with a piece of every layer on tile (1, 1), a text there, a
// unit on (2, 1), a second owner on (3, 0) and the first tile selected.
Ref<CAMPAIGN> every_layer() {
    // Tile (1, 1) gets one piece on each layer; tile (3, 0) gets owner and controller 2.
    auto c = campaign_of(4, 3);
    c->river_map()->put_at(piece(3), 1, 1);
    c->terrain_map()->put_at(piece(5), 1, 1);
    c->road_map()->put_at(piece(7), 1, 1);
    c->rail_map()->put_at(piece(9), 1, 1);
    c->resource_map()->put_at(resource(2), 1, 1);
    c->symbol_map()->put_at(piece(4), 1, 1);
    c->text_map()->put_at(map_text("A", 12, 128, 64), 1, 1);
    c->unit_map()->put_at(unit(1, 2, 3), 2, 1);
    tile(c, 3, 0).set_country_id(2);
    tile(c, 3, 0).set_control_id(2);
    return c;
}

using Stages = std::vector<std::string>;

// The unit pass's kinds in drawing order. Rows that show units expect this tail after the way
// layers.
const Stages unit_pass = {"counter", "unit", "strength", "level", "mode", "carrier mode", "resource", "resource flag",
                          "resource level", "symbol"};

Stages join(Stages a, const Stages& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(MapComposition, PassesInTheirOrderForEachSwitch) {
    using namespace command;
    // The way layers in drawing order; rows that draw every layer expect this head.
    const Stages ways = {"tile", "river", "terrain", "road", "rail", "convoy paths"};
    struct Row {
        const char* name;
        std::set<int> checked;
        Stages expected;
    };
    const std::vector<Row> rows = {
        {"tile layer", {edit_tile_layer}, {"tile", "convoy paths"}},
        {"all layers", {edit_tile_layer, all_layers}, join(ways, unit_pass)},
        {"unit layer", {edit_unit_layer}, join(ways, unit_pass)},
        {"all layers, unit layer", {edit_unit_layer, all_layers}, join(ways, unit_pass)},
        {"river layer", {edit_river_layer}, {"tile", "river", "convoy paths"}},
        {"terrain layer", {edit_terrain_layer}, {"tile", "river", "terrain", "convoy paths"}},
        {"road layer", {edit_road_layer}, {"tile", "river", "terrain", "road", "convoy paths"}},
        {"rail layer", {edit_rail_layer}, ways},
        {"resource layer", {edit_resource_layer}, join(ways, {"resource", "resource flag", "resource level"})},
        {"symbol layer", {edit_symbol_layer}, join(ways, {"resource", "resource flag", "resource level", "symbol"})},
        // The text layer marks every text's tile.
        {"text layer", {edit_text_layer}, join(ways, {"symbol", "yellow_outline"})},
        {"weather layer", {edit_weather_layer}, {"tile", "convoy paths", "weather values"}},
        {"every view item",
         {edit_tile_layer, all_layers, select_items, grid, national_colors, borders},
         join({"tile", "national", "yellow_outline", "river", "terrain", "road", "rail", "convoy paths", "outline", "border"},
              unit_pass)},
    };
    TestView v(nullptr);
    for (const Row& r : rows) {
        v.use(every_layer());
        // Tile (0, 0) is selected in each row, which the select_items row shows as its outline.
        v.selection->extend(MAP_POSITION::make(0, 0));
        v.checked = r.checked;
        // Added to every row so units use the 3D sheets.
        v.checked.insert(three_d_units);
        v.draw_map_layers_on_map_surface();
        EXPECT_EQ(stages(v), r.expected) << r.name;
        EXPECT_TRUE(v.fatal.empty()) << r.name;
        // No row may make a copy that needs clipping.
        EXPECT_EQ(v.map_surface()->clipped_copies(), 0u) << r.name;
    }
}

TEST(MapComposition, RowsEvenColumnsFirstAndNoOddTileInTheLastRow) {
    TestView v(campaign_of(4, 3));
    v.draw_map_layers_on_map_surface();
    // Even columns sit 128 apart on a row, and odd columns are shifted 64 right and 32 down. A 4
    // by 3 map has 12 tiles. The last row's two odd tiles, which would start at y 160, are left
    // out: 10 remain.
    EXPECT_EQ(v.drawn_from("tile"),
              (std::vector<std::string>{"tile 46 @0,0", "tile 46 @128,0", "tile 46 @64,32", "tile 46 @192,32", "tile 46 @0,64",
                                        "tile 46 @128,64", "tile 46 @64,96", "tile 46 @192,96", "tile 46 @0,128",
                                        "tile 46 @128,128"}));
    // With offsets, the view's own last row drops its odd tiles, whatever
    // row of the map it is.
    TestView w(campaign_of(100, 80));
    w.offset_x = 20;
    w.offset_y = 30;
    w.draw_map_layers_on_map_surface();
    const auto tiles = w.drawn_from("tile");
    // 14 by 10 tiles on screen, minus the 7 odd tiles of the view's last row, gives 133.
    EXPECT_EQ(tiles.size(), 14u * 10u - 7u);
    EXPECT_EQ(tiles.front(), "tile 46 @0,0");
    // The last tile is the even column 12 of view row 9: 12 * 64 = 768 and 9 * 64 = 576.
    EXPECT_EQ(tiles.back(), "tile 46 @768,576");
}

TEST(MapComposition, AnOddWidthMapScrolledToItsEndDrawsNothingPastItsLastColumn) {
    TestView v(campaign_of(101, 20));
    // Columns 88 to 100 are the map's last 13. A 14th column would start at x 13 * 64 = 832, so no
    // line may name that x.
    v.offset_x = 88;
    v.checked.insert(command::all_layers);
    v.checked.insert(command::grid);
    v.draw_map_layers_on_map_surface();
    for (const std::string& d : v.drawn()) EXPECT_EQ(d.find("@832,"), std::string::npos) << d;
    EXPECT_FALSE(v.drawn_from("tile").empty());
    EXPECT_TRUE(v.fatal.empty());
}

TEST(MapComposition, CapitalMarkWithObjectivesOnAResourceTheOwnerListsAsCapital) {
    struct Row {
        bool objectives, listed, resource;
        bool marked;
    };
    // The mark needs all three: objectives on, (1, 1) in country 1's capital list, and a resource
    // on (1, 1). Each row turns one of them off.
    const Row rows[] = {{true, true, true, true}, {false, true, true, false}, {true, false, true, false}, {true, true, false, false}};
    TestView v(nullptr);
    for (const Row& r : rows) {
        auto c = campaign_of(4, 3);
        c->set_objectives(r.objectives);
        auto capitals = LINKED_LIST<Ref<MAP_POSITION>>::make();
        capitals->extend(MAP_POSITION::make(0, 0));
        if (r.listed) capitals->extend(MAP_POSITION::make(1, 1));
        c->country_array()->item(1)->set_capitals_list(capitals);
        if (r.resource) c->resource_map()->put_at(resource(6), 1, 1);
        v.use(c);
        v.checked.insert(command::all_layers);
        v.draw_map_layers_on_map_surface();
        const auto marks = v.drawn_from("selection");
        // Tile (1, 1) is an odd column: x 64, y 64 + 32 = 96.
        EXPECT_EQ(marks, r.marked ? std::vector<std::string>{"selection 6 @64,96"} : std::vector<std::string>{});
        if (r.marked) {
            const auto all = v.drawn();
            const auto mark = std::find(all.begin(), all.end(), "selection 6 @64,96");
            ASSERT_NE(mark, all.end());
            // The mark is drawn right before the resource, which sits 13 pixels higher at y 83.
            EXPECT_EQ(*(mark + 1), "resource 6 @64,83");
        }
    }
    // A tile of the sea has no country to list it.
    auto c = campaign_of(4, 3);
    c->set_objectives(true);
    // Country 0 owns the tile, so no capital list applies to it.
    tile(c, 1, 1).set_country_id(0);
    c->resource_map()->put_at(resource(6), 1, 1);
    v.use(c);
    v.checked.insert(command::all_layers);
    v.draw_map_layers_on_map_surface();
    EXPECT_TRUE(v.drawn_from("selection").empty());
    EXPECT_TRUE(v.fatal.empty());
}

TEST(MapComposition, AUnitOnAResourceHidesItsLevel) {
    auto c = campaign_of(4, 3);
    c->resource_map()->put_at(resource(2), 1, 1);
    c->unit_map()->put_at(unit(1, 2, 3), 1, 1);
    // With either the unit layer or the resource layer edited, a unit on the resource keeps the
    // flag and drops the level.
    for (int layer : {command::edit_unit_layer, command::edit_resource_layer}) {
        TestView v(c);
        v.checked = {layer, command::three_d_units};
        v.draw_map_layers_on_map_surface();
        const auto all = v.drawn();
        EXPECT_EQ(std::count(all.begin(), all.end(), "resource flag 1,1"), 1) << layer;
        EXPECT_EQ(std::count(all.begin(), all.end(), "resource level 1,1"), 0) << layer;
    }
    // With the unit gone, the level is drawn again.
    c->unit_map()->put_at(nullptr, 1, 1);
    TestView v(c);
    v.checked = {command::edit_unit_layer, command::three_d_units};
    v.draw_map_layers_on_map_surface();
    const auto all = v.drawn();
    EXPECT_EQ(std::count(all.begin(), all.end(), "resource level 1,1"), 1);
}

TEST(MapComposition, MinorHeadquartersStandOnTheirFlagIn3DAndUnderItInMilitaryStyle) {
    struct Row {
        std::int32_t type, country;
        int style;
        std::vector<std::string> expected;
    };
    // The order for units with no flag of their own: a major country, the neutral country, or a
    // corps.
    const std::vector<std::string> plain = {"counter 2,1", "unit 2 @152,52", "strength 2,1", "level 2,1", "mode 2,1",
                                            "carrier mode 2,1"};
    // Type 0 headquarters of countries 10, 8 and 65 get a flag. It comes before the unit in 3D
    // style and after it in military style.
    const std::vector<Row> rows = {
        {0, 10, command::three_d_units,
         {"counter 2,1", "unit flag 2,1", "unit 2 @152,52", "strength 2,1", "level 2,1", "mode 2,1", "carrier mode 2,1"}},
        {0, 10, command::military_units,
         {"counter 2,1", "unit 2 @152,52", "unit flag 2,1", "strength 2,1", "level 2,1", "mode 2,1", "carrier mode 2,1"}},
        {0, 8, command::three_d_units,
         {"counter 2,1", "unit flag 2,1", "unit 2 @152,52", "strength 2,1", "level 2,1", "mode 2,1", "carrier mode 2,1"}},
        {0, 65, command::military_units,
         {"counter 2,1", "unit 2 @152,52", "unit flag 2,1", "strength 2,1", "level 2,1", "mode 2,1", "carrier mode 2,1"}},
        {0, 7, command::three_d_units, plain},   // the neutral country is no minor
        {0, 3, command::three_d_units, plain},   // a major country
        {1, 10, command::three_d_units, plain},  // a corps
    };
    TestView v(nullptr);
    for (const Row& r : rows) {
        auto c = campaign_of(4, 3);
        c->unit_map()->put_at(unit(r.type, r.country, 2), 2, 1);
        v.use(c);
        v.checked = {command::edit_unit_layer, r.style};
        v.draw_map_layers_on_map_surface();
        auto all = v.drawn();
        // Tile and convoy path lines are dropped so only the unit pass is compared.
        std::erase_if(all, [](const std::string& d) { return d.rfind("tile", 0) == 0 || d == "convoy paths"; });
        EXPECT_EQ(all, r.expected) << r.type << " " << r.country << " " << r.style;
    }
}

TEST(MapComposition, NationalColoursFollowTheController) {
    struct Row {
        std::int32_t owner, controller, index;
        const char* drawn;  // "" for nothing
    };
    // The cell is the tile's index plus 72 for each controller past the first, whatever the owner.
    // Controller 2 gives 46 + 72 = 118, and controller 4 with index 10 gives 10 + 3 * 72 = 226.
    // Indexes outside 1 to 72 and runs past the sheet draw nothing.
    const Row rows[] = {
        {1, 1, 46, "national 46 @128,64"},
        {1, 2, 46, "national 118 @128,64"},
        {3, 4, 10, "national 226 @128,64"},
        {2, 1, 72, "national 72 @128,64"},
        {0, 1, 46, ""},   // the sea has no colour
        {1, 0, 46, ""},   // no controller: no run of cells
        {1, -3, 46, ""},
        {1, 1, 80, ""},   // beyond a country's 72 cells: another country's
        {1, 1, 0, ""},
        {1, 60, 46, ""},  // beyond the sheet
    };
    TestView v(nullptr);
    for (const Row& r : rows) {
        auto c = campaign_of(4, 3);
        for (std::int32_t y = 0; y < 3; ++y)
            for (std::int32_t x = 0; x < 4; ++x) tile(c, x, y).set_country_id(0);
        TILE& t = tile(c, 2, 1);
        t.set_country_id(r.owner);
        t.set_control_id(r.controller);
        t.set_index(r.index);
        v.use(c);
        v.checked.insert(command::national_colors);
        v.draw_map_layers_on_map_surface();
        const auto national = v.drawn_from("national");
        if (*r.drawn) EXPECT_EQ(national, std::vector<std::string>{r.drawn}) << r.owner << " " << r.controller << " " << r.index;
        else EXPECT_TRUE(national.empty()) << r.owner << " " << r.controller << " " << r.index;
        EXPECT_TRUE(v.fatal.empty());
    }
}

namespace {

// The placement of one cell of a sheet for a map position of a 100 by 80
// map seen 14 by 10 from (0, 0).
struct PlaceRow {
    const char* sheet;
    std::int32_t cell;
    std::int32_t x, y;
    bool mirrored, carrier_unit, military;
    // The source pointer is filled in by the test from expected_sheet, because surfaces differ
    // from view to view.
    Placement expected;  // source: filled in by the test from the sheet name
    const char* expected_sheet;
};

}  // namespace

TEST(MapComposition, EachSheetsOffsetsAndCuts) {
    // Finds a view surface by the sheet name the view records for it; null if none matches.
    auto surface_of = [](TestView& v, const std::string& name) -> SurfaceRef {
        for (const SurfaceRef* s : {&v.tile_surface(), &v.resource_surface(), &v.resource_flag_surface(), &v.three_d_flag_surface(),
                              &v.three_d_flag_mirrored_surface(), &v.military_flag_surface(), &v.unit_surface(), &v.unit_mirrored_surface(),
                              &v.strength_surface(), &v.carrier_strength_surface(), &v.resource_level_surface(), &v.unit_level_surface(),
                              &v.mode_surface(), &v.carrier_mode_surface(), &v.border_surface()})
            if (v.names.at(s->get()).name == name) return *s;
        return nullptr;
    };
    // Any name not listed falls through to the border cells.
    auto array_of = [](TestView& v, const std::string& name) -> Ref<SPRITE_ARRAY> {
        if (name == "tile") return v.tile_sprite_array();
        if (name == "resource") return v.resource_sprite_array();
        if (name == "resource_flag") return v.resource_flag_sprite_array();
        if (name == "three_d_flag") return v.three_d_flag_sprite_array();
        if (name == "military_flag") return v.military_flag_sprite_array();
        if (name == "unit") return v.unit_sprite_array();
        if (name == "strength") return v.strength_sprite_array();
        if (name == "carrier_strength") return v.carrier_strength_sprite_array();
        if (name == "resource_level") return v.resource_level_sprite_array();
        if (name == "unit_level") return v.unit_level_sprite_array();
        if (name == "mode") return v.mode_sprite_array();
        if (name == "carrier_mode") return v.carrier_mode_sprite_array();
        return v.border_sprite_array();
    };
    const std::vector<PlaceRow> rows = {
        // Resources rise 13 pixels; the top row cuts them instead, the last
        // row (even columns) cuts them to the tile's height.
        {"resource", 1, 4, 3, false, false, false, {nullptr, {0, 0, 128, 77}, 256, 179}, "resource"},
        {"resource", 1, 4, 0, false, false, false, {nullptr, {0, 13, 128, 77}, 256, 0}, "resource"},
        {"resource", 1, 5, 0, false, false, false, {nullptr, {0, 0, 128, 77}, 320, 19}, "resource"},
        {"resource", 1, 4, 9, false, false, false, {nullptr, {0, 0, 128, 64}, 256, 563}, "resource"},
        {"resource", 1, 5, 8, false, false, false, {nullptr, {0, 0, 128, 77}, 320, 531}, "resource"},
        {"resource_flag", 1, 4, 3, false, false, false, {nullptr, {0, 0, 37, 36}, 280, 180}, "resource_flag"},
        {"resource_flag", 1, 4, 0, false, false, false, {nullptr, {0, 12, 37, 36}, 280, 0}, "resource_flag"},
        {"three_d_flag", 1, 4, 3, false, false, false, {nullptr, {0, 0, 37, 36}, 286, 180}, "three_d_flag"},
        {"three_d_flag", 1, 4, 3, true, false, false, {nullptr, {0, 0, 37, 36}, 314, 180}, "three_d_flag_mirrored"},
        {"three_d_flag", 1, 4, 3, true, false, true, {nullptr, {0, 0, 37, 36}, 314, 180}, "three_d_flag"},
        {"military_flag", 1, 4, 3, false, false, false, {nullptr, {0, 0, 34, 22}, 304, 190}, "military_flag"},
        {"military_flag", 1, 4, 0, false, false, false, {nullptr, {0, 2, 34, 22}, 304, 0}, "military_flag"},
        {"unit", 1, 4, 3, false, false, false, {nullptr, {0, 0, 77, 71}, 280, 180}, "unit"},
        {"unit", 1, 4, 0, false, false, false, {nullptr, {0, 12, 77, 71}, 280, 0}, "unit"},
        {"unit", 1, 4, 9, false, false, false, {nullptr, {0, 0, 77, 64}, 280, 564}, "unit"},
        {"unit", 1, 5, 9, false, false, false, {nullptr, {0, 0, 77, 71}, 344, 596}, "unit"},
        {"strength", 1, 4, 3, false, false, false, {nullptr, {0, 0, 18, 17}, 311, 223}, "strength"},
        {"strength", 1, 4, 3, false, false, true, {nullptr, {0, 0, 18, 17}, 311, 217}, "strength"},
        {"carrier_strength", 1, 5, 3, false, false, false, {nullptr, {0, 0, 34, 19}, 367, 255}, "carrier_strength"},
        {"carrier_strength", 1, 5, 3, false, false, true, {nullptr, {0, 0, 34, 19}, 367, 249}, "carrier_strength"},
        {"resource_level", 1, 4, 3, false, false, false, {nullptr, {0, 0, 14, 12}, 331, 239}, "resource_level"},
        // Unit levels by the cell's row band (rows 0 to 4, 5 to 9, 10 to 14).
        {"unit_level", 1, 4, 3, false, false, false, {nullptr, {0, 0, 10, 9}, 300, 232}, "unit_level"},
        {"unit_level", 41, 4, 3, false, false, false, {nullptr, {0, 45, 10, 54}, 291, 229}, "unit_level"},
        {"unit_level", 81, 4, 3, false, false, false, {nullptr, {0, 90, 10, 99}, 285, 223}, "unit_level"},
        {"unit_level", 1, 4, 3, false, true, false, {nullptr, {0, 0, 10, 9}, 293, 232}, "unit_level"},
        {"unit_level", 41, 4, 3, false, true, false, {nullptr, {0, 45, 10, 54}, 284, 229}, "unit_level"},
        {"unit_level", 81, 4, 3, false, true, false, {nullptr, {0, 90, 10, 99}, 278, 223}, "unit_level"},
        {"unit_level", 1, 4, 3, true, true, false, {nullptr, {0, 0, 10, 9}, 337, 232}, "unit_level"},
        {"unit_level", 41, 4, 3, true, true, false, {nullptr, {0, 45, 10, 54}, 346, 229}, "unit_level"},
        {"unit_level", 81, 4, 3, true, true, false, {nullptr, {0, 90, 10, 99}, 352, 223}, "unit_level"},
        {"unit_level", 1, 4, 3, true, false, false, {nullptr, {0, 0, 10, 9}, 330, 232}, "unit_level"},
        {"unit_level", 41, 4, 3, true, false, false, {nullptr, {0, 45, 10, 54}, 339, 229}, "unit_level"},
        {"unit_level", 81, 4, 3, true, false, false, {nullptr, {0, 90, 10, 99}, 345, 223}, "unit_level"},
        {"mode", 1, 4, 3, false, false, false, {nullptr, {0, 0, 14, 12}, 331, 229}, "mode"},
        {"mode", 1, 4, 3, false, true, false, {nullptr, {0, 0, 14, 12}, 337, 229}, "mode"},
        {"mode", 1, 4, 3, true, false, false, {nullptr, {0, 0, 14, 12}, 295, 229}, "mode"},
        {"mode", 1, 4, 3, true, true, true, {nullptr, {0, 0, 14, 12}, 288, 222}, "mode"},
        {"carrier_mode", 1, 4, 3, false, true, false, {nullptr, {0, 0, 10, 9}, 293, 223}, "carrier_mode"},
        {"carrier_mode", 4, 4, 3, false, true, false, {nullptr, {0, 9, 10, 18}, 284, 220}, "carrier_mode"},
        {"carrier_mode", 1, 4, 3, true, true, false, {nullptr, {0, 0, 10, 9}, 337, 223}, "carrier_mode"},
        {"carrier_mode", 4, 4, 3, true, true, false, {nullptr, {0, 9, 10, 18}, 346, 220}, "carrier_mode"},
        // Every other sheet goes to the tile's box as it is.
        {"border", 3, 4, 3, false, false, false, {nullptr, {256, 0, 384, 64}, 256, 192}, "border"},
        {"border", 3, 5, 0, false, false, false, {nullptr, {256, 0, 384, 64}, 320, 32}, "border"},
    };
    TestView v(nullptr);
    for (const PlaceRow& r : rows) {
        auto c = campaign_of(100, 80);
        // Type 17 is used as the carrier in the carrier rows and type 1 otherwise. The unit is
        // what gives the placement its mirrored, carrier and style cases.
        c->unit_map()->put_at(unit(r.carrier_unit ? 17 : 1, 2, 1, r.mirrored), r.x, r.y);
        v.use(c);
        v.checked = {command::edit_tile_layer, r.military ? command::military_units : command::three_d_units};
        const auto array = array_of(v, r.sheet);
        // One cell is placed directly, not a whole composition, so exactly one placement is
        // recorded.
        v.draw_sprite_on_map_surface(surface_of(v, r.sheet), WindowSurfaces::cell(array, r.cell), r.x, r.y);
        ASSERT_EQ(v.blits.size(), 1u) << r.sheet << " " << r.cell << " " << r.x << "," << r.y;
        Placement expected = r.expected;
        expected.source = surface_of(v, r.expected_sheet).get();
        EXPECT_EQ(v.blits[0], expected) << r.sheet << " " << r.cell << " " << r.x << "," << r.y << ": got " << v.describe(v.blits[0])
                                        << " (" << v.blits[0].source_rect.left << "," << v.blits[0].source_rect.top << ","
                                        << v.blits[0].source_rect.right << "," << v.blits[0].source_rect.bottom << ")";
    }
}

TEST(MapComposition, WeatherAndMirroredVariantsOfTheCells) {
    struct Row {
        const char* layer;  // tile, river, terrain, resource or unit
        std::int32_t zone;  // zone type, or -1 for no zone
        std::int32_t index;
        bool mirrored, military;
        const char* drawn;
    };
    const Row rows[] = {
        {"tile", -1, 46, false, false, "tile 46"},
        {"tile", 0, 46, false, false, "tile 46"},
        {"tile", 1, 46, false, false, "tile 126"},
        {"tile", 2, 46, false, false, "tile 206"},
        {"river", 1, 3, false, false, "river 59"},
        {"river", 2, 3, false, false, "river 3"},
        {"terrain", 1, 5, false, false, "terrain 173"},
        {"terrain", 2, 5, false, false, "terrain 5"},
        {"resource", 1, 2, false, false, "resource 102"},
        {"resource", 2, 2, false, false, "resource 2"},
        {"unit", -1, 3, false, false, "unit 3"},
        {"unit", 0, 3, false, false, "unit 3"},
        {"unit", 1, 3, false, false, "unit 363"},
        {"unit", 2, 3, false, false, "unit 723"},
        {"unit", -1, 1, true, false, "unit_mirrored 45"},
        {"unit", -1, 45, true, false, "unit_mirrored 1"},
        {"unit", -1, 47, true, false, "unit_mirrored 89"},
        {"unit", 1, 1, true, false, "unit_mirrored 405"},
        {"unit", 2, 47, true, false, "unit_mirrored 809"},
        {"unit", 2, 3, false, true, "unit 3"},
        {"unit", 1, 1, true, true, "unit 1"},
        // Cells beyond a sheet draw nothing.
        {"tile", 2, 90, false, false, ""},
        {"unit", 2, 100, false, false, ""},
        {"terrain", -1, 0, false, false, ""},
    };
    TestView v(nullptr);
    for (const Row& r : rows) {
        auto c = campaign_of(4, 3);
        // Only tile (2, 1) gets a zone, so the other tiles stay plain.
        if (r.zone >= 0) c->weather_map()->put_at(add_zone(c, r.zone), 2, 1);
        const std::string layer = r.layer;
        if (layer == "tile") tile(c, 2, 1).set_index(r.index);
        if (layer == "river") c->river_map()->put_at(piece(r.index), 2, 1);
        if (layer == "terrain") c->terrain_map()->put_at(piece(r.index), 2, 1);
        if (layer == "resource") c->resource_map()->put_at(resource(r.index), 2, 1);
        if (layer == "unit") c->unit_map()->put_at(unit(1, 2, r.index, r.mirrored), 2, 1);
        v.use(c);
        v.checked = {command::edit_resource_layer, command::all_layers,
                     r.military ? command::military_units : command::three_d_units};
        v.draw_map_layers_on_map_surface();
        // Where each kind lands on tile (2, 1): a unit at 152, 52, a resource 13 higher at 128,
        // 51, and the rest at the tile's corner.
        const std::string place = layer == "unit" ? " @152,52" : layer == "resource" ? " @128,51" : " @128,64";
        std::vector<std::string> at_tile;
        for (const std::string& d : v.drawn())
            if (d.rfind(layer, 0) == 0 && d.size() > place.size() && d.compare(d.size() - place.size(), place.size(), place) == 0)
                at_tile.push_back(d.substr(0, d.find(" @")));
        // The resource pass and the unit pass both draw a resource.
        if (layer == "resource" && !at_tile.empty()) at_tile.resize(1);
        if (*r.drawn) EXPECT_EQ(at_tile, std::vector<std::string>{r.drawn}) << r.layer << " " << r.zone << " " << r.index;
        else EXPECT_TRUE(at_tile.empty()) << r.layer << " " << r.zone << " " << r.index;
        EXPECT_TRUE(v.fatal.empty());
    }
}

TEST(MapComposition, AWeatherNumberNamingNoZoneCountsAsNone) {
    TestView v(nullptr);
    for (std::int32_t number : {-1, 2, 9}) {
        auto c = campaign_of(4, 3);
        add_zone(c, 2);
        // The test expects each of these numbers to leave tile (2, 1) at its plain cell, with no
        // error raised.
        c->weather_map()->put_at(number, 2, 1);
        v.use(c);
        v.draw_map_layers_on_map_surface();
        const auto tiles = v.drawn_from("tile");
        EXPECT_NE(std::find(tiles.begin(), tiles.end(), "tile 46 @128,64"), tiles.end()) << number;
        EXPECT_TRUE(v.fatal.empty());
    }
}

TEST(MapComposition, ObjectsOfAnotherClassThanTheLayerHoldsCountAsNothing) {
    auto c = campaign_of(4, 3);
    // A piece sits in the tile, unit and resource maps, whose cells hold other classes. The test
    // expects nothing drawn for tile (1, 1) at 64, 96, and no unit or resource lines anywhere.
    c->tile_map()->put_at(piece(5), 1, 1);
    c->unit_map()->put_at(piece(5), 2, 1);
    c->resource_map()->put_at(piece(5), 0, 1);
    TestView v(c);
    v.checked = {command::edit_symbol_layer, command::all_layers, command::national_colors, command::borders,
                 command::three_d_units};
    v.draw_map_layers_on_map_surface();
    for (const std::string& d : v.drawn()) {
        EXPECT_EQ(d.find("@64,96"), std::string::npos) << d;
        EXPECT_EQ(d.find("unit"), std::string::npos) << d;
        EXPECT_EQ(d.find("resource"), std::string::npos) << d;
    }
    EXPECT_TRUE(v.fatal.empty());
}

TEST(MapComposition, LostSurfacesSkipTheirCellsAndTheCompositionGoesOn) {
    TestView v(every_layer());
    v.checked = {command::edit_river_layer, command::three_d_units};
    v.draw_map_layers_on_map_surface();
    EXPECT_EQ(v.map_cell(128, 128), (Cell{river_sheet, 3}));
    // Once the river surface is lost, its cell is skipped without any report, and the tile shows
    // through.
    v.river_surface()->force_lost();
    v.draw_map_layers_on_map_surface();
    EXPECT_TRUE(v.fatal.empty());
    EXPECT_TRUE(v.directx.empty());
    EXPECT_EQ(v.map_cell(128, 128), (Cell{tile_sheet, 46}));
    // A failed clear of the surface past the map is reported under its own
    // name, and the tiles are drawn.
    TestView w(every_layer());
    // The first copy fails. The map covers only part of the default view, so that copy is the
    // clear of the area past the map, and the tiles are still drawn.
    w.map_surface()->fail_next_copy(DDERR_GENERIC);
    w.draw_map_layers_on_map_surface();
    ASSERT_FALSE(w.directx.empty());
    EXPECT_EQ(w.directx[0].first, "clear_past_the_map");
    EXPECT_EQ(w.map_cell(128, 128), (Cell{tile_sheet, 46}));
    // A failed copy is reported under the placing routine's name: a view
    // that the map fills leaves nothing to clear.
    TestView f(every_layer(), Rect{9, 45, 137, 173});
    f.map_surface()->fail_next_copy(DDERR_GENERIC);
    f.draw_map_layers_on_map_surface();
    ASSERT_FALSE(f.directx.empty());
    EXPECT_EQ(f.directx[0].first, "draw_sprite_on_map_surface");
}

TEST(MapComposition, PixelsOfTheLayersOverEachOther) {
    TestView v(every_layer());
    v.checked = {command::edit_rail_layer, command::three_d_units};
    v.draw_map_layers_on_map_surface();
    // The middle of tile (1, 1): the rail over road, terrain, river and tile.
    EXPECT_EQ(v.map_cell(128, 128), (Cell{rail_sheet, 9}));
    // Tile (0, 1)'s middle, and the corner of (0, 0) that (1, 0) covers.
    EXPECT_EQ(v.map_cell(64, 96), (Cell{tile_sheet, 46}));
    EXPECT_EQ(v.map_cell(120, 40), (Cell{tile_sheet, 46}));
    // Only tiles and the map surface's untouched black below them.
    EXPECT_EQ(v.map_cell(64, 200), Cell{});
}

TEST(MapComposition, EmptyingTheSelectionRecomposes) {
    TestView v(campaign_of(4, 3));
    v.checked.insert(command::select_items);
    v.draw_map_layers_on_map_surface();
    v.clear();
    // With an empty selection, erasing still redraws the layers.
    v.erase_selection_list_on_map_surface();
    EXPECT_FALSE(v.drawn_from("tile").empty());
    v.selection->extend(MAP_POSITION::make(1, 1));
    v.selection->extend(MAP_POSITION::make(2, 2));
    v.clear();
    v.erase_selection_list_on_map_surface();
    // Erasing empties the list, and no outline is drawn for the removed positions.
    EXPECT_TRUE(v.selection->is_empty());
    EXPECT_TRUE(v.drawn_from("yellow_outline").empty());
    EXPECT_FALSE(v.drawn_from("tile").empty());
}

TEST(MapComposition, CentringMovesTheViewAndRedrawsOnRequest) {
    TestView v(campaign_of(100, 80));
    // The view is 14 by 10, so centring on (50, 40) puts the corner at (44, 35). Without the
    // redraw flag nothing is drawn.
    v.center_map_on_map_position(*MAP_POSITION::make(50, 40), false);
    EXPECT_EQ(v.offset_x, 44);
    EXPECT_EQ(v.offset_y, 35);
    EXPECT_TRUE(v.drawn().empty());

    v.checked.insert(command::select_items);
    v.selection->extend(MAP_POSITION::make(60, 40));
    // A marker colour in the display buffer shows later whether the redraw reached the screen.
    v.display.buffer()->fill(v.display.buffer()->bounds(), 0x123456);
    v.center_map_on_map_position(*MAP_POSITION::make(60, 40), true);
    EXPECT_EQ(v.offset_x, 54);
    const auto all = v.drawn();
    ASSERT_GE(all.size(), 3u);
    // The selection's mark once, with the layers (under the grid, as a
    // whole redraw lays it), and the position text after them.
    EXPECT_EQ(all.back(), "position text 60,40");
    // (60, 40) with offsets (54, 35) is view column 6, an even column, and row 5: 6 * 64 = 384 and
    // 5 * 64 = 320.
    EXPECT_EQ(std::count(all.begin(), all.end(), "yellow_outline 1 @384,320"), 1);
    EXPECT_NE(v.display.buffer()->pixel(100, 100), 0x123456u);  // copied to the screen

    // Without the focus the position text is not written.
    v.focus = false;
    v.clear();
    v.center_map_on_map_position(*MAP_POSITION::make(60, 40), true);
    const auto again = v.drawn();
    EXPECT_EQ(std::count(again.begin(), again.end(), "position text 60,40"), 0);
}

TEST(MapComposition, NothingIsDrawnWithoutACampaignAndNoCopyNeedsClipping) {
    TestView none(nullptr);
    none.draw_map_layers_on_map_surface();
    none.draw_text_layer_on_map_surface();
    none.draw_border_on_map_surface();
    EXPECT_TRUE(none.drawn().empty());
    EXPECT_TRUE(none.fatal.empty());

    // A large map with every layer full, seen from its corners and middle.
    auto c = campaign_of(40, 30);
    // Weather cycles through no zone, frozen and desert along the diagonals. Owners change in 5 by
    // 5 blocks, controllers in bands of 7 columns, and every second tile holds a unit, some of
    // them mirrored.
    const std::int32_t frozen = add_zone(c, 1), desert = add_zone(c, 2);
    for (std::int32_t y = 0; y < 30; ++y)
        for (std::int32_t x = 0; x < 40; ++x) {
            c->weather_map()->put_at((x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? frozen : desert, x, y);
            tile(c, x, y).set_country_id(1 + (x / 5 + y / 5) % 3);
            tile(c, x, y).set_control_id(1 + (x / 7) % 3);
            tile(c, x, y).set_edge_id(0xFFFFF);
            c->river_map()->put_at(piece(1 + x % 15), x, y);
            c->terrain_map()->put_at(piece(1 + y % 15), x, y);
            c->road_map()->put_at(piece(1 + (x + y) % 15), x, y);
            c->rail_map()->put_at(piece(1 + (x * y) % 15), x, y);
            c->resource_map()->put_at(resource(1 + (x + 2 * y) % 8), x, y);
            c->symbol_map()->put_at(piece(1 + x % 8), x, y);
            if ((x + y) % 2 == 0) c->unit_map()->put_at(unit((x * 3 + y) % 22, 1 + x % 12, 1 + (x + y) % 45, y % 3 == 0), x, y);
        }
    TestView v(nullptr);
    // The top-left corner, the far corner (40 − 14 = 26, 30 − 10 = 20) and the middle.
    for (auto [ox, oy] : {std::pair{0, 0}, std::pair{26, 20}, std::pair{12, 9}}) {
        v.use(c);
        v.offset_x = ox;
        v.offset_y = oy;
        v.style = 3;
        v.checked = {command::edit_unit_layer, command::all_layers, command::grid, command::national_colors, command::borders,
                     command::select_items, command::three_d_units};
        // 40 positions along the diagonal, with y wrapping at 30, so many selection marks are
        // drawn too.
        for (std::int32_t i = 0; i < 40; ++i) v.selection->extend(MAP_POSITION::make(i, i % 30));
        v.draw_map_layers_on_map_surface();
        EXPECT_EQ(v.map_surface()->clipped_copies(), 0u) << ox << "," << oy;
        EXPECT_TRUE(v.fatal.empty());
        EXPECT_TRUE(v.directx.empty());
        // More than 1000 placements shows that every layer was drawn.
        EXPECT_GT(v.blits.size(), 1000u);
    }
}
