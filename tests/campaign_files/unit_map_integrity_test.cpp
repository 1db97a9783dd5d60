#include <gtest/gtest.h>

#include <functional>

#include "campaign_files/unit_map_integrity.hpp"
#include "repairs_fixture.hpp"

using namespace repairs_test;
using namespace campaign_files;

namespace {

using Entries = std::vector<std::pair<int, int>>;

Entries entries(const Ref<CAMPAIGN>& c, std::int32_t id) {
    Entries out;
    for (const auto& e : country(c, id).initial_units_list()->items()) out.emplace_back(e->x(), e->y());
    return out;
}

void record(const Ref<CAMPAIGN>& c, std::int32_t id, const Ref<UNIT>& u, std::int32_t x, std::int32_t y) {
    country(c, id).initial_units_list()->extend(DATA_MAP_ENTRY::make(u, x, y));
}

void check(const Ref<CAMPAIGN>& c) {
    Engine e(c);
    verify_integrity_of_unit_map(*e, W, H);
    EXPECT_TRUE(e.log.empty()) << e.log.front();
}

// Country 12 is an axis (1) or allied (2) minor under that major, fully
// mobilised.
void aligned_minor(const Ref<CAMPAIGN>& c, std::int32_t alignment) {
    country(c, 12).set_alignment(alignment);
    country(c, 12).set_parent_id(alignment);
    country(c, 12).set_mobilization(100);
}

TEST(UnitMapIntegrity, UnitsStandOnlyWhereTheRulesLetThem) {
    struct Row {
        const char* name;
        Rows tiles;
        std::int32_t x, y;
        std::function<Ref<UNIT>(const Ref<CAMPAIGN>&)> setup;
        bool stays;
    };
    const auto land_of = [](std::int32_t owner) {
        return [owner](const Ref<CAMPAIGN>&) { return unit(1, owner); };
    };
    const auto naval_of = [](std::int32_t owner) {
        return [owner](const Ref<CAMPAIGN>&) { return unit(2, owner); };
    };
    const Rows land(H, std::string(W, 'L'));
    const Row rows[] = {
        {"land unit on its land", land, 2, 2, land_of(1), true},
        {"first column", land, 0, 3, land_of(1), false},
        {"last column", land, 5, 2, land_of(1), false},
        {"row 0 of an even column", land, 2, 0, land_of(1), false},
        {"last row of an even column", land, 4, 5, land_of(1), false},
        {"row 0 of an odd column", land, 1, 0, land_of(1), true},
        {"foot tile", land, 3, 5, land_of(1), false},
        {"land unit on water", {"", "", "..w"}, 2, 2, land_of(1), false},
        {"naval unit on land", land, 2, 2, naval_of(1), false},
        {"naval unit on water", {"", "", "..w"}, 2, 2, naval_of(1), true},
        {"land unit on land and water", {"", "", "..C"}, 2, 2, land_of(1), true},
        {"naval unit on land and water", {"", "", "..C"}, 2, 2, naval_of(1), true},
        {"land unit under impassable terrain", land, 2, 2,
         [](const Ref<CAMPAIGN>& c) {
             c->terrain_map()->put_at(terrain(1, 6, -1), 2, 2);
             return unit(1, 1);
         },
         false},
        {"naval unit by a port", {"", "", "..w"}, 2, 2,
         [](const Ref<CAMPAIGN>& c) {
             c->resource_map()->put_at(resource(0, 2), 2, 2);
             return unit(2, 1);
         },
         true},
        {"naval unit on an oil field", {"", "", "..w"}, 2, 2,
         [](const Ref<CAMPAIGN>& c) {
             c->resource_map()->put_at(resource(1, 2), 2, 2);
             return unit(2, 1);
         },
         false},
        {"unit of a surrendered country", land, 2, 2,
         [](const Ref<CAMPAIGN>& c) {
             country(c, 1).set_surrendered(true);
             return unit(1, 1);
         },
         false},
        {"unit of an annexed country", land, 2, 2,
         [](const Ref<CAMPAIGN>& c) {
             country(c, 1).set_annexed(true);
             return unit(1, 1);
         },
         false},
        {"on the enemy's land in peace", {"", "", "..B"}, 2, 2, land_of(1), false},
        {"on the enemy's land at war", {"", "", "..B"}, 2, 2,
         [](const Ref<CAMPAIGN>& c) {
             at_war(c, 1, 2);
             return unit(1, 1);
         },
         true},
        {"land unit on land of the sea", {"", "", "..0"}, 2, 2, land_of(1), false},
        {"land unit on land and water of the sea", {"", "", "..~"}, 2, 2,
         [](const Ref<CAMPAIGN>& c) {
             tile(c, 2, 2).set_type_id(3);
             return unit(1, 1);
         },
         false},
        {"unit of no country", land, 2, 2, land_of(0), false},
        {"cell without a tile", land, 2, 2,
         [](const Ref<CAMPAIGN>& c) {
             c->tile_map()->put_at(Ref<GAME_OBJECT>{}, 2, 2);
             return unit(1, 1);
         },
         false},
        {"inactive minor under its own control", {"", "", "..m"}, 2, 2, land_of(12), false},
        {"inactive minor under neutral control", {"", "", "..m"}, 2, 2,
         [](const Ref<CAMPAIGN>&) { return unit(1, 12, 7); },
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto c = campaign_of();
        draw_tiles(c, r.tiles);
        // The engine is made first: it refuses a campaign with a hole in its
        // tile map, which a later damage may still make.
        Engine e(c);
        place(c, r.x, r.y, r.setup(c));
        verify_integrity_of_unit_map(*e, W, H);
        EXPECT_TRUE(e.log.empty());
        EXPECT_EQ(static_cast<bool>(c->unit_map()->item_at(r.x, r.y)), r.stays);
    }
}

TEST(UnitMapIntegrity, AlignedMinorsTakeTheirParentAndCounterBlock) {
    struct Row {
        const char* name;
        std::int32_t alignment, mobilization, index, expected_index, expected_control;
    };
    const Row rows[] = {
        {"axis, mobilised, first block", 1, 100, 280, 325, 1},
        {"axis, mobilised, second block", 1, 100, 325, 325, 1},
        {"allied, mobilised, second block", 2, 100, 325, 280, 2},
        {"allied, mobilised, first block", 2, 100, 280, 280, 2},
        {"axis, not mobilised, second block", 1, 50, 325, 280, 1},
        // Pass 1 leaves a neutral minor's counter alone; pass 2, which puts it
        // back as an initial unit, sets the first block.
        {"neutral minor", 0, 0, 325, 280, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto c = campaign_of();
        draw_tiles(c, {"", "", "..m"});
        aligned_minor(c, r.alignment);
        country(c, 12).set_mobilization(r.mobilization);
        if (r.alignment == 0) country(c, 12).set_parent_id(7);
        // The tile is held by the side the unit will be under.
        tile(c, 2, 2).set_control_id(r.expected_control);
        auto u = place(c, 2, 2, unit(1, 12, 7, r.index));
        check(c);
        EXPECT_EQ(u->index(), r.expected_index);
        EXPECT_EQ(u->control_id(), r.expected_control);
    }
}

// A minor's carrier shows its level in a run of its own after the sheet's
// climates: the Allied minors' run (1117 to 1122) and the Axis minors' run
// (1162 to 1167) lie 45 apart, as the two minor blocks do.
TEST(UnitMapIntegrity, AMinorsCarrierMovesBetweenTheMinorCarrierRuns) {
    struct Row {
        const char* name;
        std::int32_t alignment, mobilization, index, expected_index;
    };
    const Row rows[] = {
        {"axis, mobilised, allied run", 1, 100, 1120, 1165},
        {"axis, mobilised, axis run", 1, 100, 1165, 1165},
        {"allied, mobilised, axis run", 2, 100, 1167, 1122},
        {"allied, mobilised, allied run", 2, 100, 1117, 1117},
        {"axis, not mobilised, axis run", 1, 50, 1162, 1117},
        // Cells beside the runs are no carrier's: they stay.
        {"axis, mobilised, before the allied run", 1, 100, 1116, 1116},
        {"allied, mobilised, after the axis run", 2, 100, 1168, 1168},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto c = campaign_of();
        draw_tiles(c, {"", "", "..~"});
        aligned_minor(c, r.alignment);
        country(c, 12).set_mobilization(r.mobilization);
        auto u = place(c, 2, 2, unit(2, 12, r.alignment, r.index));
        check(c);
        EXPECT_EQ(u->index(), r.expected_index);
    }
}

// The carrier of an inactive minor goes back on the map in the Allied run.
TEST(UnitMapIntegrity, AnInactiveMinorsCarrierIsPutBackInTheFirstRun) {
    auto c = campaign_of();
    draw_tiles(c, {"", "", "..~"});
    country(c, 12).set_alignment(1);
    country(c, 12).set_parent_id(1);
    country(c, 12).set_mobilization(40);
    auto u = unit(2, 12, 7, 1164);
    country(c, 12).initial_units_list()->extend(DATA_MAP_ENTRY::make(u, 2, 2));
    check(c);
    EXPECT_EQ(c->unit_map()->item_at(2, 2).get(), u.get());
    EXPECT_EQ(u->index(), 1119);
}

TEST(UnitMapIntegrity, LandUnitsTakeAndGiveBackTileControl) {
    auto c = campaign_of();
    draw_tiles(c, {"", "", "..B.", "", "..L"});
    at_war(c, 1, 2);
    // On the enemy's land at war: the unit's side takes the tile.
    place(c, 2, 2, unit(1, 1));
    // On its own land held by the enemy: the tile goes back to the owner's
    // parent.
    tile(c, 2, 4).set_control_id(2);
    place(c, 2, 4, unit(1, 1));
    check(c);
    EXPECT_EQ(tile(c, 2, 2).control_id(), 1);
    EXPECT_EQ(tile(c, 2, 4).control_id(), 1);
}

TEST(UnitMapIntegrity, InitialUnitsAreRecordedOnceAndPutBackWhereTheyMayStand) {
    auto c = campaign_of();
    draw_tiles(c, {"mmmmmm", "mmmmmm", "mmmmmm", "mmBmmm", "mmmmmm", "mmmmmm"});
    // Standing under neutral control: recorded.
    auto standing = place(c, 2, 2, unit(1, 12, 7));
    // Already recorded at its place: not again.
    auto recorded = place(c, 3, 2, unit(1, 12, 7));
    record(c, 12, recorded, 3, 2);
    // Removed from the map by pass 1 (its own controller), put back by pass 2
    // with the neutral controller.
    auto back = place(c, 1, 2, unit(1, 12, 12));
    record(c, 12, back, 1, 2);
    // Entries that cannot be put back: off the map, on a foot tile, on the
    // border ring (pass 1 would remove it again), at a negative position,
    // on another country's land.
    auto lost = [&](std::int32_t x, std::int32_t y) { record(c, 12, unit(1, 12, 7), x, y); };
    lost(6, 2);
    lost(1, 5);
    lost(0, 2);
    lost(-1, 2);
    lost(2, -1);
    lost(2, 3);
    check(c);
    EXPECT_EQ(c->unit_map()->item_at(2, 2).get(), standing.get());
    EXPECT_EQ(c->unit_map()->item_at(1, 2).get(), back.get());
    EXPECT_EQ(back->control_id(), 7);
    EXPECT_FALSE(c->unit_map()->item_at(0, 2));
    EXPECT_EQ(entries(c, 12), (Entries{{3, 2}, {1, 2}, {2, 2}}));
    // A second run changes nothing.
    const Ref<CAMPAIGN> once = deep_copy(c);
    check(c);
    EXPECT_TRUE(deep_equal(once, c));
}

// The lists that pass 2 does not put back keep their entries on the map,
// fitting or not, and lose those beyond its edges (a smaller map leaves
// them there), which no unit can stand on and no campaign may hold.
TEST(UnitMapIntegrity, OtherCountriesKeepTheirEntriesOnTheMapOnly) {
    enum class Kind { annexed_minor, mobilised_minor, neutral_major };
    for (Kind kind : {Kind::annexed_minor, Kind::mobilised_minor, Kind::neutral_major}) {
        SCOPED_TRACE(int(kind));
        auto c = campaign_of();
        draw_tiles(c, {"mmmmmm", "mmmmmm", "mmmmmm"});
        const std::int32_t id = kind == Kind::neutral_major ? 3 : 12;
        if (kind == Kind::annexed_minor) country(c, 12).set_annexed(true);
        if (kind == Kind::mobilised_minor) aligned_minor(c, 1);
        if (kind == Kind::neutral_major) country(c, 3).set_alignment(0);
        record(c, id, unit(1, id, 7), 5, 2);  // on the border ring, yet untouched
        record(c, id, unit(1, id, 7), 6, 2);  // beyond the right edge
        record(c, id, unit(1, id, 7), 2, 6);  // beyond the bottom
        record(c, id, unit(1, id, 7), -1, 1);
        check(c);
        EXPECT_EQ(entries(c, id), (Entries{{5, 2}}));
        EXPECT_FALSE(c->unit_map()->item_at(5, 2));
    }
}

TEST(UnitMapIntegrity, HasInitialUnitComparesPositionAndUnitInDepth) {
    auto c = campaign_of();
    auto u = unit(1, 12, 7);
    u->set_name("First");
    record(c, 12, u, 2, 2);
    auto copy = deep_copy(u);
    auto renamed = deep_copy(u);
    renamed->set_name("Second");
    EXPECT_TRUE(has_initial_unit(*c, 12, *DATA_MAP_ENTRY::make(u, 2, 2)));
    EXPECT_TRUE(has_initial_unit(*c, 12, *DATA_MAP_ENTRY::make(copy, 2, 2)));
    EXPECT_FALSE(has_initial_unit(*c, 12, *DATA_MAP_ENTRY::make(renamed, 2, 2)));
    EXPECT_FALSE(has_initial_unit(*c, 12, *DATA_MAP_ENTRY::make(u, 3, 2)));
    EXPECT_FALSE(has_initial_unit(*c, 13, *DATA_MAP_ENTRY::make(u, 2, 2)));
    EXPECT_FALSE(has_initial_unit(*c, 0, *DATA_MAP_ENTRY::make(u, 2, 2)));
    // Two absent units are equal.
    record(c, 13, Ref<UNIT>{}, 1, 1);
    EXPECT_TRUE(has_initial_unit(*c, 13, *DATA_MAP_ENTRY::make(Ref<GAME_OBJECT>{}, 1, 1)));

    wipe_out_initial_units(*c);
    for (std::int32_t id = 1; id <= 65; ++id) EXPECT_TRUE(country(c, id).initial_units_list()->is_empty());
}

}  // namespace
