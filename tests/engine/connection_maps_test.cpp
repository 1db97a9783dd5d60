// Land and naval connection maps on small hand-made maps.
#include "fixture.hpp"

using namespace engine_test;

namespace {

std::int32_t flags(std::initializer_list<int> f) {
    std::int32_t e = 0;
    for (int k : f) e |= 1 << k;
    return e;
}

}  // namespace

TEST(LandConnectionMaps, IslandsInScanOrder) {
    auto c = campaign_of(10, 7);
    // Three islands numbered in scan order (column by column). Column 0, the
    // last column, the last row and row 0 of even columns never carry a
    // number. East and West steps cross two columns.
    draw(c, {"~~~~~~~~L~",
             "LLL~~~~~LL",
             "~LL~~~~~L~",
             "~~~~LL~~~~",
             "~~~~LL~~~~",
             "~~~~~~~~~~",
             "~~~~LL~~~~"});
    Engine e(c);
    const std::vector<std::string> expected{"..........", ".11.....3.", ".11.....3.", "....22....",
                                            "....22....", "..........", ".........."};
    EXPECT_EQ(rows_of(*e->land_connection_map_without_neutral_tiles()), expected);
    EXPECT_EQ(rows_of(*e->land_connection_map_with_neutral_tiles()), expected);

    // A map without plain land in its interior has no region.
    auto sea = campaign_of(6, 4);
    draw(sea, {"LLLLLL", "L~~~~L", "L~~~~L", "LLLLLL"});
    Engine e2(sea);
    for (const auto& row : rows_of(*e2->land_connection_map_with_full_mobilization())) EXPECT_EQ(row, "......");
}

TEST(LandConnectionMaps, VariantsNeutralMobilizedAndEnemy) {
    auto c = campaign_of(10, 5);
    draw(c, {"~~~~~~~~~~",
             "~LLLNNLLL~",
             "~LLLNNLLL~",
             "~LLLNNLLL~",
             "~~~~~~~~~~"},
         1);
    side(c, 1, 1);
    Engine e(c);
    // Neutral land splits the regions when it does not count.
    EXPECT_EQ(rows_of(*e->land_connection_map_without_neutral_tiles()),
              (std::vector<std::string>{"..........", ".111..222.", ".111..222.", ".111..222.", ".........."}));
    // With neutral tiles it is numbered, though no region starts on it.
    EXPECT_EQ(rows_of(*e->land_connection_map_with_neutral_tiles()),
              (std::vector<std::string>{"..........", ".11111111.", ".11111111.", ".11111111.", ".........."}));
    // Owners below full mobilization stay out of the full-mobilization map.
    for (int y = 1; y <= 3; ++y)
        for (int x = 6; x <= 8; ++x) set_tile(c, x, y, 1, 2, 2);
    side(c, 2, 2, 99);
    e->calculate_land_connection_map_with_full_mobilization();
    EXPECT_EQ(rows_of(*e->land_connection_map_with_full_mobilization()),
              (std::vector<std::string>{"..........", ".111......", ".111......", ".111......", ".........."}));
    // Enemy land (controlled by the side not to move) stays out.
    side(c, 2, 2);
    c->set_axis_turn(true);
    e->calculate_land_connection_map_without_enemy_tiles();
    EXPECT_EQ(rows_of(*e->land_connection_map_without_enemy_tiles()),
              (std::vector<std::string>{"..........", ".111......", ".111......", ".111......", ".........."}));
    c->set_axis_turn(false);
    e->calculate_land_connection_map_without_enemy_tiles();
    EXPECT_EQ(rows_of(*e->land_connection_map_without_enemy_tiles()),
              (std::vector<std::string>{"..........", "......111.", "......111.", "......111.", ".........."}));
    // The current map is the variant that was designated, which keeps its old contents.
    EXPECT_EQ(e->land_connection_map()->item_at(1, 1), 1);
}

TEST(LandConnectionMaps, LandAndWaterAndTheCoastRule) {
    auto c = campaign_of(8, 6);
    // An island of land and water tiles only never gets a number.
    draw(c, {"~~~~~~~~", "~CC~~~~~", "~CC~~~~~", "~~~~~~~~", "~~~~~~~~", "~~~~~~~~"});
    Engine e(c);
    for (const auto& row : rows_of(*e->land_connection_map_with_neutral_tiles())) EXPECT_EQ(row, "........");

    // Passability is not symmetric: (4, 1) cannot step south into (4, 2),
    // so (4, 2) starts a region of its own, and its fill passes (4, 1),
    // which keeps its number.
    auto c1 = campaign_of(8, 6);
    set_tile(c1, 4, 1, 1, 1, 1, flags({0, 11}));
    set_tile(c1, 4, 2, 1, 1, 1);
    Engine e1(c1);
    EXPECT_EQ(e1->land_connection_map_without_neutral_tiles()->item_at(4, 1), 1);
    EXPECT_EQ(e1->land_connection_map_without_neutral_tiles()->item_at(4, 2), 2);

    // A land and water tile with flags 3 and 12 blocks the step to the plain
    // land north of it; the releasing set 0, 7, 9, 14 reopens it. The step
    // into the land and water tile never faces the rule.
    auto c2 = campaign_of(8, 6);
    set_tile(c2, 1, 2, 1, 1, 1);
    set_tile(c2, 3, 2, 3, 1, 1, flags({3, 12}));
    set_tile(c2, 3, 1, 1, 1, 1);
    Engine e2(c2);
    EXPECT_EQ(rows_of(*e2->land_connection_map_without_neutral_tiles())[1], "...2....");
    EXPECT_EQ(rows_of(*e2->land_connection_map_without_neutral_tiles())[2], ".1.1....");
    set_tile(c2, 3, 2, 3, 1, 1, flags({3, 12, 0, 7, 9, 14}));
    e2->calculate_land_connection_map_without_neutral_tiles();
    EXPECT_EQ(rows_of(*e2->land_connection_map_without_neutral_tiles())[1], "...1....");
}

TEST(NavalConnectionMaps, SeaRegions) {
    auto c = campaign_of(9, 6);
    // Land two columns wide parts the sea (an East step crosses two columns).
    draw(c, {"~~~~LL~~~",
             "~~~~LL~~~",
             "~~~~LL~~~",
             "LLLLLLLLL",
             "~~~~~~~~~",
             "~~~~~~~~~"});
    Engine e(c);
    // Three bodies of sea numbered column by column; the foot of the odd
    // columns is never numbered.
    EXPECT_EQ(rows_of(*e->naval_connection_map_without_blocking_tiles_and_ports()),
              (std::vector<std::string>{"1111..333", "1111..333", "1111..333", ".........", "222222222",
                                        "2.2.2.2.2"}));

    // No water of the sea, no region.
    auto land = campaign_of(5, 4);
    draw(land, {"wwwww", "wwwww", "wwwww", "wwwww"}, 3);
    Engine e2(land);
    for (const auto& row : rows_of(*e2->naval_connection_map_without_blocking_tiles_and_ports()))
        EXPECT_EQ(row, ".....");

    // A one-row map: only even columns, through East and West.
    auto strip = campaign_of(7, 1);
    Engine e3(strip);
    EXPECT_EQ(rows_of(*e3->naval_connection_map_with_blocking_tiles_and_ports()),
              (std::vector<std::string>{"1.1.1.1"}));
}

TEST(NavalConnectionMaps, BlockingTilesPortsAndCoasts) {
    auto c = campaign_of(7, 5);
    side(c, 1, 1);
    side(c, 2, 2);
    c->set_axis_turn(true);
    draw(c, {"~~~~~~~", "~~~~~~~", "~~~~~~~", "~~~~~~~", "~~~~~~~"});
    set_tile(c, 2, 2, 3, 2, 2);  // enemy land and water
    set_tile(c, 4, 2, 3, 7, 7);  // neutral land and water
    set_tile(c, 6, 2, 3, 1, 1);  // friendly land and water
    set_tile(c, 2, 0, 2, 0, 2);  // sea tile of the sea controlled by the enemy, with a port
    place_resource(c, 2, 0, 0, 2);
    Engine e(c);
    auto without = e->naval_connection_map_without_blocking_tiles_and_ports();
    auto blocking = e->naval_connection_map_with_blocking_tiles();
    auto ports = e->naval_connection_map_with_blocking_tiles_and_ports();
    EXPECT_EQ(without->item_at(2, 2), 1);
    EXPECT_EQ(blocking->item_at(2, 2), 0);
    EXPECT_EQ(without->item_at(4, 2), 0);
    EXPECT_EQ(without->item_at(6, 2), 1);
    EXPECT_EQ(blocking->item_at(2, 0), 1);
    // The port is not entered, but a sea tile with it starts its own region.
    EXPECT_EQ(ports->item_at(0, 0), 1);
    EXPECT_EQ(ports->item_at(2, 0), 2);
    // Which side moves decides what blocks.
    c->set_axis_turn(false);
    e->calculate_naval_connection_map_with_blocking_tiles();
    EXPECT_EQ(e->naval_connection_map_with_blocking_tiles()->item_at(2, 2), 1);
    EXPECT_EQ(e->naval_connection_map_with_blocking_tiles()->item_at(6, 2), 0);

    // A land and water tile whose only sea neighbour's step is blocked by its
    // coastline stays 0; a step out of it into the sea is never blocked.
    auto bay = campaign_of(7, 5);
    draw(bay, {"LLLLLLL", "LLLLLLL", "LLLCLLL", "LLL~LLL", "LLLLLLL"});
    Engine e4(bay);
    EXPECT_EQ(e4->naval_connection_map_without_blocking_tiles_and_ports()->item_at(3, 2), 1);
    set_tile(bay, 3, 2, 3, 1, 1, flags({2, 8}));  // blocks a naval step north
    e4->calculate_naval_connection_map_without_blocking_tiles_and_ports();
    EXPECT_EQ(e4->naval_connection_map_without_blocking_tiles_and_ports()->item_at(3, 2), 0);
}

TEST(ConnectionMaps, AMissingTileIsAFailureOfTheComputation) {
    auto c = campaign_of(6, 4);
    draw(c, {"~~~~~~", "~LLL~~", "~LLL~~", "~~~~~~"});
    Engine e(c);
    c->tile_map()->put_at(nullptr, 2, 2);
    EXPECT_THROW(e->calculate_land_connection_map_without_neutral_tiles(), std::exception);
    EXPECT_NE(e.log.back().find("FAILED(calculate_land_connection_map_without_neutral_tiles)"), std::string::npos);
    EXPECT_NE(e.log[e.log.size() - 2].find("FAILED(queueable_land_connection_tile)"), std::string::npos);
    EXPECT_THROW(e->calculate_naval_connection_map_with_blocking_tiles(), std::exception);
}
