// Who controls each tile, worked out again from the owners' occupation,
// surrender, annexation and mobilization.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/game.hpp"

namespace campaign_files {

// For each listed country in order: an annexed country's first capital
// becomes a city and its three centre lists are emptied; its tiles, the
// tiles it controls after surrendering or while not fully mobilised, and
// the tiles of the countries it annexed get their controller. With
// `keep_enemy_control` a tile held by an enemy at war with the side that
// would take it stays with that enemy. Then the unit map is repaired.
// Tiles owned by the sea (0) are never changed; the mirror status of the
// units is the caller's.
void update_country_occupier(engine::GAME& game, std::int32_t map_width, std::int32_t map_height,
                             const std::vector<std::int32_t>& country_ids, bool keep_enemy_control);

// update_country_occupier over every major and minor (1 to 6, 8 to 65),
// keeping enemy control.
void verify_integrity_of_tile_map(engine::GAME& game, std::int32_t map_width, std::int32_t map_height);

}  // namespace campaign_files
