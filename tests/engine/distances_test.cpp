// Enemy direction, land and naval distances, and the nearest units.
#include <cmath>

#include "fixture.hpp"

using namespace engine_test;

namespace {

Ref<PositionList> list_of(std::initializer_list<std::pair<int, int>> ps) {
    auto l = engine::new_position_list();
    for (auto [x, y] : ps) l->extend(at(x, y));
    return l;
}

}  // namespace

TEST(EnemyDirection, CountsUnitsOfTheOtherSideEastAndWest) {
    auto c = campaign_of(12, 8);
    side(c, 1, 1);
    side(c, 2, 2);
    side(c, 3, 1);
    Engine e(c);
    place_unit(c, 6, 3, 1, 1, 2);  // east of (5, 3)
    place_unit(c, 4, 3, 1, 1, 2);  // west
    place_unit(c, 5, 4, 1, 1, 2);  // same column
    place_unit(c, 7, 3, 1, 1, 3);  // same side
    place_unit(c, 9, 3, 1, 1, 2);  // far east
    auto p = at(5, 3);
    EXPECT_EQ(e->weighted_enemy_unit_direction(*p, 1, *list_of({}), 5.0f), 0);
    EXPECT_EQ(e->weighted_enemy_unit_direction(*p, 1, *list_of({{7, 3}}), 5.0f), 0);
    EXPECT_EQ(e->weighted_enemy_unit_direction(*p, 1, *list_of({{6, 3}, {4, 3}}), 5.0f), 2);
    EXPECT_EQ(e->weighted_enemy_unit_direction(*p, 1, *list_of({{4, 3}, {6, 3}}), 5.0f), 6);
    EXPECT_EQ(e->weighted_enemy_unit_direction(*p, 1, *list_of({{5, 4}}), 5.0f), 0);
    const float neighbours = std::sqrt(2.0f);
    EXPECT_EQ(e->weighted_enemy_unit_direction(*p, 1, *list_of({{9, 3}}), neighbours), 0);
    EXPECT_EQ(e->weighted_enemy_unit_direction(*p, 1, *list_of({{9, 3}}), 5.0f), 2);
    EXPECT_EQ(e->weighted_enemy_unit_direction(*p, 1, *list_of({{6, 3}}), neighbours), 2);
    // The cursor is left after the last item; a position without a unit fails.
    auto l = list_of({{6, 3}, {4, 3}});
    e->weighted_enemy_unit_direction(*p, 1, *l, 5.0f);
    EXPECT_TRUE(l->after());
    EXPECT_THROW(e->weighted_enemy_unit_direction(*p, 1, *list_of({{1, 1}}), 5.0f), std::exception);
}

TEST(LandDistance, CostsRoadsAndAreas) {
    auto c = campaign_of(10, 7);
    draw(c, {"~~~~~~~~~~", "~LLLLLL~~~", "~LLLLLL~~~", "~LLLLLL~~~", "~~~~~~~~L~", "~~~~~~~~L~", "~~~~~~~~~~"});
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x) tile(c, x, y).set_movement_cost(1);
    Engine e(c);
    auto d = [&](int x1, int y1, int x2, int y2, bool terrain = true, bool neutral = false) {
        return e->calculate_land_distance(*at(x1, y1), *at(x2, y2), terrain, neutral);
    };
    EXPECT_EQ(d(2, 2, 2, 2), 0);
    tile(c, 2, 1).set_movement_cost(2);
    EXPECT_EQ(d(2, 2, 2, 1), 2);
    // A road leading back toward the start makes the step 0.01 cheaper; the
    // ceiling still gives 2.
    auto road = make_ref<TERRAIN>();
    road->set_edge_id(1 << 4);  // leads south, back from the northern neighbour
    c->road_map()->put_at(road, 2, 1);
    EXPECT_EQ(d(2, 2, 2, 1), 2);
    // Terrain adds its cost unless a road leads back.
    auto forest = make_ref<TERRAIN>();
    forest->set_movement_cost(3);
    c->terrain_map()->put_at(forest, 4, 2);
    EXPECT_EQ(d(2, 2, 4, 2), 4);
    EXPECT_EQ(d(2, 2, 4, 2, false), 1);
    // Another land area: the grid distance.
    EXPECT_EQ(e->calculate_distance_between_land_positions(*at(2, 2), *at(8, 5), true, false), 6.0f);
    EXPECT_EQ(e->calculate_distance_between_land_positions(*at(2, 2), *at(4, 2), true, false), 4.0f);
    // A neutral tile is entered only with neutral tiles.
    set_tile(c, 6, 2, 1, 7, 7);
    e->calculate_land_connection_map_with_neutral_tiles();
    e->set_land_connection_map(e->land_connection_map_with_neutral_tiles());
    EXPECT_EQ(d(4, 2, 6, 2, false, true), 1);
    // Not entered: the answer is the cost of the last position taken, here
    // one farther than the neutral tile.
    EXPECT_GT(d(4, 2, 6, 2, false, false), 1);
}

TEST(LandDistance, ImpassableTerrainAndFreeStepsNeitherLowerNorLoop) {
    auto c = campaign_of(12, 5);
    draw(c, {"~~~~~~~~~~~~", "~LLLLLLLLLL~", "~LLLLLLLLLL~", "~LLLLLLLLLL~", "~~~~~~~~~~~~"});
    Engine e(c);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 12; ++x) tile(c, x, y).set_movement_cost(1);
    // A wall of impassable terrain across column 5: the way goes round
    // through row 3 only where the wall has a gap.
    for (int y = 1; y <= 2; ++y) {
        auto mountain = make_ref<TERRAIN>();
        mountain->set_movement_cost(-1);
        c->terrain_map()->put_at(mountain, 5, y);
        auto mountain2 = make_ref<TERRAIN>();
        mountain2->set_movement_cost(-1);
        c->terrain_map()->put_at(mountain2, 6, y);
    }
    const auto around = e->calculate_land_distance(*at(3, 1), *at(8, 1), true, false);
    const auto straight = e->calculate_land_distance(*at(3, 1), *at(8, 1), false, false);
    EXPECT_GT(around, straight);
    // Tiles that cost nothing, with roads everywhere: the search ends.
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 10; ++x) {
            tile(c, x, y).set_movement_cost(0);
            auto road = make_ref<TERRAIN>();
            road->set_edge_id(0xFF);
            c->road_map()->put_at(road, x, y);
        }
    EXPECT_EQ(e->calculate_land_distance(*at(1, 1), *at(10, 3), true, false), 0);
}

TEST(NearestUnits, LandFiltersTiesAndLimits) {
    auto c = campaign_of(12, 8);
    draw(c, {"~~~~~~~~~~~~", "~LLLLLLLLLL~", "~LLLLLLLLLL~", "~LLLLLLLLLL~", "~~~~~~~~~~~~", "~~~~~~~~~LL~",
             "~~~~~~~~~LL~", "~~~~~~~~~~~~"});
    side(c, 1, 1);
    side(c, 2, 2);
    Engine e(c);
    place_unit(c, 5, 2, 1, 1, 1);  // the unit looking
    place_unit(c, 7, 2, 1, 1, 2);  // enemy, 1 step
    place_unit(c, 3, 2, 1, 1, 2);  // enemy, 1 step, listed later
    place_unit(c, 9, 2, 2, 14, 2); // naval: never chosen
    place_unit(c, 10, 5, 1, 1, 2); // another land area
    auto nearest = [&](std::initializer_list<std::pair<int, int>> ps, bool area, int max) {
        auto list = list_of(ps);
        auto found = e->calculate_nearest_land_unit_position(*at(5, 2), 1, *list, area, true, false, false, true,
                                                             true, false, max);
        return found ? std::make_pair(found->x(), found->y()) : std::make_pair(-1, -1);
    };
    EXPECT_EQ(nearest({}, true, 5), std::make_pair(-1, -1));
    EXPECT_EQ(nearest({{5, 2}, {7, 2}, {3, 2}}, true, 5), std::make_pair(7, 2));
    EXPECT_EQ(nearest({{5, 2}, {3, 2}, {7, 2}}, true, 5), std::make_pair(3, 2));
    EXPECT_EQ(nearest({{9, 2}}, true, 50), std::make_pair(-1, -1));
    EXPECT_EQ(nearest({{10, 5}}, true, 50), std::make_pair(-1, -1));
    EXPECT_EQ(nearest({{10, 5}}, false, 50), std::make_pair(10, 5));
    EXPECT_EQ(nearest({{10, 5}}, false, 3), std::make_pair(-1, -1));
    // The chosen object is the list's own.
    auto list = list_of({{7, 2}});
    EXPECT_EQ(e->calculate_nearest_land_unit_position(*at(5, 2), 1, *list, true, true, false, false, true, true,
                                                     false, 5),
              list->first());
    // The search stops at a distance of 1 or less, whether or not it chose it.
    auto stop = list_of({{7, 2}, {3, 2}});
    EXPECT_FALSE(e->calculate_nearest_land_unit_position(*at(5, 2), 1, *stop, true, true, false, false, true, true,
                                                        false, 0));
    EXPECT_EQ(stop->index(), 2);
    // Land measure: the land search only within the grid limit.
    EXPECT_EQ(nearest({{7, 2}}, true, 5), std::make_pair(7, 2));
    auto by_land = list_of({{7, 2}});
    EXPECT_TRUE(e->calculate_nearest_land_unit_position(*at(5, 2), 1, *by_land, true, true, false, false, false,
                                                       true, false, 5));
}

TEST(NavalDistance, StepsBySeaAndNearestNavalUnit) {
    auto c = campaign_of(10, 7);
    draw(c, {"~~~~~~~~~~", "~~~~~~~~~~", "~~~LLLL~~~", "~~~LLLL~~~", "~~~LLLL~~~", "~~~~~~~~~~", "~~~~~~~~~~"});
    side(c, 1, 1);
    side(c, 2, 2);
    at_war(c, 1, 2);
    Engine e(c);
    EXPECT_EQ(e->calculate_naval_distance(*at(2, 3), *at(2, 3)), 0);
    EXPECT_EQ(e->calculate_naval_distance(*at(2, 3), *at(2, 4)), 1);
    // Round the island: more than the grid distance.
    EXPECT_GT(e->calculate_naval_distance(*at(2, 3), *at(7, 3)), 3);
    EXPECT_EQ(e->calculate_distance_between_naval_positions(*at(2, 3), *at(7, 3)),
              static_cast<float>(e->calculate_naval_distance(*at(2, 3), *at(7, 3))));
    // A target that the search cannot enter: the distance of the last position taken.
    const auto last = e->calculate_naval_distance(*at(2, 3), *at(4, 3));
    EXPECT_GT(last, 0);
    // Two positions of region 0 (land): a search among unnumbered tiles.
    EXPECT_EQ(e->calculate_distance_between_naval_positions(*at(4, 3), *at(5, 3)), 0.0f);
    // Different regions: the grid distance.
    auto lake = campaign_of(10, 7);
    draw(lake, {"~~~~~~~~~~", "~~~~~~~~~~", "~~LLLLLL~~", "~~LL~~LL~~", "~~LLLLLL~~", "~~~~~~~~~~", "~~~~~~~~~~"});
    Engine e2(lake);
    EXPECT_EQ(e2->calculate_distance_between_naval_positions(*at(4, 3), *at(0, 0)), 5.0f);

    // Nearest naval unit: only naval units of the other side, mobilized and
    // at war, of the same sea region.
    place_unit(c, 2, 3, 2, 14, 1);
    place_unit(c, 2, 5, 2, 14, 2);
    place_unit(c, 1, 3, 1, 1, 2);
    auto naval = [&](std::initializer_list<std::pair<int, int>> ps, bool region, bool grid, int max) {
        auto list = list_of(ps);
        auto found = e->calculate_nearest_naval_unit_position(*at(2, 3), 1, *list, region, true, true, true, grid, max);
        return found ? std::make_pair(found->x(), found->y()) : std::make_pair(-1, -1);
    };
    EXPECT_EQ(naval({{1, 3}}, true, true, 8), std::make_pair(-1, -1));
    EXPECT_EQ(naval({{2, 5}}, true, true, 8), std::make_pair(2, 5));
    EXPECT_EQ(naval({{2, 5}}, true, false, 8), std::make_pair(2, 5));
    EXPECT_EQ(naval({{2, 5}}, true, true, 1), std::make_pair(-1, -1));
    side(c, 2, 2, 90);
    EXPECT_EQ(naval({{2, 5}}, true, true, 8), std::make_pair(-1, -1));
    side(c, 2, 2);
    // A unit in another region is ignored with the region test, though near.
    e->set_naval_connection_map(IntegerMap::make(10, 7));
    e->naval_connection_map()->put_at(5, 2, 5);
    EXPECT_EQ(naval({{2, 5}}, true, true, 8), std::make_pair(-1, -1));
    EXPECT_EQ(naval({{2, 5}}, false, true, 8), std::make_pair(2, 5));
}
