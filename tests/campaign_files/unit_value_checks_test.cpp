// The research, rule table and unit table checks on small campaigns: the
// repaired values, a valid campaign left as it is, and every check settled
// after one run.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "campaign_files/rule_table_integrity.hpp"
#include "campaign_files/unit_research_values.hpp"
#include "campaign_files/unit_table_integrity.hpp"
#include "unit_fixture.hpp"

using namespace campaign_files::testing;

namespace {

constexpr std::int32_t land = 1, naval = 2;

struct LevelCase {
    const char* what;
    std::int32_t type_id, type;
    std::int32_t levels[3];
    std::int32_t index;
    std::vector<std::pair<std::int32_t, std::int32_t>> research;  // technology, level
    std::int32_t expected_levels[3];
    std::int32_t expected_index;
};

}  // namespace

TEST(UnitResearchValues, LevelsAreLoweredToResearchAndSomePicturesFollowTheFirst) {
    const LevelCase cases[] = {
        {"corps", land, 1, {3, 0, 0}, 5, {{0, 2}}, {2, 0, 0}, 5},
        {"tank group", land, 10, {4, 0, 0}, 40, {{1, 1}}, {1, 0, 0}, 37},
        {"air fleet", land, 11, {3, 2, 0}, 30, {{2, 2}, {5, 1}}, {2, 1, 0}, 29},
        {"tactical bombers", land, 12, {2, 2, 2}, 20, {{9, 1}, {5, 2}, {4, 0}}, {1, 2, 0}, 19},
        {"strategic bombers", land, 13, {4, 0, 0}, 10, {{3, 1}}, {1, 0, 0}, 7},
        {"carrier, first level", naval, 17, {3, 2, 2}, 50, {{2, 1}, {4, 1}, {5, 0}}, {1, 1, 0}, 48},
        {"carrier, second level only", naval, 17, {1, 3, 0}, 50, {{2, 1}, {4, 1}}, {1, 1, 0}, 50},
        // The carrier's pictures by level, after the sheet's climates: the
        // UK's run is 1081 to 1086, Japan's 1111 to 1116.
        {"carrier in its run", naval, 17, {4, 0, 0}, 1085, {{2, 1}}, {1, 0, 0}, 1082},
        {"carrier from the top of its run", naval, 17, {5, 3, 0}, 1116, {{2, 0}, {4, 3}}, {0, 3, 0}, 1111},
        {"paratroops", land, 5, {3, 3, 2}, 9, {{5, 1}, {0, 3}, {9, 0}}, {1, 3, 0}, 9},
        {"anti-air", land, 7, {2, 2, 2}, 9, {{12, 1}, {10, 0}}, {1, 0, 2}, 9},
        {"battleship", naval, 14, {3, 2, 0}, 9, {{4, 2}, {11, 0}}, {2, 0, 0}, 9},
        {"sub: one level only", naval, 18, {3, 3, 3}, 9, {{6, 1}}, {1, 3, 3}, 9},
        {"below research is never raised", land, 2, {1, 0, 0}, 9, {{0, 3}}, {1, 0, 0}, 9},
        {"HQ has no levels", land, 0, {5, 5, 5}, 9, {}, {5, 5, 5}, 9},
        // Its values follow its country's amphibious warfare, not its level.
        {"amphibious transport keeps its levels", naval, 21, {5, 5, 5}, 9, {{13, 1}}, {5, 5, 5}, 9},
    };
    for (const LevelCase& k : cases) {
        UnitCampaign f;
        for (auto [t, l] : k.research) f.set_research(1, t, l);
        auto u = f.place(2, 2, k.type_id, k.type, 1);
        u->set_level_1(k.levels[0]);
        u->set_level_2(k.levels[1]);
        u->set_level_3(k.levels[2]);
        u->set_index(k.index);
        campaign_files::verify_integrity_of_unit_research_values(f.game());
        EXPECT_EQ(u->level_1(), k.expected_levels[0]) << k.what;
        EXPECT_EQ(u->level_2(), k.expected_levels[1]) << k.what;
        EXPECT_EQ(u->level_3(), k.expected_levels[2]) << k.what;
        EXPECT_EQ(u->index(), k.expected_index) << k.what;
    }
}

TEST(UnitResearchValues, MinorsUseTheirParentsResearchOnlyWhenFullyMobilizedAndAllowed) {
    struct Case {
        std::int32_t mobilization;
        bool upgradeable;
        std::int32_t expected;
    };
    for (const Case& k : {Case{100, true, 3}, Case{99, true, 1}, Case{100, false, 1}}) {
        UnitCampaign f;
        country(f.c, 20).set_parent_id(3);
        country(f.c, 20).set_mobilization(k.mobilization);
        f.research(20).set_upgradeable_minors(k.upgradeable);
        f.set_research(20, 0, 1);
        f.set_research(3, 0, 3);
        auto u = f.place(2, 2, land, 1, 20);
        u->set_level_1(4);
        auto queued = f.queue(20, land, 1);
        queued->set_level_1(4);
        campaign_files::verify_integrity_of_unit_research_values(f.game());
        EXPECT_EQ(u->level_1(), k.expected) << k.mobilization << " " << k.upgradeable;
        EXPECT_EQ(queued->level_1(), k.expected) << k.mobilization << " " << k.upgradeable;
    }
}

TEST(UnitResearchValues, TransportsAndCosts) {
    UnitCampaign f;
    f.set_research(1, 16, 2);  // production technology: 5 % per level
    auto transport = f.place<TRANSPORT>(1, 1, naval, 20, 1);
    transport->set_cost(77);
    transport->set_level_1(9);
    auto amphibious = f.place<TRANSPORT>(2, 1, naval, 21, 1);
    amphibious->set_cost(66);
    auto corps = f.place(3, 1, land, 1, 1);
    auto queued_transport = f.queue<TRANSPORT>(1, naval, 20);
    queued_transport->set_cost(55);
    auto queued_amphibious = f.queue<TRANSPORT>(1, naval, 21);
    queued_amphibious->set_cost(44);
    campaign_files::verify_integrity_of_unit_research_values(f.game());
    // A transport on the map is not visited at all.
    EXPECT_EQ(transport->level_1(), 9);
    EXPECT_EQ(transport->cost(), 77);
    // Base cost 0 and no production technology: the amphibious transport's
    // cost is not rebuilt.
    EXPECT_EQ(amphibious->cost(), 66);
    EXPECT_EQ(corps->cost(), 90);
    // Transports have no base cost in the tables: their cost is kept.
    EXPECT_EQ(queued_transport->cost(), 55);
    EXPECT_EQ(queued_amphibious->cost(), 44);
}

TEST(RuleTableIntegrity, MovementCostsExperienceAndResourceLevels) {
    UnitCampaign f;
    auto costs = LINKED_LIST<std::int32_t>::make();
    for (std::int32_t k = 1; k <= 12; ++k) costs->extend(10 + k);
    f.c->set_movement_cost_list(costs);
    struct TerrainCase {
        std::int32_t id, expected;
    };
    const TerrainCase terrain_cases[] = {{0, 99}, {1, 11}, {3, 13}, {10, 20}, {11, 99}, {12, 99}};
    std::vector<Ref<TERRAIN>> terrain;
    for (std::size_t i = 0; i < std::size(terrain_cases); ++i) {
        auto t = make_ref<TERRAIN>();
        t->set_id(terrain_cases[i].id);
        t->set_movement_cost(99);
        f.c->terrain_map()->put_at(t, static_cast<std::int32_t>(i), 0);
        terrain.push_back(t);
    }
    campaign_files::verify_integrity_of_movement_cost_values(f.game());
    for (std::size_t i = 0; i < std::size(terrain_cases); ++i)
        EXPECT_EQ(terrain[i]->movement_cost(), terrain_cases[i].expected) << "terrain id " << terrain_cases[i].id;

    auto combat = LINKED_LIST<float>::make();
    for (int k = 1; k <= 18; ++k) combat->extend(k == 12 ? 2.0f : 9.0f);
    f.c->set_combat_list(combat);
    auto veteran = f.place(1, 1, land, 1, 1);
    veteran->set_experience(2.5f);
    auto green = f.place(2, 1, land, 1, 1);
    green->set_experience(1.5f);
    auto queued = f.queue(1, land, 1);
    queued->set_experience(3.0f);
    campaign_files::verify_integrity_of_combat_values(f.game());
    EXPECT_EQ(veteran->experience(), 2.0f);
    EXPECT_EQ(green->experience(), 1.5f);
    EXPECT_EQ(queued->experience(), 3.0f);

    // Anti-aircraft radar of the controller, not of the owner, bounds a level.
    f.set_research(2, 12, 2);
    f.set_research(3, 12, 5);
    f.set_research(4, 12, 1);
    struct ResourceCase {
        std::int32_t owner, controller, level, expected;
        bool fortification;
    };
    const ResourceCase resource_cases[] = {
        {3, 2, 4, 2, false}, {3, 2, 1, 1, false}, {4, 4, 3, 1, true}, {0, 0, 4, 4, false}};
    std::vector<Ref<RESOURCE>> resources;
    for (std::size_t i = 0; i < std::size(resource_cases); ++i) {
        const auto x = static_cast<std::int32_t>(i);
        set_tile(f.c, x, 3, 1, resource_cases[i].owner, resource_cases[i].controller);
        Ref<RESOURCE> r = resource_cases[i].fortification ? make_ref<FORTIFICATION>() : make_ref<RESOURCE>();
        r->set_level(resource_cases[i].level);
        f.c->resource_map()->put_at(r, x, 3);
        resources.push_back(r);
    }
    campaign_files::verify_integrity_of_resource_research_values(f.game());
    for (std::size_t i = 0; i < std::size(resource_cases); ++i)
        EXPECT_EQ(resources[i]->level(), resource_cases[i].expected) << "resource " << i;
}

TEST(UnitTableIntegrity, CostsFromTheBaseCosts) {
    UnitCampaign f;
    f.set_research(1, 16, 2);  // production technology: 5 % per level
    f.set_base_cost(1, 0, 400);
    f.set_base_cost(1, 19, 50);
    f.set_base_cost(2, 1, 200);
    struct Case {
        const char* what;
        Ref<UNIT> unit;
        std::int32_t expected;
    };
    auto hq = [&](std::int32_t x, std::int32_t rating) {
        auto u = f.place<LAND_UNIT>(x, 0, land, 0, 1);
        u->set_hq_rating(rating);
        return u;
    };
    auto transport = f.place<TRANSPORT>(1, 4, naval, 20, 2);
    transport->set_cost(33);
    auto carried = f.unit(land, 1, 1);
    transport->set_unit(carried);
    auto queued_hq = f.queue<LAND_UNIT>(1, land, 0);
    queued_hq->set_hq_rating(3);
    const Case cases[] = {
        {"HQ, rating 0", hq(0, 0), 400},
        {"HQ, rating 1", hq(1, 1), 420},
        {"HQ, rating 3", hq(2, 3), 460},
        {"partisans: the base cost, whatever the research", f.place(3, 0, land, 19, 1), 50},
        {"corps on the map, less production technology", f.place(4, 0, land, 1, 1), 90},
        {"queued corps, less production technology", f.queue(1, land, 1), 90},
        {"queued HQ: 460 less production technology", queued_hq, 420},
        {"queued partisans", f.queue(1, land, 19), 45},
        {"a carried unit, from the transport's country's table", carried, 200 - 20},
        {"the transport itself", transport, 33},
    };
    campaign_files::verify_integrity_of_unit_cost_values(f.game());
    for (const Case& k : cases) EXPECT_EQ(k.unit->cost(), k.expected) << k.what;
}

TEST(UnitTableIntegrity, BuildLimitsAndNames) {
    UnitCampaign f;
    auto limits = country(f.c, 1).unit_build_info()->limit_array();
    limits->put(E::encoded_integer(1), 2);
    limits->put(E::encoded_integer(5), 3);
    for (std::int32_t x = 0; x < 3; ++x) f.place(x, 0, land, 2, 1);
    f.place(0, 1, land, 3, 1);
    f.place(1, 1, land, 3, 1);
    auto named = f.place(2, 1, land, 4, 1);
    named->set_name("Alpha");
    auto twice = f.queue(1, land, 4);
    twice->set_name("Alpha");
    auto hq = f.place<LAND_UNIT>(3, 1, land, 0, 1);
    hq->set_name("Rook");
    hq->set_hq_rating(4);
    auto transport = f.place<TRANSPORT>(4, 4, naval, 20, 2);
    transport->set_name("Ferry");
    auto carried = f.unit(land, 6, 1);
    carried->set_name("Bravo");
    transport->set_unit(carried);

    campaign_files::verify_integrity_of_unit_build_info(f.game());
    EXPECT_EQ(E::decoded_integer(limits->item(2)), 3);  // raised to the count
    EXPECT_EQ(E::decoded_integer(limits->item(3)), 5);  // never lowered
    EXPECT_EQ(E::decoded_integer(limits->item(7)), 0);  // no units, kept
    auto names = [&](std::int32_t k, std::int32_t t) {
        std::vector<std::string> out;
        for (const auto& s : country(f.c, k).unit_build_info()->name_array()->item(t)->items())
            out.push_back(E::decoded_string(s->text()));
        return out;
    };
    EXPECT_EQ(names(1, 4), std::vector<std::string>{"Alpha"});
    EXPECT_TRUE(names(1, 2).empty());  // empty names are never filed
    EXPECT_EQ(names(2, 6), std::vector<std::string>{"Bravo"});  // under the transport's country
    EXPECT_TRUE(names(1, 6).empty());
    const auto& hqs = country(f.c, 1).unit_build_info()->hq_list();
    ASSERT_EQ(hqs->count(), 1);
    EXPECT_EQ(E::decoded_string(hqs->first()->name()), "Rook");
    EXPECT_EQ(E::decoded_integer(hqs->first()->rating()), 4);
    EXPECT_EQ(E::decoded_integer(country(f.c, 2).unit_build_info()->limit_array()->item(6)), 1);
}

TEST(UnitTableIntegrity, EveryUnitGetsItsOwnCombatTargetRecordWithFreshAverages) {
    UnitCampaign f;
    auto table = country(f.c, 1).combat_target_info();
    auto anti_air = f.place(1, 1, land, 7, 1);
    auto corps = f.place(2, 1, land, 1, 1);
    auto cruiser = f.place(3, 1, naval, 15, 1);
    auto transport = f.place<TRANSPORT>(4, 1, naval, 20, 1);
    auto carried = f.unit(land, 2, 1);
    transport->set_unit(carried);
    auto queued = f.queue(1, naval, 16);
    corps->combat_target_info()->set_sa(42.0f);
    campaign_files::verify_integrity_of_unit_combat_target_info(f.game());
    struct Case {
        const char* what;
        Ref<UNIT> unit;
        float o, d;
    };
    const float land_o = (2.0f + 1.5f) / 2, land_d = (3.0f + 2.5f) / 2;
    const float naval_o = (4.0f + 2.0f + 1.0f) / 3, naval_d = (5.0f + 3.0f + 1.0f) / 3;
    const Case cases[] = {
        {"anti-air: the air averages", anti_air, (1.0f + 0.5f) / 2, (1.25f + 0.75f) / 2},
        {"corps", corps, land_o, land_d},
        {"cruiser: the three naval values", cruiser, naval_o, naval_d},
        {"transport", transport, naval_o, naval_d},
        {"carried unit: the land averages", carried, land_o, land_d},
        {"queued destroyer", queued, naval_o, naval_d},
    };
    for (const Case& k : cases) {
        const auto& own = k.unit->combat_target_info();
        EXPECT_FLOAT_EQ(own->o(), k.o) << k.what;
        EXPECT_FLOAT_EQ(own->d(), k.d) << k.what;
        EXPECT_EQ(own->sa(), table->item(k.unit->id())->sa()) << k.what;
        EXPECT_NE(own.get(), table->item(k.unit->id()).get()) << k.what << ": the unit owns its copy";
    }
    EXPECT_NE(corps->combat_target_info().get(), f.place(0, 5, land, 1, 1)->combat_target_info().get());
}

namespace {

// A campaign with something for every check to repair.
void fill_with_faults(UnitCampaign& f) {
    f.set_research(1, 16, 2);
    f.set_research(1, 0, 1);
    f.set_base_cost(1, 0, 400);
    auto costs = LINKED_LIST<std::int32_t>::make();
    for (std::int32_t k = 1; k <= 12; ++k) costs->extend(k);
    f.c->set_movement_cost_list(costs);
    auto combat = LINKED_LIST<float>::make();
    for (int k = 1; k <= 18; ++k) combat->extend(1.0f);
    f.c->set_combat_list(combat);
    auto t = make_ref<TERRAIN>();
    t->set_id(4);
    f.c->terrain_map()->put_at(t, 0, 0);
    auto r = make_ref<RESOURCE>();
    r->set_level(3);
    f.c->resource_map()->put_at(r, 1, 0);
    auto corps = f.place(1, 1, land, 1, 1);
    corps->set_level_1(3);
    corps->set_experience(4.0f);
    corps->set_name("Alpha");
    auto hq = f.place<LAND_UNIT>(2, 1, land, 0, 1);
    hq->set_hq_rating(2);
    hq->set_name("Rook");
    auto tank = f.place(3, 1, land, 10, 1);
    tank->set_level_1(2);
    tank->set_index(30);
    f.queue(1, land, 1)->set_level_1(3);
    f.queue<LAND_UNIT>(1, land, 0)->set_hq_rating(3);
    f.queue(1, land, 19);
    f.queue<TRANSPORT>(1, naval, 20)->set_cost(70);
}

using Check = std::function<void(engine::GAME&)>;

std::vector<std::int32_t> queued_costs(UnitCampaign& f) {
    std::vector<std::int32_t> out;
    for (const auto& entry : country(f.c, 1).production_list()->items()) out.push_back(entry->unit()->cost());
    return out;
}

}  // namespace

TEST(UnitValueChecks, EachCheckRunTwiceEqualsOneRunAndLeavesAValidCampaignAsItIs) {
    const std::pair<const char*, Check> checks[] = {
        {"unit research values", campaign_files::verify_integrity_of_unit_research_values},
        {"movement costs", campaign_files::verify_integrity_of_movement_cost_values},
        {"combat values", campaign_files::verify_integrity_of_combat_values},
        {"resource research values", campaign_files::verify_integrity_of_resource_research_values},
        {"unit costs", campaign_files::verify_integrity_of_unit_cost_values},
        {"unit build info", campaign_files::verify_integrity_of_unit_build_info},
        {"unit combat targets", campaign_files::verify_integrity_of_unit_combat_target_info},
        {"after the country data dialog", campaign_files::verify_integrity_after_country_data},
    };
    for (const auto& [name, check] : checks) {
        UnitCampaign f;
        fill_with_faults(f);
        check(f.game());
        const Ref<CAMPAIGN> once = deep_copy(f.c);
        check(f.game());
        EXPECT_TRUE(deep_equal(once, f.c)) << name;
    }
}

TEST(UnitValueChecks, QueuedCostsAreTheSameWhicheverOfTheCostAndResearchChecksRunsLast) {
    UnitCampaign cost_first, research_first, research_only;
    for (UnitCampaign* f : {&cost_first, &research_first, &research_only}) fill_with_faults(*f);
    campaign_files::verify_integrity_of_unit_cost_values(cost_first.game());
    campaign_files::verify_integrity_of_unit_research_values(cost_first.game());
    campaign_files::verify_integrity_of_unit_research_values(research_first.game());
    campaign_files::verify_integrity_of_unit_cost_values(research_first.game());
    campaign_files::verify_integrity_of_unit_research_values(research_only.game());
    // Corps at base 100 and level 1 with no upgrade costs, HQ 400 + 5 % × 3,
    // partisans 100, each less 10 % for production technology; the
    // transport keeps its own cost.
    const std::vector<std::int32_t> settled = {90, 420, 90, 70};
    EXPECT_EQ(queued_costs(cost_first), settled);
    EXPECT_EQ(queued_costs(research_first), settled);
    EXPECT_EQ(queued_costs(research_only), settled);
}

// The research and cost checks ask the engine to rebuild a unit only for a
// state it has not yet been seen to leave as it was; the map they leave is
// the one the engine's rebuild of every unit in turn leaves, units alike or
// not, records shared or not, settled or not.
TEST(UnitResearchValues, RememberedRebuildsLeaveWhatTheEngineLeavesForEveryUnit) {
    UnitCampaign f;
    for (std::int32_t k : {1, 2}) {
        f.set_research(k, 1, 3);
        f.set_research(k, 2, 2);
        f.set_research(k, 4, 1);
        f.set_research(k, 5, 2);
        f.set_research(k, 10, 1);
        f.set_research(k, 16, 1);
        // No level here is above research: the checks lower none.
        f.set_research(k, 0, 1);
        f.set_research(k, 9, 1);
    }
    f.set_base_cost(2, 10, 130);
    Ref<COMBAT_TARGET_STRUCT> shared;
    for (std::int32_t y = 0; y < 6; ++y)
        for (std::int32_t x = 0; x < 6; ++x) {
            const std::int32_t n = (x + 2 * y) % 5;
            const std::int32_t type = n == 0 ? 10 : n == 1 ? 11 : n == 2 ? 17 : n == 3 ? 1 : 12;
            auto u = f.place(x, y, type == 17 ? 2 : 1, type, 1 + (x + y) % 2);
            u->set_level_1(n % 2);
            u->set_level_2(y % 2);
            u->set_cost(50 + 10 * (x % 3));
            // Values the means read and no level row sets, alike on some
            // units and not on others.
            u->combat_target_info()->set_ua(static_cast<float>(x % 2));
            u->combat_target_info()->set_o(static_cast<float>(x));
            if (x == 3 && y > 2) {
                if (!shared) shared = u->combat_target_info();
                u->set_combat_target_info(shared);
            }
        }
    const Ref<CAMPAIGN> plain = deep_copy(f.c);
    Engine plain_engine(plain);
    auto rebuild_each = [&] {
        for (std::int32_t y = 0; y < 6; ++y)
            for (std::int32_t x = 0; x < 6; ++x) {
                auto& u = static_cast<UNIT&>(*plain->unit_map()->item_at(x, y));
                const std::int32_t base = E::decoded_integer(
                    country(plain, u.country_id()).unit_build_info()->cost_array()->item(u.id()));
                plain_engine.game->set_updated_unit_research_values(u, false, true, base);
            }
    };
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        if (run == 3)
            // Settled units unsettled again, each like a settled unit two
            // columns to the west in row 1 but for its record.
            for (const Ref<CAMPAIGN>& c : {f.c, plain})
                for (std::int32_t x = 2; x < 6; ++x)
                    static_cast<UNIT&>(*c->unit_map()->item_at(x, 5)).combat_target_info()->set_d(9.5f);
        campaign_files::verify_integrity_of_unit_research_values(f.game());
        rebuild_each();
        EXPECT_TRUE(deep_equal(f.c, plain));
        campaign_files::verify_integrity_of_unit_cost_values(f.game());
        rebuild_each();
        EXPECT_TRUE(deep_equal(f.c, plain));
    }
}

namespace {

// The checks the country data dialog runs after it closes, as written: each
// unit's cost and research values rebuilt by the engine one unit after
// another, and each unit given a fresh copy of its country's combat target
// record with the averages for its kind. The campaigns below hold no level
// above research and no transport, HQ or partisans, so nothing else applies.
struct PlainChecks {
    const Ref<CAMPAIGN>& c;
    engine::GAME& game;

    template <class Visit>
    void each_unit(Visit&& visit) {
        for (std::int32_t y = 0; y < game.map_height(); ++y)
            for (std::int32_t x = 0; x < game.map_width(); ++x)
                if (auto* u = dynamic_cast<UNIT*>(c->unit_map()->item_at(x, y).get())) visit(*u);
        for (std::int32_t k = 1; k <= 65; ++k)
            for (const auto& entry : country(c, k).production_list()->items()) visit(*entry->unit());
    }
    void rebuild_each() {
        each_unit([&](UNIT& u) {
            const std::int32_t base =
                E::decoded_integer(country(c, u.country_id()).unit_build_info()->cost_array()->item(u.id()));
            game.set_updated_unit_research_values(u, false, true, base);
        });
    }
    void copy_each() {
        each_unit([&](UNIT& u) {
            auto own = deep_copy(country(c, u.country_id()).combat_target_info()->item(u.id()));
            const COMBAT_TARGET_STRUCT& v = *own;
            const std::int32_t t = u.id();
            double o, d;
            if (u.type_id() != 1) {
                o = (double(v.na()) + v.ca() + v.ua()) / 3;
                d = (double(v.nd()) + v.cd() + v.ud()) / 3;
            } else if (t == 7 || t == 11 || t == 12 || t == 13) {
                o = (double(v.aa()) + v.ba()) / 2;
                d = (double(v.ad()) + v.bd()) / 2;
            } else {
                o = (double(v.sa()) + v.ta()) / 2;
                d = (double(v.sd()) + v.td()) / 2;
            }
            own->set_o(static_cast<float>(o));
            own->set_d(static_cast<float>(d));
            u.set_combat_target_info(own);
        });
    }
    void after_country_data() {
        rebuild_each();
        copy_each();
        campaign_files::verify_integrity_of_resource_research_values(game);
        rebuild_each();
    }
};

// Three countries with their own research, increments that are not whole
// numbers, units of several types and levels, many alike, some in queues.
void alike_units(UnitCampaign& f) {
    for (std::int32_t k : {1, 2, 3}) {
        for (std::int32_t technology = 0; technology <= 16; ++technology) {
            f.set_research(k, technology, 1 + (technology + k) % 3);
            f.research(k).combat_target_values_increment_array()->put(0.1f * static_cast<float>(k + technology),
                                                                      technology);
            f.research(k).increment_array()->put(k + technology % 4, technology);
        }
        f.set_base_cost(k, 10, 90 + 20 * k);
        f.set_base_cost(k, 12, 250 - k);
    }
    for (std::int32_t y = 0; y < 6; ++y)
        for (std::int32_t x = 0; x < 6; ++x) {
            // Columns in pairs, rows in threes: each unit like the ones
            // above and below it.
            const std::int32_t n = (x / 2 + 3 * (y / 3)) % 6;
            const std::int32_t type = std::array<std::int32_t, 6>{1, 10, 11, 12, 15, 17}[static_cast<std::size_t>(n)];
            const std::int32_t k = 1 + y / 3 + (x >= 4 ? 1 : 0);
            auto u = f.place(x, y, type >= 14 ? naval : land, type, k);
            // Every research level is at least 1: no level is lowered.
            u->set_level_1(x % 2);
            u->set_level_2(0);
            u->set_cost(40 + 5 * (y % 2));
            u->combat_target_info()->set_ra(1.0f / static_cast<float>(1 + x % 2));
        }
    f.queue(1, land, 10);
    f.queue(1, land, 10);
    f.queue(2, naval, 15);
    f.queue(3, land, 12)->set_cost(7);
}

UNIT& at(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
    return static_cast<UNIT&>(*c->unit_map()->item_at(x, y));
}

// Settled units disturbed: a record's averages and words changed, a level
// moved, two units sharing one record, and a unit holding its country's
// table entry itself, between units like it.
void disturb(const Ref<CAMPAIGN>& c) {
    at(c, 0, 0).combat_target_info()->set_d(9.5f);
    at(c, 1, 0).combat_target_info()->set_sa(-3.25f);
    at(c, 2, 0).set_level_1(0);
    at(c, 3, 0).set_cost(1);
    at(c, 5, 2).set_combat_target_info(at(c, 5, 1).combat_target_info());
    UNIT& holder = at(c, 3, 4);
    holder.set_combat_target_info(country(c, holder.country_id()).combat_target_info()->item(holder.id()));
}

}  // namespace

// The research and cost checks remember what the engine left of a unit in
// a state and give it to every unit in the same state; the combat target
// check keeps a record that a fresh copy would equal. The campaign they
// leave is the one the rule as written leaves, on fresh, settled and
// disturbed campaigns, after the dialog and for the research check alone.
TEST(UnitResearchValues, AlikeUnitsGetWhatTheEngineGivesEachAfterTheDialogAndAlone) {
    const std::pair<const char*, std::function<void(engine::GAME&)>> checks[] = {
        {"after the country data dialog", campaign_files::verify_integrity_after_country_data},
        {"unit research values", campaign_files::verify_integrity_of_unit_research_values},
    };
    for (const auto& [name, check] : checks) {
        UnitCampaign f;
        alike_units(f);
        const Ref<CAMPAIGN> plain = deep_copy(f.c);
        Engine plain_engine(plain);
        PlainChecks rule{plain, *plain_engine.game};
        const bool dialog = std::string(name) == "after the country data dialog";
        for (int run = 1; run <= 4; ++run) {
            SCOPED_TRACE(std::string(name) + ", run " + std::to_string(run));
            if (run == 3) {
                disturb(f.c);
                disturb(plain);
            }
            check(f.game());
            if (dialog)
                rule.after_country_data();
            else
                rule.rebuild_each();
            ASSERT_TRUE(deep_equal(f.c, plain));
        }
    }
}

TEST(UnitTableIntegrity, CombatTargetRecordsKeptOnlyWhereAFreshCopyWouldEqualThem) {
    UnitCampaign f;
    alike_units(f);
    const Ref<CAMPAIGN> plain = deep_copy(f.c);
    Engine plain_engine(plain);
    PlainChecks rule{plain, *plain_engine.game};
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        if (run == 2) {
            disturb(f.c);
            disturb(plain);
        }
        const COMBAT_TARGET_STRUCT* settled = at(f.c, 3, 3).combat_target_info().get();
        campaign_files::verify_integrity_of_unit_combat_target_info(f.game());
        rule.copy_each();
        ASSERT_TRUE(deep_equal(f.c, plain));
        if (run == 3) {
            EXPECT_EQ(at(f.c, 3, 3).combat_target_info().get(), settled) << "an equal record stays";
        }
        // Every unit holds a record of its own, none a table entry.
        for (std::int32_t x = 0; x < 6; ++x) {
            const UNIT& u = at(f.c, x, 2);
            EXPECT_EQ(u.combat_target_info()->reference_count(), 1u) << x;
        }
        const UNIT& holder = at(f.c, 3, 4);
        EXPECT_NE(holder.combat_target_info().get(),
                  country(f.c, holder.country_id()).combat_target_info()->item(holder.id()).get());
    }
}
