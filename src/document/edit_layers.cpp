/*
 * Each edit layer is mapped, by a switch over the enum, to the campaign map that its mouse edits
 * write to.
 */
#include "document/edit_layers.hpp"

namespace document {

model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>> layer_map(const model::CAMPAIGN& campaign, EditLayer layer) {
    switch (layer) {
        case EditLayer::tile: return campaign.tile_map();
        case EditLayer::river: return campaign.river_map();
        case EditLayer::terrain: return campaign.terrain_map();
        case EditLayer::road: return campaign.road_map();
        case EditLayer::rail: return campaign.rail_map();
        case EditLayer::resource: return campaign.resource_map();
        case EditLayer::symbol: return campaign.symbol_map();
        // Text and weather have no map of their own and share the resource and tile maps.
        case EditLayer::text: return campaign.resource_map();
        case EditLayer::unit: return campaign.unit_map();
        case EditLayer::weather: return campaign.tile_map();
    }
    // Only a value outside the enum reaches here, giving an empty Ref.
    return {};
}

}  // namespace document
