// The repairs after a map edit: the maps and lists the edit may have left
// inconsistent are brought into line with the tile map, in place and without
// a message, before the map is drawn again. The integrity checks themselves
// live with the campaign files; this is the one place the map editing calls
// them from.
#pragma once

#include "engine/game.hpp"
#include "model/campaign.hpp"

namespace document {

enum class Repairs {
    none,
    // The capitals, industrial centres and supply centres lists.
    centres,
    // The unit map.
    unit_map,
    // The river, terrain, road, rail, resource, unit and weather maps, then
    // the three centre lists.
    full,
    // As `full`, with the resource map checked before the road and rail
    // maps.
    full_resources_first,
    // The unit map, then the three centre lists.
    unit_map_and_centres,
};

// Runs the repairs on the game's campaign, then, with `mirror_status`, the
// unit map's mirror status for the counter style shown (`three_d_units`).
void run_repairs(Repairs repairs, bool mirror_status, engine::GAME* game, bool three_d_units);

}  // namespace document
