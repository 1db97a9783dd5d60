// The convoy routes over the map: lines between tile centres, arrow heads,
// colours by list and side, the stubs at the view's edges, and what is left
// out.
#include <gtest/gtest.h>

#include "editor_view_fixture.hpp"
#include "model/events/convoy_event.hpp"

using namespace render_test;

namespace {

const COLORREF black = colorref(0, 0, 0);
const COLORREF silver = colorref(192, 192, 192);
const COLORREF blue = colorref(0, 0, 255);
const COLORREF red = colorref(255, 0, 0);

Ref<engine::PositionList> route(std::initializer_list<std::pair<std::int32_t, std::int32_t>> tiles) {
    auto r = engine::new_position_list();
    for (const auto& [x, y] : tiles) r->extend(MAP_POSITION::make(x, y));
    return r;
}

Point centre(const ViewUnderTest& v, std::int32_t x, std::int32_t y) {
    return {64 + 64 * (x - v.map_offset_x()), 32 + 64 * (y - v.map_offset_y()) + (x % 2 ? 32 : 0)};
}

// A sea of 20 by 14 tiles; country 5 is Axis and 1 Allied.
Ref<CAMPAIGN> sea() {
    auto c = engine_test::campaign_of(20, 14);
    side(c, 5, 1);
    side(c, 1, 2);
    return c;
}

struct Routes {
    explicit Routes(ViewUnderTest& v) : view(v) { view.fill_map(black); }
    void inactive(Ref<engine::PositionList> r) { view.rules().inactive_convoy_event_path_list()->extend(r); }
    void active(Ref<engine::PositionList> r) { view.rules().active_convoy_event_path_list()->extend(r); }
    void draw() { view.draw_convoy_paths_on_map_surface(); }
    ViewUnderTest& view;
};

int count(const ViewUnderTest& v, COLORREF c) {
    int n = 0;
    for (std::int32_t y = 0; y < v.map_surface()->height(); ++y)
        for (std::int32_t x = 0; x < v.map_surface()->width(); ++x) n += v.map_pixel(x, y) == c;
    return n;
}

}  // namespace

TEST(ConvoyRoutes, OnePositionDrawsNothingTwoDrawALineAndAnArrowHead) {
    ViewUnderTest v(sea());
    Routes routes(v);
    routes.inactive(route({{4, 3}}));
    routes.draw();
    EXPECT_EQ(count(v, silver), 0);

    routes.inactive(route({{4, 3}, {6, 3}}));
    routes.draw();
    const Point c = centre(v, 4, 3), e = centre(v, 6, 3);
    EXPECT_EQ(e.x - c.x, 128);
    // The line between the centres, two pixels thick.
    for (std::int32_t x = c.x + 2; x < e.x - 6; x += 9) EXPECT_EQ(v.map_pixel(x, c.y), silver) << x;
    // An eastward arrow head: tip (ex, ey), wings (ex - 4, ey - 3) and
    // (ex - 4, ey + 4).
    EXPECT_EQ(v.map_pixel(e.x - 4, e.y - 3), silver);
    EXPECT_EQ(v.map_pixel(e.x - 4, e.y + 4), silver);
    EXPECT_EQ(v.map_pixel(e.x - 3, e.y + 2), silver);
    EXPECT_EQ(v.map_pixel(e.x + 3, e.y), black) << "nothing beyond the tip";
    EXPECT_EQ(v.map_pixel(e.x - 6, e.y - 6), black);
    EXPECT_TRUE(v.fatal.empty());
}

TEST(ConvoyRoutes, StepsToEachNeighbour) {
    // From an even column (4, 3) and an odd one (5, 3) to each of the eight
    // neighbours: the end point is the neighbour's centre.
    const std::pair<std::int32_t, std::int32_t> from_even[] = {{4, 2}, {6, 3}, {4, 4}, {2, 3}, {5, 2}, {5, 3}, {3, 3}, {3, 2}};
    const std::pair<std::int32_t, std::int32_t> from_odd[] = {{5, 2}, {7, 3}, {5, 4}, {3, 3}, {6, 3}, {6, 4}, {4, 4}, {4, 3}};
    ViewUnderTest v(sea());
    for (const auto* set : {from_even, from_odd}) {
        const std::int32_t sx = set == from_even ? 4 : 5;
        for (int i = 0; i < 8; ++i) {
            v.use(sea());
            Routes routes(v);
            routes.inactive(route({{sx, 3}, set[i]}));
            routes.draw();
            const Point c = centre(v, sx, 3), e = centre(v, set[i].first, set[i].second);
            // The middle of the line is drawn; the end is the neighbour's
            // centre (its arrow tip).
            EXPECT_EQ(v.map_pixel((c.x + e.x) / 2, (c.y + e.y) / 2), silver) << sx << " to " << set[i].first << "," << set[i].second;
            EXPECT_EQ(v.map_pixel(e.x, e.y), silver);
        }
    }
}

TEST(ConvoyRoutes, ActiveRoutesNeedAPortAndShowTheirSide) {
    struct Case {
        const char* what;
        std::int32_t owner, controller;
        bool port;
        COLORREF colour;  // black: not drawn
    };
    const Case cases[] = {
        {"Axis controller", 1, 5, true, blue},
        {"Allied controller", 5, 1, true, red},
        {"neutral controller, Axis owner", 5, 7, true, blue},
        {"neutral controller, Allied owner", 1, 7, true, red},
        {"no port at the end", 5, 5, false, black},
    };
    ViewUnderTest v(sea());
    for (const Case& k : cases) {
        v.use(sea());
        set_tile(v.opened(), 2, 5, 2, k.owner, k.controller);
        place_resource(v.opened(), 6, 5, k.port ? 0 : 4);
        Routes routes(v);
        routes.active(route({{2, 5}, {4, 5}, {6, 5}}));
        routes.draw();
        const Point c = centre(v, 4, 5);
        EXPECT_EQ(v.map_pixel(c.x + 30, c.y), k.colour) << k.what;
        EXPECT_EQ(count(v, silver), 0) << k.what;
    }
}

TEST(ConvoyRoutes, InactiveRoutesAreDrawnWhateverTheirEnd) {
    ViewUnderTest v(sea());
    Routes routes(v);
    routes.inactive(route({{2, 5}, {4, 5}}));
    routes.draw();
    EXPECT_EQ(v.map_pixel(centre(v, 2, 5).x + 60, centre(v, 2, 5).y), silver);
}

TEST(ConvoyRoutes, WhereHeadsOfBothKindsMeetOnlyTheActiveOneShows) {
    ViewUnderTest v(sea());
    set_tile(v.opened(), 2, 5, 2, 5, 5);
    place_resource(v.opened(), 6, 5, 0);
    Routes routes(v);
    // The inactive route reaches (6, 5) from above, the active one from the
    // left; both end there.
    routes.inactive(route({{6, 4}, {6, 5}}));
    routes.inactive(route({{6, 3}, {6, 4}, {6, 5}}));
    routes.active(route({{2, 5}, {4, 5}, {6, 5}}));
    routes.draw();
    const Point e = centre(v, 6, 5);
    // The downward silver head would cover (ex - 4, ey - 3) and (ex + 3,
    // ey - 3); the eastward blue head covers the first only.
    EXPECT_EQ(v.map_pixel(e.x - 4, e.y - 3), blue);
    EXPECT_EQ(v.map_pixel(e.x - 4, e.y + 4), blue);
    EXPECT_NE(v.map_pixel(e.x + 3, e.y - 3), silver) << "no silver head where an active one ends";
    // The inactive head at (6, 4), met by no active route, shows.
    const Point m = centre(v, 6, 4);
    EXPECT_EQ(v.map_pixel(m.x + 3, m.y - 3), silver);
}

TEST(ConvoyRoutes, StepsLeavingTheViewAreLeftOutAndStubsShowWhereRoutesComeIn) {
    ViewUnderTest v(sea());
    v.offset_x = 2;
    Routes routes(v);
    // From column 1 (outside) through 3 (the second visible column, odd)
    // to 5: the first step is left out, a stub leads into (3, 4).
    routes.inactive(route({{1, 4}, {3, 4}, {5, 4}}));
    routes.draw();
    const Point c = centre(v, 3, 4);
    EXPECT_EQ(c.x, 128);
    EXPECT_EQ(v.map_pixel(c.x - 60, c.y), silver) << "the stub from the left";
    EXPECT_EQ(v.map_pixel(c.x - 66, c.y), black) << "no more than the stub";
    EXPECT_EQ(v.map_pixel(c.x + 60, c.y), silver);
    EXPECT_EQ(v.map_pixel(c.x - 4, c.y - 3), black) << "no arrow head at the route's second tile";
}

TEST(ConvoyRoutes, StubsAtTheRightAndTopEdges) {
    ViewUnderTest v(sea());
    v.offset_y = 1;
    Routes routes(v);
    // The view shows columns 0 to 13 and rows 1 to 10. A route coming in
    // from column 14 to 12 (the next to last column, even), and one that
    // leaves upward from the top visible row of an odd column.
    routes.inactive(route({{14, 4}, {12, 4}, {10, 4}}));
    routes.inactive(route({{5, 2}, {5, 1}, {5, 0}}));
    routes.draw();
    const Point c = centre(v, 12, 4);
    EXPECT_EQ(v.map_pixel(c.x + 60, c.y), silver) << "stub from the right";
    EXPECT_EQ(v.map_pixel(c.x + 66, c.y), black);
    const Point top = centre(v, 5, 1);
    EXPECT_EQ(v.map_pixel(top.x, top.y - 20), silver) << "stub toward the row above";
    EXPECT_TRUE(v.fatal.empty());
}

TEST(ConvoyRoutes, PositionsOffTheMapAreSkipped) {
    ViewUnderTest v(sea());
    place_resource(v.opened(), 6, 5, 0);
    Routes routes(v);
    // A route left by a shrink of the map: its tail lies beyond the map.
    routes.inactive(route({{2, 5}, {4, 5}, {30, 5}, {32, 5}}));
    routes.active(route({{2, 7}, {4, 7}, {40, 7}}));
    routes.active(route({{-2, 5}, {4, 5}, {6, 5}}));
    routes.draw();
    EXPECT_TRUE(v.fatal.empty());
    EXPECT_EQ(v.map_pixel(centre(v, 2, 5).x + 60, centre(v, 2, 5).y), silver);
    EXPECT_EQ(v.map_pixel(centre(v, 2, 7).x + 60, centre(v, 2, 7).y), black) << "its port lies off the map";
    EXPECT_EQ(v.map_pixel(centre(v, 4, 5).x + 60, centre(v, 4, 5).y), red) << "drawn from its first tile on the map";
    EXPECT_EQ(v.map_pixel(centre(v, 4, 5).x + 140, centre(v, 4, 5).y), black) << "the inactive tail beyond the map";
}

TEST(ConvoyRoutes, NothingWhileASurfaceIsLost) {
    ViewUnderTest v(sea());
    Routes routes(v);
    routes.inactive(route({{4, 3}, {6, 3}}));
    v.counter_surface()->force_lost();
    routes.draw();
    EXPECT_EQ(count(v, silver), 0);
    EXPECT_TRUE(v.fatal.empty());
}

TEST(ConvoyLists, WhetherACountryHasAConvoy) {
    ViewUnderTest v(sea());
    auto convoy = [](std::int32_t country_id) {
        auto e = make_ref<CONVOY_EVENT>();
        e->set_country_id(country_id);
        return e;
    };
    v.rules().active_convoy_event_list()->extend(convoy(3));
    v.rules().inactive_convoy_event_list()->extend(convoy(4));
    v.rules().inactive_convoy_event_list()->extend(convoy(9));
    EXPECT_TRUE(v.active_convoy_event_list_has_convoy(3));
    EXPECT_FALSE(v.active_convoy_event_list_has_convoy(4));
    EXPECT_TRUE(v.inactive_convoy_event_list_has_convoy(9));
    EXPECT_FALSE(v.inactive_convoy_event_list_has_convoy(3));
}
