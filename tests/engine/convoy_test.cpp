// Convoy legs on small hand-made seas.
#include "engine/grid.hpp"
#include "fixture.hpp"

using namespace engine_test;

namespace {

std::int32_t flags(std::initializer_list<int> f) {
    std::int32_t e = 0;
    for (int k : f) e |= 1 << k;
    return e;
}

using Path = std::vector<std::pair<int, int>>;

Path leg(Engine& e, int x1, int y1, int x2, int y2) {
    auto edges = e->calculate_naval_convoy_path_list(*at(x1, y1), *at(x2, y2));
    return positions(*e->calculate_shortest_path(*at(x1, y1), *at(x2, y2), *edges));
}

// Every step of a route goes to a neighbour on a tile ships may enter.
void expect_sailable(const Ref<CAMPAIGN>& c, const Path& path) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        const auto [x0, y0] = path[i - 1];
        const auto [x1, y1] = path[i];
        EXPECT_NE(engine::grid::direction_to(x0, y0, x1, y1), -1) << "step " << i;
        EXPECT_NE(tile(c, x1, y1).type_id(), 1) << "step " << i;
    }
}

}  // namespace

TEST(ConvoyPaths, ShortLegs) {
    auto c = campaign_of(10, 6);
    Engine e(c);
    auto same = e->calculate_naval_convoy_path_list(*at(4, 2), *at(4, 2));
    ASSERT_EQ(same->count(), 1);
    EXPECT_EQ(same->first()->node1()->x(), 4);
    EXPECT_EQ(same->first()->node2()->y(), 2);
    EXPECT_EQ(same->first()->weight(), 0.0f);
    EXPECT_EQ(leg(e, 4, 2, 4, 2), (Path{{4, 2}, {4, 2}}));
    EXPECT_EQ(leg(e, 4, 2, 5, 2), (Path{{4, 2}, {5, 2}}));
    // Straight across open sea, one tile nearer with every step.
    const Path across = leg(e, 0, 2, 8, 2);
    EXPECT_EQ(across.size(), 5u);
    expect_sailable(c, across);
    // Weights accumulate the movement costs of the tiles entered.
    tile(c, 6, 2).set_movement_cost(5);
    auto edges = e->calculate_naval_convoy_path_list(*at(4, 2), *at(6, 2));
    EXPECT_EQ(edges->last()->weight(), 5.0f);
}

TEST(ConvoyPaths, DetoursUseThePendingListWhenTheQueueRunsDry) {
    auto c = campaign_of(14, 9);
    // A wall of land between start and end, open only far to the south.
    draw(c, {"~~~~~~LL~~~~~~",
             "~~~~~~LL~~~~~~",
             "~~~~~~LL~~~~~~",
             "~~~~~~LL~~~~~~",
             "~~~~~~LL~~~~~~",
             "~~~~~~LL~~~~~~",
             "~~~~~~LL~~~~~~",
             "~~~~~~~~~~~~~~",
             "~~~~~~~~~~~~~~"});
    Engine e(c);
    const Path path = leg(e, 3, 1, 10, 1);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), std::make_pair(3, 1));
    EXPECT_EQ(path.back(), std::make_pair(10, 1));
    expect_sailable(c, path);
    bool south = false;
    for (auto [x, y] : path) south = south || y >= 7;
    EXPECT_TRUE(south);
}

TEST(ConvoyPaths, TilesShipsMayEnter) {
    // A channel one tile wide, down column 4; (4, 2) lies across it.
    auto c = campaign_of(10, 6);
    draw(c, {"LLLL~LLLLL", "LLLL~LLLLL", "LLLLCLLLLL", "LLLL~LLLLL", "LLLL~LLLLL", "LLLL~LLLLL"});
    Engine e(c);
    // A land and water tile of another country is entered ...
    EXPECT_EQ(leg(e, 4, 1, 4, 4), (Path{{4, 1}, {4, 2}, {4, 3}, {4, 4}}));
    // ... one of the neutral country never.
    set_tile(c, 4, 2, 3, 7, 7);
    EXPECT_TRUE(leg(e, 4, 1, 4, 4).empty());
    // A step from water into a land and water tile whose flags block the
    // direction is refused; a step out of it never is.
    set_tile(c, 4, 2, 3, 1, 1, flags({0, 6}));  // blocks a naval step south into it
    EXPECT_TRUE(leg(e, 4, 1, 4, 4).empty());
    EXPECT_EQ(leg(e, 4, 2, 4, 4), (Path{{4, 2}, {4, 3}, {4, 4}}));
    set_tile(c, 4, 3, 3, 1, 1, flags({0, 6}));
    EXPECT_EQ(leg(e, 4, 2, 4, 4), (Path{{4, 2}, {4, 3}, {4, 4}}));
}

TEST(ConvoyPaths, TheTopRowOfAnEvenColumnOnlyDiagonally) {
    auto c = campaign_of(6, 4);
    draw(c, {"~L~L~L", "LL~LLL", "LLLLLL", "LLLLLL"});
    Engine e(c);
    // (2, 1) to (2, 0): North is never taken into row 0 of an even column;
    // no diagonal leads there either, so there is no route.
    EXPECT_TRUE(leg(e, 2, 1, 2, 0).empty());
    // From the odd column beside it the diagonal step reaches it.
    set_tile(c, 1, 0, 2, 0, 0);
    EXPECT_EQ(leg(e, 1, 0, 2, 0), (Path{{1, 0}, {2, 0}}));
}

TEST(ConvoyPaths, AnUnreachableEndGivesNoRoute) {
    auto c = campaign_of(10, 6);
    draw(c, {"~~~~LL~~~~", "~~~~LL~~~~", "~~~~LL~~~~", "~~~~LL~~~~", "~~~~LL~~~~", "~~~~LL~~~~"});
    Engine e(c);
    auto edges = e->calculate_naval_convoy_path_list(*at(1, 1), *at(8, 1));
    ASSERT_FALSE(edges->is_empty());
    for (const auto& edge : edges->items()) EXPECT_LT(edge->node2()->x(), 4);
    EXPECT_EQ(e->return_edge_list_index(*edges, *at(8, 1)), 0);
    EXPECT_TRUE(edges->after());
    EXPECT_TRUE(e->calculate_shortest_path(*at(1, 1), *at(8, 1), *edges)->is_empty());
}

TEST(ConvoyPaths, NegativeCostsEndTheSearch) {
    auto c = campaign_of(10, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) tile(c, x, y).set_movement_cost(-3);
    draw(c, {"~~~~LL~~~~", "~~~~LL~~~~", "~~~~LL~~~~", "~~~~LL~~~~", "~~~~LL~~~~", "~~~~LL~~~~"});
    Engine e(c);
    EXPECT_TRUE(leg(e, 1, 1, 8, 1).empty());
    EXPECT_EQ(leg(e, 1, 1, 3, 4).back(), std::make_pair(3, 4));
}

TEST(ConvoyPaths, EdgeListIndexAndWalkBack) {
    auto c = campaign_of(6, 4);
    Engine e(c);
    auto edges = engine::EdgeList::make();
    auto p = [](int x, int y) { return at(x, y); };
    edges->extend(MAP_EDGE::make(p(0, 0), p(0, 0), 0.0f));
    edges->extend(MAP_EDGE::make(p(0, 0), p(1, 0), 1.0f));
    edges->extend(MAP_EDGE::make(p(1, 0), p(2, 0), 2.0f));
    edges->extend(MAP_EDGE::make(p(0, 0), p(2, 0), 1.0f));  // a later, cheaper edge: the first one counts
    EXPECT_EQ(e->return_edge_list_index(*edges, *p(2, 0)), 3);
    EXPECT_EQ(edges->index(), 4);
    EXPECT_EQ(e->return_edge_list_index(*edges, *p(0, 0)), 1);
    EXPECT_EQ(positions(*e->calculate_shortest_path(*p(0, 0), *p(2, 0), *edges)),
              (Path{{0, 0}, {1, 0}, {2, 0}}));
    // A list whose edges lead round in a circle never reaches the start.
    auto circle = engine::EdgeList::make();
    circle->extend(MAP_EDGE::make(p(2, 0), p(1, 0), 1.0f));
    circle->extend(MAP_EDGE::make(p(1, 0), p(2, 0), 1.0f));
    EXPECT_TRUE(e->calculate_shortest_path(*p(0, 0), *p(2, 0), *circle)->is_empty());
}

// A tile-map item that is not a tile fails the step that reads it: the step
// onto it, or any step out of it when the leg starts there (which reads the
// tile entered first). A leg that never looks at it is laid as usual, and so
// is the leg from such a place to itself. The edge list and the leg alone
// agree, on compact cells and on the wide ones that large movement costs take.
TEST(ConvoyPaths, MissingTilesFailTheStepThatReadsThem) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> missing;
        int x1, y1, x2, y2;
        const char* failure;  // the log's tile, or null for a leg laid
    };
    const Case cases[] = {
        {"a step onto it", {{5, 2}}, 4, 2, 8, 2, "no tile at (5, 2)"},
        {"a step out of it", {{4, 2}}, 4, 2, 8, 2, "no tile at (4, 2)"},
        {"out of it onto another", {{4, 2}, {5, 1}}, 4, 2, 8, 2, "no tile at (5, 1)"},
        {"out of it to its neighbour", {{4, 2}}, 4, 2, 5, 2, "no tile at (4, 2)"},
        {"out of it in an odd column", {{5, 2}}, 5, 2, 1, 2, "no tile at (5, 2)"},
        {"from it to itself", {{4, 2}}, 4, 2, 4, 2, nullptr},
        {"never looked at", {{0, 5}}, 8, 1, 8, 3, nullptr},
    };
    for (const std::int32_t cost : {1, 1000}) {
        for (const Case& k : cases) {
            const std::string where = std::string(k.what) + ", cost " + std::to_string(cost);
            auto c = campaign_of(10, 6);
            for (std::int32_t y = 0; y < 6; ++y)
                for (std::int32_t x = 0; x < 10; ++x) tile(c, x, y).set_movement_cost(cost);
            Engine e(c);
            for (const auto& [x, y] : k.missing) c->tile_map()->put_at(make_ref<TERRAIN>(), x, y);
            for (const bool alone : {false, true}) {
                e.log.clear();
                Path path;
                bool failed = false;
                try {
                    path = alone ? positions(*e->calculate_naval_convoy_leg(*at(k.x1, k.y1), *at(k.x2, k.y2)))
                                 : leg(e, k.x1, k.y1, k.x2, k.y2);
                } catch (const std::exception&) {
                    failed = true;
                }
                EXPECT_EQ(failed, k.failure != nullptr) << where << (alone ? ", alone" : "");
                if (k.failure) {
                    ASSERT_FALSE(e.log.empty()) << where;
                    EXPECT_NE(e.log.front().find(k.failure), std::string::npos) << where << ": " << e.log.front();
                } else {
                    EXPECT_EQ(path.front(), std::make_pair(k.x1, k.y1)) << where;
                    EXPECT_EQ(path.back(), std::make_pair(k.x2, k.y2)) << where;
                }
            }
        }
    }
}
