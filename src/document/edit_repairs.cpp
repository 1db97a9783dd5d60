#include "document/edit_repairs.hpp"

#include "campaign_files/map_repairs.hpp"
#include "campaign_files/unit_mirror_status.hpp"

namespace document {

void run_repairs(Repairs repairs, bool mirror_status, engine::GAME* game, bool three_d_units) {
    if (!game || !game->campaign()) return;
    model::CAMPAIGN& campaign = *game->campaign();
    const std::int32_t w = campaign.tile_map()->width(), h = campaign.tile_map()->height();
    switch (repairs) {
        case Repairs::none: break;
        case Repairs::centres: campaign_files::centre_repair(campaign, w, h); break;
        case Repairs::unit_map: campaign_files::verify_integrity_of_unit_map(*game, w, h); break;
        case Repairs::full: campaign_files::full_repair(*game, w, h); break;
        case Repairs::unit_map_and_centres:
            campaign_files::verify_integrity_of_unit_map(*game, w, h);
            campaign_files::centre_repair(campaign, w, h);
            break;
        case Repairs::full_resources_first:
            campaign_files::verify_integrity_of_river_map(campaign, w, h);
            campaign_files::verify_integrity_of_terrain_map(campaign, w, h);
            campaign_files::verify_integrity_of_resource_map(campaign, w, h);
            campaign_files::verify_integrity_of_road_map(campaign, w, h);
            campaign_files::verify_integrity_of_rail_map(campaign, w, h);
            campaign_files::verify_integrity_of_unit_map(*game, w, h);
            campaign_files::verify_integrity_of_weather_map(campaign, w, h);
            campaign_files::verify_integrity_of_capitals_list(campaign, w, h);
            campaign_files::verify_integrity_of_industrial_centers_list(campaign, w, h);
            campaign_files::verify_integrity_of_supply_centers_list(campaign, w, h);
            break;
    }
    if (mirror_status) campaign_files::verify_mirror_status_of_unit_map(*game, three_d_units);
}

}  // namespace document
