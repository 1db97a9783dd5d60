// The default rule tables: their shape, as the start-up reads and the import
// counts expect it, and every value inside the range its dialog allows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "campaign_files/default_tables.hpp"
#include "model/all_types.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "rule_tables/campaign_tables.hpp"
#include "rule_tables/rule_tables.hpp"
#include "rule_tables/unit_tables.hpp"
#include "texts/application_support_file_info.hpp"

namespace {

using model::E::decoded_integer;
using model::E::decoded_string;
using model::ref_cast;
using model::Ref;

std::map<std::string, Ref<model::Object>> tables() {
    std::map<std::string, Ref<model::Object>> out;
    for (auto& t : tools::default_rule_tables()) out[t.file] = t.root;
    return out;
}

// Each row pairs a table file with the full type name its root must carry and the number of items
// it must hold. The rows cover eleven files, while the size check below compares the generated set
// with every "Inf\\" entry of the support list.
TEST(RuleTables, EveryTableOfTheSupportListIsAGameListOfItsTypeAndLength) {
    // The model types are registered first so that find_type below has them to look up.
    model::register_all_types();
    struct Row {
        const char* file;
        const char* type;
        std::int32_t count;
    };
    const Row rows[] = {
        {"Inf\\build.inf", "GAME_LIST [UNIT_BUILD_STRUCT]", 65},
        {"Inf\\combat.inf", "GAME_LIST [REAL_32]", 18},
        {"Inf\\cost.inf", "GAME_LIST [ARRAY [INTEGER_32]]", 65},
        {"Inf\\damage.inf", "GAME_LIST [DAMAGE_STRUCT]", 7},
        {"Inf\\delay.inf", "GAME_LIST [ARRAY [INTEGER_32]]", 65},
        {"Inf\\movement.inf", "GAME_LIST [INTEGER_32]", 22},
        {"Inf\\reinforce.inf", "GAME_LIST [REINFORCE_REFORMATION_STRUCT]", 20},
        {"Inf\\resource.inf", "GAME_LIST [RESOURCE_STRUCT]", 7},
        {"Inf\\target.inf", "GAME_LIST [ARRAY [COMBAT_TARGET_STRUCT]]", 65},
        {"Inf\\terrain.inf", "GAME_LIST [TERRAIN_STRUCT]", 20},
        {"Inf\\upgrade.inf", "GAME_LIST [ARRAY [INTEGER_32]]", 26},
    };
    // Tables are keyed by file path, so two tables generated under one path would leave a single
    // map entry and make the map smaller than the support list's count.
    const auto all = tables();
    std::size_t inf_files = 0;
    // A bool adds 0 or 1, so this counts the support list's entries whose path starts with
    // "Inf\\". A missing or extra generated table fails here, before any row is read.
    for (std::string_view f : texts::APPLICATION_SUPPORT_FILE_INFO::files()) inf_files += f.starts_with("Inf\\");
    ASSERT_EQ(all.size(), inf_files);
    for (const Row& r : rows) {
        // at throws when a row's file was not generated, which fails the test with an exception
        // instead of reading a missing entry.
        const auto& root = all.at(r.file);
        EXPECT_EQ(root->type().full_name, r.type) << r.file;
        EXPECT_NE(model::find_type(r.type), nullptr) << r.type << " is not known to the readers";
        // The item count is taken through the root's own type. For example, build.inf must hold 65
        // entries, one per country.
        EXPECT_EQ(root->type().count(*root), static_cast<std::size_t>(r.count)) << r.file;
    }
}

// Casts each generic root to the list type its row in the first test names and fills the defaults
// a new campaign takes. The test expects default_table_shortcoming to report nothing.
TEST(RuleTables, ServeANewCampaign) {
    const auto all = tables();
    campaign_files::DefaultTables d;
    d.unit_build_list = ref_cast<model::GAME_LIST<Ref<model::UNIT_BUILD_STRUCT>>>(all.at("Inf\\build.inf"));
    d.terrain_defence_list = ref_cast<model::GAME_LIST<Ref<model::TERRAIN_STRUCT>>>(all.at("Inf\\terrain.inf"));
    d.resource_list = ref_cast<model::GAME_LIST<Ref<model::RESOURCE_STRUCT>>>(all.at("Inf\\resource.inf"));
    d.movement_cost_list = ref_cast<model::GAME_LIST<std::int32_t>>(all.at("Inf\\movement.inf"));
    d.combat_target_list =
        ref_cast<model::GAME_LIST<Ref<model::ARRAY<Ref<model::COMBAT_TARGET_STRUCT>>>>>(all.at("Inf\\target.inf"));
    d.combat_list = ref_cast<model::GAME_LIST<float>>(all.at("Inf\\combat.inf"));
    d.damage_list = ref_cast<model::GAME_LIST<Ref<model::DAMAGE_STRUCT>>>(all.at("Inf\\damage.inf"));
    d.reinforce_reformation_list =
        ref_cast<model::GAME_LIST<Ref<model::REINFORCE_REFORMATION_STRUCT>>>(all.at("Inf\\reinforce.inf"));
    d.upgrade_list = ref_cast<model::GAME_LIST<Ref<model::ARRAY<std::int32_t>>>>(all.at("Inf\\upgrade.inf"));
    EXPECT_EQ(campaign_files::default_table_shortcoming(d), std::nullopt);
}

TEST(RuleTables, UnitBuildTablesStayInsideTheDialogsRanges) {
    const auto build = tools::unit_build_table();
    const auto cost = tools::unit_cost_table();
    const auto delay = tools::unit_delay_table();
    // Countries run 1 to 65. Limit and cost arrays have 20 slots indexed 0..19, and the delay
    // array has 19 slots indexed 0..18.
    for (std::int32_t k = 1; k <= 65; ++k) {
        const auto& b = *build->i_th(k);
        // The import accepts only arrays of these lengths.
        ASSERT_EQ(b.limit_array()->count(), 20);
        ASSERT_EQ(b.cost_array()->count(), 20);
        ASSERT_EQ(b.delay_array()->count(), 19);
        for (std::int32_t t = 0; t <= 19; ++t) {
            // A limit ranges from -1 to 255. Slot 0 gives the HQ count checked after this loop,
            // and slots 1..19 belong to unit types with names.
            const std::int32_t limit = decoded_integer(b.limit_array()->item(t));
            EXPECT_GE(limit, -1) << k;
            EXPECT_LE(limit, 255) << k;
            const std::int32_t c = decoded_integer(b.cost_array()->item(t));
            // Costs go in steps of 5, so 9995 is the largest allowed and 9996 or 3 both fail.
            EXPECT_TRUE(c >= 0 && c <= 9995 && c % 5 == 0) << k << " cost " << c;
            // Slot 0 has no unit names; its HQs are checked against the HQ list instead.
            if (t >= 1) {
                const auto& names = *b.name_array()->item(t);
                // A limit of -1 counts as zero names through max, so -1 expects 0 names and 3
                // expects exactly 3. Each name may be at most 20 characters.
                EXPECT_EQ(names.count(), std::max(limit, 0)) << "every buildable unit of country " << k << " has a name";
                for (const auto& n : names.items()) EXPECT_LE(decoded_string(n->text()).size(), 20u);
            }
        }
        for (std::int32_t t = 0; t <= 18; ++t) {
            const std::int32_t d = decoded_integer(b.delay_array()->item(t));
            EXPECT_TRUE(d >= 0 && d <= 60) << k;
        }
        // The HQ list length follows limit slot 0, clamped at zero the same way.
        EXPECT_EQ(b.hq_list()->count(), std::max(decoded_integer(b.limit_array()->item(0)), 0));
        // previous starts at 10, the highest rating, so the first HQ may have any allowed rating.
        // Each later one must not be higher than the one before: 9, 9, 7 passes and 7, 9 fails.
        std::int32_t previous = 10;
        for (const auto& hq : b.hq_list()->items()) {
            const std::int32_t rating = decoded_integer(hq->rating());
            EXPECT_TRUE(rating >= 1 && rating <= 10);
            EXPECT_LE(rating, previous) << "best rating first";
            previous = rating;
            EXPECT_LE(decoded_string(hq->name()).size(), 20u);
        }
        // The separate cost and delay tables hold the same values, so that
        // any reader of either agrees with the build table.
        EXPECT_TRUE(model::deep_equal(cost->i_th(k), b.cost_array())) << k;
        EXPECT_TRUE(model::deep_equal(delay->i_th(k), b.delay_array())) << k;
    }
    // The majors can build a full army; China and the minors build no carriers.
    EXPECT_GT(decoded_integer(build->i_th(5)->limit_array()->item(10)), 0);
    EXPECT_EQ(decoded_integer(build->i_th(2)->limit_array()->item(17)), -1);
}

TEST(RuleTables, CombatTargetsStayInsideTheDialogsRanges) {
    const auto targets = tools::combat_target_table();
    // Each country's target array must be indexed exactly 0..29, so all 30 entries are read below.
    for (std::int32_t k = 1; k <= 65; ++k) {
        const auto& a = *targets->i_th(k);
        ASSERT_EQ(a.lower(), 0);
        ASSERT_EQ(a.upper(), 29);
        for (std::int32_t t = 0; t <= 29; ++t) {
            const auto& c = *a.item(t);
            // All fifteen float ratings must be whole numbers from 0 to 10. The floor comparison
            // rejects a value such as 2.5 even though it is inside the range.
            for (float v : {c.sa(), c.ta(), c.aa(), c.ba(), c.na(), c.ca(), c.ua(), c.ra(), c.sd(), c.td(), c.ad(), c.bd(),
                            c.nd(), c.cd(), c.ud()})
                EXPECT_TRUE(v >= 0 && v <= 10 && v == std::floor(v)) << t;
            for (std::int32_t v : {c.sl(), c.sn(), c.opr(), c.sr()}) EXPECT_TRUE(v >= 1 && v <= 25) << t;
            EXPECT_TRUE(c.ap() >= 0 && c.ap() <= 25) << t;
            // srk may be 0 only for entry 7; every other entry needs 1 or 2.
            EXPECT_TRUE(c.srk() >= (t == 7 ? 0 : 1) && c.srk() <= 2) << t;
            EXPECT_TRUE(c.de() >= 0 && c.de() <= 8) << t;
            // These five are percentages in steps of 5, while rm may be any integer from 0 to 100.
            for (std::int32_t v : {c.dm(), c.spla(), c.spld(), c.spna(), c.spnd()})
                EXPECT_TRUE(v >= 0 && v <= 100 && v % 5 == 0) << t;
            EXPECT_TRUE(c.rm() >= 0 && c.rm() <= 100) << t;
        }
        // The averages the unit integrity check gives a unit of the type.
        EXPECT_FLOAT_EQ(a.item(2)->o(), (a.item(2)->sa() + a.item(2)->ta()) / 2);
        EXPECT_FLOAT_EQ(a.item(11)->d(), (a.item(11)->ad() + a.item(11)->bd()) / 2);
        EXPECT_FLOAT_EQ(a.item(14)->o(), (a.item(14)->na() + a.item(14)->ca() + a.item(14)->ua()) / 3);
    }
}

TEST(RuleTables, CampaignTablesStayInsideTheDialogsRanges) {
    const auto terrain = tools::terrain_defence_table();
    for (const auto& t : terrain->items()) {
        // Terrain defence values range from -1 to 8, and me ranges from 0 to 8.
        for (std::int32_t v : {t->tdb(), t->sdb(), t->adb(), t->bdb(), t->ndb(), t->cdb(), t->udb()})
            EXPECT_TRUE(v >= -1 && v <= 8);
        EXPECT_TRUE(t->me() >= 0 && t->me() <= 8);
    }
    const auto resources = tools::resource_table();
    for (const auto& r : resources->items()) {
        EXPECT_TRUE(r->value() >= 0 && r->value() <= 5);
        EXPECT_TRUE(r->max_strength() >= 5 && r->max_strength() <= 10);
    }
    const auto movement = tools::movement_cost_table();
    for (std::int32_t i = 1; i <= 22; ++i) {
        const std::int32_t v = movement->i_th(i);
        // The movement table has three ranges. Entries 1..10 take -1..8, entries 11..19 take 0..8,
        // and entries 20..22 are percentages in steps of 5, so at entry 20 a value of 35 passes
        // and 37 fails.
        const bool in_range = i <= 10 ? v >= -1 && v <= 8 : i <= 19 ? v >= 0 && v <= 8 : v >= 0 && v <= 100 && v % 5 == 0;
        EXPECT_TRUE(in_range) << i;
    }
    // The first ten movement entries must equal terrain_movement_cost for ids 1..10, which the
    // sprite data also uses.
    for (std::int32_t id = 1; id <= 10; ++id) EXPECT_EQ(tools::terrain_movement_cost(id), movement->i_th(id));
    const auto combat = tools::combat_table();
    for (std::int32_t i = 1; i <= 11; ++i) {
        // Twentieths, negative for the two HQ losses.
        const float v = combat->i_th(i);
        // Scaling by 20, rounding and dividing back leaves v unchanged only for multiples of 0.05.
        // For example, 0.35 gives 7 and returns 0.35, while 0.33 gives 7 and returns 0.35, which
        // fails.
        EXPECT_EQ(v, static_cast<float>(std::lround(v * 20)) / 20.0f) << i;
        // Entries 9 and 10 lie between -1 and 0; the other entries lie between 0 and 1.
        EXPECT_TRUE((i == 9 || i == 10) ? (v <= 0 && v >= -1) : (v >= 0 && v <= 1)) << i;
    }
    // Together with entries 1..11 above, these ranges cover all 18 entries that the first test
    // counts for combat.inf.
    EXPECT_TRUE(combat->i_th(12) >= 0 && combat->i_th(12) <= 5);
    for (std::int32_t i = 13; i <= 16; ++i) EXPECT_TRUE(combat->i_th(i) >= 0 && combat->i_th(i) <= 10);
    for (std::int32_t i = 17; i <= 18; ++i) EXPECT_TRUE(combat->i_th(i) >= 0 && combat->i_th(i) <= 100);
    const auto damage = tools::damage_table();
    for (const auto& d : damage->items()) {
        EXPECT_TRUE(d->trigger() >= 0 && d->trigger() <= 100);
        // The minimum loss may not exceed the maximum, and the maximum is capped at 10.
        EXPECT_TRUE(d->min_strength_loss() >= 0 && d->min_strength_loss() <= d->max_strength_loss() &&
                    d->max_strength_loss() <= 10);
    }
    const auto reinforce = tools::reinforce_reformation_table();
    for (const auto& r : reinforce->items()) {
        EXPECT_TRUE(r->reinforce_cost() >= 0 && r->reinforce_cost() <= 100);
        EXPECT_TRUE(r->elite_reinforce_cost() >= 0 && r->elite_reinforce_cost() <= 100);
        EXPECT_TRUE(r->min_supply() >= 0 && r->min_supply() <= 10);
        // Reformation cost and delay go in steps of 10 up to 100.
        EXPECT_TRUE(r->reformation_cost() >= 0 && r->reformation_cost() <= 100 && r->reformation_cost() % 10 == 0);
        EXPECT_TRUE(r->reformation_delay() >= 0 && r->reformation_delay() <= 100 && r->reformation_delay() % 10 == 0);
    }
    const auto upgrades = tools::upgrade_table();
    for (const auto& u : upgrades->items()) {
        // Upgrade arrays are indexed 1..3, unlike the target arrays, which start at 0.
        ASSERT_EQ(u->lower(), 1);
        ASSERT_EQ(u->upper(), 3);
        for (std::int32_t v : u->items()) EXPECT_TRUE(v >= 0 && v <= 100 && v % 5 == 0);
    }
}

}  // namespace
