#include "rule_tables/campaign_tables.hpp"

#include <array>

#include "model/unit_rules.hpp"

namespace tools {

using model::GAME_LIST;
using model::make_ref;
using model::Ref;

Ref<GAME_LIST<Ref<model::TERRAIN_STRUCT>>> terrain_defence_table() {
    // Bonuses -1 to 8 against tank, soft, air, bomber, naval, carrier and sub
    // attacks, and the most entrenchment the ground allows (0 to 8).
    struct Row {
        std::int32_t tdb, sdb, adb, bdb, ndb, cdb, udb, me;
    };
    constexpr std::array<Row, 20> rows = {{
        {0, 0, 0, 0, 0, 0, 0, 2},    // clear
        {1, 1, 0, 0, 0, 0, 0, 2},    // river
        {2, 1, 1, 1, 0, 0, 0, 3},    // forest
        {2, 0, 0, 0, 0, 0, 0, 1},    // marsh
        {0, 0, 0, 0, 0, 0, 0, 2},    // field
        {2, 1, 0, 0, 0, 0, 0, 3},    // bocage
        {1, 1, 0, 0, 0, 0, 0, 3},    // hill
        {3, 2, 1, 1, 1, 1, 0, 4},    // mountain
        {0, 0, 0, 0, 0, 0, 0, 1},    // oasis
        {-1, 0, -1, -1, 0, 0, 0, 1}, // desert
        {2, 1, 1, 1, 0, 0, 0, 3},    // jungle
        {-1, -1, 0, 0, 0, 0, 0, 1},  // depression
        {1, 1, 0, 0, 1, 1, 0, 3},    // port
        {0, 0, 0, 0, 0, 0, 0, 2},    // oil
        {0, 1, 0, 0, 0, 0, 0, 2},    // mine
        {1, 1, 0, 0, 0, 0, 0, 3},    // village
        {1, 1, 1, 1, 1, 1, 0, 4},    // city
        {2, 2, 1, 1, 1, 1, 0, 5},    // capital
        {2, 2, 1, 1, 1, 1, 0, 5},    // fortification
        {3, 3, 2, 2, 2, 2, 0, 6},    // fortress
    }};
    auto table = GAME_LIST<Ref<model::TERRAIN_STRUCT>>::make();
    for (const Row& r : rows) {
        auto t = make_ref<model::TERRAIN_STRUCT>();
        t->set_tdb(r.tdb), t->set_sdb(r.sdb), t->set_adb(r.adb), t->set_bdb(r.bdb);
        t->set_ndb(r.ndb), t->set_cdb(r.cdb), t->set_udb(r.udb), t->set_me(r.me);
        table->extend(t);
    }
    return table;
}

Ref<GAME_LIST<Ref<model::RESOURCE_STRUCT>>> resource_table() {
    // Production points per strength point (0 to 5) and the largest strength
    // (5 to 10); fortifications share the fortress's row.
    struct Row {
        std::int32_t value, max_strength;
    };
    constexpr std::array<Row, 7> rows = {{{2, 5}, {3, 5}, {3, 5}, {1, 5}, {2, 8}, {3, 10}, {1, 10}}};
    auto table = GAME_LIST<Ref<model::RESOURCE_STRUCT>>::make();
    for (const Row& r : rows) {
        auto e = make_ref<model::RESOURCE_STRUCT>();
        e->set_value(r.value), e->set_max_strength(r.max_strength);
        table->extend(e);
    }
    return table;
}

namespace {

// Extra action points to enter terrain ids 1 to 10 (-1: no land unit may
// enter), the penalties for crossing an enemy river, passing an enemy zone of
// control and moving after a blitz attack (0 to 8), the extra costs in mud,
// frozen ground, rain or fog, snow, sandstorms and storms (0 to 8), and the
// percent of the action points left for operational movement, transport and
// amphibious transport (0 to 100 in steps of 5).
constexpr std::array<std::int32_t, 22> movement_costs = {
    1, 2, 0, 1, 1, 2, 0, 1, 2, 1,  // forest to depression
    1, 2, 1,                       // river, zone of control, blitz
    2, 1, 1, 2, 2, 1,              // mud, frozen, rain or fog, snow, sandstorms, storms
    50, 50, 25,                    // operational movement, transport, amphibious transport
};

}  // namespace

Ref<GAME_LIST<std::int32_t>> movement_cost_table() {
    auto table = GAME_LIST<std::int32_t>::make();
    for (std::int32_t v : movement_costs) table->extend(v);
    return table;
}

std::int32_t terrain_movement_cost(std::int32_t terrain_id) {
    // Rivers cost what an enemy river crossing costs; roads and rails none.
    if (terrain_id >= 1 && terrain_id <= 10) return movement_costs[static_cast<std::size_t>(terrain_id - 1)];
    if (terrain_id == 0) return movement_costs[10];
    return 0;
}

Ref<GAME_LIST<float>> combat_table() {
    // Experience allotments in twentieths (the attacker's and the defender's
    // HQ losing experience as negative values), then the most experience a
    // unit may have, the losses added to either side, the supply a naval
    // combat costs either side, and the readiness bonuses in percent.
    constexpr std::array<float, 18> values = {
        2 / 20.0f, 4 / 20.0f, 2 / 20.0f, 1 / 20.0f, 2 / 20.0f, 1 / 20.0f, 1 / 20.0f,  // attack ... naval bombardment
        2 / 20.0f, -2 / 20.0f, -1 / 20.0f, 1 / 20.0f,                                 // the four HQ allotments
        5, 1, 1, 1, 1, 20, 10,
    };
    auto table = GAME_LIST<float>::make();
    for (float v : values) table->extend(v);
    return table;
}

Ref<GAME_LIST<Ref<model::DAMAGE_STRUCT>>> damage_table() {
    // Chance in percent that a storm strikes, and the least and most strength
    // it takes (0 to 10, least not above most).
    struct Row {
        std::int32_t trigger, min_loss, max_loss;
    };
    constexpr std::array<Row, 7> rows = {{{10, 0, 1}, {15, 0, 2}, {20, 1, 2}, {15, 0, 2}, {20, 1, 3}, {25, 1, 3}, {25, 1, 3}}};
    auto table = GAME_LIST<Ref<model::DAMAGE_STRUCT>>::make();
    for (const Row& r : rows) {
        auto d = make_ref<model::DAMAGE_STRUCT>();
        d->set_trigger(r.trigger), d->set_min_strength_loss(r.min_loss), d->set_max_strength_loss(r.max_loss);
        table->extend(d);
    }
    return table;
}

Ref<GAME_LIST<Ref<model::REINFORCE_REFORMATION_STRUCT>>> reinforce_reformation_table() {
    // Percent of the unit's cost per reinforced strength point (0 to 100),
    // the same for elite points, whether a destroyed unit may be formed
    // again, the supply it needs for that (0 to 10), and the percent of its
    // cost and build delay that reformation takes (0 to 100 in steps of 10).
    auto table = GAME_LIST<Ref<model::REINFORCE_REFORMATION_STRUCT>>::make();
    namespace U = model::UNIT_ID_CONSTANTS;
    for (std::int32_t type = U::hq; type <= model::last_built_type; ++type) {
        const bool land = type <= U::tank_group;
        const bool partisans = type == U::partisans;
        auto r = make_ref<model::REINFORCE_REFORMATION_STRUCT>();
        r->set_reinforce_cost(partisans ? 5 : 10);
        r->set_elite_reinforce_cost(partisans ? 10 : 20);
        r->set_reformable(land);
        r->set_min_supply(partisans ? 0 : 5);
        r->set_reformation_cost(land ? 50 : 0);
        r->set_reformation_delay(land ? 50 : 0);
        table->extend(r);
    }
    return table;
}

}  // namespace tools
