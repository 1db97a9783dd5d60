// Unit counts and names, and the research-derived values of a unit.
#include "engine/unit_research.hpp"
#include "fixture.hpp"
#include "model/records/production_struct.hpp"
#include "model/records/unit_build_struct.hpp"
#include "support/combat_target_defaults.hpp"

using namespace engine_test;

namespace {

Ref<UNIT> named(Ref<UNIT> u, const std::string& name) {
    u->set_name(name);
    return u;
}

}  // namespace

TEST(UnitCounts, MapQueueAndLoopCircuits) {
    auto c = campaign_of(6, 4);
    Engine e(c);
    EXPECT_EQ(e->number_of_unit_type(5, 1), 0);
    named(place_unit(c, 1, 1, 1, 1, 5), "1st Corps");
    named(place_unit(c, 2, 1, 1, 1, 6), "2nd Corps");  // another country
    named(place_unit(c, 3, 1, 1, 2, 5), "1st Army");   // another kind
    auto transport = place_unit<TRANSPORT>(c, 4, 1, 2, 20, 5);
    transport->set_unit(named(UNIT::make(1, 1, 5, 5, 0, 1), "3rd Corps"));
    place_unit<TRANSPORT>(c, 4, 2, 2, 20, 5);  // empty
    country(c, 5).production_list()->extend(
        PRODUCTION_STRUCT::make(named(UNIT::make(1, 1, 5, 5, 0, 1), "4th Corps"), DATE::make(1940, 1, 1), false,
                                at(1, 1)));
    add_loop_unit(c, named(UNIT::make(1, 1, 5, 5, 0, 1), "5th Corps"));

    EXPECT_EQ(e->number_of_unit_type(5, 1), 4);   // map, cargo, queue, loop
    EXPECT_EQ(e->number_of_unit_type(5, 20), 2);  // both transports count for their own kind
    EXPECT_EQ(e->number_of_unit_type(5, 2), 1);
    EXPECT_EQ(e->number_of_unit_type(6, 1), 1);
    for (const char* name : {"1st Corps", "3rd Corps", "4th Corps", "5th Corps"})
        EXPECT_TRUE(e->has_unit_name(5, 1, name)) << name;
    EXPECT_FALSE(e->has_unit_name(5, 1, "2nd Corps"));
    EXPECT_FALSE(e->has_unit_name(5, 1, "1st Army"));
    EXPECT_FALSE(e->has_unit_name(5, 1, "1st corps"));
    EXPECT_FALSE(e->has_unit_name(5, 20, "3rd Corps"));  // as its own kind the transport's own name counts
}

// The loop circuits come from the event scripts and are not looked at when a
// file is opened: a circuit without a unit list, or an entry without a unit,
// holds no unit.
TEST(UnitCounts, LoopCircuitsWithoutUnitsHoldNone) {
    auto c = campaign_of(6, 4);
    Engine e(c);
    named(place_unit(c, 1, 1, 1, 1, 5), "1st Corps");
    c->loop_list()->extend(make_ref<LOOP_CIRCUIT>());
    c->loop_list()->extend(Ref<LOOP_CIRCUIT>());
    add_loop_unit(c, nullptr);
    add_loop_unit(c, named(UNIT::make(1, 1, 5, 5, 0, 1), "5th Corps"));
    EXPECT_EQ(e->number_of_unit_type(5, 1), 2);
    EXPECT_TRUE(e->has_unit_name(5, 1, "5th Corps"));
    EXPECT_FALSE(e->has_unit_name(5, 1, "6th Corps"));
}

TEST(UnitCounts, BuildListNames) {
    auto c = campaign_of(6, 4);
    Engine e(c);
    auto build = country(c, 5).unit_build_info();
    build->name_array()->item(3)->extend(STRING_8::make(E::encoded_string("Rangers")));
    build->hq_list()->extend(HQ_STRUCT::make(E::encoded_string("Rommel"), E::encoded_integer(4)));
    EXPECT_TRUE(e->build_list_has_unit_name(5, 3, "Rangers"));
    EXPECT_FALSE(e->build_list_has_unit_name(5, 3, "rangers"));
    EXPECT_FALSE(e->build_list_has_unit_name(5, 2, "Rangers"));
    EXPECT_TRUE(e->build_list_has_unit_name(5, 0, "Rommel"));
    EXPECT_FALSE(e->build_list_has_unit_name(5, 0, "Rangers"));  // HQs: only the HQ list
    EXPECT_THROW(e->build_list_has_unit_name(5, 20, "x"), std::exception);  // no name list for transports
}

TEST(UnitCounts, PositionsColumnByColumn) {
    auto c = campaign_of(3, 2);
    Engine e(c);
    EXPECT_TRUE(e->unit_position_list()->is_empty());
    place_unit(c, 2, 0, 1, 1, 5);
    place_unit(c, 0, 1, 1, 1, 5);
    EXPECT_EQ(positions(*e->unit_position_list()), (std::vector<std::pair<int, int>>{{0, 1}, {2, 0}}));
}

namespace {

// A country with defaults for every unit type and a research record.
struct ResearchFixture {
    Ref<CAMPAIGN> c = campaign_of(4, 4);
    Engine e{c};

    ResearchFixture() {
        for (std::int32_t id = 1; id <= 65; ++id) {
            auto defaults = test_support::combat_target_defaults();
            for (const auto& d : defaults->items()) {
                d->set_ap(3);
                d->set_sr(2);
            }
            country(c, id).set_combat_target_info(defaults);
        }
    }
    RESEARCH& research(std::int32_t id) { return *country(c, id).research(); }
    void upgrade(std::int32_t id, std::int32_t type, std::int32_t p1, std::int32_t p2, std::int32_t p3) {
        auto entry = research(id).upgrade_list()->i_th(type);
        entry->put(p1, 1);
        entry->put(p2, 2);
        entry->put(p3, 3);
    }
    Ref<UNIT> unit(std::int32_t type_id, std::int32_t type, std::int32_t owner, std::int32_t l1 = 0,
                   std::int32_t l2 = 0, std::int32_t l3 = 0) {
        auto u = UNIT::make(type_id, type, owner, owner, 0, 1);
        u->set_level_1(l1);
        u->set_level_2(l2);
        u->set_level_3(l3);
        return u;
    }
};

}  // namespace

TEST(ResearchValues, ValuesFromDefaultsAndIncrements) {
    ResearchFixture f;
    f.research(1).combat_target_values_increment_array()->put(0.5f, 0);   // infantry weapons
    f.research(1).combat_target_values_increment_array()->put(0.25f, 9);  // anti-tank weapons
    f.research(1).increment_array()->put(2, 10);                          // motorization
    auto corps = f.unit(1, 1, 1, 2, 1, 3);
    corps->combat_target_info()->set_sa(99.0f);  // never the starting point
    f.e->set_updated_unit_research_values(*corps, false, false, 100);
    const auto& v = *corps->combat_target_info();
    EXPECT_EQ(v.sa(), 3.0f);
    EXPECT_EQ(v.sd(), 4.0f);
    EXPECT_EQ(v.ta(), 1.75f);
    EXPECT_EQ(v.td(), 2.75f);
    EXPECT_EQ(v.ap(), 9);
    EXPECT_EQ(v.na(), 0.0f);  // no rule names it: the unit's own value stays
    EXPECT_EQ(v.o(), (1.75f + 3.0f) / 2.0f);
    EXPECT_EQ(v.d(), (2.75f + 4.0f) / 2.0f);
    EXPECT_EQ(corps->cost(), 100);

    // Repeating gives the same values and cost.
    f.e->set_updated_unit_research_values(*corps, false, false, 100);
    EXPECT_EQ(v.sa(), 3.0f);
    EXPECT_EQ(corps->cost(), 100);

    // Anti-air means come from the air values; naval units from three values.
    auto anti_air = f.unit(1, 7, 1);
    f.e->set_updated_unit_research_values(*anti_air, false, false, 0);
    EXPECT_EQ(anti_air->combat_target_info()->o(), (0.5f + 1.0f) / 2.0f);
    EXPECT_EQ(anti_air->combat_target_info()->d(), (0.75f + 1.25f) / 2.0f);
    auto cruiser = f.unit(2, 15, 1);
    f.e->set_updated_unit_research_values(*cruiser, false, false, 0);
    EXPECT_EQ(cruiser->combat_target_info()->o(), ((2.0f + 4.0f) + 1.0f) / 3.0f);
    EXPECT_EQ(cruiser->combat_target_info()->d(), ((0.0f + 5.0f) + 1.0f) / 3.0f);  // cd is named by no rule
}

TEST(ResearchValues, CostsWithUpgradesPenaltiesAndProductionTechnology) {
    ResearchFixture f;
    f.upgrade(1, 1, 10, 5, 25);
    f.research(1).set_relative_cost(100);
    // Level 1 at 10 % per level: R((10/100 * 2 * 100)/100 + 1) * 400) = 480;
    // level 2 at 5 %: R(400 * 5 / 100 * 1 * 100 / 100) = 20; level 3 at 25 %
    // with level 1: 100.
    auto corps = f.unit(1, 1, 1, 2, 1, 1);
    f.e->set_updated_unit_research_values(*corps, false, false, 400);
    EXPECT_EQ(corps->cost(), 600);
    // Relative cost scales every surcharge.
    f.research(1).set_relative_cost(50);
    f.e->set_updated_unit_research_values(*corps, false, false, 400);
    EXPECT_EQ(corps->cost(), 440 + 10 + 50);

    // Halves go away from zero: 5 % of 50 is 2.5.
    f.research(1).set_relative_cost(100);
    f.upgrade(1, 1, 0, 5, 0);
    auto half = f.unit(1, 1, 1, 0, 1, 0);
    f.e->set_updated_unit_research_values(*half, false, false, 50);
    EXPECT_EQ(half->cost(), 53);

    // Build penalty and production technology.
    country(f.c, 1).set_build_penalty(10);
    f.research(1).level_array()->put(2, 16);
    f.research(1).increment_array()->put(5, 16);
    auto built = f.unit(1, 2, 1);
    built->set_exceeded_builds(3);
    f.e->set_updated_unit_research_values(*built, true, true, 200);
    EXPECT_EQ(built->cost(), 200 + 60 - 20);
    f.e->set_updated_unit_research_values(*built, true, true, 200);
    EXPECT_EQ(built->cost(), 240);
    // With levels 0 and both flags off a unit costs its base cost; base 0 costs 0.
    auto plain = f.unit(1, 3, 1);
    f.e->set_updated_unit_research_values(*plain, false, false, 0);
    EXPECT_EQ(plain->cost(), 0);
}

TEST(ResearchValues, UpgradeCountryOfMinors) {
    ResearchFixture f;
    f.upgrade(20, 2, 10, 0, 0);
    f.upgrade(3, 2, 50, 0, 0);
    country(f.c, 20).set_parent_id(3);
    auto army = f.unit(1, 2, 20, 1);
    auto cost = [&] {
        f.e->set_updated_unit_research_values(*army, false, false, 100);
        return army->cost();
    };
    EXPECT_EQ(cost(), 110);  // not mobilized: its own table
    country(f.c, 20).set_mobilization(100);
    EXPECT_EQ(cost(), 110);  // minors may not use the parent's upgrades
    f.research(20).set_upgradeable_minors(true);
    EXPECT_EQ(cost(), 150);
    country(f.c, 20).set_mobilization(99);
    EXPECT_EQ(cost(), 110);
    // The increments always come from the unit's own country.
    f.research(3).combat_target_values_increment_array()->put(9.0f, 0);
    country(f.c, 20).set_mobilization(100);
    cost();
    EXPECT_EQ(army->combat_target_info()->sa(), 3.0f);

    // A major always follows its own research, whatever it holds.
    f.upgrade(2, 2, 30, 0, 0);
    country(f.c, 2).set_parent_id(3);
    country(f.c, 2).set_mobilization(100);
    f.research(2).set_upgradeable_minors(true);
    auto major_army = f.unit(1, 2, 2, 1);
    f.e->set_updated_unit_research_values(*major_army, false, false, 100);
    EXPECT_EQ(major_army->cost(), 130);
    EXPECT_EQ(engine::research_country_id(2, country(f.c, 2)), 2);
    EXPECT_EQ(engine::research_country_id(20, country(f.c, 20)), 3);
}

TEST(ResearchValues, TypesWithoutCostRowsAndTransports) {
    ResearchFixture f;
    // No upgrade entry is read for an HQ (position 0 does not exist) or for
    // a transport.
    auto hq = f.unit(1, 0, 1);
    hq->set_cost(460);
    EXPECT_NO_THROW(f.e->set_updated_unit_research_values(*hq, false, false, 400));
    EXPECT_EQ(hq->cost(), 460);

    // An amphibious transport follows its country's amphibious warfare level.
    f.research(1).level_array()->put(3, 13);
    f.research(1).combat_target_values_increment_array()->put(0.5f, 13);
    auto amphibious = f.unit(2, 21, 1, 0);
    f.e->set_updated_unit_research_values(*amphibious, false, false, 0);
    EXPECT_EQ(amphibious->combat_target_info()->sa(), 3.5f);
    EXPECT_EQ(amphibious->combat_target_info()->ba(), 2.0f);

    // A queued transport's discount is taken from its base cost, once.
    f.research(1).level_array()->put(2, 16);
    f.research(1).increment_array()->put(5, 16);
    auto transport = f.unit(2, 20, 1);
    transport->set_cost(300);
    for (int check = 0; check < 3; ++check) {
        f.e->set_updated_unit_research_values(*transport, false, true, 300);
        EXPECT_EQ(transport->cost(), 270);
    }
    // An HQ keeps its surcharge from the cost check; the discount is applied
    // to its current cost.
    f.e->set_updated_unit_research_values(*hq, false, true, 400);
    EXPECT_EQ(hq->cost(), 420);
}

// The technology of each level, by unit type: the research check lowers and
// the production queue offers exactly the levels whose rows read the unit's
// level. The amphibious transport's row follows its country's amphibious
// warfare, never the unit's own level, so that level is bounded by nothing.
TEST(ResearchValues, LevelTechnologiesByType) {
    struct Case {
        std::int32_t first, last;      // unit types
        std::int32_t technology[3];    // -1: no row reads the level
    };
    const Case cases[] = {
        {0, 0, {-1, -1, -1}},   {1, 4, {0, 9, 10}},     {5, 5, {5, 0, 9}},     {6, 6, {9, 10, -1}},
        {7, 7, {12, 10, -1}},   {8, 8, {7, 10, -1}},    {9, 9, {8, 10, -1}},   {10, 10, {1, 10, -1}},
        {11, 11, {2, 5, -1}},   {12, 12, {9, 5, 4}},    {13, 13, {3, 5, -1}},  {14, 16, {4, 11, -1}},
        {17, 17, {2, 4, 5}},    {18, 18, {6, -1, -1}},  {19, 21, {-1, -1, -1}}, {-1, -1, {-1, -1, -1}},
        {22, 22, {-1, -1, -1}},
    };
    for (const Case& k : cases)
        for (std::int32_t type = k.first; type <= k.last; ++type)
            for (int level = 1; level <= 3; ++level) {
                const std::int32_t bound = k.technology[level - 1];
                EXPECT_EQ(engine::level_technology(type, level), bound) << type << " " << level;
                const bool amphibious_row = type == 21 && level == 1;
                EXPECT_EQ(GAME::upgrade_technology(type, level), amphibious_row ? 13 : bound) << type << " " << level;
            }
    EXPECT_EQ(engine::level_technology(1, 0), -1);
    EXPECT_EQ(engine::level_technology(1, 4), -1);

    // Whatever level an amphibious transport holds, its values are its
    // country's.
    ResearchFixture f;
    f.research(1).level_array()->put(2, 13);
    f.research(1).combat_target_values_increment_array()->put(0.5f, 13);
    auto low = f.unit(2, 21, 1, 0);
    auto high = f.unit(2, 21, 1, 5);
    f.e->set_updated_unit_research_values(*low, false, false, 0);
    f.e->set_updated_unit_research_values(*high, false, false, 0);
    EXPECT_EQ(low->combat_target_info()->sa(), high->combat_target_info()->sa());
    EXPECT_EQ(low->combat_target_info()->ta(), high->combat_target_info()->ta());
}

TEST(ResearchValues, MissingDataIsAFailure) {
    ResearchFixture f;
    auto unit = f.unit(1, 1, 70);
    EXPECT_THROW(f.e->set_updated_unit_research_values(*unit, false, false, 100), std::exception);
    country(f.c, 1).set_combat_target_info(ARRAY<Ref<COMBAT_TARGET_STRUCT>>::make(0, 29));
    EXPECT_THROW(f.e->set_updated_unit_research_values(*f.unit(1, 1, 1), false, false, 100), std::exception);
    EXPECT_GE(f.e.log.size(), 2u);
    EXPECT_NE(f.e.log.back().find("FAILED(set_updated_unit_research_values)"), std::string::npos);
}

namespace {

// The values a level row may name, read by name.
float real_of(const COMBAT_TARGET_STRUCT& v, const std::string& n) {
    const std::map<std::string, float> m = {{"sa", v.sa()}, {"ta", v.ta()}, {"aa", v.aa()}, {"ba", v.ba()},
                                            {"na", v.na()}, {"ca", v.ca()}, {"ua", v.ua()}, {"ra", v.ra()},
                                            {"sd", v.sd()}, {"td", v.td()}, {"ad", v.ad()}, {"bd", v.bd()},
                                            {"nd", v.nd()}, {"cd", v.cd()}, {"ud", v.ud()}, {"sl", float(v.sl())},
                                            {"sn", float(v.sn())}, {"ap", float(v.ap())}, {"opr", float(v.opr())},
                                            {"sr", float(v.sr())}};
    return m.at(n);
}

}  // namespace

// Chosen levels, not the unit's own: every real increment is 1.0 and every
// integer increment 1 (artillery weapons 0), so each row adds its level to
// the default; a value no row of the type names keeps the unit's own (0).
TEST(UnitLevelValues, EachTypeRebuildsTheValuesOfItsRows) {
    struct Row {
        std::int32_t type, surface, l1, l2, l3;
        std::map<std::string, float> values;
    };
    const Row rows[] = {
        {1, 1, 1, 1, 1, {{"sa", 3}, {"sd", 4}, {"ta", 2.5f}, {"td", 3.5f}, {"ap", 4}}},
        {5, 1, 2, 1, 1, {{"opr", 2}, {"sa", 3}, {"sd", 4}, {"ta", 2.5f}, {"td", 3.5f}, {"ap", 0}}},
        {6, 1, 1, 1, 0, {{"ta", 2.5f}, {"td", 3.5f}, {"ap", 4}}},
        {7, 1, 1, 1, 0, {{"aa", 2}, {"ba", 1.5f}, {"ca", 3}, {"ad", 2.25f}, {"bd", 1.75f}, {"cd", 4}, {"ap", 4}}},
        {8, 1, 1, 1, 0, {{"sa", 3}, {"ta", 2.5f}, {"aa", 2}, {"ba", 1.5f}, {"na", 5}, {"ca", 3}, {"ua", 2}, {"sr", 2}, {"ap", 4}}},
        {9, 1, 1, 1, 0, {{"ra", 1}, {"sr", 3}, {"ap", 4}}},
        {10, 1, 1, 1, 0, {{"ta", 2.5f}, {"td", 3.5f}, {"sa", 3}, {"sd", 4}, {"ap", 4}}},
        {11, 1, 1, 1, 0, {{"aa", 2}, {"ad", 2.25f}, {"ba", 1.5f}, {"bd", 1.75f}, {"sl", 1}, {"sn", 1}, {"ap", 4}, {"sr", 3}}},
        {12, 1, 1, 1, 1, {{"sa", 3}, {"ta", 2.5f}, {"aa", 2}, {"ba", 1.5f}, {"sl", 1}, {"ap", 4}, {"na", 5}, {"ca", 3}, {"ua", 2}}},
        {13, 1, 1, 1, 0, {{"ra", 1}, {"sn", 1}, {"sr", 3}}},
        {14, 2, 1, 1, 0, {{"na", 5}, {"ca", 3}, {"bd", 1.75f}, {"nd", 6}, {"ua", 2}, {"ud", 2}}},
        {17, 2, 1, 1, 1, {{"aa", 2}, {"ad", 2.25f}, {"ba", 1.5f}, {"bd", 1.75f}, {"na", 5}, {"ca", 3}, {"ua", 2}, {"sl", 1}, {"sr", 3}}},
        {18, 2, 1, 0, 0, {{"na", 5}, {"ca", 3}, {"ua", 0}}},
        {0, 1, 3, 3, 3, {{"sa", 0}, {"ap", 0}}},
        {19, 1, 3, 3, 3, {{"sa", 0}, {"ap", 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("unit type " + std::to_string(row.type));
        ResearchFixture f;
        auto u = f.unit(row.surface, row.type, 1);
        u->set_cost(77);
        f.e->set_unit_level_values(*u, row.l1, row.l2, row.l3, 100);
        for (const auto& [name, value] : row.values) EXPECT_EQ(real_of(*u->combat_target_info(), name), value) << name;
        EXPECT_EQ(u->level_1(), 0);  // the unit's own levels are not touched
        if (row.type == 0 || row.type == 19) {
            EXPECT_EQ(u->cost(), 77);
        }
    }
}

TEST(UnitLevelValues, CostsRoundOnceAfterTheProductionSaving) {
    struct Row {
        const char* name;
        std::int32_t base, p1, p2, l1, l2, level16, increment16, expected;
    };
    const Row rows[] = {
        {"level 1 at 10 % per level", 400, 10, 0, 2, 0, 0, 0, 480},
        {"level 2 surcharge of 2.5 rounds to 3", 50, 0, 5, 0, 1, 0, 0, 53},
        {"saving leaves 2.5, which rounds to 3", 5, 0, 0, 0, 0, 10, 5, 3},
        {"saving leaves -2.5, which rounds to -3", 5, 0, 0, 0, 0, 30, 5, -3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResearchFixture f;
        f.upgrade(1, 1, row.p1, row.p2, 0);
        f.research(1).set_relative_cost(100);
        f.research(1).level_array()->put(row.level16, 16);
        f.research(1).increment_array()->put(row.increment16, 16);
        auto corps = f.unit(1, 1, 1);
        f.e->set_unit_level_values(*corps, row.l1, row.l2, 0, row.base);
        EXPECT_EQ(corps->cost(), row.expected);
    }
}

TEST(UnitLevelValues, MinorsArePricedByTheirParentAndAmphibiousTransportsKeepTheirCost) {
    ResearchFixture f;
    country(f.c, 20).set_parent_id(5);
    country(f.c, 20).set_mobilization(100);
    f.research(20).set_upgradeable_minors(true);
    f.research(20).set_relative_cost(100);
    f.research(20).combat_target_values_increment_array()->put(2.0f, 0);
    f.research(5).combat_target_values_increment_array()->put(7.0f, 0);
    f.upgrade(5, 1, 50, 0, 0);
    auto corps = f.unit(1, 1, 20);
    f.e->set_unit_level_values(*corps, 1, 0, 0, 100);
    EXPECT_EQ(corps->combat_target_info()->sa(), 4.0f);  // its own increment
    EXPECT_EQ(corps->cost(), 150);                        // its parent's percentage
    country(f.c, 20).set_mobilization(99);
    f.e->set_unit_level_values(*corps, 1, 0, 0, 100);
    EXPECT_EQ(corps->cost(), 100);

    // The amphibious transport takes its country's own level and keeps its
    // cost however often it is asked.
    f.research(1).level_array()->put(2, 13);
    f.research(1).level_array()->put(3, 16);
    auto amphibious = f.unit(2, 21, 1);
    amphibious->set_cost(77);
    amphibious->combat_target_info()->set_na(3.0f);  // named by no row: a naval mean still counts it
    for (int i = 0; i < 3; ++i) f.e->set_unit_level_values(*amphibious, 0, 0, 0, 0);
    EXPECT_EQ(amphibious->combat_target_info()->sa(), 4.0f);
    EXPECT_EQ(amphibious->cost(), 77);
    EXPECT_EQ(amphibious->combat_target_info()->o(), 1.0f);
}
