// Giving selected tiles an owner and a controller: capitals, centre lists,
// the repairs, and the picture of a secondary capital.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/fixture.hpp"
#include "document/owner_controller.hpp"
#include "model/deep.hpp"

namespace {

using namespace editing_test;

Ref<RESOURCE> capital(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y, std::int32_t index = 6) {
    auto r = make_ref<RESOURCE>();
    r->set_id(5);
    r->set_index(index);
    c->resource_map()->put_at(r, x, y);
    return r;
}

Ref<LINKED_LIST<Ref<MAP_POSITION>>> positions(std::initializer_list<std::pair<int, int>> list) {
    auto out = LINKED_LIST<Ref<MAP_POSITION>>::make();
    for (auto [x, y] : list) out->extend(MAP_POSITION::make(x, y));
    return out;
}

std::vector<std::pair<int, int>> listed(const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& list) {
    std::vector<std::pair<int, int>> out;
    for (const auto& p : list->items()) out.emplace_back(p->x(), p->y());
    return out;
}

// The repairs that follow, as one edit of the document, are the document's
// test.
TEST(OwnerController, EveryTileTakesOwnerAndController) {
    auto c = campaign_of(6, 6);
    document::set_owner_controller(*c, *positions({{1, 1}, {4, 2}}), 5, 6);
    for (auto [x, y] : {std::pair{1, 1}, std::pair{4, 2}}) {
        EXPECT_EQ(tile(c, x, y).country_id(), 5);
        EXPECT_EQ(tile(c, x, y).control_id(), 6);
    }
    EXPECT_EQ(tile(c, 0, 0).country_id(), 0);
}

TEST(OwnerController, CapitalsGoToAnOwnerWithoutThemAndLaterOnesShowTheSecondaryPicture) {
    auto c = campaign_of(6, 6);
    auto first = capital(c, 1, 1);
    auto same_column = capital(c, 1, 3);
    auto elsewhere = capital(c, 4, 4, 106);  // the frozen sheet's capital
    document::set_owner_controller(*c, *positions({{1, 1}, {1, 3}, {4, 4}}), 3, 3);
    const COUNTRY& k = *c->country_array()->item(3);
    EXPECT_EQ(listed(k.capitals_list()), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(listed(k.industrial_centers_list()), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(listed(k.supply_centers_list()), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(first->index(), 6);
    // Any other position than the first capital's, even in its column.
    EXPECT_EQ(same_column->index(), 3);
    EXPECT_EQ(elsewhere->index(), 103);
    EXPECT_EQ(same_column->id(), 5);

    // Given again, the secondary pictures stay; the first capital keeps its own.
    document::set_owner_controller(*c, *positions({{1, 1}, {1, 3}, {4, 4}}), 3, 3);
    EXPECT_EQ(first->index(), 6);
    EXPECT_EQ(same_column->index(), 3);
    EXPECT_EQ(elsewhere->index(), 103);
}

TEST(OwnerController, ANonCapitalOrTheSeaChangesOnlyTheTiles) {
    auto c = campaign_of(4, 4);
    auto r = make_ref<RESOURCE>();
    r->set_id(4);
    r->set_index(5);
    c->resource_map()->put_at(r, 2, 2);
    auto cap = capital(c, 3, 3);
    const Ref<CAMPAIGN> before = deep_copy(c);
    document::set_owner_controller(*c, *positions({}), 3, 3);
    EXPECT_TRUE(deep_equal(c, before)) << "no position, no change";
    document::set_owner_controller(*c, *positions({{2, 2}, {3, 3}}), 0, 0);
    EXPECT_EQ(r->index(), 5);
    EXPECT_EQ(cap->index(), 6) << "the sea takes no capital";
    tile(c, 2, 2).set_country_id(0);
    EXPECT_TRUE(deep_equal(c, before));
}

}  // namespace
