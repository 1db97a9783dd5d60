// The random pictures of full tiles.
#pragma once

#include <cstdint>

#include "engine/game.hpp"
#include "model/records/campaign.hpp"

namespace campaign_files {

// With the campaign's `randomized_tiles` on, every full sea tile (owner 0,
// picture 77 or above) takes one of the pictures 77 to 80 and every other
// tile whose four edge bits 16 to 19 are set one of 67 to 72, one number
// of the engine's random sequence per such tile, in map order.
void randomize_full_tile_sprite_indexes(engine::GAME& game, std::int32_t map_width, std::int32_t map_height);

}  // namespace campaign_files
