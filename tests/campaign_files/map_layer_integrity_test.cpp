/*
 * Tests the per-layer repair routines on small maps drawn from character rows. Each case builds a
 * fresh campaign with campaign_of, paints tiles with draw_tiles, fills a layer, runs one verify
 * routine over the W by H map, and compares what is left with an expected pattern or flag. The
 * river, terrain, road and rail cases share one table. Each row holds a function pointer to the
 * check and a member pointer to the layer getter, so one loop body serves every layer and also
 * confirms that a second run changes nothing. The resource, weather and wrong-class cases probe
 * single cells.
 */
#include <gtest/gtest.h>

#include "campaign_files/map_layer_integrity.hpp"
#include "repairs_fixture.hpp"

using namespace repairs_test;
using namespace campaign_files;

namespace {

// Land everywhere but row 1: the sea, water of country 1, land and water,
// a cell without a tile and land. Row 5 holds the foot tiles of the odd
// columns.
const Rows tiles_drawn = {
    "LLLLLL",
    "L~wC-L",
    "LLLLLL",
    "LLLLLL",
    "LLLLLL",
    "LLLLLL",
};
// Pattern with an 'x' in every cell of the H by W map, used to put an entry in every position of a
// layer.
const Rows everywhere(H, std::string(W, 'x'));

using Check = void (*)(CAMPAIGN&, std::int32_t, std::int32_t);
using LayerOf = const Ref<ObjectMap>& (CAMPAIGN::*)() const;

TEST(MapLayerIntegrity, EachLayerKeepsOnlyWhatFitsItsTile) {
    // One case: the check to run, the getter of the layer it repairs, the entry type written into
    // every cell, and the cells expected to keep an entry ('x') afterwards.
    struct Row {
        const char* name;
        Check check;
        LayerOf layer;
        std::int32_t entry_type;
        Rows expected;
    };
    // Read the expected rows against tiles_drawn. Land river entries (type 1) go from the four
    // non-land cells of row 1 and from the odd-column foot tiles of row 5. Water rivers (type 2)
    // stay only on the sea and water cells, and type 3 stays only on the land-and-water cell.
    // Terrain, road and rail keep entries on the land-and-water cell and on the cell without a
    // tile, and terrain gives the same result for entry types 1 and 2.
    const Row rows[] = {
        {"land river", verify_integrity_of_river_map, &CAMPAIGN::river_map, 1,
         {"xxxxxx", "x....x", "xxxxxx", "xxxxxx", "xxxxxx", "x.x.x."}},
        {"water river", verify_integrity_of_river_map, &CAMPAIGN::river_map, 2,
         {"......", ".xx...", "......", "......", "......", "......"}},
        {"land and water river", verify_integrity_of_river_map, &CAMPAIGN::river_map, 3,
         {"......", "...x..", "......", "......", "......", "......"}},
        {"terrain", verify_integrity_of_terrain_map, &CAMPAIGN::terrain_map, 1,
         {"xxxxxx", "x..xxx", "xxxxxx", "xxxxxx", "xxxxxx", "x.x.x."}},
        {"water terrain", verify_integrity_of_terrain_map, &CAMPAIGN::terrain_map, 2,
         {"xxxxxx", "x..xxx", "xxxxxx", "xxxxxx", "xxxxxx", "x.x.x."}},
        {"road", verify_integrity_of_road_map, &CAMPAIGN::road_map, 1,
         {"xxxxxx", "x..xxx", "xxxxxx", "xxxxxx", "xxxxxx", "x.x.x."}},
        {"rail", verify_integrity_of_rail_map, &CAMPAIGN::rail_map, 1,
         {"xxxxxx", "x..xxx", "xxxxxx", "xxxxxx", "xxxxxx", "x.x.x."}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh campaign per row, so one row's repair cannot carry into the next.
        auto c = campaign_of();
        draw_tiles(c, tiles_drawn);
        // Calls the layer getter through the member pointer and puts terrain(entry_type, 5) in
        // every marked cell; the lambda ignores the pattern character.
        fill(*((*c).*r.layer)(), everywhere, [&](char) { return terrain(r.entry_type, 5); });
        r.check(*c, W, H);
        EXPECT_EQ(pattern(*((*c).*r.layer)()), r.expected);
        // A second run finds nothing more.
        const Ref<ObjectMap> once = deep_copy(((*c).*r.layer)());
        r.check(*c, W, H);
        EXPECT_TRUE(deep_equal(once, ((*c).*r.layer)()));
    }
}

TEST(MapLayerIntegrity, RoadsAndRailsThatStayTakeTheirIds) {
    auto c = campaign_of();
    draw_tiles(c, tiles_drawn);
    // Roads are filled with terrain(1, 3) and rails with terrain(1, 11), yet every survivor must
    // carry 11 and 12 respectively, so the checks set the id of what they keep rather than only
    // deleting.
    fill(*c->road_map(), everywhere, [](char) { return terrain(1, 3); });
    fill(*c->rail_map(), everywhere, [](char) { return terrain(1, 11); });
    verify_integrity_of_road_map(*c, W, H);
    verify_integrity_of_rail_map(*c, W, H);
    // Empty cells come back as null refs and are skipped; the cast relies on every survivor being
    // a TERRAIN.
    for (const auto& e : c->road_map()->items()) {
        if (e) {
            EXPECT_EQ(static_cast<TERRAIN&>(*e).id(), 11);
        }
    }
    for (const auto& e : c->rail_map()->items()) {
        if (e) {
            EXPECT_EQ(static_cast<TERRAIN&>(*e).id(), 12);
        }
    }
}

TEST(MapLayerIntegrity, ResourcesFollowOwnerSurfaceRingAndImpassableTerrain) {
    // One resource placed alone on an otherwise all-land map; stays says whether the resource map
    // check keeps it.
    struct Row {
        const char* name;
        std::int32_t x, y;
        char tile;  // as draw_tiles, '.' for land of country 1
        std::int32_t id, type_id;
        bool impassable;  // impassable terrain at the position
        bool stays;
    };
    // On the outer ring ids 0 and 6 go while ids 1 and 3 stay; id 4 in row 0 stays only in an odd
    // column; impassable terrain under the cell keeps the ring port and the land-of-the-sea case,
    // but not the resource on a foot tile; a neutral owner ('N') loses id 5 but keeps id 4.
    const Row rows[] = {
        {"port on the ring", 0, 2, '.', 0, 1, false, false},
        {"oil on the ring", 0, 2, '.', 1, 1, false, true},
        {"mine on the last column", 5, 2, '.', 2, 1, false, true},
        {"village on the ring", 0, 3, '.', 3, 1, false, true},
        {"city in row 0 of an odd column", 1, 0, '.', 4, 1, false, true},
        {"city in row 0 of an even column", 2, 0, '.', 4, 1, false, false},
        {"city in the last row of an even column", 2, 5, '.', 4, 1, false, false},
        {"city on a foot tile", 3, 5, '.', 4, 1, false, false},
        {"fortification on the ring", 4, 0, '.', 6, 1, false, false},
        {"fortress inside", 3, 3, '.', 7, 1, false, true},
        {"capital of the neutral country", 3, 2, 'N', 5, 1, false, false},
        {"city of the neutral country", 3, 2, 'N', 4, 1, false, true},
        {"capital inside", 2, 2, '.', 5, 1, false, true},
        {"land of the sea", 2, 2, '0', 3, 1, false, false},
        {"land of the sea under impassable terrain", 2, 2, '0', 3, 1, true, true},
        {"port on the ring under impassable terrain", 0, 2, '.', 0, 1, true, true},
        {"foot tile under impassable terrain", 1, 5, '.', 1, 1, true, false},
        {"water resource on land", 2, 2, '.', 3, 2, false, false},
        {"land resource on land and water", 2, 2, 'C', 3, 1, false, false},
        {"no tile", 2, 2, '-', 3, 1, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto c = campaign_of();
        // Start from all country-1 land and overwrite only the tested cell, so any removal comes
        // from that cell's own tile.
        Rows drawn(H, std::string(W, '.'));
        drawn[static_cast<std::size_t>(r.y)][static_cast<std::size_t>(r.x)] = r.tile;
        draw_tiles(c, drawn);
        c->resource_map()->put_at(resource(r.id, r.type_id), r.x, r.y);
        // The third argument is -1 for the impassable cases and 1 otherwise; it is all that
        // separates paired rows such as the two ring ports.
        c->terrain_map()->put_at(terrain(1, 1, r.impassable ? -1 : 1), r.x, r.y);
        verify_integrity_of_resource_map(*c, W, H);
        // The ref from item_at converts to false when the cell is empty.
        EXPECT_EQ(static_cast<bool>(c->resource_map()->item_at(r.x, r.y)), r.stays);
    }
}

TEST(MapLayerIntegrity, WeatherNumbersAboveTheZonesAndOnFootTilesBecomeZero) {
    // Three zones.
    struct Row {
        std::int32_t x, y, zone, expected;
    };
    // Rows are {x, y, number, expected}. With three zones, 3 stays and 4 becomes 0, while zero and
    // negative numbers are untouched. A positive number becomes 0 on the foot tile at (3, 5) but
    // not at (2, 5), which is in an even column.
    const Row rows[] = {{2, 2, 3, 3}, {2, 2, 4, 0}, {2, 2, 0, 0}, {2, 2, -2, -2}, {3, 5, 2, 0}, {2, 5, 2, 2}, {0, 0, 1, 1}};
    for (const Row& r : rows) {
        auto c = campaign_of();
        c->weather_map()->put_at(r.zone, r.x, r.y);
        verify_integrity_of_weather_map(*c, W, H);
        EXPECT_EQ(c->weather_map()->item_at(r.x, r.y), r.expected) << r.x << "," << r.y << " zone " << r.zone;
    }
    // Without a list of zones every positive number goes.
    auto c = campaign_of();
    // A null zone list, so no positive number counts as a valid zone.
    c->set_weather_zone_list(Ref<LINKED_LIST<Ref<WEATHER>>>{});
    c->weather_map()->put_at(1, 2, 2);
    verify_integrity_of_weather_map(*c, W, H);
    EXPECT_EQ(c->weather_map()->item_at(2, 2), 0);
}

TEST(MapLayerIntegrity, ObjectsOfAnotherClassCountAsNothingButLeaveFootTiles) {
    auto c = campaign_of();
    draw_tiles(c, tiles_drawn);
    // A unit in the river layer over the sea, and one on a foot tile.
    c->river_map()->put_at(unit(1, 1), 1, 1);
    c->river_map()->put_at(unit(1, 1), 1, 5);
    // A terrain object sits in the resource layer on the ring at (0, 2), where a port would be
    // removed; it stays because an object of another class is not judged as a resource.
    c->resource_map()->put_at(terrain(1), 0, 2);
    verify_integrity_of_river_map(*c, W, H);
    verify_integrity_of_resource_map(*c, W, H);
    EXPECT_TRUE(c->river_map()->item_at(1, 1));
    // A foreign object on a foot tile is still removed.
    EXPECT_FALSE(c->river_map()->item_at(1, 5));
    EXPECT_TRUE(c->resource_map()->item_at(0, 2));
}

}  // namespace
