/*
 * Checks the start-up default tables and copies them into a new campaign.
 * default_table_shortcoming screens every table once. The set_default_* routines then re-check the
 * tables they copy (per_country, whole) and throw support::Failure rather than copy from a short
 * or missing one. country_array builds the 65 countries from two fixed rows of settings, each with
 * its own copy of the upgrade table. Every copy is a deep_copy, so a campaign never shares records
 * with the defaults.
 */
#include "campaign_files/default_tables.hpp"

#include "model/deep.hpp"
#include "support/failure.hpp"

namespace campaign_files {

using model::ARRAY;
using model::COUNTRY;
using model::deep_copy;
using model::Ref;

namespace {

constexpr std::int32_t country_count = 65;

// A unit build entry serves only when all five of its sub-tables are present. Every other entry
// type counts as complete once it is there.
bool complete(const model::UNIT_BUILD_STRUCT& entry) {
    return entry.limit_array() && entry.cost_array() && entry.delay_array() && entry.name_array() &&
           entry.hq_list();
}
template <class T>
bool complete(const T&) {
    return true;
}

// A table with at least the rows its rule dialog edits.
template <class E>
bool holds(const Table<E>& table, std::int32_t rows) {
    return table && table->count() >= rows;
}

// A per-country table with a complete entry for every country.
template <class E>
bool serves_every_country(const Table<E>& table) {
    // Entries are read with i_th from 1 to 65, so a table of 64 entries fails before any entry is
    // looked at.
    if (!table || table->count() < country_count) return false;
    for (std::int32_t k = 1; k <= country_count; ++k) {
        const E& entry = table->i_th(k);
        if (!entry || !complete(*entry)) return false;
    }
    return true;
}

template <class E>
const model::GAME_LIST<E>& per_country(const Table<E>& table, const char* name) {
    if (!serves_every_country(table))
        throw support::Failure(std::string("The default ") + name + " table lacks entries for some of the 65 countries");
    return *table;
}

template <class E>
const Table<E>& whole(const Table<E>& table, const char* name) {
    // Only presence is checked here; row counts are checked by default_table_shortcoming.
    if (!table) throw support::Failure(std::string("The default ") + name + " table is missing");
    return table;
}

// Country k of the campaign; every copy walks countries 1 to 65.
COUNTRY& country(model::CAMPAIGN& campaign, std::int32_t k) {
    // Throws when the array is missing, k lies outside its bounds or the slot is empty. A copy
    // then stops at that country, with the earlier countries already changed.
    const auto& countries = campaign.country_array();
    if (!countries || !countries->valid_index(k) || !countries->item(k))
        throw support::Failure("The campaign has no country " + std::to_string(k));
    return *countries->item(k);
}

}  // namespace

std::optional<std::string> default_table_shortcoming(const DefaultTables& t) {
    // The checks stand in the order of default_table_files, so index i names the file. For
    // example, a resource table of 6 rows makes good[2] false and the answer "Inf\resource.inf".
    const bool good[] = {
        serves_every_country(t.unit_build_list),
        holds(t.terrain_defence_list, 20),
        holds(t.resource_list, 7),
        holds(t.movement_cost_list, 22),
        serves_every_country(t.combat_target_list),
        holds(t.combat_list, 18),
        holds(t.damage_list, 7),
        holds(t.reinforce_reformation_list, 20),
        holds(t.upgrade_list, 26),
    };
    for (std::size_t i = 0; i < std::size(good); ++i)
        if (!good[i]) return default_table_files[i];
    return std::nullopt;
}

Ref<ARRAY<Ref<COUNTRY>>> country_array(const Table<Ref<ARRAY<std::int32_t>>>& upgrade_list) {
    struct Defaults {
        std::int32_t alignment, parent_id, allied_parent_id, axis_parent_id;
        bool prepared_for_war;
        std::int32_t mobilization, build_penalty, max_hq_attachments, max_hq_attachment_range;
    };
    // Majors 1 to 6; the neutral bloc (7) is built like every minor.
    static constexpr Defaults majors[] = {
        {2, 1, 0, 0, true, 100, 10, 5, 5},  {2, 2, 0, 0, false, 0, 10, 5, 5}, {2, 3, 0, 0, false, 0, 10, 5, 5},
        {2, 4, 0, 0, false, 0, 10, 5, 5},   {1, 5, 0, 0, true, 0, 10, 5, 5},  {1, 6, 0, 0, false, 100, 10, 5, 5},
    };
    // Every id from 7 to 65 takes this row: alignment 0, parent 7, allied parent 1, axis parent 6,
    // build penalty 50, and at most 3 HQ attachments at range 3.
    static constexpr Defaults minor = {0, 7, 1, 6, false, 0, 50, 3, 3};

    auto countries = ARRAY<Ref<COUNTRY>>::make(1, country_count);
    for (std::int32_t id = 1; id <= country_count; ++id) {
        // Ids 1 to 6 index majors from 0: id 5 takes majors[4], with alignment 1, parent 5 and
        // prepared for war.
        const Defaults& d = id <= 6 ? majors[id - 1] : minor;
        auto c = COUNTRY::make(id, d.alignment);
        c->set_parent_id(d.parent_id);
        // A zero in these rows means the setter is not called, so the value stays as the country
        // was made.
        if (d.allied_parent_id != 0) c->set_allied_parent_id(d.allied_parent_id);
        if (d.axis_parent_id != 0) c->set_axis_parent_id(d.axis_parent_id);
        if (d.prepared_for_war) c->set_prepared_for_war(true);
        // Unassigned scrambled values keep their all-zero stored word.
        if (d.mobilization != 0) c->set_mobilization(d.mobilization);
        c->set_build_penalty(d.build_penalty);
        c->set_max_hq_attachments(d.max_hq_attachments);
        c->set_max_hq_attachment_range(d.max_hq_attachment_range);
        // These five values are the same for every country.
        c->set_industrial_modifier(100);
        c->set_fortification_delay(90);
        c->set_paratroops_supply(5);
        c->set_max_occupational_efficiency(80);
        c->set_cooperative(true);
        // Each country gets its own deep copy of the upgrade table, so editing one country's
        // upgrades leaves the other countries and the default unchanged.
        if (upgrade_list)
            c->research()->set_upgrade_list(deep_copy(upgrade_list));
        else
            c->research()->set_upgrade_list(model::GAME_LIST<Ref<ARRAY<std::int32_t>>>::make());
        // The array holds a deep copy of c, not c itself.
        countries->put(deep_copy(c), id);
    }
    return countries;
}

void set_default_unit_build_info(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    // The whole table is checked before the first country changes; only a missing country can stop
    // the loop midway.
    const auto& defaults = per_country(tables.unit_build_list, "unit build");
    for (std::int32_t k = 1; k <= country_count; ++k) {
        const auto& source = defaults.i_th(k);
        const auto& target = country(campaign, k).unit_build_info();
        // Only the limit, name and HQ lists are copied here. The cost and delay arrays come from
        // the two routines below, from the same table.
        target->set_limit_array(deep_copy(source->limit_array()));
        target->set_name_array(deep_copy(source->name_array()));
        target->set_hq_list(deep_copy(source->hq_list()));
    }
}

void set_default_unit_cost_info(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    const auto& defaults = per_country(tables.unit_build_list, "unit build");
    for (std::int32_t k = 1; k <= country_count; ++k)
        country(campaign, k).unit_build_info()->set_cost_array(deep_copy(defaults.i_th(k)->cost_array()));
}

void set_default_unit_delay_info(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    const auto& defaults = per_country(tables.unit_build_list, "unit build");
    for (std::int32_t k = 1; k <= country_count; ++k)
        country(campaign, k).unit_build_info()->set_delay_array(deep_copy(defaults.i_th(k)->delay_array()));
}

void set_default_combat_target_info(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    // Each country receives its own copy of a whole combat target array, entry k of the table.
    const auto& defaults = per_country(tables.combat_target_list, "combat target");
    for (std::int32_t k = 1; k <= country_count; ++k)
        country(campaign, k).set_combat_target_info(deep_copy(defaults.i_th(k)));
}

void set_default_upgrade_info(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    const auto& upgrades = whole(tables.upgrade_list, "upgrade");
    // Every country gets a separate deep copy of the one upgrade list.
    for (std::int32_t k = 1; k <= country_count; ++k)
        country(campaign, k).research()->set_upgrade_list(deep_copy(upgrades));
}

void set_default_terrain_defence_info(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    campaign.set_terrain_defence_list(deep_copy(whole(tables.terrain_defence_list, "terrain defence")));
}

void set_default_resource_info(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    campaign.set_resource_list(deep_copy(whole(tables.resource_list, "resource")));
}

// Lists of plain values: the copy is a new list of the same class and values.
void set_default_movement_cost_info(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    campaign.set_movement_cost_list(deep_copy(whole(tables.movement_cost_list, "movement cost")));
}

void set_default_combat_info(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    campaign.set_combat_list(deep_copy(whole(tables.combat_list, "combat")));
}

void set_default_damage_info(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    campaign.set_damage_list(deep_copy(whole(tables.damage_list, "damage")));
}

void set_default_reinforce_reformation_info(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    campaign.set_reinforce_reformation_list(
        deep_copy(whole(tables.reinforce_reformation_list, "reinforce and reformation")));
}

// Each step re-checks its own table, so a throw leaves the copies of the earlier steps in the
// campaign.
void set_default_rule_tables(model::CAMPAIGN& campaign, const DefaultTables& tables) {
    set_default_unit_build_info(campaign, tables);
    set_default_unit_cost_info(campaign, tables);
    set_default_unit_delay_info(campaign, tables);
    set_default_terrain_defence_info(campaign, tables);
    set_default_resource_info(campaign, tables);
    set_default_movement_cost_info(campaign, tables);
    set_default_combat_info(campaign, tables);
    set_default_combat_target_info(campaign, tables);
    set_default_damage_info(campaign, tables);
    set_default_reinforce_reformation_info(campaign, tables);
    set_default_upgrade_info(campaign, tables);
}

}  // namespace campaign_files
