#include "campaign_files/unit_table_integrity.hpp"

namespace campaign_files {

}  // namespace campaign_files
namespace campaign_files {
void verify_integrity_of_unit_cost_values(engine::GAME&) {}
void verify_integrity_of_unit_build_info(engine::GAME&) {}
void verify_integrity_of_unit_combat_target_info(engine::GAME&) {}
void verify_integrity_after_country_data(engine::GAME&) {}
void settle_queued_unit_cost(const engine::GAME&, model::UNIT&) {}
}  // namespace campaign_files
