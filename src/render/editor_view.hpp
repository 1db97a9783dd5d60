// The drawing side of the editor's main window, over the map view: the unit
// counters and markers and the resource flags and levels that the layer
// passes call tile by tile, the value overlays and the convoy routes on the
// map surface, the mini-map picture, the current-sprite and palette boxes
// with the palette's scroll bar, and the status-bar texts.
//
// The window's drawing glue (in the editing layer) derives from EditorView
// and answers the questions below: the rules engine of the open campaign, the localised texts, its
// status bar and palette scroll bar, the cursor, the chosen palette entry
// and the edit layer's map, its editing state and the mini-map window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/records/map_position.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/status_bar.hpp"
#include "platform/window.hpp"
#include "render/map_view.hpp"

namespace engine {
class GAME;
}

namespace texts {
class LOCALIZATION_TEXT;
}

namespace render {

// The four parts of the status bar as one text each, parts 0 to 3.
using StatusTexts = std::array<std::string, 4>;

// Counter styles of `land_counter_style` and `naval_counter_style`.
namespace counter_style {
inline constexpr std::int32_t full = 0;
inline constexpr std::int32_t partial = 1;
inline constexpr std::int32_t none = 2;
}  // namespace counter_style

class EditorView : public MapView,
                   protected GameSource,
                   protected EditLayerMap,
                   protected ObjectMoving {
public:
    // ---- Unit counters and markers, resource flags and levels ---------------
    // Each draws for the map position (x, y); the unit routines need a unit
    // on the unit map there, the resource routines a resource on the
    // resource map (the layer passes call them only then).
    void draw_counter_on_map_surface(std::int32_t x, std::int32_t y) override;
    void draw_unit_flag_on_map_surface(std::int32_t x, std::int32_t y) override;
    void draw_resource_resource_flag_on_map_surface(std::int32_t x, std::int32_t y) override;
    void draw_unit_strength_on_map_surface(std::int32_t x, std::int32_t y) override;
    void draw_strength_value_on_map_surface(std::int32_t x, std::int32_t y);
    void draw_resource_level_on_map_surface(std::int32_t x, std::int32_t y) override;
    void draw_unit_level_on_map_surface(std::int32_t x, std::int32_t y) override;
    void draw_unit_mode_on_map_surface(std::int32_t x, std::int32_t y) override;
    void draw_mode_value_on_map_surface(std::int32_t x, std::int32_t y);
    void draw_carrier_mode_on_map_surface(std::int32_t x, std::int32_t y) override;

    // ---- Value overlays -------------------------------------------------------
    void draw_resource_level_value_on_map_surface(std::int32_t x, std::int32_t y);
    void draw_weather_zone_values_on_map_surface() override;

    // ---- Convoy routes ----------------------------------------------------------
    void draw_convoy_paths_on_map_surface() override;
    // The map view's part, or the whole map surface when the tile begins or
    // ends the route of a convoy that sails now.
    platform::Rect tile_redraw_area(std::int32_t x, std::int32_t y) const override;
    platform::Rect box_redraw_area(std::int32_t left, std::int32_t top, std::int32_t right,
                                   std::int32_t bottom) const override;
    bool active_convoy_event_list_has_convoy(std::int32_t country_id);
    bool inactive_convoy_event_list_has_convoy(std::int32_t country_id);

    // ---- Mini map -----------------------------------------------------------------
    void draw_sprite_on_mini_map_dc(std::int32_t x, std::int32_t y);
    void draw_map_on_mini_map_dc();
    // After a change of the tile at `position` alone, or of tiles in rows
    // `top` to `bottom`: their rows painted again in order (as
    // `draw_rows_on_mini_map_dc`), and the mini-map window, where it shows,
    // told to paint.
    void draw_update_mini_map_dc(const model::MAP_POSITION& position);
    void draw_update_mini_map_rows(std::int32_t top, std::int32_t bottom);
    // After a change whose every tile lies in rows `top` to `bottom` (tile
    // rows, both included): paints again only the band of the picture those
    // rows reach, and what single-tile updates painted out of order since,
    // leaving what `draw_map_on_mini_map_dc` would. Paints the whole picture
    // when the band cannot stand for it (no whole picture of this campaign,
    // sheet and size painted before, or a mini tile the band would cut that
    // only the general copy paints).
    void draw_rows_on_mini_map_dc(std::int32_t top, std::int32_t bottom);

    // ---- Palette boxes --------------------------------------------------------------
    // The entry's cell of the edit layer's sheet in the current-sprite box,
    // or the empty box.
    void draw_current_sprite(const model::GAME_OBJECT* entry) override;
    // The palette from the scroll bar's position on, or from entry `first`
    // on.
    void draw_sprite_array() override { draw_sprite_array(palette_scroll_position()); }
    void draw_sprite_array(std::int32_t first);
    // The palette scroll bar's requests (whichever bar the message names).
    void on_vertical_scroll_control(int code, int position, platform::ScrollBar& bar);

    // ---- Status-bar texts -------------------------------------------------------------
    void draw_map_position_text_to_screen(std::int32_t x, std::int32_t y) override;
    void draw_info_text_to_screen();
    // What the two would write, without writing it.
    StatusTexts map_position_texts(std::int32_t x, std::int32_t y);
    StatusTexts info_texts();

    // ---- The window's state that the drawing reads ----------------------------------
    // The counter styles of land and naval units: 0 full, 1 partial, 2 none
    // (see `counter_style`).
    virtual std::int32_t land_counter_style() const = 0;
    virtual std::int32_t naval_counter_style() const = 0;

protected:
    // What the drawing asks of the window.
    // The rules engine (`game`), the brush (`last_sprite_selected`), the edit
    // layer's map (`current_map`) and whether an object is being moved
    // (`moving_object`) come from the shared bases.
    virtual const texts::LOCALIZATION_TEXT& localization() const = 0;
    // The window's status bar and the palette's scroll bar (null before the
    // window has made them).
    virtual platform::StatusBar* window_status_bar() const = 0;
    virtual platform::ScrollBar* palette_scroll_bar() const = 0;
    // The cursor's place in the main window's client coordinates.
    virtual platform::Point cursor_client_position() const = 0;
    // While set, the status bar keeps its texts.
    virtual bool updating() const = 0;
    // The mini-map window, or null before it was first made.
    virtual platform::Window* map_window() const = 0;

    // Answered from the palette scroll bar.
    std::int32_t palette_scroll_position() const override;

private:
    std::string text(std::string_view key) const;
    void write_status_texts(const StatusTexts& texts);
    // Draws a text on the map surface through its device context, unless a
    // surface is lost.
    void write_on_map_surface(const std::string& text, const platform::Rect& rect, const platform::FontHandle& font,
                              platform::COLORREF colour, bool heavy_shade);
    // The sizes that place the mini tiles, taken once for a whole picture.
    struct MiniMapScale {
        std::int64_t mini_width, mini_height, full_width, full_height;
        std::int32_t width, height;  // the map's, in tiles
        bool operator==(const MiniMapScale&) const = default;
    };
    MiniMapScale mini_map_scale() const;
    // The mini tile's place of tile (x, y).
    static platform::Point mini_tile_place(const MiniMapScale& scale, std::int32_t x, std::int32_t y);
    // Paints the mini tile of (x, y) at its place, guarded as
    // `draw_sprite_on_mini_map_dc`, from `campaign` (null: the open one).
    void paint_mini_tile(const MiniMapScale& scale, std::int32_t x, std::int32_t y, platform::Point place,
                         const model::CAMPAIGN* campaign = nullptr);
    // Paints the mini tiles in map order, those reaching `band` alone and
    // cut to it (none: all of them, whole); false, having painted part of
    // the band, when a tile the band cuts needs the general copy.
    bool compose_mini_map(const std::optional<platform::Rect>& band);
    // What the last whole picture was painted from and into, and the rows
    // of pixels single-tile updates have painted out of order since.
    struct MiniMapComposed {
        std::weak_ptr<platform::PixelBuffer> picture, tiles;
        const model::CAMPAIGN* campaign = nullptr;
        const model::SPRITE_ARRAY* cells = nullptr;
        MiniMapScale scale{};
        std::int32_t stale_top = 0, stale_bottom = 0;  // empty when equal
    };
    std::optional<MiniMapComposed> mini_composed_;
};

}  // namespace render
