/*
 * Checks the id range predicates at their edges, fixed entries of the unit name table and that the
 * table is one shared object, how a direction bit mask is joined into names, and the tile size
 * constants.
 */
#include <gtest/gtest.h>

#include "model/ids.hpp"

using namespace model;

// Each case gives values just inside and just outside the range its predicate accepts.
TEST(Ids, ValidityTests) {
    struct Case {
        const char* test;
        bool (*valid)(std::int32_t);
        std::vector<std::int32_t> yes, no;
    };
    const Case cases[] = {
        {"country", valid_country_id, {0, 1, 65}, {-1, 66}},
        {"major", valid_major_id, {1, 6}, {0, 7}},
        {"minor", valid_minor_id, {8, 65}, {7, 66}},
        {"alignment", valid_alignment, {0, 2}, {-1, 3}},
        {"unit", valid_unit_id, {0, 21}, {-1, 22}},
        {"land unit", valid_land_unit_id, {0, 13, 19}, {14, 18, 20, -1}},
        {"level", valid_level_id, {0, 4}, {-1, 5}},
        {"tactical", valid_tactical_id, {0, 3}, {4}},
        {"steal", valid_steal_id, {0, 4}, {5, -1}},
    };
    for (const auto& c : cases) {
        // The case name and value are streamed so that a failure says which one broke.
        for (auto v : c.yes) EXPECT_TRUE(c.valid(v)) << c.test << " " << v;
        for (auto v : c.no) EXPECT_FALSE(c.valid(v)) << c.test << " " << v;
    }
}

TEST(Ids, UnitNames) {
    EXPECT_EQ(unit_names()[0], "HQ");
    EXPECT_EQ(unit_names()[6], "Anti-Tank");
    EXPECT_EQ(unit_names()[21], "Amphibious Transport");
    // Two calls giving one address show the table is built once and handed back by reference.
    EXPECT_EQ(&unit_names(), &unit_names()) << "built once";
}

TEST(Ids, JoinedDirectionNames) {
    struct Case {
        std::int32_t mask;
        std::string joined;
    };
    // Only the low eight bits name directions: -1 gives all eight, 256 none, and 0x140 only bit 6,
    // West.
    const Case cases[] = {
        {5, "North + East"},
        {255, "North + North East + East + South East + South + South West + West + North West"},
        {256, ""},
        {0, ""},
        {0x140, "West"},  // bit 8 ignored
        {-1, "North + North East + East + South East + South + South West + West + North West"},
    };
    for (const auto& c : cases) EXPECT_EQ(joined_direction_names(c.mask), c.joined) << c.mask;

    // A caller's own names replace the defaults; 0x81 sets bits 0 and 7.
    DirectionNames other = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    EXPECT_EQ(joined_direction_names(0x81, other), "N + NW");
}

TEST(Ids, TileGeometry) {
    EXPECT_EQ(TILE_CONSTANTS::half_tile_width, 64);
    EXPECT_EQ(TILE_CONSTANTS::half_tile_height, 32);
    EXPECT_EQ(TILE_CONSTANTS::half_mini_tile_width, 2);
}
