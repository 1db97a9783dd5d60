// The cell layout of every sprite sheet of the program folder (Bitmaps\):
// cell size, grid, and what each cell number shows. The sheet generator
// draws the sheets from this table, the loaders cut them with the same cell
// sizes, and the sprite data lists point their prototypes at these cells.
// Cells are numbered from 1, row by row from the top left.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/ids.hpp"

namespace render::sheets {

struct SheetLayout {
    std::string_view file;
    std::int32_t cell_width;
    std::int32_t cell_height;
    std::int32_t columns;
    std::int32_t rows;
    constexpr std::int32_t count() const { return columns * rows; }
    constexpr std::int32_t width() const { return cell_width * columns; }
    constexpr std::int32_t height() const { return cell_height * rows; }
};

// ---- Tiles ("tile_sprites.bmp", 128 × 64, 80 cells per climate) ----------
// Cells 1 + 80 × z to 80 + 80 × z for climate z (0 temperate, 1 frozen,
// 2 desert); within a climate, cell n:
//   1         open sea: the first tile prototype, which fills a new map
//   2 to 15   coast: land along the diamond's edges of mask n − 1 (bit 0 NE,
//             1 SE, 2 SW, 3 NW), sea elsewhere
//   16 to 30  coasts of mask n − 15 with a beach and shallows (land and
//             water; 30: land round a bay)
//   31 to 45  lakes and inland water: land on the edges of n − 30, an inland
//             lake elsewhere (land and water)
//   46 to 66  plain land in 21 shades of the climate's ground (land)
//   67 to 72  full land, six variants (the random variants of a save)
//   73 to 76  deep sea
//   77 to 80  full sea, four variants (the random sea variants of a save;
//             80 is the last prototype, which replaces a removed land tile)
// Cells 2 to 45 are land and water (3), 46 to 72 land (1), 1 and 73 to 80
// water (2). A tile's edge mask: bits 16 to 19 for the land edges NE, SE,
// SW, NW.
// The tiles here use only these whole-edge bits. The border sheets also
// draw the partial bits 4e to 4e + 3 of edge e (0 NE, 1 SE, 2 SW, 3 NW),
// each edge walked clockwise from its first corner (NE from the top, SE
// from the right, SW from the bottom, NW from the left): bit 4e the first
// half, 4e + 1 the first quarter, 4e + 2 the second half, 4e + 3 the last
// quarter.
inline constexpr std::int32_t tiles_per_climate = 80;
inline constexpr std::int32_t open_sea_tile = 1, first_coast_tile = 2, first_beach_tile = 16, first_lake_tile = 31,
                              first_plain_tile = 46, first_full_land_tile = 67, first_deep_sea_tile = 73,
                              first_full_sea_tile = 77;
// The land edges of a tile cell (1 to 80 of one climate): bit 0 NE, 1 SE,
// 2 SW, 3 NW.
constexpr int tile_land_edges(std::int32_t n) {
    if (n >= 1 && n <= 15) return n - 1;
    if (n >= 16 && n <= 30) return n - 15;
    if (n >= 31 && n <= 45) return n - 30;
    if (n >= 46 && n <= 72) return 15;
    return 0;
}
// The tile edge mask (bits 16 to 19) of a tile cell.
constexpr std::int32_t tile_edge_mask(std::int32_t n) { return tile_land_edges(n) << 16; }
// Surface type of a tile cell: 1 land, 2 water, 3 land and water.
constexpr int tile_surface_type(std::int32_t n) {
    if (n <= open_sea_tile || n >= first_deep_sea_tile) return 2;
    if (n >= first_plain_tile) return 1;
    return 3;
}

// ---- National colours ("national_tile_sprites.bmp", 128 × 64) ------------
// 72 cells per country id, from id 1: cell n + 72 × (id − 1) tints the land
// of tile cell n (1 to 72) in the country's colour.
inline constexpr std::int32_t national_cells_per_country = 72;

// ---- Rivers ("river_sprites.bmp", 128 × 64, 56 cells per climate) ---------
// Cells 1 to 56 temperate, 57 to 112 frozen (the same rivers iced). Within a
// climate, cell n:
//   1 to 15   river across the tile's edges of mask n (bit 0 NE, 1 SE, 2 SW,
//             3 NW), meeting in the middle
//   16 to 30  the same as a wide river
//   31 to 45  river toward the corners of mask n − 30 (bit 0 N, 1 E, 2 S, 3 W)
//   46 to 53  a river mouth opening toward direction n − 46 (0 N ... 7 NW)
//   54 to 56  a lake, a marsh pool, a spring
// Directions are the compass bits of an edge mask: 0 N, 1 NE, 2 E, 3 SE,
// 4 S, 5 SW, 6 W, 7 NW.
inline constexpr std::int32_t rivers_per_climate = 56;
constexpr std::int32_t river_direction_mask(std::int32_t n) {
    auto spread = [](int m, int first) {
        std::int32_t d = 0;
        for (int i = 0; i < 4; ++i)
            if (m & (1 << i)) d |= 1 << (first + 2 * i);
        return d;
    };
    if (n >= 1 && n <= 15) return spread(n, 1);
    if (n >= 16 && n <= 30) return spread(n - 15, 1);
    if (n >= 31 && n <= 45) return spread(n - 30, 0);
    if (n >= 46 && n <= 53) return 1 << (n - 46);
    return 0;
}

// ---- Terrain ("terrain_sprites.bmp", 128 × 64, 168 cells per climate) -----
// Cells 1 to 168 temperate, 169 to 336 frozen. Within a climate, cell
// 16 × (k − 1) + m + 1 shows terrain kind k (1 forest, 2 marsh, 3 field,
// 4 bocage, 5 hill, 6 mountain, 7 oasis, 8 desert, 9 jungle, 10 depression:
// the terrain ids) reaching toward the edges of mask m (0 to 15: bit 0 NE,
// 1 SE, 2 SW, 3 NW) so that it joins the same terrain next door. Cells 161
// to 168: impassable peaks, glacier, salt flat, badlands, flooded land,
// minefield, ruins, dunes.
inline constexpr std::int32_t terrain_per_climate = 168;
constexpr std::int32_t terrain_cell(int kind, int edges) { return 16 * (kind - 1) + edges + 1; }
constexpr int terrain_kind(std::int32_t n) { return n >= 1 && n <= 160 ? (n - 1) / 16 + 1 : 0; }
constexpr std::int32_t terrain_direction_mask(std::int32_t n) {
    if (n < 1 || n > 160) return 0;
    const int m = (n - 1) % 16;
    std::int32_t d = 0;
    for (int i = 0; i < 4; ++i)
        if (m & (1 << i)) d |= 1 << (1 + 2 * i);
    return d;
}

// ---- Roads and rails ("road_sprites.bmp", "rail_sprites.bmp", 128 × 64) ---
// Cell m (1 to 255) runs from the tile's middle toward every compass
// direction of the mask m (bit 0 N, 1 NE, 2 E, 3 SE, 4 S, 5 SW, 6 W, 7 NW):
// the cell number is the direction mask. Cell 256: a crossing with no way
// out (a station or a junction marker).
constexpr std::int32_t way_cell(std::int32_t direction_mask) { return direction_mask == 0 ? 256 : direction_mask; }

// ---- Resources ("resource_sprites.bmp", 128 × 77, 100 cells per climate) --
// Cells 1 to 100 temperate, 101 to 200 frozen. Cell 1 + id for the resource
// ids (0 port, 1 oil, 2 mine, 3 village, 4 city, 5 capital, 6 fortification,
// 7 fortress); 9 to 23 fortification lines along the tile edges of mask
// n − 8 (bit 0 NE, 1 SE, 2 SW, 3 NW); 24 to 38 fortification lines toward
// the corners of mask n − 23 (bit 0 N, 1 E, 2 S, 3 W); 39 to 100 variants:
// cell 39 + 8 × v + id shows resource id in look v (v 0 to 6; 95 to 100
// repeat ids 0 to 5).
inline constexpr std::int32_t resources_per_climate = 100;
constexpr std::int32_t resource_cell(int id) { return id + 1; }
constexpr int resource_id_of_cell(std::int32_t n) {
    n = (n - 1) % resources_per_climate + 1;
    if (n <= 8) return n - 1;
    if (n <= 38) return 6;
    return (n - 39) % 8;
}
constexpr std::int32_t fortification_direction_mask(std::int32_t n) {
    n = (n - 1) % resources_per_climate + 1;
    auto spread = [](int m, int first) {
        std::int32_t d = 0;
        for (int i = 0; i < 4; ++i)
            if (m & (1 << i)) d |= 1 << (first + 2 * i);
        return d;
    };
    if (n >= 9 && n <= 23) return spread(n - 8, 1);
    if (n >= 24 && n <= 38) return spread(n - 23, 0);
    return 0;
}

// ---- Symbols ("symbol_sprites.bmp", 128 × 64) -----------------------------
// Cell 8 × c + s + 1: symbol shape s (0 star, 1 circle, 2 triangle, 3 square,
// 4 flag, 5 anchor, 6 aircraft, 7 cross) in colour c (0 red, 1 blue,
// 2 yellow, 3 green, 4 white).

// ---- Units (77 × 71; 45 cells a row) --------------------------------------
// "unit_sprites_3d.bmp": 42 rows, 360 cells per climate (1 to 360 temperate,
// 361 to 720 frozen, 721 to 1080 desert), then the carrier's levels. Row b
// (1 to 8) of a climate is the block of a side: 1 to 6 the major countries,
// 7 Allied minors (and minors not fully mobilised), 8 Axis minors. Within a
// block, column c shows:
//   1 to 10   unit types 0 to 9
//   11 to 34  unit types 10 to 13 (tank group, air fleet, tactical and
//             strategic bombers), six columns each: the type at level 0 to 5
//             of its first technology, the picture following that level
//   35 to 42  unit types 14 to 21 (38: the carrier, as the palette shows it)
//   43, 44    corps and army in a second look
//   45        paratroops ready to jump
// A row has no room for six carrier pictures, so the carrier's levels come
// after the three climates, where no earlier cell number moves: cells 1081
// to 1170 (rows 25 and 26) hold, for each block, the carrier at level 0 to 5
// of its first technology in six cells in a row, the picture following that
// level as for types 10 to 13. The majors' blocks take columns 1 to 36 of
// row 25 (block b from column 6 × (b − 1) + 1); the Allied minors columns 37
// to 42 of row 25 and the Axis minors the same columns of row 26, 45 cells
// apart as the two minor blocks are. Like every unit cell they have their
// frozen and desert pictures 360 and 720 cells on (rows 33, 34, 41 and 42);
// the rows between are empty. A carrier prototype points at level 0 of its
// block's run.
// The mirrored sheet is the whole sheet flipped left to right (column k of a
// row is column 46 − k there).
// "unit_sprites_military.bmp": the first 8 rows and rows 25 and 26 in the
// military style (it has no climates; rows 9 to 24 are empty).
inline constexpr std::int32_t units_per_row = 45;
inline constexpr std::int32_t units_per_climate = 360;
inline constexpr std::int32_t unit_climates = 3;
inline constexpr std::int32_t carrier_type = model::UNIT_ID_CONSTANTS::carrier;
inline constexpr std::int32_t carrier_levels = 6;
inline constexpr std::int32_t first_carrier_level_cell = units_per_climate * unit_climates + 1;  // 1081
inline constexpr std::int32_t carrier_level_rows = 2;
struct UnitColumn {
    int unit_type;
    int level;          // of the first technology, for types 10 to 13
    bool second_look;   // columns 43 and 44
    bool ready;         // column 45
};
constexpr UnitColumn unit_column(int column) {
    if (column >= 1 && column <= 10) return {column - 1, 0, false, false};
    if (column >= 11 && column <= 34) return {10 + (column - 11) / 6, (column - 11) % 6, false, false};
    if (column >= 35 && column <= 42) return {column - 21, 0, false, false};
    if (column == 43 || column == 44) return {column - 42, 0, true, false};
    return {5, 0, false, true};
}
// The column of a unit type (0 to 21) at a level of its first technology
// (only types 10 to 13 have a picture per level within the row).
constexpr int unit_type_column(int unit_type, int level = 0) {
    namespace U = model::UNIT_ID_CONSTANTS;
    if (unit_type < U::tank_group) return unit_type + 1;
    if (unit_type <= U::strategic_bombers) return 11 + 6 * (unit_type - U::tank_group) + level;
    return unit_type + 21;
}
// The carrier of block b (1 to 8) at level 0 to 5 of its first technology.
constexpr std::int32_t carrier_level_cell(int block, int level) {
    const std::int32_t run = block == 8 ? units_per_row + carrier_levels * 6 : carrier_levels * (block - 1);
    return first_carrier_level_cell + run + level;
}
// The block (1 to 8) and level of a carrier level cell of the temperate
// set; none outside the runs.
struct CarrierCell {
    int block;
    int level;
};
constexpr CarrierCell carrier_of_cell(std::int32_t n) {
    for (int block = 1; block <= 8; ++block) {
        const std::int32_t first = carrier_level_cell(block, 0);
        if (n >= first && n < first + carrier_levels) return {block, static_cast<int>(n - first)};
    }
    return {0, 0};
}
// The picture cell of a unit type in a block at a level of its first
// technology: the carrier's run after the climates, any other type in the
// block's row.
constexpr std::int32_t unit_cell(int block, int unit_type, int level = 0) {
    if (unit_type == carrier_type) return carrier_level_cell(block, level);
    return units_per_row * (block - 1) + unit_type_column(unit_type, level);
}
constexpr std::int32_t prepared_paratroops_cell(int block) { return units_per_row * block; }

// ---- Markers --------------------------------------------------------------
// Colours 1 to 8 of the counters and boxes: the major countries 1 to 6, then
// Allied minors (7) and Axis minors (8).
// counter_sprites: cells 1 to 8 full counter, 9 to 16 partial counter.
// strength_values_sprites: value v is cell v + 2 (cell 1 shows "-"), values
// 0 to 28. unit_level_sprites: rows of 8 colours; row 5 × (k − 1) + v is
// value v (1 to 5) of level k (1 to 3). mode_sprites: 1 intercept, 2 escort,
// 3 ground / prepared / fortifying / manual, 4 silent, 5 auto-assisted.
// carrier_mode_sprites: carrier mode 0, 1, 2. selection_sprites: 1 select,
// 2 target, 3 move, 4 attack, 5 supply, 6 capital mark, 7 objective, 8 HQ
// range. border_sprites: 10 cells per border style (odd k the NE edge, even
// k the SE edge; k 1 and 2 the whole edge, the others a part of it).
// weather_border_sprites: 24 cells for a frozen neighbour, then 24 for a
// desert one (k 1 to 20 used). flag_sprites, military_flag_sprites: cell =
// country id. mini_tile_sprites: cell = controlling country id, the last
// cell is the sea. Pixel (0, 0) of every sheet is its key colour (magenta),
// but for the two copied without a key: filled_tile and mini_tile_sprites.
inline constexpr std::int32_t strength_value_count = 30;
inline constexpr std::int32_t country_count = 65;

// Every sheet of the program folder.
inline constexpr std::array<SheetLayout, 42> all = {{
    {"activation_sprites.bmp", 128, 64, 8, 1},
    {"border_sprites.bmp", 128, 64, 10, 4},
    {"carrier_mode_sprites.bmp", 10, 9, 3, 1},
    {"carrier_strength_sprites.bmp", 34, 19, 8, 1},
    {"counter_sprites.bmp", 128, 64, 8, 2},
    {"explosion_sprites.bmp", 128, 64, 8, 1},
    {"filled_tile.bmp", 128, 64, 1, 1},
    {"flag_sprites.bmp", 37, 36, 5, 13},
    {"flag_sprites_mirrored.bmp", 37, 36, 5, 13},
    {"light_resource_sprites.bmp", 128, 77, 10, 20},
    {"light_river_sprites.bmp", 128, 64, 8, 14},
    {"light_terrain_sprites.bmp", 128, 64, 16, 21},
    {"light_tile_sprites.bmp", 128, 64, 10, 24},
    {"light_weather_border_sprites.bmp", 128, 64, 12, 4},
    {"military_flag_sprites.bmp", 34, 22, 5, 13},
    {"mini_tile_sprites.bmp", 4, 2, 11, 6},
    {"mode_sprites.bmp", 14, 12, 5, 1},
    {"national_tile_sprites.bmp", 128, 64, 72, 65},
    {"rail_sprites.bmp", 128, 64, 16, 16},
    {"resource_level_sprites.bmp", 14, 12, 8, 1},
    {"resource_silhouettes_sprites.bmp", 128, 77, 10, 20},
    {"resource_sprites.bmp", 128, 77, 10, 20},
    {"resource_strength_sprites.bmp", 18, 17, 8, 1},
    {"river_sprites.bmp", 128, 64, 8, 14},
    {"road_sprites.bmp", 128, 64, 16, 16},
    {"selection_sprites.bmp", 128, 64, 8, 1},
    {"strength_sprites.bmp", 18, 17, 8, 1},
    {"strength_values_sprites.bmp", 18, 17, 10, 3},
    {"terrain_sprites.bmp", 128, 64, 16, 21},
    {"storm_sprites.bmp", 128, 64, 8, 1},
    {"symbol_sprites.bmp", 128, 64, 8, 5},
    {"tile_outline.bmp", 128, 64, 1, 1},
    {"tile_sprites.bmp", 128, 64, 10, 24},
    {"unit_level_sprites.bmp", 10, 9, 8, 15},
    {"unit_silhouettes_sprites_3d.bmp", 77, 71, 45, 42},
    {"unit_silhouettes_sprites_3d_mirrored.bmp", 77, 71, 45, 42},
    {"unit_silhouettes_sprites_military.bmp", 77, 71, 45, 26},
    {"unit_sprites_3d.bmp", 77, 71, 45, 42},
    {"unit_sprites_3d_mirrored.bmp", 77, 71, 45, 42},
    {"unit_sprites_military.bmp", 77, 71, 45, 26},
    {"weather_border_sprites.bmp", 128, 64, 12, 4},
    {"yellow_tile_outline.bmp", 128, 64, 1, 1},
}};

constexpr const SheetLayout* find(std::string_view file) {
    for (const SheetLayout& s : all)
        if (s.file == file) return &s;
    return nullptr;
}

}  // namespace render::sheets
