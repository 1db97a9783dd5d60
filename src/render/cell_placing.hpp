// Where the cells of each sheet stand on their tile when they are placed on
// the map surface. A cell starts at the top-left corner of its tile's box;
// the row of its sheet then moves it right, raises or drops it, cuts it, and
// may name the sheet its picture comes from for a unit that faces left.
//
// The sheets without a row keep the box's corner: the tile-shaped cells
// (tiles, national colours, rivers, terrain, roads, rails, symbols, the
// counter under a unit, outlines, borders, selection marks), which cover the
// tile's box exactly.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

#include "render/sheet_layout.hpp"
#include "render/window_surfaces.hpp"

namespace render {

// A move to the right that follows the unit on the tile: which way it faces
// (a mirrored unit faces left) and whether it is a carrier. A tile without a
// unit counts as a plain one.
struct ByUnit {
    std::int32_t plain;
    std::int32_t plain_carrier;
    std::int32_t mirrored;
    std::int32_t mirrored_carrier;
    constexpr std::int32_t of(bool is_mirrored, bool is_carrier) const {
        if (is_mirrored) return is_carrier ? mirrored_carrier : mirrored;
        return is_carrier ? plain_carrier : plain;
    }
    constexpr bool follows_unit() const { return plain_carrier != plain || mirrored != plain || mirrored_carrier != plain; }
};
constexpr ByUnit any_unit(std::int32_t right) { return {right, right, right, right}; }
constexpr ByUnit by_facing(std::int32_t plain, std::int32_t mirrored) { return {plain, plain, mirrored, mirrored}; }

// A drop that follows the unit style, 3-D or military.
struct ByStyle {
    std::int32_t three_d;
    std::int32_t military;
    constexpr std::int32_t of(bool is_three_d) const { return is_three_d ? three_d : military; }
};
constexpr ByStyle any_style(std::int32_t down) { return {down, down}; }

// A sheet, named by its reader.
using SheetOf = const SurfaceRef& (WindowSurfaces::*)() const;

// One row of the table: how the cells of one sheet stand on their tile.
struct CellPlacing {
    // The sheet, and its layout (the size of its cells).
    SheetOf sheet = nullptr;
    const sheets::SheetLayout* layout = nullptr;
    // A sheet whose bands of cell rows stand in different places has one
    // row per band, the upper band first: this row takes the cells whose top
    // on the sheet lies above `band_end` (no end: every cell left).
    std::optional<std::int32_t> band_end = std::nullopt;
    // Pixels to the right of the box's left edge.
    ByUnit right = any_unit(0);
    // Pixels the cell stands above the box's top. In the top row of the
    // view, which has nothing above it, the cell loses as many rows at its
    // top instead and stays at the box's top.
    std::int32_t lift = 0;
    // In the last row of the view (unless it is also the top row) the cell is
    // cut to the tile's height, so nothing hangs below the view.
    bool tile_high_in_last_row = false;
    // Pixels the cell stands below the box's top.
    ByStyle drop = any_style(0);
    // For a mirrored unit in the 3-D style the picture is copied, with the
    // same cell rectangle, from this sheet instead (none: the sheet itself).
    SheetOf mirrored_sheet = nullptr;

    constexpr bool takes(std::int32_t cell_top) const { return !band_end || cell_top < *band_end; }
};

// The bands of the two sheets whose placing follows the cell's row: the five
// values of one level on the unit level sheet, and one row of cells on the
// carrier mode sheet.
inline constexpr std::int32_t unit_level_band = 5 * sheets::find("unit_level_sprites.bmp")->cell_height;  // 45
inline constexpr std::int32_t carrier_mode_band = sheets::find("carrier_mode_sprites.bmp")->cell_height;  // 9

// Rows are tried in order; the first whose sheet and band match holds.
inline constexpr std::array<CellPlacing, 14> cell_placing_by_sheet = {{
    // `resource_surface`: a resource, whose cell has 13 rows above the
    // tile's outline.
    {.sheet = &WindowSurfaces::resource_surface,
     .layout = sheets::find("resource_sprites.bmp"),
     .lift = 13,
     .tile_high_in_last_row = true},
    // `resource_flag_surface`: the flag of a capital or objective.
    {.sheet = &WindowSurfaces::resource_flag_surface, .layout = sheets::find("flag_sprites.bmp"), .right = any_unit(24), .lift = 12},
    // `three_d_flag_surface`: a minor headquarters' flag in the 3-D style,
    // under the unit and moved with the way it faces.
    {.sheet = &WindowSurfaces::three_d_flag_surface,
     .layout = sheets::find("flag_sprites.bmp"),
     .right = by_facing(30, 58),
     .lift = 12,
     .mirrored_sheet = &WindowSurfaces::three_d_flag_mirrored_surface},
    // `military_flag_surface`: a minor headquarters' flag in the military
    // style, over the unit.
    {.sheet = &WindowSurfaces::military_flag_surface,
     .layout = sheets::find("military_flag_sprites.bmp"),
     .right = any_unit(48),
     .lift = 2},
    // `unit_surface`: the unit picture (77 by 71).
    {.sheet = &WindowSurfaces::unit_surface,
     .layout = sheets::find("unit_sprites_3d.bmp"),  // the military sheet's cells are as large
     .right = any_unit(24),
     .lift = 12,
     .tile_high_in_last_row = true,
     .mirrored_sheet = &WindowSurfaces::unit_mirrored_surface},
    // `strength_surface`: the strength box of any unit but a carrier.
    {.sheet = &WindowSurfaces::strength_surface,
     .layout = sheets::find("strength_sprites.bmp"),
     .right = any_unit(55),
     .drop = {.three_d = 31, .military = 25}},
    // `carrier_strength_surface`: a carrier's wider box for its two
    // strengths, starting further left.
    {.sheet = &WindowSurfaces::carrier_strength_surface,
     .layout = sheets::find("carrier_strength_sprites.bmp"),
     .right = any_unit(47),
     .drop = {.three_d = 31, .military = 25}},
    // `resource_level_surface`: the level box of a resource without a unit.
    {.sheet = &WindowSurfaces::resource_level_surface,
     .layout = sheets::find("resource_level_sprites.bmp"),
     .right = any_unit(75),
     .drop = any_style(47)},
    // `unit_level_surface`: the level markers, one band per level; each
    // level stands beside the one before, and all move with the way the
    // unit faces.
    {.sheet = &WindowSurfaces::unit_level_surface,  // the first level
     .layout = sheets::find("unit_level_sprites.bmp"),
     .band_end = unit_level_band,
     .right = {.plain = 44, .plain_carrier = 37, .mirrored = 74, .mirrored_carrier = 81},
     .drop = any_style(40)},
    {.sheet = &WindowSurfaces::unit_level_surface,  // the second level
     .layout = sheets::find("unit_level_sprites.bmp"),
     .band_end = 2 * unit_level_band,
     .right = {.plain = 35, .plain_carrier = 28, .mirrored = 83, .mirrored_carrier = 90},
     .drop = any_style(37)},
    {.sheet = &WindowSurfaces::unit_level_surface,  // the third level
     .layout = sheets::find("unit_level_sprites.bmp"),
     .right = {.plain = 29, .plain_carrier = 22, .mirrored = 89, .mirrored_carrier = 96},
     .drop = any_style(31)},
    // `mode_surface`: the mode box, moved with the way the unit faces.
    {.sheet = &WindowSurfaces::mode_surface,
     .layout = sheets::find("mode_sprites.bmp"),
     .right = {.plain = 75, .plain_carrier = 81, .mirrored = 39, .mirrored_carrier = 32},
     .drop = {.three_d = 37, .military = 30}},
    // `carrier_mode_surface`: the carrier mode marker, from the sheet's
    // first row of cells, then from any row below it.
    {.sheet = &WindowSurfaces::carrier_mode_surface,
     .layout = sheets::find("carrier_mode_sprites.bmp"),
     .band_end = carrier_mode_band,
     .right = by_facing(37, 81),
     .drop = any_style(31)},
    {.sheet = &WindowSurfaces::carrier_mode_surface,
     .layout = sheets::find("carrier_mode_sprites.bmp"),
     .right = by_facing(28, 90),
     .drop = any_style(28)},
}};

// The first row of a sheet's cells (the upper band of a sheet with bands).
// What the drawing writes into a sheet's box (a unit's strengths, its mode
// letter, a resource's level) stands where that row places the box.
// (Readers' addresses compare only at run time.)
inline const CellPlacing& placing_of(SheetOf sheet) {
    for (const CellPlacing& row : cell_placing_by_sheet)
        if (row.sheet == sheet) return row;
    throw std::logic_error("a sheet without a row in the placing table");
}

// Where a value is written into a box of `row`'s sheet that stands `right`
// and `drop` pixels from the corner of its tile's box at `tile_box`: a box's
// size, one pixel right of it and one up.
constexpr platform::Rect value_rect_in_box(platform::Point tile_box, const CellPlacing& row, std::int32_t right,
                                           std::int32_t drop) {
    const std::int32_t left = tile_box.x + right + 1, top = tile_box.y + drop - 1;
    return {left, top, left + row.layout->cell_width, top + row.layout->cell_height};
}

// How far the cells placed for one tile reach from the top-left corner of
// its box: the box itself (the tile-shaped cells) and every row's cells at
// the furthest of their places. In the top row of the view a cell loses the
// rows it would lift above the box, and in the last row it may be cut to the
// tile's height: both only take from the reach. What the drawing writes on
// a tile besides cells (a unit's digits and mode letter, a resource's level,
// a zone's number) lies inside the box.
constexpr platform::Rect tile_cell_reach() {
    const sheets::SheetLayout& tile = *sheets::find("tile_sprites.bmp");
    platform::Rect reach{0, 0, tile.cell_width, tile.cell_height};
    for (const CellPlacing& row : cell_placing_by_sheet) {
        const ByUnit& r = row.right;
        const std::int32_t left = std::min({r.plain, r.plain_carrier, r.mirrored, r.mirrored_carrier});
        const std::int32_t right = std::max({r.plain, r.plain_carrier, r.mirrored, r.mirrored_carrier}) + row.layout->cell_width;
        const std::int32_t top = std::min(row.drop.three_d, row.drop.military) - row.lift;
        const std::int32_t bottom = std::max(row.drop.three_d, row.drop.military) - row.lift + row.layout->cell_height;
        reach = reach.unite({left, top, right, bottom});
    }
    return reach;
}

// The row that places a cell of `sheet` whose top on the sheet is at
// `cell_top`; a sheet without a row is placed at the box's corner.
// Every cell placed asks this, and most (the tile-shaped ones) go through
// every row: the rows are unrolled at compile time so that each sheet's
// reader is a plain load rather than a call through a member pointer.
inline const CellPlacing& cell_placing(const WindowSurfaces& surfaces, const platform::DirectDrawSurface* sheet,
                                       std::int32_t cell_top) {
    static constexpr CellPlacing at_the_corner{};
    const CellPlacing* found = &at_the_corner;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)((((surfaces.*cell_placing_by_sheet[I].sheet)().get() == sheet && cell_placing_by_sheet[I].takes(cell_top))
                    ? (found = &cell_placing_by_sheet[I], true)
                    : false) ||
               ...);
    }(std::make_index_sequence<cell_placing_by_sheet.size()>{});
    return *found;
}

}  // namespace render
