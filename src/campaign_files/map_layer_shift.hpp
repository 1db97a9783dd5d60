// The map shift of the layers: a band of columns or rows of the open
// campaign's map moves by a number of tiles, with everything that lies on its
// cells. The same walk over the band serves the position lists, so that a
// position moves exactly as the tile it names.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "model/records/campaign.hpp"
#include "model/records/game_object.hpp"

namespace campaign_files {

enum class ShiftAxis { x, y };

// A band of columns (x) or rows (y), low to high inclusive, moved by shift.
// The caller keeps the band and its target inside the map.
struct MapShift {
    ShiftAxis axis = ShiftAxis::x;
    std::int32_t shift = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;

    bool moves_nothing() const { return shift == 0 || low > high; }
};

// Where the tile at (x, y) goes, or none when it stays: outside the band, a
// shift that moves nothing, or row 0 of an even column under an odd column
// shift (moving it would take it above the map). On the staggered grid an odd
// column shift takes a tile of an even column one row up.
struct CellTarget {
    std::int32_t x = 0, y = 0;
};
std::optional<CellTarget> shifted_cell(const MapShift& shift, std::int32_t x, std::int32_t y);

// Visits the band's cells in an order where a cell has always been moved out
// before another moves into it: for columns, rows 0 upwards and within a row
// the band from its far end in the shift's direction; for rows, the band's
// rows from the far end, every column within each. Cells that stay are not
// visited.
void for_each_shifted_cell(const MapShift& shift, std::int32_t map_width, std::int32_t map_height,
                           const std::function<void(std::int32_t x, std::int32_t y, CellTarget to)>& visit);

// Moves the cells of the twelve moved layers (tile, river, terrain, road,
// rail, resource, symbol, text, unit, weather, control and plan). An object
// moved into a cell is a new copy when anything besides its cell refers to
// it, so those references keep the old object (an object only its cell
// holds moves itself, which nobody can tell from a copy; the plan layer
// always moves its object itself);
// a vacated cell gets a copy of the default tile in the tile layer, nothing
// in the other object layers and 0 in the integer layers. The naval, raider,
// intelligence, fog-of-war and waypoint layers stay.
void shift_map_data(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
                    const model::Ref<model::GAME_OBJECT>& default_tile, const MapShift& shift);

void x_shift_map_data(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
                      const model::Ref<model::GAME_OBJECT>& default_tile, std::int32_t shift, std::int32_t low,
                      std::int32_t high);
void y_shift_map_data(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
                      const model::Ref<model::GAME_OBJECT>& default_tile, std::int32_t shift, std::int32_t low,
                      std::int32_t high);

}  // namespace campaign_files
