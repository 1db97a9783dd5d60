/*
 * Tests for the repairs of the capitals, industrial-centres and supply-centres lists, plus
 * country_capitals_verified. The table centre_lists pairs each list's getter with its set and
 * verify functions, so every case runs once per list. The tiles are drawn with repairs_fixture's
 * draw_tiles on a W-by-H map, resources are put on the resource map, and positions are written
 * into a country's list before the function under test runs.
 */
#include <gtest/gtest.h>

#include "campaign_files/centre_lists.hpp"
#include "repairs_fixture.hpp"

using namespace repairs_test;
using namespace campaign_files;

namespace {

using PositionList = LINKED_LIST<Ref<MAP_POSITION>>;
using ListOf = const Ref<PositionList>& (COUNTRY::*)() const;
using Pairs = std::vector<std::pair<int, int>>;

// Gives the list's positions as (x, y) pairs in list order, so whole lists can be compared with
// EXPECT_EQ.
Pairs positions(const PositionList& list) {
    Pairs out;
    for (const auto& p : list.items()) out.emplace_back(p->x(), p->y());
    return out;
}

// Appends through a member-function pointer, so one helper fills whichever of the three lists is
// given.
void list_of(const Ref<CAMPAIGN>& c, std::int32_t id, ListOf list, const Pairs& entries) {
    for (auto [x, y] : entries) (country(c, id).*list)()->extend(MAP_POSITION::make(x, y));
}

// One list under test: its getter on COUNTRY and the repair functions for it, each taking the map
// width and height.
struct CentreList {
    const char* name;
    ListOf list;
    void (*set)(CAMPAIGN&, std::int32_t, std::int32_t);
    void (*verify)(CAMPAIGN&, std::int32_t, std::int32_t);
};
const CentreList centre_lists[] = {
    {"capitals", &COUNTRY::capitals_list, set_capitals_list, verify_integrity_of_capitals_list},
    {"industrial centres", &COUNTRY::industrial_centers_list, set_industrial_centers_list,
     verify_integrity_of_industrial_centers_list},
    {"supply centres", &COUNTRY::supply_centers_list, set_supply_centers_list,
     verify_integrity_of_supply_centers_list},
};

// Country 2 already lists (4, 4), so set appends only (3, 1) after it. (4, 3) goes to country 1,
// which owns every undrawn tile.
TEST(CentreLists, AddingTakesCapitalsOnlyOnceInMapOrderAndSkipsTheSea) {
    for (const CentreList& l : centre_lists) {
        SCOPED_TRACE(l.name);
        auto c = campaign_of();
        draw_tiles(c, {"......", "...B..", "..0...", "......", "....B.", "......"});
        list_of(c, 2, l.list, {{4, 4}});
        c->resource_map()->put_at(resource(5), 4, 4);
        c->resource_map()->put_at(resource(5), 3, 1);
        c->resource_map()->put_at(resource(5), 2, 2);  // on land of the sea
        c->resource_map()->put_at(resource(4), 1, 1);  // a city: not added
        c->resource_map()->put_at(resource(5), 4, 3);
        l.set(*c, W, H);
        EXPECT_EQ(positions(*(country(c, 2).*l.list)()), (Pairs{{4, 4}, {3, 1}}));
        EXPECT_EQ(positions(*(country(c, 1).*l.list)()), (Pairs{{4, 3}}));
        // A second set must change nothing: no position is added twice.
        l.set(*c, W, H);
        EXPECT_EQ(positions(*(country(c, 2).*l.list)()), (Pairs{{4, 4}, {3, 1}}));
    }
}

TEST(CentreLists, PruningKeepsACapitalHeadAndOwnedCentres) {
    // Country 2 owns row 1; a capital at (1, 1), city (2, 1), village (3, 1),
    // fortress (4, 1), port (1, 2 of country 1) ...
    struct Row {
        const char* name;
        bool objectives;
        Pairs before, after;
    };
    const Row rows[] = {
        {"capital head, owned village, city and capital", false, {{1, 1}, {2, 1}, {3, 1}, {1, 3}}, {{1, 1}, {2, 1}, {3, 1}, {1, 3}}},
        {"fortress without objectives", false, {{1, 1}, {4, 1}}, {{1, 1}}},
        {"fortress with objectives", true, {{1, 1}, {4, 1}}, {{1, 1}, {4, 1}}},
        {"oil, mine, port and fortification always go", true, {{1, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}, {{1, 1}}},
        {"a city on another country's land", false, {{1, 1}, {2, 2}}, {{1, 1}}},
        {"an empty position", false, {{1, 1}, {4, 2}}, {{1, 1}}},
        {"a city at the head empties the list", false, {{2, 1}, {1, 1}, {1, 3}}, {}},
        {"a position off the map at the head", false, {{6, 1}, {1, 1}}, {}},
        {"a negative position at the head", false, {{-1, 1}, {1, 1}}, {}},
        {"another country's capital at the head goes, the next faces the head rule", false,
         {{2, 3}, {1, 1}, {2, 1}}, {{1, 1}, {2, 1}}},
        {"the next head is a city", false, {{2, 3}, {2, 1}, {1, 1}}, {}},
        {"empty", false, {}, {}},
    };
    // Every row runs under each of the three lists.
    for (const CentreList& l : centre_lists)
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(l.name) + ": " + r.name);
            auto c = campaign_of();
            draw_tiles(c, {"......", ".BBBB.", "......", ".B....", ".BBBB.", "......"});
            // The objectives flag decides whether a fortress may stay in the list.
            c->set_objectives(r.objectives);
            const std::pair<std::pair<int, int>, std::int32_t> resources[] = {
                {{1, 1}, 5}, {{2, 1}, 4}, {{3, 1}, 3}, {{4, 1}, 7}, {{1, 3}, 5}, {{2, 2}, 4},
                {{2, 3}, 5}, {{1, 4}, 1}, {{2, 4}, 2}, {{3, 4}, 0}, {{4, 4}, 6}};
            for (const auto& [p, id] : resources) c->resource_map()->put_at(resource(id), p.first, p.second);
            list_of(c, 2, l.list, r.before);
            l.verify(*c, W, H);
            EXPECT_EQ(positions(*(country(c, 2).*l.list)()), r.after);
        }
}

// The answer 0 means that no such country was found.
TEST(CentreLists, TheCapitalQueryNamesTheFirstLandOwnerWithoutCapital) {
    struct Row {
        const char* name;
        Rows tiles;
        std::vector<std::int32_t> with_capital, annexed;
        std::int32_t expected;
    };
    // Country 1 owns every tile not drawn otherwise.
    const Row rows[] = {
        {"only the sea and the neutral country", {"~~~~~~", "NNNNNN", "~~~~~~", "NNNNNN", "~~~~~~", "~~~~~~"}, {}, {}, 0},
        {"every owner has a capital", {"BBBBBB"}, {1, 2}, {}, 0},
        {"the first in map order", {"...B..", "m....."}, {}, {}, 1},
        {"row order before column order", {"~~~B~~", "mmmmmm", "~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}, {}, {}, 2},
        {"an annexed country passes", {"~~~B~~", "mmmmmm", "~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}, {}, {2}, 12},
        {"a country with a capital passes", {"~~~B~~", "mmmmmm", "~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}, {2, 12}, {}, 0},
        {"tiles without a TILE are no land", {"------", "------", "------", "------", "------", "------"}, {}, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto c = campaign_of();
        draw_tiles(c, r.tiles);
        // Only whether a capital is listed matters here, not where it is.
        for (std::int32_t id : r.with_capital) country(c, id).capitals_list()->extend(MAP_POSITION::make(2, 2));
        for (std::int32_t id : r.annexed) country(c, id).set_annexed(true);
        EXPECT_EQ(country_capitals_verified(*c, W, H), r.expected);
    }
}

}  // namespace
