// The edit layers of the map, and the campaign's map each one edits.
#pragma once

#include "model/records/campaign.hpp"
#include "model/records/game_object.hpp"
#include "model/containers/map.hpp"

namespace document {

// The edit layers, in the order of their commands.
enum class EditLayer { tile, river, terrain, road, rail, resource, symbol, text, unit, weather };

// The campaign's map that the mouse edits in the layer: the text layer edits
// on the resource map and the weather layer on the tile map.
model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>> layer_map(const model::CAMPAIGN& campaign, EditLayer layer);

}  // namespace document
