#include "campaign_files/map_repairs.hpp"

namespace campaign_files {

void full_repair(engine::GAME& game, std::int32_t map_width, std::int32_t map_height) {
    model::CAMPAIGN& campaign = *game.campaign();
    verify_integrity_of_river_map(campaign, map_width, map_height);
    verify_integrity_of_terrain_map(campaign, map_width, map_height);
    verify_integrity_of_road_map(campaign, map_width, map_height);
    verify_integrity_of_rail_map(campaign, map_width, map_height);
    verify_integrity_of_resource_map(campaign, map_width, map_height);
    verify_integrity_of_unit_map(game, map_width, map_height);
    verify_integrity_of_weather_map(campaign, map_width, map_height);
    centre_repair(campaign, map_width, map_height);
}

void centre_repair(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    verify_integrity_of_capitals_list(campaign, map_width, map_height);
    verify_integrity_of_industrial_centers_list(campaign, map_width, map_height);
    verify_integrity_of_supply_centers_list(campaign, map_width, map_height);
}

void six_map_checks(engine::GAME& game, std::int32_t map_width, std::int32_t map_height) {
    model::CAMPAIGN& campaign = *game.campaign();
    verify_integrity_of_river_map(campaign, map_width, map_height);
    verify_integrity_of_terrain_map(campaign, map_width, map_height);
    verify_integrity_of_road_map(campaign, map_width, map_height);
    verify_integrity_of_rail_map(campaign, map_width, map_height);
    verify_integrity_of_resource_map(campaign, map_width, map_height);
    verify_integrity_of_unit_map(game, map_width, map_height);
}

}  // namespace campaign_files
