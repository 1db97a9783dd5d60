#include "campaign_files/unit_mirror_status.hpp"

namespace campaign_files {

}  // namespace campaign_files
namespace campaign_files {
void verify_mirror_status_of_unit_map(engine::GAME&, bool) {}
}  // namespace campaign_files
