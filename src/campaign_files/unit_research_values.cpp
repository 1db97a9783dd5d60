#include "campaign_files/unit_research_values.hpp"

namespace campaign_files {

}  // namespace campaign_files
namespace campaign_files {
void verify_integrity_of_unit_research_values(engine::GAME&) {}
std::int32_t research_country_of(const model::CAMPAIGN&, std::int32_t country_id) { return country_id; }
}  // namespace campaign_files
