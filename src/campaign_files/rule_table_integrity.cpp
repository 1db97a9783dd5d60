#include "campaign_files/rule_table_integrity.hpp"

namespace campaign_files {

}  // namespace campaign_files
namespace campaign_files {
void verify_integrity_of_movement_cost_values(engine::GAME&) {}
void verify_integrity_of_combat_values(engine::GAME&) {}
void verify_integrity_of_resource_research_values(engine::GAME&) {}
}  // namespace campaign_files
