/*
 * Tests how a new campaign gets its starting data. `country_array` makes countries 1 to 65 with
 * values that depend on the id, and gives each country its own deep copy of the upgrade table.
 * `new_test_campaign` fills a campaign with copies of every default table.
 * `default_table_shortcoming` names the file of the first table that cannot be used. The
 * `set_default_*` calls throw `support::Failure` and leave the campaign as it was. Copies are
 * checked two ways: `deep_equal` must hold, and the pointers must differ.
 */
#include <gtest/gtest.h>

#include <set>

#include "campaign_files/default_tables.hpp"
#include "model/deep.hpp"
#include "support/failure.hpp"
#include "test_tables.hpp"

using namespace campaign_files;
using namespace campaign_files::testing;

// Ids 1 to 6 each have their own expected row, and every id from 7 up shares one row, so id 7 is
// its own parent.
TEST(CountryArray, EveryCountryHasTheDefaultsOfItsId) {
    const auto tables = small_default_tables();
    const auto countries = country_array(tables.upgrade_list);
    ASSERT_EQ(countries->lower(), 1);
    ASSERT_EQ(countries->upper(), 65);
    // Id 0 is outside the bounds 1..65, so the lookup throws instead of returning null.
    EXPECT_THROW(countries->item(0), std::out_of_range) << "the sea has no country";

    struct Expected {
        std::int32_t alignment, parent, allied_parent, axis_parent;
        bool prepared_for_war;
        std::int32_t mobilization, build_penalty, max_hq_attachments, max_hq_attachment_range;
    };
    // Row k is for id k+1. Id 1 is prepared for war with mobilization 100, id 5 is prepared with
    // mobilization 0, and id 6 has mobilization 100 without being prepared.
    const Expected majors[] = {
        {2, 1, 0, 0, true, 100, 10, 5, 5}, {2, 2, 0, 0, false, 0, 10, 5, 5}, {2, 3, 0, 0, false, 0, 10, 5, 5},
        {2, 4, 0, 0, false, 0, 10, 5, 5},  {1, 5, 0, 0, true, 0, 10, 5, 5},  {1, 6, 0, 0, false, 100, 10, 5, 5},
    };
    const Expected others = {0, 7, 1, 6, false, 0, 50, 3, 3};

    // The set holds table addresses, so its size counts distinct copies, while `deep_equal`
    // compares contents.
    std::set<const Object*> upgrade_tables;
    for (std::int32_t id = 1; id <= 65; ++id) {
        SCOPED_TRACE("country " + std::to_string(id));
        const auto& c = *countries->item(id);
        // For example, id 3 reads majors[2] and id 40 reads others.
        const Expected& e = id <= 6 ? majors[id - 1] : others;
        EXPECT_EQ(c.id(), id);
        EXPECT_EQ(c.alignment(), e.alignment);
        EXPECT_EQ(c.parent_id(), e.parent);
        EXPECT_EQ(c.allied_parent_id(), e.allied_parent);
        EXPECT_EQ(c.axis_parent_id(), e.axis_parent);
        EXPECT_EQ(c.prepared_for_war(), e.prepared_for_war);
        EXPECT_EQ(c.mobilization(), e.mobilization);
        EXPECT_EQ(c.build_penalty(), e.build_penalty);
        EXPECT_EQ(c.max_hq_attachments(), e.max_hq_attachments);
        EXPECT_EQ(c.max_hq_attachment_range(), e.max_hq_attachment_range);
        EXPECT_EQ(c.industrial_modifier(), 100);
        EXPECT_EQ(c.fortification_delay(), 90);
        EXPECT_EQ(c.paratroops_supply(), 5);
        EXPECT_EQ(c.max_occupational_efficiency(), 80);
        EXPECT_TRUE(c.cooperative());
        // Never assigned: what the creation left.
        EXPECT_EQ(c.mpp(), 0);
        EXPECT_EQ(c.occupier_id(), 0);
        // A bitwise OR is zero only if every operand is zero, so one check covers all four flags.
        EXPECT_EQ(c.build_flag() | c.scorched_earth_flag() | c.aircraft_operation_flag() | c.cooperative_flag(), 0);
        EXPECT_FALSE(c.surrendered() || c.surrendered_once() || c.annexed() || c.independent() ||
                     c.mirrored_units() || c.attachable_minors());

        EXPECT_TRUE(deep_equal(c.research()->upgrade_list(), tables.upgrade_list));
        upgrade_tables.insert(c.research()->upgrade_list().get());
    }
    EXPECT_EQ(upgrade_tables.size(), 65u) << "no two countries share an upgrade table";
    EXPECT_FALSE(upgrade_tables.count(tables.upgrade_list.get())) << "none shares the default";

    // Changing one country's table leaves the others and the default alone.
    countries->item(3)->research()->upgrade_list()->i_th(1)->put(-1, 1);
    EXPECT_EQ(tables.upgrade_list->i_th(1)->item(1), 1);
    EXPECT_EQ(countries->item(4)->research()->upgrade_list()->i_th(1)->item(1), 1);
}

// A null table does not leave null lists behind: each country still gets a non-null list, and it
// is empty.
TEST(CountryArray, WithoutAnUpgradeTableEveryCountryGetsAnEmptyOne) {
    const auto countries = country_array(nullptr);
    for (std::int32_t id = 1; id <= 65; ++id) {
        ASSERT_TRUE(countries->item(id)->research()->upgrade_list());
        EXPECT_TRUE(countries->item(id)->research()->upgrade_list()->is_empty());
    }
}

TEST(DefaultRuleTables, NewCampaignHoldsIndependentCopiesOfTheDefaults) {
    const auto tables = small_default_tables();
    // A second build from the same function serves as the untouched reference for the edits below.
    const auto pristine = small_default_tables();
    const auto campaign = new_test_campaign(tables);

    for (std::int32_t k = 1; k <= 65; ++k) {
        SCOPED_TRACE("country " + std::to_string(k));
        const auto& country = *campaign->country_array()->item(k);
        const auto& build = *country.unit_build_info();
        // The build and target lists are 1-based and indexed by country id, so entry k is the
        // source for country k.
        const auto& source = *tables.unit_build_list->i_th(k);
        EXPECT_TRUE(deep_equal(build.limit_array(), source.limit_array()));
        EXPECT_TRUE(deep_equal(build.cost_array(), source.cost_array()));
        EXPECT_TRUE(deep_equal(build.delay_array(), source.delay_array()));
        EXPECT_TRUE(deep_equal(build.name_array(), source.name_array()));
        EXPECT_TRUE(deep_equal(build.hq_list(), source.hq_list()));
        // Equal contents at different addresses show that the campaign holds a copy, not a shared
        // table.
        EXPECT_NE(build.limit_array(), source.limit_array());
        EXPECT_NE(build.hq_list(), source.hq_list());
        EXPECT_TRUE(deep_equal(country.combat_target_info(), tables.combat_target_list->i_th(k)));
        EXPECT_NE(country.combat_target_info(), tables.combat_target_list->i_th(k));
        EXPECT_TRUE(deep_equal(country.research()->upgrade_list(), tables.upgrade_list));
    }
    EXPECT_TRUE(deep_equal(campaign->terrain_defence_list(), tables.terrain_defence_list));
    EXPECT_TRUE(deep_equal(campaign->resource_list(), tables.resource_list));
    EXPECT_TRUE(deep_equal(campaign->damage_list(), tables.damage_list));
    EXPECT_TRUE(deep_equal(campaign->reinforce_reformation_list(), tables.reinforce_reformation_list));
    // These two lists hold plain values, so their item vectors are compared directly.
    EXPECT_EQ(campaign->movement_cost_list()->items(), tables.movement_cost_list->items());
    EXPECT_EQ(campaign->combat_list()->items(), tables.combat_list->items());
    EXPECT_EQ(campaign->movement_cost_list()->type().full_name, "GAME_LIST [INTEGER_32]")
        << "a copied list keeps the class of its source";

    // Editing the campaign changes no default, and the next New starts from
    // the defaults again.
    auto& build17 = *campaign->country_array()->item(17)->unit_build_info();
    // Each edit reaches a different table through the campaign: a build limit, a unit name, a
    // movement cost, a combat value, a terrain row and a combat target.
    build17.limit_array()->put(0, 3);
    build17.name_array()->item(1)->extend(STRING_8::make("x"));
    campaign->movement_cost_list()->put_i_th(99, 1);
    campaign->combat_list()->put_i_th(-1.0f, 12);
    campaign->terrain_defence_list()->i_th(1)->set_tdb(77);
    campaign->country_array()->item(2)->combat_target_info()->item(0)->set_sl(-5);
    EXPECT_TRUE(deep_equal(tables.unit_build_list, pristine.unit_build_list));
    EXPECT_TRUE(deep_equal(tables.movement_cost_list, pristine.movement_cost_list));
    EXPECT_TRUE(deep_equal(tables.combat_list, pristine.combat_list));
    EXPECT_TRUE(deep_equal(tables.terrain_defence_list, pristine.terrain_defence_list));
    EXPECT_TRUE(deep_equal(tables.combat_target_list, pristine.combat_target_list));
    // A campaign made from the edited-from tables deep-equals one made from the pristine tables,
    // which shows no edit leaked back into the defaults.
    EXPECT_TRUE(deep_equal(new_test_campaign(tables), new_test_campaign(pristine)));
}

// Re-applying the defaults fills country 9's existing build record in place, so its address stays
// the same.
TEST(DefaultRuleTables, UnitBuildCopyKeepsTheCountrysOwnRecord) {
    const auto tables = small_default_tables();
    auto campaign = new_test_campaign(tables);
    const auto record = campaign->country_array()->item(9)->unit_build_info();
    set_default_unit_build_info(*campaign, tables);
    EXPECT_EQ(campaign->country_array()->item(9)->unit_build_info(), record);
}

// The small tables are complete with 65 build entries, 26 upgrade entries, 20 terrain rows, 7
// resource rows, 22 movement costs, 18 combat values, 7 damage rows and 20 reinforcement rows.
// Removing the last entry makes each table short by one.
TEST(DefaultRuleTables, ShortcomingNamesTheFirstTableThatCannotServe) {
    struct Case {
        const char* what;
        void (*spoil)(DefaultTables&);
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {"complete", [](DefaultTables&) {}, std::nullopt},
        {"64 build entries", [](DefaultTables& t) { t.unit_build_list->remove_i_th(65); }, "Inf\\build.inf"},
        {"a build entry without names",
         [](DefaultTables& t) { t.unit_build_list->i_th(30)->set_name_array(nullptr); }, "Inf\\build.inf"},
        {"no terrain table", [](DefaultTables& t) { t.terrain_defence_list = nullptr; }, "Inf\\terrain.inf"},
        {"an empty target entry", [](DefaultTables& t) { t.combat_target_list->put_i_th(nullptr, 65); },
         "Inf\\target.inf"},
        {"no upgrade table", [](DefaultTables& t) { t.upgrade_list = nullptr; }, "Inf\\upgrade.inf"},
        {"25 upgrade entries", [](DefaultTables& t) { t.upgrade_list->remove_i_th(26); }, "Inf\\upgrade.inf"},
        {"19 terrain rows", [](DefaultTables& t) { t.terrain_defence_list->remove_i_th(20); }, "Inf\\terrain.inf"},
        {"6 resource rows", [](DefaultTables& t) { t.resource_list->remove_i_th(7); }, "Inf\\resource.inf"},
        {"21 movement costs", [](DefaultTables& t) { t.movement_cost_list->remove_i_th(22); }, "Inf\\movement.inf"},
        {"17 combat values", [](DefaultTables& t) { t.combat_list->remove_i_th(18); }, "Inf\\combat.inf"},
        {"6 damage rows", [](DefaultTables& t) { t.damage_list->remove_i_th(7); }, "Inf\\damage.inf"},
        {"19 reinforcement rows", [](DefaultTables& t) { t.reinforce_reformation_list->remove_i_th(20); },
         "Inf\\reinforce.inf"},
        {"no combat table and no damage table",
         [](DefaultTables& t) {
             // Both tables are broken here and combat is named, so combat is checked before
             // damage.
             t.combat_list = nullptr;
             t.damage_list = nullptr;
         },
         "Inf\\combat.inf"},
    };
    // Each case starts from freshly built tables, so the faults of earlier cases do not add up.
    for (const auto& c : cases) {
        auto tables = small_default_tables();
        c.spoil(tables);
        EXPECT_EQ(default_table_shortcoming(tables), c.file) << c.what;
    }
}

// These tables fail in two ways at once, and each of the three setters must throw before it writes
// anything.
TEST(DefaultRuleTables, ShortTableFailsBeforeChangingAnything) {
    const auto tables = small_default_tables();
    auto campaign = new_test_campaign(tables);
    // A deep snapshot taken before the attempts, compared with the campaign after all three
    // throws.
    auto before = deep_copy(campaign);
    auto short_tables = small_default_tables();
    short_tables.unit_build_list->remove_i_th(65);
    short_tables.upgrade_list = nullptr;
    // The build list is one entry short, which makes this setter and the next one throw.
    EXPECT_THROW(set_default_unit_build_info(*campaign, short_tables), support::Failure);
    EXPECT_THROW(set_default_unit_cost_info(*campaign, short_tables), support::Failure);
    // The upgrade table is null, which makes this setter throw.
    EXPECT_THROW(set_default_upgrade_info(*campaign, short_tables), support::Failure);
    EXPECT_TRUE(deep_equal(campaign, before));
}
