// The repairs after a map edit: the maps and lists the edit may have left
// inconsistent are brought into line with the tile map, in place and without
// a message, before the map is drawn again. Which repairs follow which kind
// of edit is the campaign files' table (campaign_files/map_repairs.hpp).
#pragma once

#include "campaign_files/map_repairs.hpp"
#include "engine/game.hpp"

namespace document {

// Runs the repairs after an edit of the kind on the game's campaign, over
// its tile map's size, for the counter style shown (`three_d_units`);
// nothing while no campaign is open.
void run_repairs(campaign_files::EditKind kind, engine::GAME* game, bool three_d_units);

}  // namespace document
