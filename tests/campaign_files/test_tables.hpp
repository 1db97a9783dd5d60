// Small default tables, every entry telling which country or position it was
// made for, and a new campaign built from them the way New builds one.
#pragma once

#include "campaign_files/default_tables.hpp"
#include "model/e.hpp"
#include "model/containers/map.hpp"

namespace campaign_files::testing {

using namespace model;

inline DefaultTables small_default_tables() {
    DefaultTables t;
    t.unit_build_list = GAME_LIST<Ref<UNIT_BUILD_STRUCT>>::make();
    t.unit_build_list->compare_objects();
    t.combat_target_list = GAME_LIST<Ref<ARRAY<Ref<COMBAT_TARGET_STRUCT>>>>::make();
    for (std::int32_t k = 1; k <= 65; ++k) {
        auto build = UNIT_BUILD_STRUCT::make();
        // Stored scrambled, as the editor's own tables hold them, and within
        // the ranges their dialogs offer.
        for (std::int32_t type = 0; type <= 19; ++type) {
            build->limit_array()->put(E::encoded_integer(k + type), type);
            build->cost_array()->put(E::encoded_integer(k * 100 + type * 5), type);
        }
        for (std::int32_t type = 0; type <= 18; ++type) build->delay_array()->put(E::encoded_integer((k + type) % 61), type);
        build->name_array()->item(1)->extend(STRING_8::make(E::encoded_string("Corps " + std::to_string(k))));
        build->hq_list()->extend(HQ_STRUCT::make(E::encoded_string("HQ " + std::to_string(k)), E::encoded_integer(k)));
        t.unit_build_list->extend(build);

        auto targets = ARRAY<Ref<COMBAT_TARGET_STRUCT>>::make(0, 29);
        for (std::int32_t i = 0; i <= 29; ++i) {
            auto target = COMBAT_TARGET_STRUCT::make();
            target->set_sl(k);
            target->set_sa(0.5f * static_cast<float>(i));
            targets->put(target, i);
        }
        t.combat_target_list->extend(targets);
    }
    t.terrain_defence_list = GAME_LIST<Ref<TERRAIN_STRUCT>>::make();
    for (std::int32_t i = 0; i < 20; ++i) {
        auto terrain = make_ref<TERRAIN_STRUCT>();
        terrain->set_tdb(10 * i);
        t.terrain_defence_list->extend(terrain);
    }
    t.resource_list = GAME_LIST<Ref<RESOURCE_STRUCT>>::make();
    for (std::int32_t i = 0; i < 7; ++i) {
        auto resource = make_ref<RESOURCE_STRUCT>();
        resource->set_value(5 + i);
        t.resource_list->extend(resource);
    }
    t.movement_cost_list = GAME_LIST<std::int32_t>::make();
    for (std::int32_t cost : {1, 2, 3, 2}) t.movement_cost_list->extend(cost);
    // The rest of the rows the movement cost dialog edits.
    for (std::int32_t i = 5; i <= 22; ++i) t.movement_cost_list->extend(i % 4);
    t.combat_list = GAME_LIST<float>::make();
    // The experience allotments in twentieths (the HQs' losses negative),
    // the rest within their dialog's ranges: the most experience 3.
    for (std::int32_t i = 1; i <= 18; ++i)
        t.combat_list->extend(i <= 11 ? (i == 9 || i == 10 ? -0.05f : 0.05f) * static_cast<float>(i)
                                      : 0.25f * static_cast<float>(i));
    t.damage_list = GAME_LIST<Ref<DAMAGE_STRUCT>>::make();
    for (std::int32_t i = 0; i < 7; ++i) {
        auto damage = make_ref<DAMAGE_STRUCT>();
        damage->set_trigger(30 + i);
        t.damage_list->extend(damage);
    }
    t.reinforce_reformation_list = GAME_LIST<Ref<REINFORCE_REFORMATION_STRUCT>>::make();
    for (std::int32_t i = 0; i < 20; ++i) {
        auto reinforce = make_ref<REINFORCE_REFORMATION_STRUCT>();
        reinforce->set_reinforce_cost(12 + i);
        t.reinforce_reformation_list->extend(reinforce);
    }
    t.upgrade_list = GAME_LIST<Ref<ARRAY<std::int32_t>>>::make();
    for (std::int32_t i = 0; i < 26; ++i) {
        auto row = ARRAY<std::int32_t>::make(1, 3);
        for (std::int32_t j = 1; j <= 3; ++j) row->put(i * 10 + j, j);
        t.upgrade_list->extend(row);
    }
    return t;
}

// A new campaign of w by h tiles with the countries and rule tables of New.
inline Ref<CAMPAIGN> new_test_campaign(const DefaultTables& tables, std::int32_t w = 6, std::int32_t h = 4) {
    using ObjectMap = MAP<Ref<GAME_OBJECT>>;
    using IntegerMap = MAP<std::int32_t>;
    auto om = [&] { return ObjectMap::make(w, h); };
    auto im = [&] { return IntegerMap::make(w, h); };
    auto c = CAMPAIGN::make(country_array(tables.upgrade_list), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                            om(), om(), MAP<Ref<MAP_TEXT>>::make(w, h), im(), im(), im(), im(), im(), im(),
                            MAP<Ref<PLAN_EVENT>>::make(w, h), MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(w, h),
                            DATE::make(1939, 9, 1), DATE::make(1939, 9, 1), DATE::make(1945, 12, 31),
                            STRING_8::make("Spring"), STRING_8::make(""), STRING_8::make(""),
                            MAP_POSITION::make(0, 0));
    c->set_axis_turn(true);
    c->set_axis_started(true);
    set_default_rule_tables(*c, tables);
    return c;
}

}  // namespace campaign_files::testing
