#include "campaign_files/map_repairs.hpp"

namespace campaign_files {

// The weather check reads and writes nothing the unit map's check does, so
// it joins the walk of the other layers.
void full_repair(engine::GAME& game, std::int32_t map_width, std::int32_t map_height) {
    verify_integrity_of_map_layers(*game.campaign(), map_width, map_height, true);
    verify_integrity_of_unit_map(game, map_width, map_height);
    centre_repair(*game.campaign(), map_width, map_height);
}

void centre_repair(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    verify_integrity_of_capitals_list(campaign, map_width, map_height);
    verify_integrity_of_industrial_centers_list(campaign, map_width, map_height);
    verify_integrity_of_supply_centers_list(campaign, map_width, map_height);
}

void six_map_checks(engine::GAME& game, std::int32_t map_width, std::int32_t map_height) {
    verify_integrity_of_map_layers(*game.campaign(), map_width, map_height, false);
    verify_integrity_of_unit_map(game, map_width, map_height);
}

}  // namespace campaign_files
