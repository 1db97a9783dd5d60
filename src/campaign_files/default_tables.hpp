// The defaults of a new campaign: its 65 countries and the rule tables that
// the program reads from its "Inf" folder at start-up and keeps unchanged
// while it runs. Every New copies them afresh, so that editing a campaign's
// tables never changes the defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/containers/array.hpp"
#include "model/records/campaign.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/records/country.hpp"
#include "model/records/damage_struct.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/reinforce_reformation_struct.hpp"
#include "model/records/resource_struct.hpp"
#include "model/records/terrain_struct.hpp"
#include "model/records/unit_build_struct.hpp"

namespace campaign_files {

template <class E>
using Table = model::Ref<model::GAME_LIST<E>>;

// The nine default tables, each a list counted from 1.
struct DefaultTables {
    // Entry k for country k, 1 to 65.
    Table<model::Ref<model::UNIT_BUILD_STRUCT>> unit_build_list;
    Table<model::Ref<model::TERRAIN_STRUCT>> terrain_defence_list;
    Table<model::Ref<model::RESOURCE_STRUCT>> resource_list;
    Table<std::int32_t> movement_cost_list;
    // Entry k, a whole combat target array, for country k, 1 to 65.
    Table<model::Ref<model::ARRAY<model::Ref<model::COMBAT_TARGET_STRUCT>>>> combat_target_list;
    Table<float> combat_list;
    Table<model::Ref<model::DAMAGE_STRUCT>> damage_list;
    Table<model::Ref<model::REINFORCE_REFORMATION_STRUCT>> reinforce_reformation_list;
    // The whole list is the one upgrade table every country starts with.
    Table<model::Ref<model::ARRAY<std::int32_t>>> upgrade_list;
};

// The files of the tables, relative to the execution path, in the order of
// the fields above.
inline constexpr const char* default_table_files[] = {
    "Inf\\build.inf",  "Inf\\terrain.inf", "Inf\\resource.inf", "Inf\\movement.inf", "Inf\\target.inf",
    "Inf\\combat.inf", "Inf\\damage.inf",  "Inf\\reinforce.inf", "Inf\\upgrade.inf",
};

// The file of the first table that cannot serve a new campaign (missing, a
// rule table shorter than the rows its dialog edits (the upgrade table: 26
// targets), or a per-country table
// without a complete entry for each of the 65 countries), or none when all
// can. Start-up refuses tables that fail here,
// so that New never meets one.
std::optional<std::string> default_table_shortcoming(const DefaultTables& tables);

// The countries of a new campaign, ids 1 to 65 at their own index, each with
// its own copy of the upgrade table (an empty table when there is none).
model::Ref<model::ARRAY<model::Ref<model::COUNTRY>>> country_array(
    const Table<model::Ref<model::ARRAY<std::int32_t>>>& upgrade_list);

// The copies into a new campaign; each replaces its targets by deep copies of
// the defaults. They throw when a table cannot serve (see above).
void set_default_unit_build_info(model::CAMPAIGN& campaign, const DefaultTables& tables);
void set_default_unit_cost_info(model::CAMPAIGN& campaign, const DefaultTables& tables);
void set_default_unit_delay_info(model::CAMPAIGN& campaign, const DefaultTables& tables);
void set_default_terrain_defence_info(model::CAMPAIGN& campaign, const DefaultTables& tables);
void set_default_resource_info(model::CAMPAIGN& campaign, const DefaultTables& tables);
void set_default_movement_cost_info(model::CAMPAIGN& campaign, const DefaultTables& tables);
void set_default_combat_info(model::CAMPAIGN& campaign, const DefaultTables& tables);
void set_default_combat_target_info(model::CAMPAIGN& campaign, const DefaultTables& tables);
void set_default_damage_info(model::CAMPAIGN& campaign, const DefaultTables& tables);
void set_default_reinforce_reformation_info(model::CAMPAIGN& campaign, const DefaultTables& tables);
void set_default_upgrade_info(model::CAMPAIGN& campaign, const DefaultTables& tables);

// All eleven, in the order New runs them.
void set_default_rule_tables(model::CAMPAIGN& campaign, const DefaultTables& tables);

}  // namespace campaign_files
