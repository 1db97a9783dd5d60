// The convoy lists on a small sea: which convoys sail now, which may sail
// later, and their routes.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/convoy_lists.hpp"
#include "engine/fixture.hpp"
#include "engine/grid.hpp"
#include "model/events/convoy_event.hpp"

using namespace engine_test;

namespace {

using Route = std::vector<std::pair<int, int>>;

constexpr std::int32_t axis = 1, allied = 2;

// A sea of 14 by 9 tiles with a port at each end of two sea lanes: the axis
// countries 1 and 3 in rows 1 to 3, the allied countries 2 and 4 in rows 6
// and 7.
struct ConvoySea {
    Ref<CAMPAIGN> c = campaign_of(14, 9);
    std::unique_ptr<Engine> e;

    ConvoySea() {
        side(c, 1, axis);
        side(c, 3, axis);
        side(c, 2, allied);
        side(c, 4, allied);
        port(1, 2, 1);
        port(12, 2, 3);
        port(1, 7, 2);
        port(12, 7, 4);
    }
    void port(std::int32_t x, std::int32_t y, std::int32_t owner) {
        set_tile(c, x, y, 3, owner, owner);
        place_resource(c, x, y, 0, 3)->set_strength(10);
    }
    Ref<CONVOY_EVENT> convoy(std::int32_t from, std::int32_t to, std::pair<int, int> source,
                             std::pair<int, int> destination, std::vector<std::pair<int, int>> waypoints = {}) {
        auto e = make_ref<CONVOY_EVENT>();
        e->set_flag(true);
        e->set_country_id(from);
        e->set_transfer_id(to);
        e->set_source_position(at(source.first, source.second));
        e->set_destination_position(at(destination.first, destination.second));
        auto list = LINKED_LIST<Ref<Object>>::make();
        for (auto [x, y] : waypoints) list->extend(at(x, y));
        e->set_list(list);
        c->convoy_event_list()->extend(e);
        return e;
    }
    engine::GAME& game() {
        if (!e) e = std::make_unique<Engine>(c);
        return *e->game;
    }
    std::vector<const CONVOY_EVENT*> events(const engine::ConvoyEventList& list) {
        std::vector<const CONVOY_EVENT*> out;
        for (const auto& e : list.items()) out.push_back(e.get());
        return out;
    }
};

Route route_of(const engine::PositionListList& routes, std::int32_t i) { return positions(*routes.i_th(i)); }

bool neighbours(std::pair<int, int> a, std::pair<int, int> b) {
    return engine::grid::grid_steps(a.first, a.second, b.first, b.second) == 1;
}

}  // namespace

TEST(ConvoyLists, ActiveBlockedAndSkippedConvoys) {
    ConvoySea s;
    auto sailing = s.convoy(1, 3, {1, 2}, {12, 2}, {{5, 1}, {9, 3}});
    // A weak resource on its waypoint blocks the allied convoy's route.
    place_resource(s.c, 6, 7, 1, 2)->set_strength(4);
    auto blocked = s.convoy(2, 4, {1, 7}, {12, 7}, {{6, 7}});
    // Country 1 sails already: a convoy of it that waits for mobilisation
    // is listed nowhere.
    auto waiting = s.convoy(1, 3, {1, 2}, {12, 2});
    waiting->set_country_id_trigger(101);
    // A convoy whose destination or waypoint lies off the map (a map made
    // smaller) is passed over in every walk.
    set_tile(s.c, 5, 4, 3, 5, 5);
    s.convoy(5, 3, {5, 4}, {30, 2});
    s.convoy(5, 3, {5, 4}, {12, 2}, {{-1, 4}});

    document::handle_convoy_event_lists(s.game());
    engine::GAME& g = s.game();
    EXPECT_EQ(s.events(*g.active_convoy_event_list()), std::vector<const CONVOY_EVENT*>{sailing.get()});
    EXPECT_EQ(s.events(*g.inactive_convoy_event_list()), std::vector<const CONVOY_EVENT*>{blocked.get()});
    ASSERT_EQ(g.active_convoy_event_path_list()->count(), 1);
    ASSERT_EQ(g.inactive_convoy_event_path_list()->count(), 1);
    EXPECT_EQ(g.naval_connection_map(), g.naval_connection_map_with_blocking_tiles_and_ports());

    // The route runs from port to port through both waypoints, each junction
    // once, every step to a neighbour.
    const Route route = route_of(*g.active_convoy_event_path_list(), 1);
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.front(), std::make_pair(1, 2));
    EXPECT_EQ(route.back(), std::make_pair(12, 2));
    for (auto junction : {std::make_pair(5, 1), std::make_pair(9, 3)})
        EXPECT_EQ(std::count(route.begin(), route.end(), junction), 1);
    for (std::size_t i = 1; i < route.size(); ++i) EXPECT_TRUE(neighbours(route[i - 1], route[i])) << i;
    const Route held = route_of(*g.inactive_convoy_event_path_list(), 1);
    EXPECT_NE(std::find(held.begin(), held.end(), std::make_pair(6, 7)), held.end());
}

TEST(ConvoyLists, ARebuildAfterAnEditLaysTheRoutesAgain) {
    ConvoySea s;
    s.convoy(1, 3, {1, 2}, {12, 2});
    document::handle_convoy_event_lists(s.game());
    const Route first = route_of(*s.game().active_convoy_event_path_list(), 1);
    document::handle_convoy_event_lists(s.game());
    EXPECT_EQ(route_of(*s.game().active_convoy_event_path_list(), 1), first);
    // Land across the middle of the route: the next rebuild goes round it.
    ASSERT_GT(first.size(), 4u);
    const auto [x, y] = first[first.size() / 2];
    set_tile(s.c, x, y, 1, 1, 1);
    document::handle_convoy_event_lists(s.game());
    const Route second = route_of(*s.game().active_convoy_event_path_list(), 1);
    EXPECT_EQ(std::find(second.begin(), second.end(), std::make_pair(x, y)), second.end());
}

// A convoy script may leave a port empty; such a convoy has no route and is
// passed over, whichever port is missing.
TEST(ConvoyLists, AConvoyWithoutAPortIsPassedOver) {
    ConvoySea s;
    auto sailing = s.convoy(1, 3, {1, 2}, {12, 2});
    s.convoy(1, 3, {1, 2}, {12, 2})->set_source_position(nullptr);
    s.convoy(1, 3, {1, 2}, {12, 2}, {{5, 1}})->set_destination_position(nullptr);
    document::handle_convoy_event_lists(s.game());
    EXPECT_EQ(s.events(*s.game().active_convoy_event_list()), std::vector<const CONVOY_EVENT*>{sailing.get()});
    EXPECT_TRUE(s.events(*s.game().inactive_convoy_event_list()).empty());
    EXPECT_EQ(s.game().active_convoy_event_path_list()->count(), 1);
}
