// Map control, initial resource strength and the nearest coastal position
// on small hand-made maps.
#include "fixture.hpp"
#include "model/events/resource_event.hpp"
#include "model/records/resource_struct.hpp"

using namespace engine_test;

namespace {

// A strip of land split between countries: columns 1 to 3 held by `left`,
// 4 and 5 by `middle`, 6 to 8 by `right`; coastline flags on every tile so
// that every tile may start a region.
Ref<CAMPAIGN> strip(int left, int middle, int right) {
    auto c = campaign_of(10, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 1; x <= 8; ++x) {
            const int owner = x <= 3 ? left : x <= 5 ? middle : right;
            set_tile(c, x, y, 1, owner, owner, 1);
        }
    return c;
}

std::string controllers(const Ref<CAMPAIGN>& c, int y) {
    std::string row;
    for (int x = 0; x < c->tile_map()->width(); ++x) row += static_cast<char>('0' + tile(c, x, y).control_id() % 10);
    return row;
}

}  // namespace

TEST(MapControl, CutOffRegionsGoToTheMajorBorderingThemMost) {
    auto c = strip(1, 3, 2);
    side(c, 1, 1);
    side(c, 2, 2);
    side(c, 3, 2);
    at_war(c, 1, 3);
    at_war(c, 2, 3);  // 3 is allied, but its neighbour 2 is at war with it
    place_resource(c, 2, 1, 4);  // a city anchors country 1
    place_resource(c, 7, 1, 4);
    Engine e(c);
    e->calculate_and_clean_map_control();
    // Country 3 holds no resource: its land is cut off. Countries 1 and 2
    // border it on eight tiles each; the tie goes to the lower id.
    const auto& values = *e->control_values_map();
    EXPECT_EQ(values.item_at(2, 1), 1);
    EXPECT_EQ(values.item_at(7, 1), 2);
    EXPECT_EQ(values.item_at(4, 1), -1);
    EXPECT_EQ(values.item_at(0, 1), 0);
    EXPECT_EQ(controllers(c, 1), "0111112220");
    EXPECT_EQ(c->control_map()->item_at(4, 1), 1);
    EXPECT_EQ(c->control_map()->item_at(2, 1), 0);  // only handed-over tiles are written
}

TEST(MapControl, RegionsThatKeepTheirController) {
    // A port, a fortification or a unit of any country keeps a region.
    for (int keeper = 0; keeper < 3; ++keeper) {
        auto c = strip(1, 3, 1);
        side(c, 1, 1);
        side(c, 3, 2);
        at_war(c, 1, 3);
        place_resource(c, 2, 1, 4);
        place_resource(c, 7, 1, 4);
        if (keeper == 0) place_resource(c, 4, 2, 0);
        if (keeper == 1) place_resource(c, 5, 3, 6);
        if (keeper == 2) place_unit(c, 4, 0, 1, 1, 1);
        Engine e(c);
        e->calculate_and_clean_map_control();
        EXPECT_EQ(controllers(c, 1), "0111331110") << keeper;
        EXPECT_EQ(e->control_values_map()->item_at(4, 1), -1) << keeper;
    }
    // A controller that is not fully mobilized anchors nothing: its land is
    // a cut-off region when the owner is. The neutral country never takes
    // part.
    auto c = strip(4, 3, 7);
    for (int y = 0; y < 4; ++y)
        for (int x = 1; x <= 3; ++x) tile(c, x, y).set_control_id(1);
    side(c, 1, 1, 80);
    side(c, 3, 2);
    side(c, 4, 0);
    place_resource(c, 2, 1, 4);
    Engine e(c);
    e->calculate_and_clean_map_control();
    EXPECT_EQ(e->control_values_map()->item_at(2, 1), -1);
    EXPECT_EQ(e->control_values_map()->item_at(7, 1), 0);
    EXPECT_EQ(controllers(c, 1), "0111337770");  // no major at full mobilization borders 3: kept
}

TEST(MapControl, HandOverToTheOwnersParent) {
    // Land of minor 20 (allied, parent 2) occupied by country 3 and cut off;
    // major 2 borders it most and is of the owner's side: the owner's parent
    // takes it.
    auto c = strip(2, 20, 1);
    side(c, 1, 1);
    side(c, 2, 2);
    side(c, 3, 1);
    side(c, 20, 2);
    country(c, 20).set_parent_id(2);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x <= 5; ++x) tile(c, x, y).set_control_id(3);
    at_war(c, 2, 3);
    place_resource(c, 2, 1, 4);
    place_resource(c, 7, 1, 4);
    Engine e(c);
    e->calculate_and_clean_map_control();
    EXPECT_EQ(controllers(c, 2).substr(4, 2), "22");
    country(c, 20).set_surrendered(true);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x <= 5; ++x) tile(c, x, y).set_control_id(3);
    e->calculate_and_clean_map_control();
    EXPECT_EQ(controllers(c, 2).substr(4, 2), "22");  // the winner itself
}

TEST(ResourceStrength, FloodsFromTheCentres) {
    auto c = campaign_of(10, 5);
    draw(c, {"~~~~~~~~~~", "~LLLLLLLL~", "~LLLLLLLL~", "~LLLLLLLL~", "~~~~~~~~~~"}, 1);
    side(c, 1, 1);
    side(c, 2, 2);
    country(c, 1).set_cooperative(true);
    for (int kind = 1; kind <= 7; ++kind) {
        auto r = make_ref<RESOURCE_STRUCT>();
        r->set_max_strength(kind == 3 ? 5 : 10);  // kind 3: mines
        c->resource_list()->extend(r);
    }
    country(c, 1).capitals_list()->extend(at(2, 2));
    auto city = place_resource(c, 4, 2, 4);
    auto fort = place_resource(c, 3, 1, 6);
    auto held = place_resource(c, 6, 2, 4);  // held by the other side
    tile(c, 6, 2).set_control_id(2);
    auto mine = place_resource(c, 6, 3, 2);
    tile(c, 6, 3).set_control_id(2);
    country(c, 1).set_max_occupational_efficiency(75);
    for (auto r : {city, fort, held, mine}) r->set_strength(99);
    Engine e(c);
    e->calculate_initial_axis_resource_strength();
    EXPECT_EQ(city->strength(), 10);
    EXPECT_EQ(fort->strength(), 0);
    // Controlled by the other side, the other side's pass gives their strength.
    EXPECT_EQ(held->strength(), 99);
    side(c, 2, 2);
    country(c, 2).set_cooperative(true);
    set_tile(c, 7, 2, 1, 2, 2);
    country(c, 2).capitals_list()->extend(at(7, 2));
    country(c, 1).set_max_occupational_efficiency(75);
    e->calculate_initial_allied_resource_strength();
    EXPECT_EQ(held->strength(), 8);  // 10 at 75 %: 7.5, halves away from zero
    country(c, 1).set_max_occupational_efficiency(50);
    e->calculate_initial_allied_resource_strength();
    EXPECT_EQ(mine->strength(), 3);  // 5 at 50 %: the floor of 2.5, plus 1
    EXPECT_EQ(e->connected_resource_map()->item_at(6, 2), 0);  // the last major visited is 6
}

TEST(ResourceStrength, UnconnectedEventsAndSides) {
    auto c = campaign_of(10, 5);
    draw(c, {"~~~~~~~~~~", "~LLL~~LLL~", "~LLL~~LLL~", "~LLL~~LLL~", "~~~~~~~~~~"}, 1);
    side(c, 1, 1);
    country(c, 1).set_cooperative(true);
    for (int kind = 1; kind <= 7; ++kind) {
        auto r = make_ref<RESOURCE_STRUCT>();
        r->set_max_strength(10);
        c->resource_list()->extend(r);
    }
    auto island = place_resource(c, 7, 2, 4);   // unreached
    auto near = place_resource(c, 2, 2, 4);     // reached
    auto pending = place_resource(c, 3, 2, 4);  // named by a pending event
    // Neutral-controlled land owned by an axis minor whose axis parent is 1.
    set_tile(c, 7, 1, 1, 30, 7);
    side(c, 30, 1);
    country(c, 30).set_axis_parent_id(1);
    auto neutral = place_resource(c, 7, 1, 3);
    for (auto r : {island, near, pending, neutral}) r->set_strength(99);
    auto event_positions = LINKED_LIST<Ref<Object>>::make();
    event_positions->extend(at(3, 2));
    c->resource_event_list()->extend(RESOURCE_EVENT::make(event_positions, STRING_8::make(""), STRING_8::make(""),
                                                          STRING_8::make(""), STRING_8::make(""), 0, true, 0, 0, 0,
                                                          1, DATE::make(1940, 1, 1), nullptr, nullptr, nullptr,
                                                          nullptr));
    Engine e(c);
    // No source: everything of the major's is zeroed and stays so.
    e->calculate_initial_axis_resource_strength();
    EXPECT_EQ(near->strength(), 0);
    EXPECT_EQ(island->strength(), 0);
    EXPECT_EQ(neutral->strength(), 99);
    country(c, 1).capitals_list()->extend(at(1, 2));
    for (auto r : {island, near, pending, neutral}) r->set_strength(99);
    e->calculate_initial_axis_resource_strength();
    EXPECT_EQ(near->strength(), 10);
    EXPECT_EQ(island->strength(), 5);
    EXPECT_EQ(neutral->strength(), 5);
    EXPECT_EQ(pending->strength(), 0);  // zeroed with the major's, then left alone
    // An occupied capital is no source.
    tile(c, 1, 2).set_control_id(2);
    side(c, 2, 2);
    for (auto r : {island, near, pending, neutral}) r->set_strength(99);
    e->calculate_initial_axis_resource_strength();
    EXPECT_EQ(near->strength(), 0);
}

TEST(ResourceStrength, RailsAndTheSea) {
    auto c = campaign_of(10, 5);
    draw(c, {"~~~~~~~~~~", "~LLL~~LLL~", "~LLLCCLLL~", "~LLL~~LLL~", "~~~~~~~~~~"}, 1);
    side(c, 1, 1);
    country(c, 1).set_cooperative(true);
    for (int kind = 1; kind <= 7; ++kind) {
        auto r = make_ref<RESOURCE_STRUCT>();
        r->set_max_strength(10);
        c->resource_list()->extend(r);
    }
    country(c, 1).capitals_list()->extend(at(1, 2));
    auto far = place_resource(c, 7, 2, 4);
    Engine e(c);
    e->calculate_initial_axis_resource_strength();
    EXPECT_EQ(far->strength(), 10);  // over land and water tiles
    // With rail supply only rails leading back are followed.
    c->set_rail_resource_supply(true);
    e->calculate_initial_axis_resource_strength();
    EXPECT_EQ(far->strength(), 5);
    for (int x = 2; x <= 7; ++x) {
        auto rail = make_ref<TERRAIN>();
        rail->set_edge_id(0xFF);
        c->rail_map()->put_at(rail, x, 2);
    }
    e->calculate_initial_axis_resource_strength();
    EXPECT_EQ(far->strength(), 10);
}

TEST(CoastalPosition, NearestWaterSideNeighbour) {
    auto c = campaign_of(16, 10);
    draw(c, {"~~~~~~~~~~~~~~~~", "~~LLLLLLLLLLLL~~", "~~LLLLLLLLLLLL~~", "~~LLLLLLLLLLLL~~", "~~LLLLLLLLLLLL~~",
             "~~LLLLLLLLLLLL~~", "~~LLLLLLLLLLLL~~", "~~LLLLLLLLLLLL~~", "~~LLLLLLLLLLLL~~", "~~~~~~~~~~~~~~~~"});
    Engine e(c);
    auto found = [&](int x, int y, int rx, int ry, int steps) {
        auto p = e->calculate_nearest_coastal_position_from_land_position(*at(x, y), *at(rx, ry), steps);
        return p ? std::make_pair(p->x(), p->y()) : std::make_pair(-1, -1);
    };
    // From inland, no coast within one step; within two, by West steps.
    EXPECT_EQ(found(7, 5, 7, 5, 1), std::make_pair(-1, -1));
    EXPECT_EQ(found(7, 5, 0, 5, 2), std::make_pair(1, 5));
    EXPECT_EQ(found(7, 5, 7, 5, 0), std::make_pair(-1, -1));
    // A coastal start with a resource: the first pass rejects it, the second
    // offers its own water neighbours, first the first in neighbour order.
    place_resource(c, 2, 3, 4);
    EXPECT_EQ(found(2, 3, 2, 3, 0), std::make_pair(1, 3));
    // Water neighbours that are all ports give nothing.
    for (auto [x, y] : {std::make_pair(1, 2), std::make_pair(1, 3)}) place_resource(c, x, y, 0, 2);
    EXPECT_EQ(found(2, 3, 2, 3, 0), std::make_pair(-1, -1));
    // The nearest to the reference position; ties to the one found first.
    EXPECT_EQ(found(13, 3, 14, 4, 0), std::make_pair(14, 4));
    EXPECT_EQ(found(13, 3, 15, 3, 0), std::make_pair(14, 3));
    // A land step blocked by the coastline of the tile left is not taken.
    set_tile(c, 7, 5, 1, 1, 1, (1 << 1) | (1 << 15) | (1 << 4) | (1 << 5));  // blocks West steps
    EXPECT_EQ(found(7, 5, 0, 5, 2), std::make_pair(-1, -1));
}
