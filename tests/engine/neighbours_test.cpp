// Unit adjacency and the neighbour tile queries.
#include "fixture.hpp"

using namespace engine_test;

namespace {

std::uint32_t flags(std::initializer_list<int> f) {
    std::uint32_t e = 0;
    for (int k : f) e |= 1u << k;
    return e;
}

}  // namespace

TEST(UnitAdjacency, DiagonalAndStraightNeighbours) {
    auto c = campaign_of(8, 6);
    side(c, 1, 1);
    side(c, 2, 2);
    side(c, 3, 1);
    Engine e(c);
    // Around (3, 2), odd: diagonals (4,2), (4,3), (2,3), (2,2); straight (3,1), (5,2), (3,3), (1,2).
    place_unit(c, 4, 3, 1, 1, 2);
    place_unit(c, 2, 2, 1, 1, 3);
    place_unit(c, 4, 2, 2, 14, 2);  // a naval unit
    place_unit(c, 3, 3, 1, 1, 13);  // neutral
    place_unit(c, 5, 2, 1, 1, 2, 1);  // allied owner, axis controller
    EXPECT_EQ(positions(*e->adjacent_diagonal_unit_position_list(0, *at(3, 2), 1, 1, true)),
              (std::vector<std::pair<int, int>>{{4, 3}}));
    EXPECT_EQ(positions(*e->adjacent_diagonal_unit_position_list(0, *at(3, 2), 1, 1, false)),
              (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(positions(*e->adjacent_true_unit_position_list(0, *at(3, 2), 1, 1, true)),
              (std::vector<std::pair<int, int>>{{5, 2}, {3, 3}}));  // the owner counts
    EXPECT_TRUE(e->adjacent_true_unit(2, *at(3, 2), 1, 1, true));
    EXPECT_FALSE(e->adjacent_true_unit(3, *at(3, 2), 1, 1, true));
    EXPECT_TRUE(e->adjacent_diagonal_unit(1, *at(3, 2), 2, 1, true));
    EXPECT_TRUE(e->adjacent_diagonal_unit(0, *at(0, 0), 1, 1, true));
    EXPECT_FALSE(e->adjacent_diagonal_unit(5, *at(3, 2), 1, 1, true));
}

TEST(UnitAdjacency, MapEdgesAndOrder) {
    auto c = campaign_of(6, 4);
    side(c, 1, 1);
    side(c, 2, 2);
    Engine e(c);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 4; ++y) place_unit(c, x, y, 1, 1, 2);
    auto diagonal = [&](int x, int y) { return positions(*e->adjacent_diagonal_unit_position_list(0, *at(x, y), 1, 1, true)); };
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(diagonal(0, 0), (P{{1, 0}}));
    EXPECT_EQ(diagonal(1, 0), (P{{2, 0}, {2, 1}, {0, 1}, {0, 0}}));
    EXPECT_EQ(diagonal(3, 3), (P{{4, 3}, {2, 3}}));  // odd column on the last row
    EXPECT_EQ(positions(*e->adjacent_true_unit_position_list(0, *at(1, 1), 1, 1, true)), (P{{1, 0}, {3, 1}, {1, 2}}));
    EXPECT_EQ(positions(*e->adjacent_true_unit_position_list(0, *at(4, 1), 1, 1, true)), (P{{4, 0}, {4, 2}, {2, 1}}));
}

TEST(NeighbourTiles, StepRuleSurfacesAndCoastlines) {
    auto c = campaign_of(8, 6);
    Engine e(c);
    auto S = at(4, 2);
    auto north = at(4, 1), east = at(6, 2);
    struct Case {
        int s_type, s_owner;
        std::uint32_t s_edge;
        int t_type;
        std::uint32_t t_edge;
        int movement, surface;
        bool north_valid;
    } cases[] = {
        // Surfaces: what the target must be.
        {1, 1, 0, 1, 0, 1, 1, true},
        {1, 1, 0, 3, 0, 1, 1, true},
        {1, 1, 0, 2, 0, 1, 1, false},
        {1, 1, 0, 2, 0, 1, 2, true},
        {1, 1, 0, 3, 0, 1, 3, true},
        {1, 1, 0, 1, 0, 1, 3, false},
        {1, 1, 0, 1, 0, 0, 1, false},
        {1, 1, 0, 1, 0, 3, 1, false},
        {1, 1, 0, 1, 0, 1, 4, false},
        // A land step is decided by the flags of the tile left.
        {3, 1, flags({3, 8}), 1, 0, 1, 1, false},
        {3, 1, 0, 1, flags({3, 8}), 1, 1, true},
        {3, 1, flags({0, 7, 9, 14, 3, 8}), 1, 0, 1, 1, true},
        // A land step toward water by the flags of the tile entered.
        {1, 1, 0, 3, flags({0, 10}), 1, 2, false},
        {1, 1, 0, 3, flags({0, 10}), 1, 3, true},  // surface 3: the land step alone
        // Sea onto land: blocked by the target's coast only from a source
        // owned by a country and carrying flags.
        {3, 1, flags({5}), 3, flags({0, 11}), 2, 1, false},
        {3, 0, flags({5}), 3, flags({0, 11}), 2, 1, true},
        {3, 1, 0, 3, flags({0, 11}), 2, 1, true},
        // Naval steps: the flags of the target, or of the source when the
        // source failed the owner-and-flags test.
        {2, 0, 0, 2, flags({0, 6}), 2, 2, false},
        {2, 0, 0, 3, flags({2, 8}), 2, 2, false},
        {3, 0, flags({0, 6}), 3, 0, 2, 3, false},
        {2, 0, flags({0, 6}), 3, flags({0, 6}), 2, 3, true},
        {3, 1, flags({5}), 3, flags({0, 6}), 2, 3, false},
    };
    for (const auto& k : cases) {
        set_tile(c, 4, 2, k.s_type, k.s_owner, k.s_owner, static_cast<std::int32_t>(k.s_edge));
        set_tile(c, 4, 1, k.t_type, 1, 1, static_cast<std::int32_t>(k.t_edge));
        EXPECT_EQ(e->valid_adjacent_tile(*S, *north, k.movement, k.surface), k.north_valid)
            << "source " << k.s_type << "/" << k.s_owner << "/" << k.s_edge << " target " << k.t_type << "/"
            << k.t_edge << " movement " << k.movement << " surface " << k.surface;
    }
    // Flags {1, 7, 9, 15}: North open, East blocked.
    set_tile(c, 4, 2, 3, 1, 1, static_cast<std::int32_t>(flags({1, 7, 9, 15})));
    set_tile(c, 4, 1, 1, 1, 1);
    set_tile(c, 6, 2, 1, 1, 1);
    EXPECT_TRUE(e->valid_adjacent_tile(*S, *north, 1, 1));
    EXPECT_FALSE(e->valid_adjacent_tile(*S, *east, 1, 1));
    // A target that is no neighbour is never blocked: the surface alone.
    EXPECT_TRUE(e->valid_adjacent_tile(*S, *S, 1, 3));
    set_tile(c, 5, 3, 1, 1, 1);
    EXPECT_TRUE(e->valid_adjacent_tile(*S, *at(5, 3), 1, 1));
}

TEST(NeighbourTiles, AdjacentTileTypeAndList) {
    auto c = campaign_of(8, 6);
    draw(c, {"~~~~~~~~",
             "~LLLLLL~",
             "~LLLLLL~",
             "~LLLLLL~",
             "~LLLLLL~",
             "~~~~~~~~"});
    Engine e(c);
    // (3, 2), odd, all land around: no water neighbour.
    EXPECT_FALSE(e->adjacent_tile_type(*at(3, 2), 1, 2, true));
    EXPECT_TRUE(e->adjacent_tile_type_list(*at(3, 2), 1, 2, true)->is_empty());
    set_tile(c, 4, 3, 2, 0, 0);  // south-east of (3, 2)
    set_tile(c, 3, 1, 3, 1, 7);  // north: land and water of the neutral country
    set_tile(c, 5, 2, 2, 0, 7);  // east: water controlled by the neutral country
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(positions(*e->adjacent_tile_type_list(*at(3, 2), 1, 2, true)), (P{{4, 3}, {5, 2}}));
    EXPECT_EQ(positions(*e->adjacent_tile_type_list(*at(3, 2), 1, 2, false)), (P{{4, 3}}));
    // Row 0 of an even column is not visited from row 1; of an odd column it is.
    set_tile(c, 2, 0, 2, 0, 0);
    EXPECT_FALSE(e->adjacent_tile_type_list(*at(2, 1), 1, 2, true)->has(at(2, 0)));
    set_tile(c, 3, 0, 2, 0, 0);
    EXPECT_TRUE(e->adjacent_tile_type_list(*at(3, 1), 1, 2, true)->has(at(3, 0)));
    // South of row h-2 is not visited.
    EXPECT_FALSE(e->adjacent_tile_type(*at(2, 4), 1, 2, true));
}

TEST(NeighbourTiles, AdjacentUnitsAndResources) {
    auto c = campaign_of(8, 6);
    side(c, 1, 1);
    side(c, 2, 2);
    side(c, 5, 2, 90);
    c->set_axis_turn(true);
    Engine e(c);
    // Sea all round (4, 2); enemy naval units on two neighbours.
    place_unit(c, 4, 1, 2, 14, 2);
    place_unit(c, 6, 2, 2, 14, 2);
    place_unit(c, 2, 2, 2, 14, 1);  // friendly
    EXPECT_TRUE(e->adjacent_units(2, *at(4, 2), 2, 2, 0, true, false, false));
    EXPECT_FALSE(e->adjacent_units(3, *at(4, 2), 2, 2, 0, true, false, false));
    EXPECT_TRUE(e->adjacent_units(1, *at(4, 2), 2, 2, 0, false, false, false));
    EXPECT_TRUE(e->adjacent_units(0, *at(0, 0), 2, 2, 0, true, false, false));
    // At war with a country, and fully mobilized owners only.
    EXPECT_FALSE(e->adjacent_units(1, *at(4, 2), 2, 2, 1, true, true, false));
    at_war(c, 1, 2);
    EXPECT_TRUE(e->adjacent_units(2, *at(4, 2), 2, 2, 1, true, true, false));
    place_unit(c, 5, 2, 2, 14, 5);
    EXPECT_TRUE(e->adjacent_units(3, *at(4, 2), 2, 2, 0, true, false, false));
    EXPECT_FALSE(e->adjacent_units(3, *at(4, 2), 2, 2, 0, true, false, true));
    // Unit type 3 counts any unit, but only on land and water tiles.
    EXPECT_FALSE(e->adjacent_units(1, *at(4, 2), 2, 3, 0, true, false, false));
    set_tile(c, 4, 1, 3, 0, 0);
    EXPECT_TRUE(e->adjacent_units(1, *at(4, 2), 2, 3, 0, true, false, false));

    // Resources: an enemy port on a neighbouring water tile.
    set_tile(c, 3, 2, 2, 2, 2);
    place_resource(c, 3, 2, 0, 2);
    EXPECT_TRUE(e->adjacent_resource(*at(4, 2), 2, true, false));
    EXPECT_FALSE(e->adjacent_resource(*at(4, 2), 2, false, false));
    set_tile(c, 3, 2, 2, 2, 7);
    EXPECT_FALSE(e->adjacent_resource(*at(4, 2), 2, true, false));
    EXPECT_TRUE(e->adjacent_resource(*at(4, 2), 2, true, true));  // neutral control
    // A resource on the coast is reached from the sea; the resource's own
    // surface type is the one wanted.
    set_tile(c, 3, 2, 1, 2, 2);
    c->resource_map()->put_at(nullptr, 3, 2);
    auto city = place_resource(c, 3, 2, 4, 1);
    EXPECT_TRUE(e->adjacent_resource(*at(4, 2), 2, true, false));
    city->set_type_id(2);
    EXPECT_FALSE(e->adjacent_resource(*at(4, 2), 2, true, false));
}
