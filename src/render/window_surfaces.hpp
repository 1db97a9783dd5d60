// The DirectDraw surfaces, sprite sheets and memory device contexts of the
// main window, and the routines that make, test, restore and release them.
// The main window class derives from WindowSurfaces and answers the questions
// it asks of the window (sizes, settings, menu check marks, paths, logs).
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "model/records/sprite.hpp"
#include "platform/direct_draw.hpp"
#include "platform/gdi.hpp"
#include "render/sheet_cache.hpp"

namespace render {

using platform::SurfaceRef;

class WindowSurfaces {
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

    std::shared_ptr<platform::DirectDraw> dd;
    SurfaceRef primary_surface, buffer_surface, map_surface;
    platform::ClipperRef dd_clipper;

    SurfaceRef tile_outline_surface, tile_surface, national_tile_surface, unit_surface, unit_mirrored_surface,
        river_surface, terrain_surface, road_surface, rail_surface, resource_surface, symbol_surface,
        weather_border_surface, border_surface, resource_flag_surface, three_d_flag_surface,
        three_d_flag_mirrored_surface, military_flag_surface, strength_surface, strength_values_surface,
        carrier_strength_surface, resource_level_surface, unit_level_surface, mode_surface, carrier_mode_surface,
        counter_surface, filled_tile_surface, yellow_tile_outline_surface, selection_surface;
    // The sheet of the current edit layer's palette: one of the surfaces
    // above, never a surface of its own.
    SurfaceRef current_sprite_surface;

    model::Ref<model::SPRITE> tile_outline_sprite, yellow_tile_outline_sprite;
    model::Ref<model::SPRITE_ARRAY> tile_sprite_array, national_tile_sprite_array, unit_sprite_array,
        river_sprite_array, terrain_sprite_array, road_sprite_array, rail_sprite_array, resource_sprite_array,
        symbol_sprite_array, weather_border_sprite_array, border_sprite_array, resource_flag_sprite_array,
        three_d_flag_sprite_array, military_flag_sprite_array, strength_sprite_array, strength_values_sprite_array,
        carrier_strength_sprite_array, resource_level_sprite_array, unit_level_sprite_array, mode_sprite_array,
        carrier_mode_sprite_array, counter_sprite_array, selection_sprite_array, mini_tile_sprite_array;
    model::Ref<model::SPRITE_ARRAY> current_sprite_array;

    std::unique_ptr<platform::DeviceContext> filled_tile_dc, mini_map_dc, mini_tile_dc;
    platform::HBITMAP filled_tile_bitmap, mini_map_bitmap, mini_tile_bitmap;

protected:
    // What the routines ask of the window.
    virtual bool video_acceleration() const = 0;
    virtual std::int32_t main_window_width() const = 0;
    virtual std::int32_t main_window_height() const = 0;
    virtual platform::Rect game_rect() const = 0;
    virtual bool initialized() const = 0;
    virtual std::uintptr_t window_handle() const = 0;
    // The program folder, ending in a separator.
    virtual std::string execution_path() const = 0;
    // The path of a sheet relative to the program folder: "Bitmaps\" and the
    // name, or the campaign's own copy when it uses custom bitmaps.
    virtual std::string bitmap_path(const std::string& file_name) const = 0;
    virtual bool menu_item_checked(int command_id) const = 0;
    virtual platform::DeviceContext& client_dc() = 0;
    virtual std::int32_t mini_map_pixel_width() const = 0;
    virtual std::int32_t mini_map_pixel_height() const = 0;
    // The fatal error log of a guarded routine (it may end the program); the
    // failure goes on to the caller afterwards.
    virtual void log_fatal_error(const std::string& routine, std::exception_ptr failure) = 0;
    // A failure that the program survives.
    virtual void log_error(const std::string& routine, const std::string& text) = 0;

    // What the paint handler asks of the window and of the other drawing.
    virtual bool window_visible() const = 0;
    virtual bool die_error_raised() const = 0;
    virtual void draw_black_map_box_to_screen() = 0;
    virtual void draw_map_to_screen() = 0;
    virtual void draw_current_sprite(const model::SPRITE* sprite) = 0;
    virtual void draw_sprite_array_box_to_screen() = 0;
    virtual void draw_sprite_array(std::int32_t first_row) = 0;
    virtual std::int32_t palette_scroll_position() const = 0;
    // The cell number (`index`) of the chosen palette entry, if any.
    virtual std::optional<std::int32_t> last_sprite_selected_index() const = 0;
    virtual void draw_map_position_text_to_screen(std::int32_t x, std::int32_t y) = 0;
    virtual platform::Point last_map_position() const = 0;

public:
    // One row of the loaders' table (file, surface, cell size, key, palette).
    struct Sheet;

private:
    void load_sheet(const Sheet& sheet);
    // The process's one cache: every window shares the sheets read.
    SheetCache& sheets_ = SheetCache::shared();
    std::uint64_t sheet_reads_ = 0;
    std::string sheet_path(const char* routine, const Sheet& sheet, const std::string& file_name);
    template <class F>
    void guarded(const char* routine, F&& body);
};

// The hit mask of the tile shape: 128 by 64 pixels, black inside the diamond
// (63 − 2k ≤ x ≤ 64 + 2k with k = min(y, 63 − y)), white outside.
bool filled_tile_inside(std::int32_t x, std::int32_t y);

}  // namespace render
