/*
 * Loads, keeps and releases the DirectDraw surfaces behind the editor window: the primary, buffer
 * and map surfaces, and one surface per sprite sheet, each sheet described by a static Sheet row.
 * load_sheet chooses between a campaign's own sheet file and the program's one (sheet_path,
 * read_sheet), takes its pixels from the shared sheets_ store or reads them, sets the colour key,
 * cuts the cell array and may make it the current-sprite surface for the checked edit layer.
 * refresh_surfaces reloads every sheet in a fixed order and then drops stored files nothing shows.
 * restore_lost_surfaces releases everything and rebuilds the display surfaces first. Most routines
 * run inside guarded, which logs a failure under the routine's name and rethrows it.
 */
#include "render/window_surfaces.hpp"

#include <algorithm>

#include "platform/bmp.hpp"
#include "render/sheet_layout.hpp"
#include "texts/command_ids.hpp"
#include "support/files.hpp"

namespace render {

using namespace platform;

namespace {

// Menu commands whose check marks the loaders read.
using namespace texts::command;
using support::host_path;

// The description of an off-screen sheet surface in system memory; load_sheet passes 0, 0 together
// with the pixel buffer it creates the surface on.
SurfaceDescription sheet_description(std::int32_t width, std::int32_t height) {
    return {DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, width, height, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY};
}

}  // namespace

// One row per sheet file. routine names the loader in logs. surface, array and sprite are member
// pointers saying where the loaded surface and its cut go. cells says how it is cut: grid into
// cell_width × cell_height cells, whole into one sprite, none not at all. keyed makes the top-left
// pixel's colour transparent.
struct WindowSurfaces::Sheet {
    enum class Cells { grid, whole, none };
    const char* routine;
    const char* file;
    SurfaceRef WindowSurfaces::*surface;
    Cells cells;
    std::int32_t cell_width;
    std::int32_t cell_height;
    model::Ref<model::SPRITE_ARRAY> WindowSurfaces::*array;
    model::Ref<model::SPRITE> WindowSurfaces::*sprite;
    bool keyed;
    int layer_command;  // the edit layer whose palette this sheet is, or 0

    // The rows, one per sheet file.
    static const Sheet tile_outline, national_tile, unit_mirrored, border, resource_flag, three_d_flag, three_d_flag_mirrored, military_flag, strength, strength_values, carrier_strength, resource_level, unit_level, mode, carrier_mode, counter, filled_tile, yellow_tile_outline, selection, tile, unit_3d, unit_military, river, terrain, road, rail, resource, symbol, weather_border;
};

namespace {
using S = WindowSurfaces;
using Cells = decltype(S::Sheet::cells);
}  // namespace

// Cell sizes come from the sheets' layout table, which the sheet generator
// draws from as well.
constexpr std::int32_t cell_w(std::string_view file) { return sheets::find(file)->cell_width; }
constexpr std::int32_t cell_h(std::string_view file) { return sheets::find(file)->cell_height; }
// GRID builds a keyed grid row whose members are named from `name` (name_surface_,
// name_sprite_array_) and that is no layer's palette. LAYER builds the same row and adds the
// edit-layer command whose palette it is.
#define GRID(routine, file, name) \
    S::Sheet { routine, file, &S::name##_surface_, Cells::grid, cell_w(file), cell_h(file), &S::name##_sprite_array_, nullptr, true, 0 }
#define LAYER(routine, file, name, command)                                                                       \
    S::Sheet {                                                                                                    \
        routine, file, &S::name##_surface_, Cells::grid, cell_w(file), cell_h(file), &S::name##_sprite_array_, nullptr, \
            true, command                                                                                         \
    }

// Cut whole: the outline is one sprite the size of the picture.
const S::Sheet S::Sheet::tile_outline{"initialize_tile_outline_surface", "tile_outline.bmp", &S::tile_outline_surface_,
                                   Cells::whole, 0, 0, nullptr, &S::tile_outline_sprite_, true, 0};
const S::Sheet S::Sheet::national_tile = GRID("initialize_national_tile_surface", "national_tile_sprites.bmp", national_tile);
// The mirrored sheets are cut with the tables of their originals.
const S::Sheet S::Sheet::unit_mirrored{"initialize_unit_mirrored_surface", "unit_sprites_3d_mirrored.bmp",
                                    &S::unit_mirrored_surface_, Cells::none, cell_w("unit_sprites_3d.bmp"), cell_h("unit_sprites_3d.bmp"), nullptr, nullptr, true, 0};
const S::Sheet S::Sheet::border = GRID("initialize_border_surface", "border_sprites.bmp", border);
const S::Sheet S::Sheet::resource_flag = GRID("initialize_resource_flag_surface", "flag_sprites.bmp", resource_flag);
// Reads the same file as resource_flag, but into its own member surface.
const S::Sheet S::Sheet::three_d_flag = GRID("initialize_three_d_flag_surface", "flag_sprites.bmp", three_d_flag);
const S::Sheet S::Sheet::three_d_flag_mirrored{"initialize_three_d_flag_mirrored_surface", "flag_sprites_mirrored.bmp",
                                            &S::three_d_flag_mirrored_surface_, Cells::none, cell_w("flag_sprites.bmp"), cell_h("flag_sprites.bmp"), nullptr, nullptr, true, 0};
const S::Sheet S::Sheet::military_flag = GRID("initialize_military_flag_surface", "military_flag_sprites.bmp", military_flag);
const S::Sheet S::Sheet::strength = GRID("initialize_strength_surface", "strength_sprites.bmp", strength);
const S::Sheet S::Sheet::strength_values =
    GRID("initialize_strength_values_surface", "strength_values_sprites.bmp", strength_values);
const S::Sheet S::Sheet::carrier_strength =
    GRID("initialize_carrier_strength_surface", "carrier_strength_sprites.bmp", carrier_strength);
const S::Sheet S::Sheet::resource_level = GRID("initialize_resource_level_surface", "resource_level_sprites.bmp", resource_level);
const S::Sheet S::Sheet::unit_level = GRID("initialize_unit_level_surface", "unit_level_sprites.bmp", unit_level);
const S::Sheet S::Sheet::mode = GRID("initialize_mode_surface", "mode_sprites.bmp", mode);
const S::Sheet S::Sheet::carrier_mode = GRID("initialize_carrier_mode_surface", "carrier_mode_sprites.bmp", carrier_mode);
const S::Sheet S::Sheet::counter = GRID("initialize_counter_surface", "counter_sprites.bmp", counter);
// Neither cut nor keyed: no colour key is set, so no colour of it is transparent when copied.
const S::Sheet S::Sheet::filled_tile{"initialize_filled_tile_surface", "filled_tile.bmp", &S::filled_tile_surface_, Cells::none, 0, 0,
                                  nullptr, nullptr, false, 0};
const S::Sheet S::Sheet::yellow_tile_outline{"initialize_yellow_tile_outline_surface", "yellow_tile_outline.bmp",
                                          &S::yellow_tile_outline_surface_, Cells::whole, 0, 0, nullptr,
                                          &S::yellow_tile_outline_sprite_, true, 0};
const S::Sheet S::Sheet::selection = GRID("initialize_selection_surface", "selection_sprites.bmp", selection);
const S::Sheet S::Sheet::tile = LAYER("initialize_tile_surface", "tile_sprites.bmp", tile, edit_tile_layer);
// Both unit rows fill the same surface and array members under the same routine name;
// initialize_unit_surface loads only the one that the 3-D check mark picks.
const S::Sheet S::Sheet::unit_3d = LAYER("initialize_unit_surface", "unit_sprites_3d.bmp", unit, edit_unit_layer);
const S::Sheet S::Sheet::unit_military = LAYER("initialize_unit_surface", "unit_sprites_military.bmp", unit, edit_unit_layer);
const S::Sheet S::Sheet::river = LAYER("initialize_river_surface", "river_sprites.bmp", river, edit_river_layer);
const S::Sheet S::Sheet::terrain = LAYER("initialize_terrain_surface", "terrain_sprites.bmp", terrain, edit_terrain_layer);
const S::Sheet S::Sheet::road = LAYER("initialize_road_surface", "road_sprites.bmp", road, edit_road_layer);
const S::Sheet S::Sheet::rail = LAYER("initialize_rail_surface", "rail_sprites.bmp", rail, edit_rail_layer);
const S::Sheet S::Sheet::resource = LAYER("initialize_resource_surface", "resource_sprites.bmp", resource, edit_resource_layer);
const S::Sheet S::Sheet::symbol = LAYER("initialize_symbol_surface", "symbol_sprites.bmp", symbol, edit_symbol_layer);
const S::Sheet S::Sheet::weather_border =
    LAYER("initialize_weather_border_surface", "weather_border_sprites.bmp", weather_border, edit_weather_layer);

#undef GRID
#undef LAYER

// Runs body and logs any exception as fatal under routine before rethrowing it. Nested guards,
// such as refresh_surfaces around load_sheet, therefore each log the same failure under their own
// names.
template <class F>
void WindowSurfaces::guarded(const char* routine, F&& body) {
    try {
        body();
    } catch (...) {
        log_fatal_failure(routine, std::current_exception());
        throw;
    }
}

// Rethrows the stored failure only to sort it by type. A support::Failure keeps its own kind, any
// other std::exception is logged as run_time with its text, and anything else as run_time with a
// fixed text.
void WindowSurfaces::log_fatal_failure(const std::string& routine, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const support::Failure& f) {
        log_fatal_error(routine, f.what(), f.kind());
    } catch (const std::exception& f) {
        log_fatal_error(routine, f.what(), support::FailureKind::run_time);
    } catch (...) {
        log_fatal_error(routine, "unknown failure", support::FailureKind::run_time);
    }
}

// Null both for a missing array and for an index that valid_index rejects, so a caller has one
// pointer to check. The sprite stays owned by the array.
const model::SPRITE* WindowSurfaces::cell(const model::Ref<model::SPRITE_ARRAY>& array, std::int32_t i) {
    if (!array || !array->valid_index(i)) return nullptr;
    return array->item(i).get();
}

// Display surfaces ----------------------------------------------------------

void WindowSurfaces::initialize_primary_surface() {
    guarded("initialize_primary_surface", [&] {
        // The old surface is released before the new one is created, so the two are never held
        // together.
        primary_surface_.reset();
        SurfaceDescription d{DDSD_CAPS, 0, 0,
                             video_acceleration() ? DDSCAPS_PRIMARYSURFACE | DDSCAPS_SYSTEMMEMORY
                                                  : DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY};
        primary_surface_ = dd_->create_surface(d);
        dd_clipper_ = dd_->create_clipper(0);
        // The clipper is tied to the window's handle, so copies onto the primary surface are
        // clipped to that window.
        dd_clipper_->set_hwnd(window_handle());
        primary_surface_->set_clipper(dd_clipper_);
    });
}

namespace {
// The memory for off-screen surfaces, chosen from video_acceleration() the same way as for the
// primary surface.
std::uint32_t offscreen_caps(bool video_acceleration) {
    return video_acceleration ? DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY : DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;
}
}  // namespace

void WindowSurfaces::initialize_buffer_surface() {
    guarded("initialize_buffer_surface", [&] {
        buffer_surface_.reset();
        buffer_surface_ = dd_->create_surface(
            {DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, main_window_width(), main_window_height(), offscreen_caps(video_acceleration())});
        // Pixels of the value 0xFFFFFFFF in the buffer are skipped when the buffer is the source
        // of a copy.
        buffer_surface_->set_color_key(DDCKEY_SRCBLT, {0xFFFFFFFF, 0xFFFFFFFF});
    });
}

void WindowSurfaces::initialize_map_surface() {
    guarded("initialize_map_surface", [&] {
        map_surface_.reset();
        const Rect r = game_rect();
        // The game area grown by 128 × 64 pixels, the size of the tile picture built in
        // initialize_filled_tile_dc. std::abs keeps the size positive for a rectangle whose sides
        // are reversed.
        map_surface_ = dd_->create_surface({DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, std::abs(r.width()) + 128,
                                          std::abs(r.height()) + 64, offscreen_caps(video_acceleration())});
    });
}

// A null surface does not count, and only DDERR_SURFACELOST counts as lost. The display surfaces
// are always checked; the sheets only once a campaign has been shown, because before that they are
// not loaded. Each return leaves only the lambda, so the first lost surface ends the search with
// lost set to true.
bool WindowSurfaces::lost_surfaces() {
    bool lost = false;
    guarded("lost_surfaces", [&] {
        auto is_lost = [](const SurfaceRef& s) { return s && s->is_lost() == DDERR_SURFACELOST; };
        for (const SurfaceRef* s : {&primary_surface_, &buffer_surface_, &map_surface_})
            if (is_lost(*s)) {
                lost = true;
                return;
            }
        if (!initialized()) return;
        for (const SurfaceRef* s :
             {&tile_outline_surface_, &tile_surface_, &national_tile_surface_, &unit_surface_, &river_surface_, &terrain_surface_,
              &road_surface_, &rail_surface_, &resource_surface_, &symbol_surface_, &weather_border_surface_, &border_surface_,
              &resource_flag_surface_, &three_d_flag_surface_, &military_flag_surface_, &strength_surface_,
              &strength_values_surface_, &carrier_strength_surface_, &resource_level_surface_, &unit_level_surface_,
              &mode_surface_, &carrier_mode_surface_, &counter_surface_, &filled_tile_surface_, &yellow_tile_outline_surface_,
              &selection_surface_})
            if (is_lost(*s)) {
                lost = true;
                return;
            }
    });
    return lost;
}

// Releases the sheets first, then the map and buffer surfaces, and the primary surface last.
void WindowSurfaces::release_surfaces() {
    guarded("release_surfaces", [&] {
        for (SurfaceRef* s :
             {&selection_surface_, &yellow_tile_outline_surface_, &filled_tile_surface_, &counter_surface_, &carrier_mode_surface_,
              &mode_surface_, &unit_level_surface_, &resource_level_surface_, &carrier_strength_surface_,
              &strength_values_surface_, &strength_surface_, &military_flag_surface_, &three_d_flag_mirrored_surface_,
              &three_d_flag_surface_, &resource_flag_surface_, &border_surface_, &weather_border_surface_, &symbol_surface_,
              &resource_surface_, &rail_surface_, &road_surface_, &terrain_surface_, &river_surface_, &unit_mirrored_surface_,
              &unit_surface_, &national_tile_surface_, &tile_surface_, &tile_outline_surface_, &map_surface_, &buffer_surface_,
              &primary_surface_})
            s->reset();
    });
}

// Sheets --------------------------------------------------------------------

namespace {
// Declared ahead because sheet_path uses it before its definition below.
std::int64_t cells_of(const WindowSurfaces::Sheet& sheet, std::int32_t width, std::int32_t height);
}

// The program's own copy of the sheet, in the Bitmaps folder under the execution path.
std::string WindowSurfaces::program_sheet_path(const Sheet& sheet) const {
    return support::host_path(execution_path() + "Bitmaps\\" + sheet.file);
}

// When bitmap_path names the program's own Bitmaps file, no comparison is made. If the program's
// copy cannot be sized, the campaign's copy is taken unchecked. If the campaign's copy cannot be
// sized, it is refused and the program's copy is used.
std::string WindowSurfaces::sheet_path(const Sheet& sheet) {
    const std::string own = program_sheet_path(sheet);
    const std::string relative = bitmap_path(sheet.file);
    if (relative == "Bitmaps\\" + std::string(sheet.file)) return own;
    const std::string chosen = support::host_path(execution_path() + relative);
    // A campaign's own sheet replaces the program's only when it offers at
    // least as many cells: the drawing picks cells by number.
    std::int32_t cw = 0, ch = 0, pw = 0, ph = 0;
    try {
        read_bmp_size(own, pw, ph);
    } catch (const BmpError&) {
        return chosen;
    }
    try {
        read_bmp_size(chosen, cw, ch);
    } catch (const BmpError&) {
        refuse_sheet(sheet, chosen + " cannot be read");
        return own;
    }
    // Grids compare their cell counts (the mirrored sheets the grids of
    // their originals), whole pictures their sizes.
    const bool fits = sheet.cell_width > 0 ? cells_of(sheet, cw, ch) >= cells_of(sheet, pw, ph) : cw >= pw && ch >= ph;
    if (fits) return chosen;
    refuse_sheet(sheet, chosen + " is smaller than the program's " + own);
    return own;
}

// refused_sheets_told_ is keyed by file name, and insert(...).second is true only the first time,
// so each file is logged once.
void WindowSurfaces::refuse_sheet(const Sheet& sheet, const std::string& why) {
    // Every refresh of the same campaign meets the same file again (Save As,
    // a display switch, the recovery of lost surfaces): the designer hears of
    // it once.
    if (refused_sheets_told_.insert(sheet.file).second) log_error(sheet.routine, why + "; the program's sheet is used");
}

namespace {
// A row without a cell size counts as a single cell. Integer division drops partial cells at the
// right and bottom edges, and the product is formed in 64 bits so that large sheets cannot
// overflow.
std::int64_t cells_of(const WindowSurfaces::Sheet& sheet, std::int32_t width, std::int32_t height) {
    if (sheet.cell_width <= 0 || sheet.cell_height <= 0) return 1;
    return static_cast<std::int64_t>(width / sheet.cell_width) * (height / sheet.cell_height);
}
}  // namespace

// Reads the chosen path; a BmpError on a campaign's copy refuses that copy and reads the program's
// copy instead. A BmpError on the program's own copy, and any other exception, reaches the caller.
// sheet_path is consulted again here, so a refusal it makes is logged only once thanks to
// refuse_sheet.
template <class Read>
auto WindowSurfaces::read_sheet(const Sheet& sheet, Read&& read) {
    const std::string path = sheet_path(sheet);
    const std::string own = program_sheet_path(sheet);
    try {
        return read(path);
    } catch (const BmpError&) {
        // A campaign's own sheet whose header reads but whose pixels do not
        // is refused like one that cannot be opened.
        if (path == own) throw;
        refuse_sheet(sheet, path + " cannot be read");
    }
    return read(own);
}

// Looks for pixels in order: a surface already kept for this path and routine, then pixels already
// kept for the path, then prefetched pixels, and only then the file itself. Only reads of the file
// count in sheet_reads_.
SurfaceRef WindowSurfaces::load_sheet_file(const Sheet& sheet, const std::string& path) {
    if (SurfaceRef kept = sheets_.find(path, sheet.routine, *dd_)) return kept;
    // The file may be kept for another surface already; if not, another
    // folder's copy of it that nothing shows any more goes before it is read.
    std::shared_ptr<PixelBuffer> picture = sheets_.pixels(path, *dd_);
    if (!picture) {
        // Copies of this file name from another folder that nothing shows any more are dropped
        // before the new pixels are decoded, so the two are not held together.
        sheets_.drop_unused(sheet.file);
        // Decoded straight into the display's format: the largest sheets hold
        // tens of millions of pixels.
        picture = sheets_.take_prefetched(path, dd_->display().format());
        if (!picture) {
            picture = read_bmp_pixels(path, dd_->display().format());
            ++sheet_reads_;
        }
    }
    SurfaceRef loaded = dd_->create_surface_on(std::move(picture), sheet_description(0, 0));
    if (sheet.keyed) {
        // The key is the top-left pixel's colour in the surface's own pixel
        // format, so that it matches at every display depth (as GDI would
        // read it from the bitmap made for the display).
        const std::uint32_t value = loaded->pixels().pixel(0, 0);
        loaded->set_color_key(DDCKEY_SRCBLT, {value, value});
        // The cells' opaque runs are found once, here, rather than by every
        // copy of a cell.
        if (sheet.cell_width > 0 && sheet.cell_height > 0)
            loaded->index_keyed_cells(sheet.cell_width, sheet.cell_height);
        else
            loaded->index_keyed_cells(loaded->width(), loaded->height());
    }
    // Kept under its path, so later loads of the same file reuse it rather than reading it again.
    sheets_.keep(path, sheet.routine, loaded);
    return loaded;
}

// The member is reset before the read, so the old surface is not held during it; if the read
// fails, the member stays null.
void WindowSurfaces::load_sheet(const Sheet& sheet) {
    guarded(sheet.routine, [&] {
        SurfaceRef WindowSurfaces::*surface = sheet.surface;
        (this->*surface).reset();
        const SurfaceRef loaded = read_sheet(sheet, [&](const std::string& path) { return load_sheet_file(sheet, path); });
        this->*surface = loaded;
        const std::int32_t width = loaded->width(), height = loaded->height();
        // Sheets marked none get neither an array nor a sprite, because the mirrored sheets are
        // cut with the tables of their originals.
        if (sheet.cells == Sheet::Cells::grid)
            this->*sheet.array = model::SPRITE_ARRAY::make(width, height, sheet.cell_width, sheet.cell_height);
        else if (sheet.cells == Sheet::Cells::whole)
            this->*sheet.sprite = model::SPRITE::make(width, height, 0, 0);
        // While the weather layer is edited, the current-sprite surface is cleared rather than set
        // to its sheet. Any other layer's sheet becomes the current-sprite surface when its layer
        // is checked.
        if (sheet.layer_command == edit_weather_layer) {
            if (menu_item_checked(edit_weather_layer)) current_sprite_surface_.reset();
        } else if (sheet.layer_command != 0 && menu_item_checked(sheet.layer_command)) {
            current_sprite_surface_ = this->*surface;
        }
    });
}

void WindowSurfaces::initialize_tile_outline_surface() { load_sheet(Sheet::tile_outline); }
void WindowSurfaces::initialize_national_tile_surface() { load_sheet(Sheet::national_tile); }
void WindowSurfaces::initialize_unit_mirrored_surface() { load_sheet(Sheet::unit_mirrored); }
void WindowSurfaces::initialize_border_surface() { load_sheet(Sheet::border); }
void WindowSurfaces::initialize_resource_flag_surface() { load_sheet(Sheet::resource_flag); }
// The mirrored flags are loaded under a guard of their own, so a failure there is also logged
// under this routine's name.
void WindowSurfaces::initialize_three_d_flag_surface() {
    load_sheet(Sheet::three_d_flag);
    guarded("initialize_three_d_flag_surface", [&] { initialize_three_d_flag_mirrored_surface(); });
}
void WindowSurfaces::initialize_three_d_flag_mirrored_surface() { load_sheet(Sheet::three_d_flag_mirrored); }
void WindowSurfaces::initialize_military_flag_surface() { load_sheet(Sheet::military_flag); }
void WindowSurfaces::initialize_strength_surface() { load_sheet(Sheet::strength); }
void WindowSurfaces::initialize_strength_values_surface() { load_sheet(Sheet::strength_values); }
void WindowSurfaces::initialize_carrier_strength_surface() { load_sheet(Sheet::carrier_strength); }
void WindowSurfaces::initialize_resource_level_surface() { load_sheet(Sheet::resource_level); }
void WindowSurfaces::initialize_unit_level_surface() { load_sheet(Sheet::unit_level); }
void WindowSurfaces::initialize_mode_surface() { load_sheet(Sheet::mode); }
void WindowSurfaces::initialize_carrier_mode_surface() { load_sheet(Sheet::carrier_mode); }
void WindowSurfaces::initialize_counter_surface() { load_sheet(Sheet::counter); }
void WindowSurfaces::initialize_filled_tile_surface() { load_sheet(Sheet::filled_tile); }
void WindowSurfaces::initialize_yellow_tile_outline_surface() { load_sheet(Sheet::yellow_tile_outline); }
void WindowSurfaces::initialize_selection_surface() { load_sheet(Sheet::selection); }
// Queues only the program's own sheet files for decoding ahead of their loads. load_sheet_file
// claims these pixels through take_prefetched when the paths match, so a campaign's own sheets are
// never prefetched. Only the unit style that is shown is listed, and its mirrored sheet only in
// 3-D; the null entry is skipped. three_d_flag is covered by resource_flag, which reads the same
// file.
void WindowSurfaces::prefetch_sheets() {
    guarded("prefetch_sheets", [&] {
        // Without the DirectDraw object there is no display format to decode into.
        if (!dd_) return;
        const bool three_d = menu_item_checked(three_d_units);
        std::vector<std::string> paths;
        for (const Sheet* sheet :
             {&Sheet::national_tile, three_d ? &Sheet::unit_3d : &Sheet::unit_military, three_d ? &Sheet::unit_mirrored : nullptr, &Sheet::tile, &Sheet::terrain,
              &Sheet::river, &Sheet::road, &Sheet::rail, &Sheet::resource, &Sheet::symbol, &Sheet::weather_border, &Sheet::border, &Sheet::counter, &Sheet::selection, &Sheet::tile_outline,
              &Sheet::filled_tile, &Sheet::yellow_tile_outline, &Sheet::resource_flag, &Sheet::three_d_flag_mirrored, &Sheet::military_flag, &Sheet::strength,
              &Sheet::strength_values, &Sheet::carrier_strength, &Sheet::resource_level, &Sheet::unit_level, &Sheet::mode, &Sheet::carrier_mode}) {
            if (sheet) paths.push_back(support::host_path(execution_path() + "Bitmaps\\" + sheet->file));
        }
        sheets_.prefetch(paths, dd_->display().format());
    });
}

void WindowSurfaces::initialize_tile_surface() { load_sheet(Sheet::tile); }
// Reads the 3-D check mark once, loads that style's sheet, and drops the stored file of the other
// style. The mirrored sheet exists only for the 3-D style.
void WindowSurfaces::initialize_unit_surface() {
    const bool three_d = menu_item_checked(three_d_units);
    load_sheet(three_d ? Sheet::unit_3d : Sheet::unit_military);
    // The style not shown is not held besides the one shown.
    sheets_.drop_unused(three_d ? Sheet::unit_military.file : Sheet::unit_3d.file);
    if (three_d) guarded("initialize_unit_surface", [&] { initialize_unit_mirrored_surface(); });
}
void WindowSurfaces::initialize_river_surface() { load_sheet(Sheet::river); }
void WindowSurfaces::initialize_terrain_surface() { load_sheet(Sheet::terrain); }
void WindowSurfaces::initialize_road_surface() { load_sheet(Sheet::road); }
void WindowSurfaces::initialize_rail_surface() { load_sheet(Sheet::rail); }
void WindowSurfaces::initialize_resource_surface() { load_sheet(Sheet::resource); }
void WindowSurfaces::initialize_symbol_surface() { load_sheet(Sheet::symbol); }
void WindowSurfaces::initialize_weather_border_surface() { load_sheet(Sheet::weather_border); }

// Reloads every sheet, the mini tiles and the mirrored sheets reached through their originals. The
// current-sprite surface ends up as whichever loaded layer sheet matches the checked edit layer,
// or cleared for the weather layer.
void WindowSurfaces::refresh_surfaces() {
    guarded("refresh_surfaces", [&] {
        initialize_tile_outline_surface();
        initialize_tile_surface();
        initialize_national_tile_surface();
        initialize_unit_surface();
        initialize_river_surface();
        initialize_terrain_surface();
        initialize_road_surface();
        initialize_rail_surface();
        initialize_resource_surface();
        initialize_symbol_surface();
        initialize_weather_border_surface();
        initialize_border_surface();
        initialize_resource_flag_surface();
        initialize_three_d_flag_surface();
        initialize_military_flag_surface();
        initialize_strength_surface();
        initialize_strength_values_surface();
        initialize_carrier_strength_surface();
        initialize_carrier_mode_surface();
        initialize_resource_level_surface();
        initialize_unit_level_surface();
        initialize_mode_surface();
        initialize_counter_surface();
        initialize_filled_tile_surface();
        initialize_yellow_tile_outline_surface();
        initialize_selection_surface();
        initialize_mini_tile_dc();
        // Sheets of files no longer shown (another campaign's own) go.
        sheets_.drop_unused();
    });
}

// Everything is released before anything is rebuilt. The sheets are reloaded only when a campaign
// has been shown, matching the checks in lost_surfaces.
void WindowSurfaces::restore_lost_surfaces() {
    guarded("restore_lost_surfaces", [&] {
        release_surfaces();
        initialize_primary_surface();
        initialize_buffer_surface();
        initialize_map_surface();
        if (initialized()) refresh_surfaces();
    });
}

// Memory device contexts ----------------------------------------------------

bool filled_tile_inside(std::int32_t x, std::int32_t y) {
    if (x < 0 || x > 127 || y < 0 || y > 63) return false;
    // k is the row's distance from the nearer of the top and bottom edges, and the row spans
    // columns 63 − 2k to 64 + 2k. Example: y = 0 gives 63..64; y = 31 or 32 gives 1..126; y = 63
    // gives 63..64 again. This makes a diamond in the 128 × 64 box.
    const std::int32_t k = std::min(y, 63 - y);
    return 63 - 2 * k <= x && x <= 64 + 2 * k;
}

// The device context is reset before its bitmap, so the bitmap is no longer selected into a DC
// when it is freed. The picture is drawn from filled_tile_inside rather than read from a file:
// inside the diamond is black, outside is white.
void WindowSurfaces::initialize_filled_tile_dc() {
    guarded("initialize_filled_tile_dc", [&] {
        filled_tile_dc_.reset();
        filled_tile_bitmap_.reset();
        filled_tile_dc_ = DeviceContext::create_compatible_dc(nullptr);
        // The program's own picture of the tile shape, made from its rule.
        Dib dib;
        dib.width = 128;
        dib.height = 64;
        dib.bits_per_pixel = 8;
        dib.pixels.resize(128 * 64);
        for (std::int32_t y = 0; y < 64; ++y)
            for (std::int32_t x = 0; x < 128; ++x)
                dib.pixels[static_cast<std::size_t>(y * 128 + x)] = filled_tile_inside(x, y) ? colorref(0, 0, 0) : colorref(255, 255, 255);
        auto screen = DeviceContext::screen_dc();
        // Built against the screen's DC, so the bitmap is in a format the display can use.
        filled_tile_bitmap_ = create_di_bitmap(*screen, dib);
        filled_tile_dc_->select_bitmap(filled_tile_bitmap_);
    });
}

void WindowSurfaces::initialize_mini_map_dc() {
    guarded("initialize_mini_map_dc", [&] {
        // Released in the same order as the filled tile: the DC first, then its bitmap.
        mini_map_dc_.reset();
        mini_map_bitmap_.reset();
        mini_map_dc_ = DeviceContext::create_compatible_dc(nullptr);
        // The bitmap is compatible with the client DC, and its size comes from
        // mini_map_pixel_width and mini_map_pixel_height.
        mini_map_bitmap_ = create_compatible_bitmap(client_dc(), mini_map_pixel_width(), mini_map_pixel_height());
        mini_map_dc_->select_bitmap(mini_map_bitmap_);
    });
}

void WindowSurfaces::initialize_mini_tile_dc() {
    // A row with no surface, read only through read_sheet, so a campaign's own mini tiles replace
    // the program's under the same size rule. It is unkeyed and keeps no surface; its cells are
    // cut from the resulting bitmap.
    static const Sheet mini_tile{"initialize_mini_tile_dc", "mini_tile_sprites.bmp", nullptr, Sheet::Cells::grid, cell_w("mini_tile_sprites.bmp"), cell_h("mini_tile_sprites.bmp"),
                                 &WindowSurfaces::mini_tile_sprite_array_, nullptr, false, 0};
    guarded("initialize_mini_tile_dc", [&] {
        mini_tile_dc_.reset();
        mini_tile_bitmap_.reset();
        const Dib dib = read_sheet(mini_tile, [](const std::string& path) { return read_bmp(path); });
        mini_tile_dc_ = DeviceContext::create_compatible_dc(nullptr);
        mini_tile_bitmap_ = create_di_bitmap(client_dc(), dib);
        mini_tile_dc_->select_bitmap(mini_tile_bitmap_);
        mini_tile_sprite_array_ = model::SPRITE_ARRAY::make(mini_tile_bitmap_->width(), mini_tile_bitmap_->height(),
                                                           mini_tile.cell_width, mini_tile.cell_height);
    });
}

// Paint -----------------------------------------------------------------------

void WindowSurfaces::on_paint() {
    guarded("on_paint", [&] {
        // Nothing is painted before a campaign has been shown, while the window is hidden, once a
        // fatal failure is being reported, or while any surface is lost. lost_surfaces only
        // reports a loss; it does not restore anything.
        if (!initialized() || !window_visible() || die_error_raised() || lost_surfaces()) return;
        erase_client_area();
        // The game area is filled grey first, and then the black map box and the map are drawn
        // over it.
        client_dc().fill_rect(game_rect(), create_solid_brush(colorref(128, 128, 128)));
        draw_black_map_box_to_screen();
        draw_map_to_screen();
        draw_current_sprite(last_sprite_selected());
        draw_sprite_array_box_to_screen();
        // The palette itself is not drawn while the text, unit or weather layer is edited; its box
        // still is.
        if (!menu_item_checked(edit_text_layer) && !menu_item_checked(edit_unit_layer) && !menu_item_checked(edit_weather_layer))
            draw_sprite_array();
        // The status text is drawn for the pointer's last map position, which is (0, 0) until the
        // pointer has moved over the map.
        const Point p = last_map_position();
        draw_map_position_text_to_screen(p.x, p.y);
    });
}

}  // namespace render
