// Which way the unit counters look: the country's and the ground's facing,
// turned toward a near enemy, then the way a group of friends looks.
#include <gtest/gtest.h>

#include <functional>

#include "campaign_files/unit_mirror_status.hpp"
#include "unit_fixture.hpp"

using namespace campaign_files::testing;
using campaign_files::facing_east;
using campaign_files::facing_west;

namespace {

// The unit kinds and alignments the cases pass to the fixture's place and side helpers.
constexpr std::int32_t land = 1, naval = 2;
constexpr std::int32_t axis = 1, allied = 2;

// One expected outcome: after the check, the unit at (x, y) must hold exactly this edge_id, with
// every bit compared and not only the facing flags.
struct Facing {
    std::int32_t x, y;
    std::int32_t edge;  // the whole edge_id expected
};

// One scenario run on a fresh fixture. three_d is passed to the check as its second argument, and
// cells not listed in expected are never inspected.
struct Case {
    const char* what;
    bool three_d;
    std::function<void(UnitCampaign&)> set_up;
    std::vector<Facing> expected;
};

}  // namespace

TEST(UnitMirrorStatus, FacingsOfLandAndNavalUnits) {
    const Case cases[] = {
        {"other counter style: every unit looks east, other bits kept", false,
         [](UnitCampaign& f) {
             country(f.c, 1).set_mirrored_units(true);
             // Worked example for the two-dimensional run: 1 | facing_west comes out as 1 |
             // facing_east, so only the facing flag is replaced and the low bits survive.
             f.place(1, 1, land, 1, 1)->set_edge_id(1 | facing_west);
             // Both flags set resolves to facing_east alone, while the 4 is kept.
             f.place(3, 3, naval, 15, 1)->set_edge_id(4 | facing_east | facing_west);
         },
         {{1, 1, 1 | facing_east}, {3, 3, 4 | facing_east}}},
        {"a country with mirrored units and no enemy near looks west", true,
         [](UnitCampaign& f) {
             country(f.c, 1).set_mirrored_units(true);
             f.place(2, 2, land, 1, 1)->set_edge_id(1 | facing_east);
         },
         {{2, 2, 1 | facing_west}}},
        {"the ground of a same-aligned country with mirrored units", true,
         [](UnitCampaign& f) {
             side(f.c, 1, axis);
             side(f.c, 3, axis);
             side(f.c, 4, allied);
             country(f.c, 3).set_mirrored_units(true);
             country(f.c, 4).set_mirrored_units(true);
             set_tile(f.c, 1, 1, 1, 3, 3);
             set_tile(f.c, 4, 1, 3, 3, 3);
             set_tile(f.c, 1, 4, 1, 4, 4);
             set_tile(f.c, 4, 4, 1, 0, 0);
             f.place(1, 1, land, 1, 1);
             f.place(4, 1, land, 1, 1);
             f.place(1, 4, land, 1, 1);
             f.place(4, 4, land, 1, 1);
         },
         {{1, 1, facing_west}, {4, 1, facing_east}, {1, 4, facing_east}, {4, 4, facing_east}}},
        {"an enemy diagonally north-west, more enemies west: turns west", true,
         [](UnitCampaign& f) {
             side(f.c, 1, axis);
             side(f.c, 2, allied);
             f.place(2, 2, land, 1, 1);
             // The two units differ only in the last argument to place, 1 against 2, matching the
             // opposing sides set above. Only (2, 2) turns; the unit at (1, 1) keeps east.
             f.place(1, 1, land, 1, 2);
         },
         {{2, 2, facing_west}, {1, 1, facing_east}}},
        {"an enemy in the same column, no capital: no turn", true,
         [](UnitCampaign& f) {
             side(f.c, 1, axis);
             side(f.c, 2, allied);
             f.place(2, 4, land, 1, 1);
             f.place(2, 1, land, 1, 2);
             // A naval unit of side 2 also stands west, at (0, 4). The next case repeats this
             // setup exactly, apart from the capital.
             f.place(0, 4, naval, 15, 2);
         },
         {{2, 4, facing_east}}},
        {"an enemy in the same column, west of the capital: turns west", true,
         [](UnitCampaign& f) {
             side(f.c, 1, axis);
             side(f.c, 2, allied);
             // The only difference from the previous case is this capital at (4, 0), and it flips
             // the expected facing at (2, 4) from east to west.
             country(f.c, 1).capitals_list()->extend(at(4, 0));
             f.place(2, 4, land, 1, 1);
             f.place(2, 1, land, 1, 2);
             f.place(0, 4, naval, 15, 2);
         },
         {{2, 4, facing_west}}},
        {"naval units try their straight neighbours first", true,
         [](UnitCampaign& f) {
             side(f.c, 1, axis);
             side(f.c, 2, allied);
             f.place(2, 2, naval, 15, 1);
             f.place(0, 2, naval, 15, 2);
             // Units of side 2 stand at (0, 2), two columns west, and at (3, 2), directly east.
             // The expected facing is west.
             f.place(3, 2, naval, 15, 2);
         },
         {{2, 2, facing_west}}},
        {"in a group of friends looking west a unit turns west; a lone one keeps its facing", true,
         [](UnitCampaign& f) {
             side(f.c, 1, axis);
             side(f.c, 3, axis);
             country(f.c, 3).set_mirrored_units(true);
             f.place(2, 2, land, 1, 1);
             f.place(2, 1, land, 1, 3);
             f.place(2, 3, land, 1, 3);
             // (5, 5) is far from every other unit, so it has no neighbours and must keep east.
             f.place(5, 5, land, 1, 1);
         },
         {{2, 2, facing_west}, {2, 1, facing_west}, {2, 3, facing_west}, {5, 5, facing_east}}},
    };
    // Each case builds its own UnitCampaign, so nothing one case sets reaches the next.
    for (const Case& k : cases) {
        UnitCampaign f;
        // set_up must run before the check, because the check rewrites the edge_ids of f.c in
        // place.
        k.set_up(f);
        campaign_files::verify_mirror_status_of_unit_map(f.game(), k.three_d);
        for (const Facing& e : k.expected)
            EXPECT_EQ(static_cast<UNIT&>(*f.c->unit_map()->item_at(e.x, e.y)).edge_id(), e.edge)
                << k.what << " at (" << e.x << ", " << e.y << ")";
        // Run twice, the check changes nothing more.
        const Ref<CAMPAIGN> once = deep_copy(f.c);
        // The copy was taken after the first run, so deep_equal below compares the whole campaign,
        // not only the cells listed in expected.
        campaign_files::verify_mirror_status_of_unit_map(f.game(), k.three_d);
        EXPECT_TRUE(deep_equal(once, f.c)) << k.what;
    }
}

// Runs the check twice on one fixture, first two-dimensional and then three-dimensional, and looks
// at which connection maps the game holds after each run.
TEST(UnitMirrorStatus, TheThreeDimensionalViewInstallsTheConnectionMapsItUses) {
    UnitCampaign f;
    campaign_files::verify_mirror_status_of_unit_map(f.game(), false);
    // After the two-dimensional run, the land connection map still differs from the
    // full-mobilization one.
    EXPECT_NE(f.game().land_connection_map(), f.game().land_connection_map_with_full_mobilization());
    campaign_files::verify_mirror_status_of_unit_map(f.game(), true);
    // After the three-dimensional run, both land and naval connection maps compare equal to their
    // full-mobilization and no-blocking counterparts.
    EXPECT_EQ(f.game().land_connection_map(), f.game().land_connection_map_with_full_mobilization());
    EXPECT_EQ(f.game().naval_connection_map(), f.game().naval_connection_map_without_blocking_tiles_and_ports());
}
