// The painters of the sheets, one per sheet file (some draw several).
#pragma once

#include <string_view>

#include "render/sheet_layout.hpp"
#include "sheets/canvas.hpp"

namespace sheets {

// An empty picture of a sheet's size and the top-left corner of a cell.
Canvas blank(const render::sheets::SheetLayout& layout);
struct CellOrigin {
    std::int32_t x;
    std::int32_t y;
};
CellOrigin cell_origin(const render::sheets::SheetLayout& layout, std::int32_t cell);
const render::sheets::SheetLayout& layout(std::string_view file);

// Tiles and what lies on the tile shape.
Canvas tile_sheet();
Canvas national_tile_sheet();
Canvas mini_tile_sheet();
Canvas tile_outline_sheet();
Canvas yellow_tile_outline_sheet();
Canvas filled_tile_sheet();
Canvas counter_sheet();
Canvas selection_sheet();
Canvas border_sheet();
Canvas weather_border_sheet();
Canvas activation_sheet();
Canvas storm_sheet();
Canvas explosion_sheet();
// Rivers, roads, rails, terrain.
Canvas river_sheet();
Canvas road_sheet();
Canvas rail_sheet();
Canvas terrain_sheet();
// Units.
Canvas unit_3d_sheet();
Canvas unit_military_sheet();
// Flags, boxes, figures, resources and symbols.
Canvas flag_sheet();
Canvas military_flag_sheet();
Canvas strength_sheet();
Canvas carrier_strength_sheet();
Canvas strength_values_sheet();
Canvas resource_level_sheet();
Canvas resource_strength_sheet();
Canvas unit_level_sheet();
Canvas mode_sheet();
Canvas carrier_mode_sheet();
Canvas resource_sheet();
Canvas symbol_sheet();

// Derived sheets.
Canvas lightened(const Canvas& c);
Canvas silhouette(const Canvas& c);

}  // namespace sheets
