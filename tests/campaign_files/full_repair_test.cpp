/*
 * Compares the full repair of a campaign with its separate checks. A campaign with faults in every
 * layer is built twice: one copy goes through full_repair and the other through the ten whole-map
 * checks in a fixed order, and the two results must be deeply equal with nothing logged. Further
 * tests show that a second full repair changes nothing, and that an already valid campaign passes
 * through unchanged. The faulty campaign is rebuilt from scratch each time, so every comparison
 * starts from identical input.
 */
#include <gtest/gtest.h>

#include "campaign_files/map_repairs.hpp"
#include "repairs_fixture.hpp"

using namespace repairs_test;
using namespace campaign_files;

namespace {

// A map size of the file's own, used for both building and checking the faulty campaign; the
// valid-campaign test uses the fixture's W and H instead.
constexpr std::int32_t MW = 14, MH = 10;

// A map with something wrong in every layer: owners, surfaces, entries and
// numbers cycle through their values at different strides.
Ref<CAMPAIGN> faulty_campaign() {
    auto c = campaign_of(MW, MH);
    country(c, 12).set_alignment(1);
    country(c, 12).set_parent_id(1);
    country(c, 12).set_mobilization(100);
    at_war(c, 1, 2);
    c->set_objectives(true);
    // Country takes owners[n % 8] and control takes owners[(n / 3) % 8], so owner and controller
    // mostly differ; for example n = 5 gives country 13 and control 1.
    const std::int32_t owners[] = {0, 1, 2, 7, 12, 13, 1, 2};
    std::int32_t n = 0;
    for (std::int32_t y = 0; y < MH; ++y)
        for (std::int32_t x = 0; x < MW; ++x, ++n) {
            TILE& t = tile(c, x, y);
            t.set_type_id(1 + n % 3);
            t.set_country_id(owners[n % 8]);
            t.set_control_id(owners[(n / 3) % 8]);
            if (n % 5 != 4) c->river_map()->put_at(terrain(1 + n % 3, 0), x, y);
            if (n % 4 != 0) c->terrain_map()->put_at(terrain(1, 1 + n % 9, n % 11 == 0 ? -1 : 2), x, y);
            if (n % 3 == 0) c->road_map()->put_at(terrain(1, n % 13), x, y);
            if (n % 3 == 1) c->rail_map()->put_at(terrain(1, n % 13), x, y);
            if (n % 2 == 0) c->resource_map()->put_at(resource(n % 8, 1 + n % 3), x, y);
            if (n % 3 != 2) {
                // A unit never gets owner 0: a table entry of 0 becomes country 1, so n = 0
                // (owners[0] = 0) places a unit of country 1.
                const std::int32_t owner = owners[(n / 2) % 8] == 0 ? 1 : owners[(n / 2) % 8];
                auto u = unit(1 + n % 2, owner, n % 7 == 0 ? 7 : -1, 270 + n % 90);
                u->set_exceeded_builds(n % 2);
                c->unit_map()->put_at(u, x, y);
            }
            c->weather_map()->put_at(n % 7 - 2, x, y);
        }
    for (std::int32_t id : {1, 2, 12, 13})
        for (std::int32_t k = 0; k < 5; ++k) {
            // Taking x modulo MW + 1 lets some capitals fall one column off the map; for example
            // id 2 with k 4 gives x = (2 + 12) % 15 = 14.
            country(c, id).capitals_list()->extend(MAP_POSITION::make((id + 3 * k) % (MW + 1), (id + k) % MH));
            country(c, id).industrial_centers_list()->extend(MAP_POSITION::make((id * k) % MW, k));
            country(c, id).supply_centers_list()->extend(MAP_POSITION::make(k, (id * k) % MH));
        }
    country(c, 13).initial_units_list()->extend(DATA_MAP_ENTRY::make(unit(1, 13, 7), 3, 3));
    country(c, 13).initial_units_list()->extend(DATA_MAP_ENTRY::make(unit(2, 13, 7), 0, 4));
    return c;
}

// The unit map check takes the game rather than the campaign, so both sides of the comparison need
// an Engine.
void ten_checks(engine::GAME& game) {
    CAMPAIGN& c = *game.campaign();
    verify_integrity_of_river_map(c, MW, MH);
    verify_integrity_of_terrain_map(c, MW, MH);
    verify_integrity_of_road_map(c, MW, MH);
    verify_integrity_of_rail_map(c, MW, MH);
    verify_integrity_of_resource_map(c, MW, MH);
    verify_integrity_of_unit_map(game, MW, MH);
    verify_integrity_of_weather_map(c, MW, MH);
    verify_integrity_of_capitals_list(c, MW, MH);
    verify_integrity_of_industrial_centers_list(c, MW, MH);
    verify_integrity_of_supply_centers_list(c, MW, MH);
}

TEST(FullRepair, EqualsTheTenChecksInTheirOrder) {
    auto repaired = faulty_campaign();
    auto checked = faulty_campaign();
    // Both builds must start equal, or a later difference would say nothing about the repair.
    ASSERT_TRUE(deep_equal(repaired, checked));
    Engine e_repaired(repaired), e_checked(checked);
    full_repair(*e_repaired, MW, MH);
    ten_checks(*e_checked);
    EXPECT_TRUE(deep_equal(repaired, checked));
    // On faulty input the repair must not write to the log, any more than the checks it replaces.
    EXPECT_TRUE(e_repaired.log.empty());
    // It had something to do.
    EXPECT_FALSE(deep_equal(repaired, faulty_campaign()));
}

TEST(FullRepair, RunningTwiceEqualsRunningOnce) {
    auto c = faulty_campaign();
    Engine e(c);
    full_repair(*e, MW, MH);
    const Ref<CAMPAIGN> once = deep_copy(c);
    full_repair(*e, MW, MH);
    EXPECT_TRUE(deep_equal(once, c));
    // Runs the repair's parts by hand after two full repairs. The copy taken after one tile-map
    // check counts as settled: a second tile-map check followed by another full repair must leave
    // it unchanged.
    centre_repair(*c, MW, MH);
    six_map_checks(*e, MW, MH);
    verify_integrity_of_tile_map(*e, MW, MH);
    const Ref<CAMPAIGN> settled = deep_copy(c);
    verify_integrity_of_tile_map(*e, MW, MH);
    full_repair(*e, MW, MH);
    EXPECT_TRUE(deep_equal(settled, c));
}

TEST(FullRepair, AValidCampaignPassesUnchanged) {
    auto c = campaign_of();
    draw_tiles(c, {"~~~~~~", "~LLBB~", "~LLBB~", "~wLCB~", "~LLBB~", "~~~~~~"});
    c->river_map()->put_at(terrain(1), 1, 1);
    c->terrain_map()->put_at(terrain(1, 3), 2, 2);
    c->road_map()->put_at(terrain(1, 11), 2, 1);
    c->rail_map()->put_at(terrain(1, 12), 3, 2);
    c->resource_map()->put_at(resource(5), 2, 2);
    c->resource_map()->put_at(resource(5), 4, 2);
    c->resource_map()->put_at(resource(4), 1, 2);
    country(c, 1).capitals_list()->extend(MAP_POSITION::make(2, 2));
    country(c, 1).capitals_list()->extend(MAP_POSITION::make(1, 2));
    country(c, 1).industrial_centers_list()->extend(MAP_POSITION::make(2, 2));
    country(c, 2).capitals_list()->extend(MAP_POSITION::make(4, 2));
    country(c, 2).supply_centers_list()->extend(MAP_POSITION::make(4, 2));
    c->unit_map()->put_at(unit(1, 1), 2, 3);
    c->unit_map()->put_at(unit(2, 1), 1, 3);
    c->unit_map()->put_at(unit(1, 2), 4, 1);
    c->weather_map()->put_at(3, 2, 2);
    c->weather_map()->put_at(-1, 3, 3);
    // Kept before the Engine is built, so the comparison also covers anything that building the
    // engine might change.
    const Ref<CAMPAIGN> before = deep_copy(c);
    Engine e(c);
    full_repair(*e, W, H);
    verify_integrity_of_tile_map(*e, W, H);
    EXPECT_TRUE(deep_equal(before, c));
    EXPECT_EQ(country_capitals_verified(*c, W, H), 0);
}

}  // namespace
