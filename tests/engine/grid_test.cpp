// The staggered grid: neighbours, directions, the coastline step rules and
// the grid distance.
#include <random>
#include <set>

#include "engine/grid.hpp"
#include "fixture.hpp"

namespace grid = engine::grid;

namespace {

// Sets bit k of the edge mask for each flag number k, so flags({3, 8}) is 0x108; the coastline
// rules read only bits 0 to 15.
std::uint32_t flags(std::initializer_list<int> f) {
    std::uint32_t e = 0;
    for (int k : f) e |= 1u << k;
    return e;
}

// The walk of the grid distance step by step, as the rule gives it.
float walked_distance(std::int32_t x, std::int32_t y, std::int32_t tx, std::int32_t ty) {
    // Each pass of the loop takes one step and counts 1. Tracing (0,0) to (3,3): (1,0), (2,1),
    // (3,1), then (3,2), (3,3), which gives 5, as the case list expects.
    float count = 0.0f;
    while (x != tx || y != ty) {
        // The parity is taken from the column stepped from, before x moves: a diagonal step south
        // changes the row only from an odd column, and one north only from an even column.
        const bool odd = (x & 1) != 0;
        const std::int32_t dx = tx > x ? tx - x : x - tx;
        if (tx > x || tx < x) {
            const int sign = tx > x ? 1 : -1;
            if (ty > y) {
                x += sign;
                if (odd) ++y;
            } else if (ty < y) {
                x += sign;
                if (!odd) --y;
            } else {
                // Along the same row, two columns count as one step unless a single column is
                // left, so dx 2 costs 1 and dx 3 costs 2.
                x += dx == 1 ? sign : 2 * sign;
            }
        } else {
            // With the column reached, each remaining row is one step, as in (5,5) to (5,9) at 4.
            y += ty > y ? 1 : -1;
        }
        count += 1.0f;
    }
    return count;
}

}  // namespace

TEST(Grid, NeighboursAndDirections) {
    // (x, y) even and odd, each direction's neighbour and back.
    for (std::int32_t x : {4, 5})
        for (int d = 0; d < 8; ++d) {
            const grid::Offset o = grid::offset(x, d);
            EXPECT_EQ(grid::direction_to(x, 7, x + o.dx, 7 + o.dy), d);
            EXPECT_EQ(grid::direction_to(x + o.dx, 7 + o.dy, x, 7), grid::opposite(d));
        }
    // The stagger: north-east leaves an even column one row up but keeps an odd column's row.
    EXPECT_EQ(grid::offset(4, grid::north_east).dy, -1);
    EXPECT_EQ(grid::offset(5, grid::north_east).dy, 0);
    EXPECT_EQ(grid::direction_to(4, 7, 4, 7), -1);
    EXPECT_EQ(grid::direction_to(4, 7, 5, 8), -1);  // (x+1, y+1) of an even column
    EXPECT_EQ(grid::direction_to(5, 7, 6, 6), -1);  // (x+1, y-1) of an odd column
    EXPECT_EQ(grid::direction_to(4, 7, 4, 9), -1);
}

// The map is 10 by 8, so row 7 and columns 0 and 9 are the excluded edges.
TEST(Grid, InteriorLimits) {
    std::int32_t nx, ny;
    // Row 0 of an even column is never reached; row 0 of an odd one is.
    EXPECT_FALSE(grid::interior_neighbour(2, 1, grid::north, 10, 8, nx, ny));
    EXPECT_TRUE(grid::interior_neighbour(3, 1, grid::north, 10, 8, nx, ny));
    EXPECT_TRUE(grid::interior_neighbour(2, 1, grid::north_east, 10, 8, nx, ny));
    EXPECT_EQ(ny, 0);
    // From (3,0), an odd column, north-east stays in row 0 and lands at (4,0), an even column's
    // row 0.
    EXPECT_FALSE(grid::interior_neighbour(3, 0, grid::north_east, 10, 8, nx, ny));
    // Row h-1, column 0 and column w-1 are never reached.
    EXPECT_FALSE(grid::interior_neighbour(4, 6, grid::south, 10, 8, nx, ny));
    // From odd column 3, south-east moves down a row into row 7, which is h-1.
    EXPECT_FALSE(grid::interior_neighbour(3, 6, grid::south_east, 10, 8, nx, ny));
    EXPECT_FALSE(grid::interior_neighbour(2, 3, grid::west, 10, 8, nx, ny));
    EXPECT_FALSE(grid::interior_neighbour(7, 3, grid::east, 10, 8, nx, ny));
    EXPECT_FALSE(grid::interior_neighbour(1, 3, grid::south_west, 10, 8, nx, ny));
}

TEST(Grid, CoastlineRulesRotateByAQuarterTurn) {
    // The blocking pairs of each direction are those of the direction a
    // quarter turn counter-clockwise, each flag number plus 4 modulo 16.
    for (const grid::Rule* rule : {&grid::land_step_rule(), &grid::land_to_water_rule(), &grid::naval_step_rule()})
        for (int d = 0; d < 8; ++d) {
            // With eight directions, d+6 modulo 8 is two directions back, a quarter turn, which
            // matches the four-flag shift among sixteen.
            const int from = (d + 6) % 8;
            std::set<std::pair<int, int>> expected, actual;
            for (int i = 0; i < rule->pair_count[static_cast<std::size_t>(from)]; ++i) {
                const auto p = rule->pairs[static_cast<std::size_t>(from)][static_cast<std::size_t>(i)];
                const int a = (p.a + 4) % 16, b = (p.b + 4) % 16;
                // The expected pairs are stored lowest first, but the actual pairs go in as
                // written, so a table pair listed high before low fails the comparison.
                expected.emplace(std::min(a, b), std::max(a, b));
            }
            for (int i = 0; i < rule->pair_count[static_cast<std::size_t>(d)]; ++i) {
                const auto p = rule->pairs[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)];
                actual.emplace(p.a, p.b);
            }
            EXPECT_EQ(actual, expected) << "direction " << d;
        }
}

TEST(Grid, CoastlineRuleExamples) {
    EXPECT_TRUE(grid::land_step_blocked(flags({3, 8}), grid::north));
    EXPECT_FALSE(grid::land_step_blocked(flags({0, 7, 9, 14}), grid::north));  // released
    EXPECT_FALSE(grid::land_step_blocked(flags({1, 7, 9, 15}), grid::north));
    EXPECT_TRUE(grid::land_step_blocked(flags({1, 7, 9, 15}), grid::east));
    EXPECT_TRUE(grid::land_step_blocked(flags({3, 12}), grid::north));
    EXPECT_FALSE(grid::land_step_blocked(flags({0, 7, 9, 14, 3, 12}), grid::north));
    // A direction of -1 blocks nothing, whatever the flags.
    EXPECT_FALSE(grid::land_step_blocked(flags({3, 8}), -1));
    EXPECT_TRUE(grid::land_to_water_blocked(flags({0, 14}), grid::north_east));
    EXPECT_FALSE(grid::land_to_water_blocked(flags({0, 14}), grid::south_east));
    EXPECT_TRUE(grid::naval_step_blocked(flags({0, 6}), grid::north));
    EXPECT_FALSE(grid::naval_step_blocked(flags({0, 6}), grid::south_west));
    // Bits 16 and above play no part.
    EXPECT_FALSE(grid::land_step_blocked(flags({3, 16, 24}), grid::north));
    EXPECT_EQ(grid::land_step_blocked_directions(flags({3, 8}) | 0xFFFF0000u),
              grid::land_step_blocked_directions(flags({3, 8})));
    // The sea-to-land rule is the land step rule of the opposite direction.
    EXPECT_TRUE(grid::sea_to_land_blocked(flags({3, 8}), grid::south));
    EXPECT_FALSE(grid::sea_to_land_blocked(flags({3, 8}), grid::north));
}

TEST(Grid, BlockTablesAgreeWithTheRules) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Only the low 16 bits are drawn, the bits the rules read. Each mask is checked in all 8
        // directions against the rule applied directly.
        const std::uint32_t e = random() & 0xFFFFu;
        for (int d = 0; d < 8; ++d) {
            EXPECT_EQ(grid::land_step_blocked(e, d), grid::rule_blocks(grid::land_step_rule(), e, d));
            EXPECT_EQ(grid::land_to_water_blocked(e, d), grid::rule_blocks(grid::land_to_water_rule(), e, d));
            EXPECT_EQ(grid::naval_step_blocked(e, d), grid::rule_blocks(grid::naval_step_rule(), e, d));
        }
    }
}

TEST(Grid, DistanceIsTheStepByStepWalk) {
    struct Case {
        int x1, y1, x2, y2;
        float d;
    } cases[] = {{0, 0, 2, 0, 1}, {0, 0, 1, 0, 1}, {0, 0, 0, 3, 3}, {0, 0, 3, 3, 5}, {4, 5, 6, 5, 1},
                 {4, 5, 5, 5, 1}, {5, 5, 5, 9, 4}, {7, 7, 7, 7, 0}, {-3, -2, 4, 1, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(grid::grid_distance(c.x1, c.y1, c.x2, c.y2), c.d) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        // Every case is checked in both directions, so the distance must be symmetric, negative
        // coordinates included.
        EXPECT_EQ(grid::grid_distance(c.x2, c.y2, c.x1, c.y1), c.d);
    }
    std::mt19937 random(11);
    // Coordinates run from -40 to 40, so walks cross zero and both column parities.
    std::uniform_int_distribution<int> coordinate(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
        // ASSERT stops at the first mismatch, so that 20000 draws cannot flood the output.
        ASSERT_EQ(grid::grid_distance(x1, y1, x2, y2), walked_distance(x1, y1, x2, y2))
            << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}
