// The engine's map computations give exactly the answers of their literal
// versions on random maps: the connection maps, the convoy legs, map control
// and the initial resource strengths.
#include <optional>

#include "literal.hpp"
#include "model/deep.hpp"
#include "random_world.hpp"

using namespace engine_test;

namespace {

struct Size {
    std::int32_t w, h;
};
constexpr Size sizes[] = {{9, 7}, {16, 10}, {24, 16}, {31, 19}, {40, 24}};

std::vector<std::tuple<int, int, int, int, float>> edges_of(const engine::EdgeList& list) {
    std::vector<std::tuple<int, int, int, int, float>> out;
    for (const auto& e : list.items())
        out.emplace_back(e->node1()->x(), e->node1()->y(), e->node2()->x(), e->node2()->y(), e->weight());
    return out;
}

std::vector<std::int32_t> strengths(const CAMPAIGN& c) {
    std::vector<std::int32_t> out;
    for (const auto& object : c.resource_map()->items())
        if (auto* r = dynamic_cast<const RESOURCE*>(object.get())) out.push_back(r->strength());
    return out;
}

std::vector<std::int32_t> controls(const CAMPAIGN& c) {
    std::vector<std::int32_t> out;
    for (const auto& object : c.tile_map()->items()) out.push_back(static_cast<const TILE&>(*object).control_id());
    return out;
}

// The 40 random maps of a comparison, in groups of five, each group a test
// of its own so that the runner can spread them.
class FastEqualsLiteralSeeds : public ::testing::TestWithParam<std::uint32_t> {
protected:
    std::uint32_t first_seed() const { return GetParam() * 5 + 1; }
    std::uint32_t last_seed() const { return GetParam() * 5 + 5; }
};

}  // namespace

TEST_P(FastEqualsLiteralSeeds, ConnectionMaps) {
    for (std::uint32_t seed = first_seed(); seed <= last_seed(); ++seed) {
        const Size s = sizes[seed % 5];
        auto c = random_world(seed, s.w, s.h);
        Engine e(c);
        using literal::Land;
        EXPECT_EQ(rows_of(*e->land_connection_map_without_neutral_tiles()),
                  rows_of(*literal::land_connection_map(*e, Land::without_neutral_tiles)))
            << "seed " << seed;
        EXPECT_EQ(rows_of(*e->land_connection_map_with_neutral_tiles()),
                  rows_of(*literal::land_connection_map(*e, Land::with_neutral_tiles)))
            << "seed " << seed;
        EXPECT_EQ(rows_of(*e->land_connection_map_with_full_mobilization()),
                  rows_of(*literal::land_connection_map(*e, Land::with_full_mobilization)))
            << "seed " << seed;
        EXPECT_EQ(rows_of(*e->land_connection_map_without_enemy_tiles()),
                  rows_of(*literal::land_connection_map(*e, Land::without_enemy_tiles)))
            << "seed " << seed;
        EXPECT_EQ(rows_of(*e->naval_connection_map_without_blocking_tiles_and_ports()),
                  rows_of(*literal::naval_connection_map(*e, false, false)))
            << "seed " << seed;
        EXPECT_EQ(rows_of(*e->naval_connection_map_with_blocking_tiles()),
                  rows_of(*literal::naval_connection_map(*e, true, false)))
            << "seed " << seed;
        EXPECT_EQ(rows_of(*e->naval_connection_map_with_blocking_tiles_and_ports()),
                  rows_of(*literal::naval_connection_map(*e, true, true)))
            << "seed " << seed;
    }
}

// A leg between two places picked at random on a map of size s, by the
// engine and by the literal search: the same edges, route and list position.
// `reached` counts a leg that found a route.
static void check_random_leg(Engine& e, Size s, std::mt19937& random, const std::string& where, int& reached, int& unreachable) {
    auto start = at(static_cast<int>(random() % static_cast<unsigned>(s.w)),
                    static_cast<int>(random() % static_cast<unsigned>(s.h)));
    auto end = at(static_cast<int>(random() % static_cast<unsigned>(s.w)),
                  static_cast<int>(random() % static_cast<unsigned>(s.h)));
    auto fast = e->calculate_naval_convoy_path_list(*start, *end);
    auto slow = literal::convoy_path_list(*e, *start, *end);
    ASSERT_EQ(edges_of(*fast), edges_of(*slow)) << where;
    auto path = e->calculate_shortest_path(*start, *end, *fast);
    auto literal_path = literal::shortest_path(*e, *start, *end, *slow);
    EXPECT_EQ(positions(*path), positions(*literal_path)) << where;
    EXPECT_EQ(fast->index(), slow->index());
    // The leg made without its edge list is the same.
    EXPECT_EQ(positions(*e->calculate_naval_convoy_leg(*start, *end)), positions(*literal_path)) << where;
    (path->is_empty() ? unreachable : reached)++;
}

TEST(FastEqualsLiteral, ConvoyLegs) {
    int reached = 0, unreachable = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const Size s = sizes[seed % 5];
        auto c = random_world(1000 + seed, s.w, s.h);
        Engine e(c);
        std::mt19937 random(seed);
        for (int leg = 0; leg < 12; ++leg)
            ASSERT_NO_FATAL_FAILURE(check_random_leg(e, s, random, "seed " + std::to_string(seed) + " leg " + std::to_string(leg),
                                                     reached, unreachable));
    }
    // The random maps reach both outcomes often.
    EXPECT_GT(reached, 100);
    EXPECT_GT(unreachable, 50);
}

// Legs alone, one after another between other places on one engine: what
// one search leaves in its cells never stands for what the next one found.
TEST(FastEqualsLiteral, ConvoyLegsOneAfterAnother) {
    int reached = 0, unreachable = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        const Size s = sizes[seed % 5];
        auto c = random_world(7000 + seed, s.w, s.h);
        Engine e(c);
        std::mt19937 random(seed);
        for (int leg = 0; leg < 16; ++leg) {
            auto start = at(static_cast<int>(random() % static_cast<unsigned>(s.w)),
                            static_cast<int>(random() % static_cast<unsigned>(s.h)));
            auto end = at(static_cast<int>(random() % static_cast<unsigned>(s.w)),
                          static_cast<int>(random() % static_cast<unsigned>(s.h)));
            auto literal_path = literal::shortest_path(*e, *start, *end, *literal::convoy_path_list(*e, *start, *end));
            EXPECT_EQ(positions(*e->calculate_naval_convoy_leg(*start, *end)), positions(*literal_path))
                << "seed " << seed << " leg " << leg;
            (literal_path->is_empty() ? unreachable : reached)++;
        }
    }
    EXPECT_GT(reached, 25);
    EXPECT_GT(unreachable, 10);
}

// Two seas a wall of land keeps apart. A leg in the west sea, then enough
// legs in the east sea that the cells' search marks run out and are cleared,
// then another leg in the west sea: what the first one left there must read
// as nothing found. Each start of the count is tried, as the engine may have
// searched before.
TEST(FastEqualsLiteral, ConvoyLegsPastTheCellsMarks) {
    auto c = campaign_of(12, 6);
    draw(c, {"~~~~~LL~~~~~", "~~~~~LL~~~~~", "~~~~~LL~~~~~", "~~~~~LL~~~~~", "~~~~~LL~~~~~", "~~~~~LL~~~~~"});
    auto literal_leg = [](Engine& e, const Ref<MAP_POSITION>& start, const Ref<MAP_POSITION>& end) {
        return positions(*literal::shortest_path(*e, *start, *end, *literal::convoy_path_list(*e, *start, *end)));
    };
    const auto west1 = std::make_pair(at(0, 0), at(4, 5)), west2 = std::make_pair(at(4, 4), at(1, 0));
    const auto east = std::make_pair(at(7, 0), at(11, 5));
    for (int before = 0; before < 4; ++before) {
        Engine e(c);
        const auto first = literal_leg(e, west1.first, west1.second);
        const auto second = literal_leg(e, west2.first, west2.second);
        const auto other = literal_leg(e, east.first, east.second);
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(second.empty());
        for (int i = 0; i < before; ++i) e->calculate_naval_convoy_leg(*east.first, *east.second);
        EXPECT_EQ(positions(*e->calculate_naval_convoy_leg(*west1.first, *west1.second)), first);
        for (int i = 0; i < 253; ++i)
            ASSERT_EQ(positions(*e->calculate_naval_convoy_leg(*east.first, *east.second)), other) << i;
        EXPECT_EQ(positions(*e->calculate_naval_convoy_leg(*west2.first, *west2.second)), second) << before;
    }
}

// Legs from and to the map's borders and corners, row 1 of an even column
// (north of which is entered only diagonally), the same place, and ends off
// the map, near and beyond the distance's cap: the leg alone equals the
// literal search's. Legs from off the map equal the walk back over the edge
// list: the same leg to the start itself, the same failure elsewhere.
TEST(FastEqualsLiteral, ConvoyLegsAtTheMapsEdges) {
    const Size s{16, 10};
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case on_map[] = {
        {3, 3, 3, 3},   {0, 0, 15, 9},  {15, 9, 0, 0},  {15, 0, 0, 9},   {0, 9, 15, 0},          {2, 1, 2, 0},
        {2, 1, 12, 0},  {5, 0, 6, 9},   {14, 1, 1, 8},  {3, 3, 40, 3},   {3, 3, 3, -5},          {7, 8, -1, 4},
        {7, 4, 1 << 26, 4}, {7, 4, -(1 << 26), 1 << 25},
    };
    int reached = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        auto c = random_world(9000 + seed, s.w, s.h);
        Engine e(c);
        for (const Case& k : on_map) {
            const std::string where = "seed " + std::to_string(seed) + " from " + std::to_string(k.x1) + "," +
                                      std::to_string(k.y1) + " to " + std::to_string(k.x2) + "," + std::to_string(k.y2);
            auto start = at(k.x1, k.y1), end = at(k.x2, k.y2);
            auto literal_path = literal::shortest_path(*e, *start, *end, *literal::convoy_path_list(*e, *start, *end));
            EXPECT_EQ(positions(*e->calculate_naval_convoy_leg(*start, *end)), positions(*literal_path)) << where;
            if (!literal_path->is_empty()) ++reached;
        }
        const Case off_map[] = {{-1, -1, -1, -1}, {16, 4, 16, 4}, {-1, 2, 3, 3}, {3, 10, 3, 3}};
        for (const Case& k : off_map) {
            const std::string where = "seed " + std::to_string(seed) + " from " + std::to_string(k.x1) + "," +
                                      std::to_string(k.y1);
            auto start = at(k.x1, k.y1), end = at(k.x2, k.y2);
            auto walked = [&]() -> std::optional<std::vector<std::pair<int, int>>> {
                try {
                    return positions(*e->calculate_shortest_path(
                        *start, *end, *e->calculate_naval_convoy_path_list(*start, *end)));
                } catch (const std::exception&) {
                    return std::nullopt;
                }
            }();
            auto alone = [&]() -> std::optional<std::vector<std::pair<int, int>>> {
                try {
                    return positions(*e->calculate_naval_convoy_leg(*start, *end));
                } catch (const std::exception&) {
                    return std::nullopt;
                }
            }();
            EXPECT_EQ(alone, walked) << where;
            EXPECT_EQ(walked.has_value(), k.x1 == k.x2 && k.y1 == k.y2) << where;
        }
    }
    // The maps let most of these legs through.
    EXPECT_GT(reached, 10);
}

// Tiles of movement costs beyond a byte take the search's wide cells; the
// same engine goes back and forth between them and the compact cells as the
// costs change.
TEST(FastEqualsLiteral, ConvoyLegsOverLargeMovementCosts) {
    const std::int32_t factors[] = {100000, 1, 300, 1, 10000000};
    int reached = 0, unreachable = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        const Size s = sizes[seed % 5];
        auto c = random_world(4000 + seed, s.w, s.h);
        std::vector<std::int32_t> costs;
        for (const auto& object : c->tile_map()->items()) costs.push_back(static_cast<const TILE&>(*object).movement_cost());
        Engine e(c);
        std::mt19937 random(seed);
        for (const std::int32_t factor : factors) {
            std::size_t i = 0;
            for (const auto& object : c->tile_map()->items()) {
                const std::int32_t cost = costs[i++];
                static_cast<TILE&>(*object).set_movement_cost(cost > 0 ? cost * factor : cost);
            }
            for (int leg = 0; leg < 6; ++leg)
                ASSERT_NO_FATAL_FAILURE(check_random_leg(
                    e, s, random, "seed " + std::to_string(seed) + " factor " + std::to_string(factor) + " leg " + std::to_string(leg),
                    reached, unreachable));
        }
    }
    EXPECT_GT(reached, 20);
}

// Long legs that must sail round the foot of a wall of land down the middle
// of a sea with islands and tiles of differing costs, where a strait of land
// and water tiles lies open, half blocked by its coastline or shut: from
// either column parity on either side, corner to corner and along the wall.
// These legs take up most of the sea through the pending list.
TEST(FastEqualsLiteral, LongConvoyLegsRoundAWall) {
    const std::int32_t w = 64, h = 32, wall = 31;
    struct Leg {
        int x1, y1, x2, y2;
    };
    const Leg legs[] = {{27, 2, 36, 2}, {28, 3, 35, 5}, {36, 1, 27, 4}, {1, 1, 62, 30},
                        {62, 0, 0, 31}, {29, 0, 29, 27}, {5, 20, 60, 6}, {33, 30, 30, 30}};
    int reached = 0, unreachable = 0;
    for (const std::int32_t strait : {0, 0x0F0F, 0xFFFF}) {
        auto c = campaign_of(w, h);
        std::mt19937 random(77);
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) {
                tile(c, x, y).set_movement_cost(1 + static_cast<int>(random() % 4));
                if (random() % 10 == 0) set_tile(c, x, y, 1, 1, 1);
                if (x == wall || x == wall + 1) set_tile(c, x, y, y < h - 4 ? 1 : 3, 1, 1, y < h - 4 ? 0 : strait);
            }
        for (const Leg& k : legs) set_tile(c, k.x1, k.y1, 2, 0, 0), set_tile(c, k.x2, k.y2, 2, 0, 0);
        Engine e(c);
        for (const Leg& k : legs) {
            const std::string where = "strait " + std::to_string(strait) + " from " + std::to_string(k.x1) + "," +
                                      std::to_string(k.y1) + " to " + std::to_string(k.x2) + "," + std::to_string(k.y2);
            auto start = at(k.x1, k.y1), end = at(k.x2, k.y2);
            auto slow = literal::convoy_path_list(*e, *start, *end);
            ASSERT_EQ(edges_of(*e->calculate_naval_convoy_path_list(*start, *end)), edges_of(*slow)) << where;
            auto literal_path = literal::shortest_path(*e, *start, *end, *slow);
            EXPECT_EQ(positions(*e->calculate_naval_convoy_leg(*start, *end)), positions(*literal_path)) << where;
            (literal_path->is_empty() ? unreachable : reached)++;
        }
    }
    EXPECT_GT(reached, 10);
    EXPECT_GT(unreachable, 0);
}

TEST_P(FastEqualsLiteralSeeds, MapControl) {
    for (std::uint32_t seed = first_seed(); seed <= last_seed(); ++seed) {
        const Size s = sizes[seed % 5];
        auto c = random_world(2000 + seed, s.w, s.h);
        auto copy = deep_copy(c);
        Engine fast(c), slow(copy);
        fast->calculate_and_clean_map_control();
        auto values = literal::map_control(*slow);
        EXPECT_EQ(rows_of(*fast->control_values_map()), rows_of(*values)) << "seed " << seed;
        EXPECT_EQ(controls(*c), controls(*copy)) << "seed " << seed;
        EXPECT_EQ(c->control_map()->items(), copy->control_map()->items()) << "seed " << seed;
    }
}

TEST_P(FastEqualsLiteralSeeds, InitialResourceStrength) {
    for (std::uint32_t seed = first_seed(); seed <= last_seed(); ++seed) {
        const Size s = sizes[seed % 5];
        auto c = random_world(3000 + seed, s.w, s.h);
        auto copy = deep_copy(c);
        Engine fast(c), slow(copy);
        fast->calculate_initial_axis_resource_strength();
        auto connected = literal::resource_strength(*slow, 1);
        EXPECT_EQ(strengths(*c), strengths(*copy)) << "seed " << seed << " axis";
        EXPECT_EQ(rows_of(*fast->connected_resource_map()), rows_of(*connected)) << "seed " << seed;
        fast->calculate_initial_allied_resource_strength();
        connected = literal::resource_strength(*slow, 2);
        EXPECT_EQ(strengths(*c), strengths(*copy)) << "seed " << seed << " allied";
        EXPECT_EQ(rows_of(*fast->connected_resource_map()), rows_of(*connected)) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, FastEqualsLiteralSeeds, ::testing::Range(0u, 8u));
