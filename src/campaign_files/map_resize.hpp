// The map resize: the open campaign's map grows or shrinks at its right and
// bottom edges. Every tile keeps its column and row; tiles beyond a smaller
// size are lost; new tiles start as default tiles with nothing on them.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/game.hpp"
#include "model/records/campaign.hpp"
#include "model/records/game_object.hpp"
#include "model/containers/map.hpp"

namespace campaign_files {

// The sizes a map may have.
inline constexpr std::int32_t min_map_width = 10, max_map_width = 512;
inline constexpr std::int32_t min_map_height = 10, max_map_height = 256;

// Puts a new copy of value into every cell x_from <= x < x_to,
// y_from <= y < y_to; no cell is written when value is nothing. The caller
// keeps the rectangle inside the map.
void set_map_data(model::MAP<model::Ref<model::GAME_OBJECT>>& map, std::int32_t x_from, std::int32_t y_from,
                  std::int32_t x_to, std::int32_t y_to, const model::Ref<model::GAME_OBJECT>& value);

// Gives the engine's campaign the new size: the window takes the size first
// (its map size and rectangles, through set_window_map_size), then all
// twenty layers are resized, new tiles get copies of the default tile, and
// the engine takes the size and rebuilds its connection and work maps. A
// shrink sets to 0 the stamps of every script kind whose file holds map
// positions (all AI kinds; the events but free unit, annexation, war entry
// and the first and third mobilization), so their scripts are checked again.
// Lists and script files keep their positions; the repairs after it prune
// what lies outside.
//
// A size outside 10..512 by 10..256 throws support::Failure and changes
// nothing.
void resize_maps(engine::GAME& game, std::int32_t new_width, std::int32_t new_height,
                 const model::Ref<model::GAME_OBJECT>& default_tile,
                 const std::function<void(std::int32_t width, std::int32_t height)>& set_window_map_size);

}  // namespace campaign_files
