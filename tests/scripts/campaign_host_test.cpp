/*
 * Tests how CampaignScriptHost answers script checks from a campaign: map size, the tile type and
 * country at a cell, resource ids, the list of resource pieces, whether a country is active or has
 * a capital, a country's ties, and the terrain at a cell. Each test builds small layers or a
 * country array, passes them to small_campaign, and queries a Host subclass that stubs the two
 * interface hooks. The layers hold GAME_OBJECTs, so a cell can hold an object of the wrong kind,
 * and several checks use this to show such cells answer as empty.
 */
#include <gtest/gtest.h>

#include "model/records/map_object.hpp"
#include "scripts/frame/campaign_host.hpp"
#include "scripts/test_campaign.hpp"

using namespace scripts;
using namespace model;

namespace {
// Stubs progress and localized text, which these tests never use, so the host can be built.
class Host : public CampaignScriptHost {
public:
    using CampaignScriptHost::CampaignScriptHost;
    void show_progress(std::string_view) override {}
    std::string localized_text(std::string_view) override { return {}; }
};

// Returns the tile as a GAME_OBJECT so it can be placed in any layer, including the resource and
// terrain layers as a wrong-kind object.
Ref<GAME_OBJECT> tile(std::int32_t type, std::int32_t country) {
    auto t = make_ref<TILE>();
    t->set_type_id(type);
    t->set_country_id(country);
    return t;
}
// Builds a RESOURCE or FORTIFICATION with the given id and edge id, the edge defaulting to 0.
template <class R>
Ref<GAME_OBJECT> resource(std::int32_t id, std::int32_t edge = 0) {
    auto r = make_ref<R>();
    r->set_id(id);
    r->set_edge_id(edge);
    return r;
}
}  // namespace

TEST(CampaignScriptHost, AnswersFromTheCampaignLayers) {
    auto tiles = Layer::make(4, 3), resources = Layer::make(4, 3);
    tiles->put_at(tile(2, 0), 1, 1);
    tiles->put_at(tile(1, 7), 2, 1);
    resources->put_at(resource<RESOURCE>(4), 2, 1);
    resources->put_at(resource<FORTIFICATION>(6, 5), 3, 2);
    resources->put_at(tile(1, 1), 0, 0);  // not a resource
    auto terrain = make_ref<TERRAIN>();
    // Four objects are passed but only three pieces come back. The terrain is skipped and the
    // order of the rest is kept, so index 1 is the first fortification.
    Host host(scripts::testing::small_campaign(tiles, resources),
                    resource_pieces_of({resource<RESOURCE>(3), terrain, resource<FORTIFICATION>(6, 5),
                                        resource<FORTIFICATION>(7, 16)}));
    EXPECT_EQ(host.map_width(), 4);
    EXPECT_EQ(host.map_height(), 3);
    EXPECT_EQ(host.tile_type_id(1, 1), 2);
    EXPECT_EQ(host.tile_country_id(2, 1), 7);
    EXPECT_EQ(host.tile_type_id(0, 0), 0) << "a cell without a tile is no land";
    EXPECT_EQ(host.resource_id(2, 1), 4);
    EXPECT_EQ(host.resource_id(3, 2), 6) << "a fortification is a resource";
    EXPECT_FALSE(host.resource_id(0, 0));
    EXPECT_FALSE(host.resource_id(1, 1));
    ASSERT_EQ(host.resource_pieces().size(), 3u);
    EXPECT_FALSE(host.resource_pieces()[0].fortification);
    EXPECT_TRUE(host.resource_pieces()[1].fortification);
    EXPECT_EQ(host.resource_pieces()[1].edge_id, 5);
    EXPECT_EQ(host.resource_pieces()[2].id, 7);
    EXPECT_EQ(host.campaign().tile_map(), tiles);
}

TEST(CampaignScriptHost, AnswersWhetherACountryIsActiveAndHasACapital) {
    // Countries are indexed 1 to 65. Country 8 has mobilization 100 and country 9 has 99; only 8
    // counts as active, while both have a capital. Ids outside 1..65 answer false.
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) countries->put(COUNTRY::make(id, 0), id);
    countries->item(8)->set_mobilization(100);
    countries->item(8)->capitals_list()->extend(MAP_POSITION::make(1, 1));
    countries->item(9)->set_mobilization(99);
    countries->item(9)->capitals_list()->extend(MAP_POSITION::make(2, 1));
    Host host(scripts::testing::small_campaign({}, {}, countries), {});
    EXPECT_TRUE(host.country_active(8)) << "through the decoded mobilization";
    EXPECT_TRUE(host.country_has_capital(8));
    EXPECT_FALSE(host.country_active(9));
    EXPECT_TRUE(host.country_has_capital(9));
    EXPECT_FALSE(host.country_has_capital(10));
    for (std::int32_t id : {0, 66, -1}) {
        EXPECT_FALSE(host.country_active(id)) << id;
        EXPECT_FALSE(host.country_has_capital(id)) << id;
    }
    Host without(scripts::testing::small_campaign(), {});
    EXPECT_FALSE(without.country_active(8)) << "a campaign without countries";
}

TEST(CampaignScriptHost, AnswersACountrysTiesAndTheTerrainAtAPosition) {
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) countries->put(COUNTRY::make(id, 0), id);
    COUNTRY& minor = *countries->item(20);
    minor.set_parent_id(1);
    minor.set_axis_parent_id(3);
    minor.set_allied_parent_id(4);
    minor.set_occupier_id(6);
    minor.set_alignment(2);
    auto campaign = scripts::testing::small_campaign({}, {}, countries);
    auto terrain = Layer::make(4, 3);
    auto forest = make_ref<TERRAIN>();
    forest->set_id(1);
    forest->set_movement_cost(-1);
    terrain->put_at(forest, 2, 1);
    terrain->put_at(tile(1, 1), 0, 0);  // not a terrain
    campaign->set_terrain_map(terrain);
    Host host(campaign, {});

    // The five ties come back as plain ints read from country 20; ids outside the array, or a
    // campaign without countries, give none.
    const auto ties = host.country_ties(20);
    ASSERT_TRUE(ties);
    EXPECT_EQ((std::array{ties->parent_id, ties->axis_parent_id, ties->allied_parent_id, ties->occupier_id,
                          ties->alignment}),
              (std::array{1, 3, 4, 6, 2}));
    for (std::int32_t id : {0, 66, -1}) EXPECT_FALSE(host.country_ties(id)) << id;
    EXPECT_FALSE(Host(scripts::testing::small_campaign(), {}).country_ties(20)) << "a campaign without countries";

    // terrain_at reports the id and movement cost of the TERRAIN in a cell. An empty cell, a cell
    // holding another object, and a campaign without the layer all give none.
    const auto piece = host.terrain_at(2, 1);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->id, 1);
    EXPECT_EQ(piece->movement_cost, -1);
    EXPECT_FALSE(host.terrain_at(1, 1)) << "an empty cell";
    EXPECT_FALSE(host.terrain_at(0, 0)) << "a cell holding no terrain";
    EXPECT_FALSE(Host(scripts::testing::small_campaign(), {}).terrain_at(1, 1)) << "a campaign without the layer";
}
