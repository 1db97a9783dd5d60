// The connection maps and the convoy search share one reading of the campaign
// while nothing is edited. Whatever changes between two queries, the second
// answers for the campaign as it is then: exactly what an engine made afresh
// for it answers.
#include <functional>
#include <tuple>

#include "model/deep.hpp"
#include "random_world.hpp"

using namespace engine_test;

namespace {

// The random worlds, leg_ends and numbered_cell's scan all use this 24 by 16 grid.
constexpr std::int32_t width = 24, height = 16;

using Edge = std::tuple<int, int, int, int, float>;

// Defaulted equality compares the float weights exactly, so two searches match only if they
// compute identical weights.
struct Leg {
    std::vector<Edge> edges;
    std::vector<std::pair<int, int>> path;
    bool operator==(const Leg&) const = default;
};

// Both engines' answers are gathered here so that one comparison covers every map row and every
// leg.
struct Answers {
    std::vector<std::vector<std::string>> maps;  // the seven connection maps
    std::vector<Leg> legs;
    bool operator==(const Answers&) const = default;
};

// The legs asked for: across the map, along it and a short one.
const std::pair<std::pair<int, int>, std::pair<int, int>> leg_ends[] = {
    {{1, 1}, {width - 2, height - 2}}, {{0, height / 2}, {width - 1, height / 2}}, {{3, 3}, {6, 4}},
    {{width - 3, 1}, {2, height - 3}}};

// The seven connection maps: how each is computed and where it is kept.
struct ConnectionMap {
    // Recomputes one map inside the engine; the paired getter then reads the result.
    void (GAME::*calculate)();
    const Ref<IntegerMap>& (GAME::*map)() const;
};
// The order here fixes each map's index in Answers::maps, and both engines compared walk it the
// same way.
const ConnectionMap connection_maps[] = {
    {&GAME::calculate_land_connection_map_without_neutral_tiles, &GAME::land_connection_map_without_neutral_tiles},
    {&GAME::calculate_land_connection_map_with_neutral_tiles, &GAME::land_connection_map_with_neutral_tiles},
    {&GAME::calculate_land_connection_map_with_full_mobilization, &GAME::land_connection_map_with_full_mobilization},
    {&GAME::calculate_land_connection_map_without_enemy_tiles, &GAME::land_connection_map_without_enemy_tiles},
    {&GAME::calculate_naval_connection_map_without_blocking_tiles_and_ports,
     &GAME::naval_connection_map_without_blocking_tiles_and_ports},
    {&GAME::calculate_naval_connection_map_with_blocking_tiles, &GAME::naval_connection_map_with_blocking_tiles},
    {&GAME::calculate_naval_connection_map_with_blocking_tiles_and_ports,
     &GAME::naval_connection_map_with_blocking_tiles_and_ports},
};

// Every connection map computed anew, then the legs.
Answers answers(GAME& game) {
    // Each map is recomputed just before it is read, so the answer reflects the campaign at the
    // time of the call. The legs come after all seven maps, so every engine compared meets the
    // same sequence of calls.
    Answers a;
    for (const ConnectionMap& m : connection_maps) {
        (game.*m.calculate)();
        a.maps.push_back(rows_of(*(game.*m.map)()));
    }
    for (const auto& [from, to] : leg_ends) {
        auto start = at(from.first, from.second), end = at(to.first, to.second);
        // The convoy edges are fed to the shortest-path walk, so the path depends on this search's
        // result.
        auto edges = game.calculate_naval_convoy_path_list(*start, *end);
        Leg leg;
        for (const auto& e : edges->items())
            leg.edges.emplace_back(e->node1()->x(), e->node1()->y(), e->node2()->x(), e->node2()->y(), e->weight());
        leg.path = positions(*game.calculate_shortest_path(*start, *end, *edges));
        a.legs.push_back(leg);
    }
    return a;
}

// The first cell, in row order, that holds a region number in the map and
// passes the test.
std::pair<int, int> numbered_cell(const Ref<IntegerMap>& map, const std::function<bool(const TILE&)>& test,
                                  const Ref<CAMPAIGN>& c) {
    // Rows are outer and columns inner, so the hit with the smallest y, then the smallest x, wins.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (map->item_at(x, y) != 0 && test(tile(c, x, y))) return {x, y};
    // ADD_FAILURE does not stop the test, so the edit goes on at (0, 0).
    ADD_FAILURE() << "no numbered cell passes the test";
    return {0, 0};
}

bool plain_land(const TILE& t) { return t.type_id() == 1; }

struct Edit {
    const char* what;
    std::function<void(Engine&)> apply;
};

// Each edit picks its cell from maps the engine already holds, left by the preceding answers call,
// and then changes the campaign directly rather than through the engine.
const Edit edits[] = {
    {"a tile turned to sea",
     [](Engine& e) {
         const auto [x, y] = numbered_cell(e->land_connection_map_with_neutral_tiles(), plain_land, e.campaign);
         tile(e.campaign, x, y).set_type_id(2);
     }},
    {"a tile given to the neutral country",
     [](Engine& e) {
         const auto [x, y] = numbered_cell(e->land_connection_map_without_neutral_tiles(), plain_land, e.campaign);
         tile(e.campaign, x, y).set_control_id(7);
     }},
    {"a tile replaced in the tile map",
     [](Engine& e) {
         // The old TILE object stays as it was; only the map entry at the position becomes another
         // object.
         const auto [x, y] = numbered_cell(e->land_connection_map_with_neutral_tiles(), plain_land, e.campaign);
         auto sea = make_ref<TILE>();
         sea->set_type_id(2);
         sea->set_movement_cost(1);
         e.campaign->tile_map()->put_at(sea, x, y);
     }},
    {"the tile map replaced by a copy that differs",
     [](Engine& e) {
         const auto [x, y] = numbered_cell(e->land_connection_map_with_neutral_tiles(), plain_land, e.campaign);
         // The original tile map is left untouched; only the copy, which is then set on the
         // campaign, differs at (x, y).
         auto copy = deep_copy(e.campaign->tile_map());
         static_cast<TILE&>(*copy->item_at(x, y)).set_type_id(2);
         e.campaign->set_tile_map(copy);
     }},
    {"the movement cost of the first tile a leg takes up after its start",
     [](Engine& e) {
         for (const auto& [from, to] : leg_ends) {
             auto edges = e->calculate_naval_convoy_path_list(*at(from.first, from.second), *at(to.first, to.second));
             // A leg with fewer than two edges has no second edge. The first leg that has one is
             // edited, and the lambda returns.
             if (edges->count() < 2) continue;
             const auto& taken = *edges->i_th(2)->node2();
             // Random worlds use movement costs 1 to 4, so 9 always differs.
             tile(e.campaign, taken.x(), taken.y()).set_movement_cost(9);
             return;
         }
         ADD_FAILURE() << "no leg takes up a second tile";
     }},
    {"an owner no longer fully mobilized",
     [](Engine& e) {
         const auto [x, y] = numbered_cell(e->land_connection_map_with_full_mobilization(), plain_land, e.campaign);
         // The owner of the chosen cell, not its controller, loses full mobilization.
         country(e.campaign, tile(e.campaign, x, y).country_id()).set_mobilization(50);
     }},
    {"a controller changing sides",
     [](Engine& e) {
         const auto [x, y] = numbered_cell(e->land_connection_map_without_enemy_tiles(), plain_land, e.campaign);
         // The controller moves to the side that is not moving: 2 on an axis turn, 1 otherwise.
         country(e.campaign, tile(e.campaign, x, y).control_id()).set_alignment(e.campaign->axis_turn() ? 2 : 1);
     }},
    {"a port of the enemy placed at sea",
     [](Engine& e) {
         const std::int32_t enemy = e.campaign->axis_turn() ? 2 : 1;
         const auto [x, y] = numbered_cell(
             e->naval_connection_map_with_blocking_tiles_and_ports(),
             [&](const TILE& t) {
                 // The cell must be type 2, have an owner, and have a controller on the enemy
                 // side.
                 return t.type_id() == 2 && t.country_id() != 0 &&
                        country(e.campaign, t.control_id()).alignment() == enemy;
             },
             e.campaign);
         place_resource(e.campaign, x, y, 0, 2);
     }},
    {"the other side to move", [](Engine& e) { e.campaign->set_axis_turn(!e.campaign->axis_turn()); }},
};

}  // namespace

// Nine edits, each tried on three worlds built from seeds 4001 to 4003.
TEST(EngineReading, EveryEditBetweenTwoQueriesIsSeen) {
    for (const Edit& edit : edits)
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            Engine e(random_world(4000 + seed, width, height));
            // Besides the answers, this call leaves every map computed, and the edits read those
            // maps to choose their cells.
            const Answers before = answers(*e);
            auto start = at(1, 1), end = at(width - 2, height - 2);
            // Edges found before the edit, used for the walk that follows it.
            auto edges = e->calculate_naval_convoy_path_list(*start, *end);
            edit.apply(e);
            // A walk back, whose own lists are all it changes, between the
            // edit and the next queries.
            e->calculate_shortest_path(*start, *end, *edges);
            // Two checks: the edit must change some answer, and the engine must give exactly what
            // a new engine on the same edited campaign gives.
            const Answers after = answers(*e);
            EXPECT_NE(after, before) << edit.what << ", seed " << seed << ": the edit changes nothing asked";
            Engine fresh(e.campaign);
            EXPECT_EQ(after, answers(*fresh)) << edit.what << ", seed " << seed;
        }
}

TEST(EngineReading, AnotherCampaignIsReadAfresh) {
    // A copy is made without recorded edits: only the change of campaign
    // tells the engine that what it read no longer holds.
    auto first = random_world(4100, width, height), second = random_world(4101, width, height);
    Engine e(first);
    const Answers of_first = answers(*e);
    auto copy = deep_copy(second);
    // The fresh engine below is built on the original second world, so equality also shows that
    // the copy reads like its source.
    e->set_campaign(copy);
    const Answers of_second = answers(*e);
    EXPECT_NE(of_second, of_first);
    Engine fresh(second);
    EXPECT_EQ(of_second, answers(*fresh));
}

TEST(EngineReading, AnEditMadeByTheEngineItselfIsSeen) {
    // Map control rewrites the controllers of tiles.
    Engine e(random_world(4200, width, height));
    // The engine reads the campaign once before map control changes it.
    answers(*e);
    e->calculate_and_clean_map_control();
    const Answers after = answers(*e);
    Engine fresh(e.campaign);
    EXPECT_EQ(after, answers(*fresh));
}

TEST(EngineReading, AMapHeldElsewhereKeepsItsValues) {
    // The designated land map is the one computed without neutral tiles; the
    // test holds the one with them.
    Engine e(random_world(4300, width, height));
    // The test holds a reference to the map object as it is at this moment.
    const Ref<IntegerMap> held = e->land_connection_map_with_neutral_tiles();
    const auto held_rows = rows_of(*held);
    const auto designated_rows = rows_of(*e->land_connection_map());
    const auto [x, y] = numbered_cell(held, plain_land, e.campaign);
    tile(e.campaign, x, y).set_type_id(2);
    // Two rounds, so a second recalculation is checked as well.
    for (int round = 0; round < 2; ++round) {
        e->calculate_land_connection_map_with_neutral_tiles();
        e->calculate_land_connection_map_without_neutral_tiles();
        // Recalculating must leave the held object and the designated map untouched, while the
        // getters return maps in which the edited cell reads 0.
        EXPECT_EQ(rows_of(*held), held_rows);
        EXPECT_EQ(rows_of(*e->land_connection_map()), designated_rows);
        EXPECT_EQ(e->land_connection_map_with_neutral_tiles()->item_at(x, y), 0);
        EXPECT_EQ(e->land_connection_map_without_neutral_tiles()->item_at(x, y), 0);
    }
}
