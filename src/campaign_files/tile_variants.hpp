// Weather zone painting and the random pictures of full tiles.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/game.hpp"
#include "model/campaign.hpp"
#include "model/linked_list.hpp"
#include "model/map_position.hpp"

namespace campaign_files {

// Gives every selected position the zone number, unchecked, as one undo
// step: the caller's undo point before, its redo point after.
void set_weather_map_data(model::CAMPAIGN& campaign, const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection,
                          std::int32_t zone, const std::function<void()>& set_undo_point,
                          const std::function<void()>& set_redo_point);

// With the campaign's `randomized_tiles` on, every full sea tile (owner 0,
// picture 77 or above) takes one of the pictures 77 to 80 and every other
// tile whose four edge bits 16 to 19 are set one of 67 to 72, one number
// of the engine's random sequence per such tile, in map order.
void randomize_full_tile_sprite_indexes(engine::GAME& game, std::int32_t map_width, std::int32_t map_height);

}  // namespace campaign_files
