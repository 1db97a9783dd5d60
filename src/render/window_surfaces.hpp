// The DirectDraw surfaces, sprite sheets and memory device contexts of the
// main window, and the routines that make, test, restore and release them.
// The main window class derives from WindowSurfaces and answers the questions
// it asks of the window (sizes, settings, menu check marks, paths, logs).
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "model/records/sprite.hpp"
#include "platform/direct_draw.hpp"
#include "platform/gdi.hpp"
#include "render/sheet_cache.hpp"
#include "render/window_queries.hpp"
#include "support/error_log_line.hpp"
#include "support/main_window_queries.hpp"

namespace render {

using platform::SurfaceRef;

class WindowSurfaces : protected support::ProgramFolder,
                       protected support::MainWindowSize,
                       protected support::ErrorReporter,
                       protected support::FatalErrorLog,
                       protected WindowInitialized,
                       protected GameArea,
                       protected MiniMapSize,
                       protected LastMapPosition,
                       protected DrawingEnded,
                       protected ChosenEntry,
                       protected ScreenDrawing {
public:
    virtual ~WindowSurfaces() = default;

    // The display surfaces.
    void initialize_primary_surface();
    void initialize_buffer_surface();
    void initialize_map_surface();
    bool lost_surfaces();
    void release_surfaces();

    // The sheets loaded with a fixed cell size.
    void initialize_tile_outline_surface();
    void initialize_national_tile_surface();
    void initialize_unit_mirrored_surface();
    void initialize_border_surface();
    void initialize_resource_flag_surface();
    void initialize_three_d_flag_surface();
    void initialize_three_d_flag_mirrored_surface();
    void initialize_military_flag_surface();
    void initialize_strength_surface();
    void initialize_strength_values_surface();
    void initialize_carrier_strength_surface();
    void initialize_resource_level_surface();
    void initialize_unit_level_surface();
    void initialize_mode_surface();
    void initialize_carrier_mode_surface();
    void initialize_counter_surface();
    void initialize_filled_tile_surface();
    void initialize_yellow_tile_outline_surface();
    void initialize_selection_surface();
    // The layer sheets, which also point `current_sprite_surface` at the
    // sheet of the edit layer.
    void initialize_tile_surface();
    void initialize_unit_surface();
    void initialize_river_surface();
    void initialize_terrain_surface();
    void initialize_road_surface();
    void initialize_rail_surface();
    void initialize_resource_surface();
    void initialize_symbol_surface();
    void initialize_weather_border_surface();

    // Loads every sheet. A sheet read before comes from the sheets kept,
    // unless its file changed since; `forget_sheets` first makes every
    // sheet come from its file again.
    void refresh_surfaces();
    void restore_lost_surfaces();
    void forget_sheets() { sheets_.clear(); }
    // A campaign's own sheet that is refused (unreadable, or with fewer cells
    // than the program's) is reported once, not at every refresh; after this
    // the next refresh reports it again, as for a campaign just made or
    // opened.
    void forget_refused_sheets() { refused_sheets_told_.clear(); }
    // Starts decoding the program's own sheets in the background (the shown
    // unit style only), so that the first refresh finds them read.
    void prefetch_sheets();
    // How many sheet files were read and decoded so far.
    std::uint64_t sheet_reads() const { return sheet_reads_; }

    // The memory device contexts.
    void initialize_filled_tile_dc();
    void initialize_mini_map_dc();
    void initialize_mini_tile_dc();

    // The window's paint handler: puts the composed map and the palette on
    // the screen when a campaign is open, the window shows, no fatal display
    // error was raised and no surface is lost.
    void on_paint();

    // The cell i of a table, or null when there is no table or no such cell
    // (values from a campaign may point beyond a sheet).
    static const model::SPRITE* cell(const model::Ref<model::SPRITE_ARRAY>& array, std::int32_t i);

    // What the routines made: the display, its surfaces, the sheets and the
    // cell tables cut from them, and the device contexts. Read-only here;
    // the routines above and the drawing classes deriving from this one
    // are what change them.
    const std::shared_ptr<platform::DirectDraw>& dd() const { return dd_; }
    const SurfaceRef& primary_surface() const { return primary_surface_; }
    const SurfaceRef& buffer_surface() const { return buffer_surface_; }
    const SurfaceRef& map_surface() const { return map_surface_; }
    const platform::ClipperRef& dd_clipper() const { return dd_clipper_; }
    const SurfaceRef& tile_outline_surface() const { return tile_outline_surface_; }
    const SurfaceRef& tile_surface() const { return tile_surface_; }
    const SurfaceRef& national_tile_surface() const { return national_tile_surface_; }
    const SurfaceRef& unit_surface() const { return unit_surface_; }
    const SurfaceRef& unit_mirrored_surface() const { return unit_mirrored_surface_; }
    const SurfaceRef& river_surface() const { return river_surface_; }
    const SurfaceRef& terrain_surface() const { return terrain_surface_; }
    const SurfaceRef& road_surface() const { return road_surface_; }
    const SurfaceRef& rail_surface() const { return rail_surface_; }
    const SurfaceRef& resource_surface() const { return resource_surface_; }
    const SurfaceRef& symbol_surface() const { return symbol_surface_; }
    const SurfaceRef& weather_border_surface() const { return weather_border_surface_; }
    const SurfaceRef& border_surface() const { return border_surface_; }
    const SurfaceRef& resource_flag_surface() const { return resource_flag_surface_; }
    const SurfaceRef& three_d_flag_surface() const { return three_d_flag_surface_; }
    const SurfaceRef& three_d_flag_mirrored_surface() const { return three_d_flag_mirrored_surface_; }
    const SurfaceRef& military_flag_surface() const { return military_flag_surface_; }
    const SurfaceRef& strength_surface() const { return strength_surface_; }
    const SurfaceRef& strength_values_surface() const { return strength_values_surface_; }
    const SurfaceRef& carrier_strength_surface() const { return carrier_strength_surface_; }
    const SurfaceRef& resource_level_surface() const { return resource_level_surface_; }
    const SurfaceRef& unit_level_surface() const { return unit_level_surface_; }
    const SurfaceRef& mode_surface() const { return mode_surface_; }
    const SurfaceRef& carrier_mode_surface() const { return carrier_mode_surface_; }
    const SurfaceRef& counter_surface() const { return counter_surface_; }
    const SurfaceRef& filled_tile_surface() const { return filled_tile_surface_; }
    const SurfaceRef& yellow_tile_outline_surface() const { return yellow_tile_outline_surface_; }
    const SurfaceRef& selection_surface() const { return selection_surface_; }
    const SurfaceRef& current_sprite_surface() const { return current_sprite_surface_; }
    const model::Ref<model::SPRITE>& tile_outline_sprite() const { return tile_outline_sprite_; }
    const model::Ref<model::SPRITE>& yellow_tile_outline_sprite() const { return yellow_tile_outline_sprite_; }
    const model::Ref<model::SPRITE_ARRAY>& tile_sprite_array() const { return tile_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& national_tile_sprite_array() const { return national_tile_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& unit_sprite_array() const { return unit_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& river_sprite_array() const { return river_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& terrain_sprite_array() const { return terrain_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& road_sprite_array() const { return road_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& rail_sprite_array() const { return rail_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& resource_sprite_array() const { return resource_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& symbol_sprite_array() const { return symbol_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& weather_border_sprite_array() const { return weather_border_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& border_sprite_array() const { return border_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& resource_flag_sprite_array() const { return resource_flag_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& three_d_flag_sprite_array() const { return three_d_flag_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& military_flag_sprite_array() const { return military_flag_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& strength_sprite_array() const { return strength_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& strength_values_sprite_array() const { return strength_values_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& carrier_strength_sprite_array() const { return carrier_strength_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& resource_level_sprite_array() const { return resource_level_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& unit_level_sprite_array() const { return unit_level_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& mode_sprite_array() const { return mode_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& carrier_mode_sprite_array() const { return carrier_mode_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& counter_sprite_array() const { return counter_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& selection_sprite_array() const { return selection_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& mini_tile_sprite_array() const { return mini_tile_sprite_array_; }
    const model::Ref<model::SPRITE_ARRAY>& current_sprite_array() const { return current_sprite_array_; }
    const std::unique_ptr<platform::DeviceContext>& filled_tile_dc() const { return filled_tile_dc_; }
    const std::unique_ptr<platform::DeviceContext>& mini_map_dc() const { return mini_map_dc_; }
    const std::unique_ptr<platform::DeviceContext>& mini_tile_dc() const { return mini_tile_dc_; }
    const platform::HBITMAP& filled_tile_bitmap() const { return filled_tile_bitmap_; }
    const platform::HBITMAP& mini_map_bitmap() const { return mini_map_bitmap_; }
    const platform::HBITMAP& mini_tile_bitmap() const { return mini_tile_bitmap_; }

protected:
    std::shared_ptr<platform::DirectDraw> dd_;
    SurfaceRef primary_surface_, buffer_surface_, map_surface_;
    platform::ClipperRef dd_clipper_;

    SurfaceRef tile_outline_surface_, tile_surface_, national_tile_surface_, unit_surface_, unit_mirrored_surface_,
        river_surface_, terrain_surface_, road_surface_, rail_surface_, resource_surface_, symbol_surface_,
        weather_border_surface_, border_surface_, resource_flag_surface_, three_d_flag_surface_,
        three_d_flag_mirrored_surface_, military_flag_surface_, strength_surface_, strength_values_surface_,
        carrier_strength_surface_, resource_level_surface_, unit_level_surface_, mode_surface_, carrier_mode_surface_,
        counter_surface_, filled_tile_surface_, yellow_tile_outline_surface_, selection_surface_;
    // The sheet of the current edit layer's palette: one of the surfaces
    // above, never a surface of its own.
    SurfaceRef current_sprite_surface_;

    model::Ref<model::SPRITE> tile_outline_sprite_, yellow_tile_outline_sprite_;
    model::Ref<model::SPRITE_ARRAY> tile_sprite_array_, national_tile_sprite_array_, unit_sprite_array_,
        river_sprite_array_, terrain_sprite_array_, road_sprite_array_, rail_sprite_array_, resource_sprite_array_,
        symbol_sprite_array_, weather_border_sprite_array_, border_sprite_array_, resource_flag_sprite_array_,
        three_d_flag_sprite_array_, military_flag_sprite_array_, strength_sprite_array_, strength_values_sprite_array_,
        carrier_strength_sprite_array_, resource_level_sprite_array_, unit_level_sprite_array_, mode_sprite_array_,
        carrier_mode_sprite_array_, counter_sprite_array_, selection_sprite_array_, mini_tile_sprite_array_;
    model::Ref<model::SPRITE_ARRAY> current_sprite_array_;

    std::unique_ptr<platform::DeviceContext> filled_tile_dc_, mini_map_dc_, mini_tile_dc_;
    platform::HBITMAP filled_tile_bitmap_, mini_map_bitmap_, mini_tile_bitmap_;

    // What the routines ask of the window (besides the bases' questions:
    // its folder and size, the error logs, and what the paint handler
    // reads). A failure that the program survives goes to `log_error`.
    virtual bool video_acceleration() const = 0;
    virtual std::uintptr_t window_handle() const = 0;
    // The path of a sheet relative to the program folder: "Bitmaps\" and the
    // name, or the campaign's own copy when it uses custom bitmaps.
    virtual std::string bitmap_path(const std::string& file_name) const = 0;
    virtual bool menu_item_checked(int command_id) const = 0;
    virtual platform::DeviceContext& client_dc() = 0;
    // The failure of a guarded routine, written to the fatal error log under
    // the routine's name (which may end the program); the caller passes the
    // failure on afterwards.
    void log_fatal_failure(const std::string& routine, std::exception_ptr failure);

    // What the paint handler asks of the window and of the other drawing
    // (besides the bases' questions and the screen drawing).
    virtual bool window_visible() const = 0;
    // The whole client area in the window's background colour, as a window
    // whose invalid part is erased before its paint: what lay beyond the map
    // or the palette of an earlier size or display mode goes.
    virtual void erase_client_area() {}
    virtual void draw_black_map_box_to_screen() = 0;
    virtual std::int32_t palette_scroll_position() const = 0;

public:
    // One row of the loaders' table (file, surface, cell size, key, palette).
    struct Sheet;

private:
    void load_sheet(const Sheet& sheet);
    // The process's one cache: every window shares the sheets read.
    SheetCache& sheets_ = SheetCache::shared();
    std::uint64_t sheet_reads_ = 0;
    // The file names of the refused sheets reported so far.
    std::set<std::string> refused_sheets_told_;
    std::string program_sheet_path(const Sheet& sheet) const;
    // The host path of the sheet to load: the campaign's own when it has one
    // that fits, else the program's (reporting the refusal).
    std::string sheet_path(const Sheet& sheet);
    void refuse_sheet(const Sheet& sheet, const std::string& why);
    SurfaceRef load_sheet_file(const Sheet& sheet, const std::string& path);
    // `read` of the sheet's path; a campaign's own sheet that `read` cannot
    // read is refused and the program's read instead.
    template <class Read>
    auto read_sheet(const Sheet& sheet, Read&& read);
    template <class F>
    void guarded(const char* routine, F&& body);
};

// The hit mask of the tile shape: 128 by 64 pixels, black inside the diamond
// (63 − 2k ≤ x ≤ 64 + 2k with k = min(y, 63 − y)), white outside.
bool filled_tile_inside(std::int32_t x, std::int32_t y);

}  // namespace render
