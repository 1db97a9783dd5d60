/*
 * Collects the eleven default rule tables into one list, pairing each table built by the campaign
 * and unit table functions with its relative file path under Inf; every call builds all eleven
 * tables anew.
 */
#include "rule_tables/rule_tables.hpp"

#include "rule_tables/campaign_tables.hpp"
#include "rule_tables/unit_tables.hpp"

namespace tools {

std::vector<RuleTableFile> default_rule_tables() {
    return {
        {"Inf\\build.inf", unit_build_table()},
        {"Inf\\combat.inf", combat_table()},
        {"Inf\\cost.inf", unit_cost_table()},
        {"Inf\\damage.inf", damage_table()},
        {"Inf\\delay.inf", unit_delay_table()},
        {"Inf\\movement.inf", movement_cost_table()},
        {"Inf\\reinforce.inf", reinforce_reformation_table()},
        {"Inf\\resource.inf", resource_table()},
        {"Inf\\target.inf", combat_target_table()},
        {"Inf\\terrain.inf", terrain_defence_table()},
        {"Inf\\upgrade.inf", upgrade_table()},
    };
}

}  // namespace tools
