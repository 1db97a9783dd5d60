// The sprite sheets that the build draws: every sheet of the program folder
// has the grid that the drawing indexes, and the cell sizes the loaders cut.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/bmp.hpp"
#include "render/sheet_layout.hpp"

using namespace platform;
namespace rs = render::sheets;

namespace {

std::string sheet_path(std::string_view file) { return std::string(HARKMOOR_PROGRAM_FOLDER) + "/Bitmaps/" + std::string(file); }

}  // namespace

TEST(Sheets, EveryProgramSheetHasItsGrid) {
    ASSERT_EQ(rs::all.size(), 42u);
    for (const rs::SheetLayout& s : rs::all) {
        std::int32_t w = 0, h = 0;
        ASSERT_NO_THROW(read_bmp_size(sheet_path(s.file), w, h)) << s.file;
        EXPECT_EQ(w, s.width()) << s.file;
        EXPECT_EQ(h, s.height()) << s.file;
    }
}

TEST(Sheets, CellSizesAndCountsCoverWhatTheDrawingIndexes) {
    struct Need {
        const char* file;
        std::int32_t cell_width, cell_height;
        std::int32_t highest_cell;  // the largest number the drawing rules produce
    };
    const Need needs[] = {
        {"tile_sprites.bmp", 128, 64, 80 + 80 * 2},        // n + 80 × climate
        {"national_tile_sprites.bmp", 128, 64, 72 * 65},   // n + 72 × (controller − 1)
        {"river_sprites.bmp", 128, 64, 56 + 56},           // n + 56 when frozen
        {"terrain_sprites.bmp", 128, 64, 168 + 168},       // n + 168 when frozen
        {"resource_sprites.bmp", 128, 77, 100 + 100},      // n + 100 when frozen
        {"road_sprites.bmp", 128, 64, 255},                // every direction mask
        {"rail_sprites.bmp", 128, 64, 255},
        {"symbol_sprites.bmp", 128, 64, 40},
        {"weather_border_sprites.bmp", 128, 64, 44},       // (zone − 1) × 24 + k
        {"unit_sprites_3d.bmp", 77, 71, 360 * 3},          // n + 360 × climate
        {"unit_sprites_3d_mirrored.bmp", 77, 71, 360 * 3},
        {"unit_sprites_military.bmp", 77, 71, 360},
        {"border_sprites.bmp", 128, 64, 40},               // style × 10 + k
        {"flag_sprites.bmp", 37, 36, 65},                  // country id
        {"flag_sprites_mirrored.bmp", 37, 36, 65},
        {"military_flag_sprites.bmp", 34, 22, 65},
        {"strength_sprites.bmp", 18, 17, 8},
        {"strength_values_sprites.bmp", 18, 17, 28 + 2},   // value + 2
        {"carrier_strength_sprites.bmp", 34, 19, 8},
        {"resource_level_sprites.bmp", 14, 12, 8},
        {"unit_level_sprites.bmp", 10, 9, 40 * 2 + 8 * 4 + 8},
        {"mode_sprites.bmp", 14, 12, 5},
        {"carrier_mode_sprites.bmp", 10, 9, 3},
        {"counter_sprites.bmp", 128, 64, 16},              // style × 8 + colour
        {"selection_sprites.bmp", 128, 64, 6},             // the capital mark
        {"mini_tile_sprites.bmp", 4, 2, 66},               // controller ids and the sea
        {"tile_outline.bmp", 128, 64, 1},
        {"yellow_tile_outline.bmp", 128, 64, 1},
        {"filled_tile.bmp", 128, 64, 1},
    };
    for (const Need& n : needs) {
        const rs::SheetLayout* s = rs::find(n.file);
        ASSERT_NE(s, nullptr) << n.file;
        EXPECT_EQ(s->cell_width, n.cell_width) << n.file;
        EXPECT_EQ(s->cell_height, n.cell_height) << n.file;
        EXPECT_GE(s->count(), n.highest_cell) << n.file;
    }
    // The sea is the last mini tile: one cell per country before it.
    EXPECT_EQ(rs::find("mini_tile_sprites.bmp")->count(), rs::country_count + 1);
    // Flags run five to a row, so that the mirrored sheet's rows reverse.
    EXPECT_EQ(rs::find("flag_sprites.bmp")->columns, 5);
    EXPECT_EQ(rs::find("unit_sprites_3d.bmp")->columns, rs::units_per_row);
}

// What the palette draws its entries on: inside the tile's shape one plain
// colour, that of the temperate full-land tile on the map (the mean of its
// shading), so that entries read as they will on the map.
TEST(Sheets, TheFilledTileIsPlainLand) {
    const Dib filled = read_bmp(sheet_path("filled_tile.bmp"));
    const COLORREF inside = filled.pixel(64, 32);
    for (const auto& [x, y] : {std::pair{63, 0}, std::pair{1, 31}, std::pair{126, 32}, std::pair{64, 63}})
        EXPECT_EQ(filled.pixel(x, y), inside) << x << "," << y;
    const Dib tiles = read_bmp(sheet_path("tile_sprites.bmp"));
    const rs::SheetLayout& l = *rs::find("tile_sprites.bmp");
    const std::int32_t ox = ((rs::first_full_land_tile - 1) % l.columns) * l.cell_width;
    const std::int32_t oy = ((rs::first_full_land_tile - 1) / l.columns) * l.cell_height;
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (std::int32_t y = 0; y < 64; ++y)
        for (std::int32_t x = 0; x < 128; ++x) {
            if (filled.pixel(x, y) != inside) continue;
            const COLORREF p = tiles.pixel(ox + x, oy + y);
            sum[0] += colorref_red(p);
            sum[1] += colorref_green(p);
            sum[2] += colorref_blue(p);
            ++count;
        }
    ASSERT_GT(count, 3000);
    EXPECT_NEAR(colorref_red(inside), sum[0] / count, 6);
    EXPECT_NEAR(colorref_green(inside), sum[1] / count, 6);
    EXPECT_NEAR(colorref_blue(inside), sum[2] / count, 6);
}

TEST(Sheets, KeysAndMirroredSheets) {
    // Pixel (0, 0) of every keyed sheet is the key colour. The filled tile
    // and the mini tiles are copied without a key: the first is white there,
    // the second starts with country 1's colour.
    for (const rs::SheetLayout& s : rs::all) {
        if (s.file == "filled_tile.bmp" || s.file == "mini_tile_sprites.bmp" || s.width() * s.height() >= (1 << 22)) continue;
        EXPECT_EQ(read_bmp(sheet_path(s.file)).pixel(0, 0), colorref(255, 0, 255)) << s.file;
    }
    const Dib filled = read_bmp(sheet_path("filled_tile.bmp"));
    EXPECT_EQ(filled.pixel(0, 0), colorref(255, 255, 255));
    EXPECT_EQ(filled.pixel(62, 0), colorref(255, 255, 255));
    EXPECT_EQ(filled.pixel(127, 63), colorref(255, 255, 255));

    const Dib flags = read_bmp(sheet_path("flag_sprites.bmp"));
    const Dib mirrored = read_bmp(sheet_path("flag_sprites_mirrored.bmp"));
    for (std::int32_t y = 0; y < flags.height; ++y)
        for (std::int32_t x = 0; x < flags.width; ++x) ASSERT_EQ(mirrored.pixel(flags.width - 1 - x, y), flags.pixel(x, y));
    // A mirrored flag is found at the cell the mirrored-unit rule computes:
    // country 7 at 9, 5 at 1, 65 at 61.
    auto mirrored_cell = [](int n) { return n % 5 == 0 ? n - 4 : 10 * (n / 5) - n + 6; };
    for (int n : {7, 5, 65, 1, 12})
        for (std::int32_t dy = 0; dy < 36; ++dy)
            for (std::int32_t dx = 0; dx < 37; ++dx) {
                const std::int32_t ox = ((n - 1) % 5) * 37, oy = ((n - 1) / 5) * 36;
                const int m = mirrored_cell(n);
                const std::int32_t mx = ((m - 1) % 5) * 37, my = ((m - 1) / 5) * 36;
                ASSERT_EQ(mirrored.pixel(mx + 36 - dx, my + dy), flags.pixel(ox + dx, oy + dy)) << n;
            }
}

TEST(Sheets, CellMeaningsForTheSpriteData) {
    struct Row {
        std::int32_t cell;
        std::int32_t tile_edges;
        int surface;
    };
    for (const Row& r : {Row{1, 0, 2}, Row{2, 1 << 16, 3}, Row{15, 0xE << 16, 3}, Row{30, 0xF << 16, 3}, Row{18, 3 << 16, 3}, Row{46, 0xF << 16, 1},
                         Row{67, 0xF << 16, 1}, Row{72, 0xF << 16, 1}, Row{77, 0, 2}, Row{80, 0, 2}}) {
        EXPECT_EQ(rs::tile_edge_mask(r.cell), r.tile_edges) << r.cell;
        EXPECT_EQ(rs::tile_surface_type(r.cell), r.surface) << r.cell;
    }
    // Ways: a river across NE and SW, one toward N and S; roads by mask.
    EXPECT_EQ(rs::river_direction_mask(1 + 4), (1 << 1) | (1 << 5));
    EXPECT_EQ(rs::river_direction_mask(30 + 5), (1 << 0) | (1 << 4));
    EXPECT_EQ(rs::river_direction_mask(46 + 3), 1 << 3);
    EXPECT_EQ(rs::way_cell(0x44), 0x44);
    EXPECT_EQ(rs::way_cell(0), 256);
    EXPECT_EQ(rs::terrain_cell(1, 0), 1);
    EXPECT_EQ(rs::terrain_cell(10, 15), 160);
    EXPECT_EQ(rs::terrain_kind(17), 2);
    EXPECT_EQ(rs::terrain_direction_mask(rs::terrain_cell(6, 1 | 4)), (1 << 1) | (1 << 5));
    EXPECT_EQ(rs::resource_id_of_cell(rs::resource_cell(5)), 5);
    EXPECT_EQ(rs::resource_id_of_cell(100 + rs::resource_cell(7)), 7);
    EXPECT_EQ(rs::fortification_direction_mask(8 + 15), 0xAA);
    EXPECT_EQ(rs::unit_cell(1, 0), 1);
    EXPECT_EQ(rs::unit_cell(1, 10, 4), 15);
    EXPECT_EQ(rs::unit_cell(2, 11), 45 + 17);
    EXPECT_EQ(rs::unit_cell(8, 21), 7 * 45 + 42);
    for (int column = 1; column <= 42; ++column) {
        const rs::UnitColumn u = rs::unit_column(column);
        EXPECT_EQ(rs::unit_type_column(u.unit_type, u.level), column) << column;
    }
    EXPECT_EQ(rs::prepared_paratroops_cell(3), 135);
}

namespace {

// Cell n of a unit sheet as its pixels, row by row.
std::vector<COLORREF> unit_cell_pixels(const Dib& sheet, std::int32_t n, bool flipped = false) {
    const std::int32_t x0 = ((n - 1) % rs::units_per_row) * 77, y0 = ((n - 1) / rs::units_per_row) * 71;
    std::vector<COLORREF> out;
    for (std::int32_t y = 0; y < 71; ++y)
        for (std::int32_t x = 0; x < 77; ++x) out.push_back(sheet.pixel(flipped ? sheet.width - 1 - (x0 + x) : x0 + x, y0 + y));
    return out;
}

}  // namespace

TEST(Sheets, TheCarriersLevelsComeAfterTheClimatesWithoutMovingAnyCell) {
    // Every earlier cell keeps its number: types 10 to 13 and the rest as
    // before, the carrier's palette column at 38.
    EXPECT_EQ(rs::unit_cell(1, 10, 5), 16);
    EXPECT_EQ(rs::unit_type_column(rs::carrier_type), 38);
    // Six cells in a row per block, the majors' runs together, the two
    // minor runs 45 apart as the minor blocks are.
    EXPECT_EQ(rs::carrier_level_cell(1, 0), 1081);
    EXPECT_EQ(rs::carrier_level_cell(6, 5), 1116);
    EXPECT_EQ(rs::carrier_level_cell(7, 0), 1117);
    EXPECT_EQ(rs::carrier_level_cell(8, 0), rs::carrier_level_cell(7, 0) + 45);
    EXPECT_EQ(rs::unit_cell(3, rs::carrier_type, 2), rs::carrier_level_cell(3, 2));
    for (int block = 1; block <= 8; ++block)
        for (int level = 0; level < rs::carrier_levels; ++level) {
            const std::int32_t n = rs::carrier_level_cell(block, level);
            EXPECT_EQ(rs::carrier_of_cell(n).block, block) << n;
            EXPECT_EQ(rs::carrier_of_cell(n).level, level) << n;
            // Their frozen and desert pictures are on the 3-D sheets, the
            // temperate ones on the military sheets.
            EXPECT_LE(n + 2 * rs::units_per_climate, rs::find("unit_sprites_3d.bmp")->count());
            EXPECT_LE(n + 2 * rs::units_per_climate, rs::find("unit_silhouettes_sprites_3d_mirrored.bmp")->count());
            EXPECT_LE(n, rs::find("unit_sprites_military.bmp")->count());
            EXPECT_LE(n, rs::find("unit_silhouettes_sprites_military.bmp")->count());
        }
    for (std::int32_t n : {1080, 1123, 1161, 1168}) EXPECT_EQ(rs::carrier_of_cell(n).block, 0) << n;
}

TEST(Sheets, TheCarrierRunsShowTheCarrierByLevelInEveryClimateAndStyle) {
    const Dib three_d = read_bmp(sheet_path("unit_sprites_3d.bmp"));
    const Dib mirrored = read_bmp(sheet_path("unit_sprites_3d_mirrored.bmp"));
    const Dib military = read_bmp(sheet_path("unit_sprites_military.bmp"));
    for (int block : {1, 4, 7, 8}) {
        const std::int32_t column = 45 * (block - 1) + 38;
        for (int climate = 0; climate < 3; ++climate) {
            const std::int32_t set = rs::units_per_climate * climate;
            // Level 0 is the carrier of the block's column; from level 3 on
            // the later look, which differs from it.
            EXPECT_EQ(unit_cell_pixels(three_d, rs::carrier_level_cell(block, 0) + set), unit_cell_pixels(three_d, column + set));
            EXPECT_EQ(unit_cell_pixels(three_d, rs::carrier_level_cell(block, 2) + set), unit_cell_pixels(three_d, column + set));
            EXPECT_NE(unit_cell_pixels(three_d, rs::carrier_level_cell(block, 4) + set), unit_cell_pixels(three_d, column + set));
            // The mirrored sheet holds the same rows reversed.
            const std::int32_t n = rs::carrier_level_cell(block, 4) + set;
            EXPECT_EQ(unit_cell_pixels(mirrored, n, true), unit_cell_pixels(three_d, n));
        }
        EXPECT_EQ(unit_cell_pixels(military, rs::carrier_level_cell(block, 1)), unit_cell_pixels(military, column));
        EXPECT_NE(unit_cell_pixels(military, rs::carrier_level_cell(block, 5)), unit_cell_pixels(military, column));
    }
}
