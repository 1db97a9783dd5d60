// The map view of the main window: the pixel geometry of the staggered map
// and the hit test of the mouse, the copies of the composed map to the
// screen, the palette's rows and frames, and the composition of the visible
// map on the map surface, layer by layer, with its grid, selection marks,
// texts and national and weather borders.
//
// The view is the main window's drawing part (with the surfaces of
// WindowSurfaces); it keeps no state of the window's own but asks the window
// through the operations below: its map size and view offsets, its
// rectangles, the open campaign, the palette, the focus, and the failure
// logs. The view settings are the menu's check marks, read through
// `menu_item_checked`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/records/campaign.hpp"
#include "model/records/game_object.hpp"
#include "model/ids.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_position.hpp"
#include "model/records/map_text.hpp"
#include "model/records/sprite.hpp"
#include "platform/direct_draw.hpp"
#include "platform/gdi.hpp"
#include "render/banded_copies.hpp"
#include "render/view_switches.hpp"
#include "render/window_queries.hpp"
#include "render/window_surfaces.hpp"

namespace render {

using ObjectMap = model::MAP<model::Ref<model::GAME_OBJECT>>;

// One cell copied onto the map surface: from which sheet, which rectangle of
// it, to which point.
struct Placement {
    const platform::DirectDrawSurface* source = nullptr;
    platform::Rect source_rect;
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The tile box (128 by 64 pixels) and its halves: the distance between
// columns, and the drop of the odd columns; and half a mini tile's width.
using model::TILE_CONSTANTS::half_mini_tile_width;
using model::TILE_CONSTANTS::half_tile_height;
using model::TILE_CONSTANTS::half_tile_width;
using model::TILE_CONSTANTS::tile_height;
using model::TILE_CONSTANTS::tile_width;

// Of the window's state the view also reads the map's size and view offsets
// (`MapExtent`), the selected positions (`selection_list`) and, for its own
// drawing only, the open campaign, the map area, the palette's box and
// entries, and it moves the view (`set_map_offsets`): the window answers
// these in one sense for every asker.
class MapView : public WindowSurfaces,
                public MapExtent,
                public SelectedPositions,
                protected CampaignSource,
                protected MapArea,
                protected PaletteBox,
                protected PaletteEntries,
                protected ViewOffsets {
public:
    // ---- Geometry and hit test ------------------------------------------
    std::int32_t map_pixel_width() const;
    std::int32_t map_pixel_height() const;
    std::int32_t mini_map_pixel_width() const override;
    std::int32_t mini_map_pixel_height() const override;
    std::int32_t max_visible_horizontal_tiles() const;
    std::int32_t max_visible_vertical_tiles() const;
    std::int32_t visible_map_pixel_width() const;
    std::int32_t visible_map_pixel_height() const;
    // The screen point of the client area's origin.
    std::int32_t primary_to_client_x() const;
    std::int32_t primary_to_client_y() const;
    // Strictly inside: a point on an edge is outside.
    static bool mouse_on_rect(const platform::Rect& rect, std::int32_t x, std::int32_t y);
    // Whether (x, y) of a tile box lies on the tile's diamond.
    bool mouse_on_tile(std::int32_t x, std::int32_t y);
    // The map position under a client point, or null: never a position
    // outside the map.
    model::Ref<model::MAP_POSITION> map_mouse_position(std::int32_t x, std::int32_t y);
    // The view offsets that centre the view on the position.
    model::Ref<model::MAP_POSITION> scaled_map_offsets(const model::MAP_POSITION& position) const;

    // ---- Screen copies --------------------------------------------------------
    void draw_map_to_screen() override;
    void draw_map_entry_to_screen(const model::MAP_POSITION& position);
    void draw_black_map_box_to_screen() override;

    // ---- Palette selection and frames -------------------------------------
    bool valid_sprite_selected(std::int32_t y);
    // The palette entry under y, or null when there is none.
    model::Ref<model::GAME_OBJECT> sprite_selected(std::int32_t y);
    void draw_sprite_array_box_to_screen() override;
    void draw_current_sprite_box_to_screen();

    // ---- Composition --------------------------------------------------------
    void draw_map_layers_on_map_surface();
    void draw_map_layer_on_map_surface(const model::Ref<ObjectMap>& map, const model::Ref<model::SPRITE_ARRAY>& sprite_array,
                                       const SurfaceRef& surface);
    void erase_selection_list_on_map_surface();
    void center_map_on_map_position(const model::MAP_POSITION& position, bool redraw);

    // ---- Redrawing part of the map -------------------------------------------
    // The part of the map surface that an edit of tile (x, y) alone can
    // change: the reach of every cell placed for the tile (see
    // `tile_cell_reach`), the boxes of its four neighbours, whose border
    // cells follow the tile's owner, zone and edges, and the place of the
    // tile's text if it has one that shows. The tile need not be in view: a
    // neighbour may be.
    virtual platform::Rect tile_redraw_area(std::int32_t x, std::int32_t y) const;
    // Composes the layers again inside `area` of the map surface alone,
    // leaving the rest of the surface as it is. When the surface held the
    // composition of the campaign before a change whose every effect on the
    // picture lies inside `area`, it then holds what
    // `draw_map_layers_on_map_surface` would give.
    void redraw_map_area(const platform::Rect& area);
    // After an edit that changed one tile's data alone: the redraw of
    // `tile_redraw_area`. A text that moved or changed its size also needs
    // the place it had: take `tile_redraw_area` before the edit as well and
    // redraw both. The screen and the mini map are brought up to date apart
    // (`draw_map_entry_to_screen`, the mini map's one-tile update).
    void redraw_tile(const model::MAP_POSITION& position);
    // The part of the map surface that an edit of the tiles from column
    // `left` to `right` and row `top` to `bottom` (all included) can change:
    // what `tile_redraw_area` gives for each of them together, in one
    // rectangle. Empty for an empty box.
    virtual platform::Rect box_redraw_area(std::int32_t left, std::int32_t top, std::int32_t right,
                                           std::int32_t bottom) const;
    // Copies the part `area` of the map surface to the screen, where
    // `draw_map_to_screen` puts it; what lies outside the view is left.
    void draw_map_area_to_screen(const platform::Rect& area);

    // ---- Placing one cell ---------------------------------------------------
    // Places a cell for map position (x, y); a null cell or surface draws
    // nothing.
    void draw_sprite_on_map_surface(const SurfaceRef& surface, const model::SPRITE* sprite, std::int32_t x, std::int32_t y);

    // ---- Grid, selection marks and texts -----------------------------------
    void draw_grid_on_map_surface();
    void draw_selection_list_on_map_surface();
    // A tile marked as a selected tile is, in any mode, by the compositions
    // made while it is set (none: no such mark): the command that points the
    // designer to a tile (Select Map Position) lays its mark in the
    // selection's layer, under the grid, and once on a tile already selected.
    void set_pointed_tile(std::optional<platform::Point> tile) { pointed_tile_ = tile; }
    void draw_pointed_tile_on_map_surface(bool selection_marked);
    void draw_text_on_map_surface(std::int32_t x, std::int32_t y);
    void draw_text_layer_on_map_surface();

    // ---- Borders --------------------------------------------------------------
    void draw_border_on_map_surface();
    void draw_weather_border_on_map_surface();

    // The check marks as they stand (during a composition, as it read them).
    ViewSwitches view_switches() const {
        if (composing_) return *composing_;
        return ViewSwitches::read([this](int id) { return menu_item_checked(id); });
    }

    // Every cell placed on the map surface is added to the log while one is
    // set (null: none). Tests read what was drawn where from it.
    void set_blit_log(std::vector<Placement>* log) { blit_log_ = log; }
    // A whole composition makes its cell copies band by band: from now on
    // in bands of `rows` rows (0: each copy as it is asked for; none: bands
    // that fit the cache). Tests compare the pictures.
    void set_band_rows(std::optional<std::int32_t> rows) { banded_.set_band_rows(rows); }
    // At most `threads` threads make the bands from now on, whatever the
    // frame's size (none: a few for a large frame).
    void set_band_threads(std::optional<unsigned> threads) { banded_.set_threads(threads); }

    // ---- The window's state that the view reads ------------------------------
    // 0 to 3: which run of cells the national borders use.
    virtual std::int32_t border_style() const = 0;

protected:
    // What the view asks of the window.
    // The screen point of the client area's origin.
    virtual platform::Point client_origin_on_screen() const = 0;
    virtual platform::Rect current_sprite_box_rectangle() const = 0;
    // Whether the keyboard focus is on the main window itself.
    virtual bool main_window_has_focus() const = 0;
    // The display-failure log: silent for DD_OK and E_NOTIMPL; it may end
    // the program.
    virtual void log_directx_failure(const std::string& routine, platform::HRESULT code) = 0;

    // The counters, markers and overlays that the composition calls in their
    // places; they are drawn by the unit-marker and overlay drawing.
    virtual void draw_counter_on_map_surface(std::int32_t x, std::int32_t y);
    virtual void draw_unit_flag_on_map_surface(std::int32_t x, std::int32_t y);
    virtual void draw_resource_resource_flag_on_map_surface(std::int32_t x, std::int32_t y);
    virtual void draw_resource_level_on_map_surface(std::int32_t x, std::int32_t y);
    virtual void draw_unit_strength_on_map_surface(std::int32_t x, std::int32_t y);
    virtual void draw_unit_level_on_map_surface(std::int32_t x, std::int32_t y);
    virtual void draw_unit_mode_on_map_surface(std::int32_t x, std::int32_t y);
    virtual void draw_carrier_mode_on_map_surface(std::int32_t x, std::int32_t y);
    virtual void draw_convoy_paths_on_map_surface();
    virtual void draw_weather_zone_values_on_map_surface();

    // Runs body; a failure is written to the fatal log under the routine's
    // name and passed on.
    template <class F>
    void guard(const char* routine, F&& body) {
        try {
            body();
        } catch (...) {
            log_fatal_failure(routine, std::current_exception());
            throw;
        }
    }

    // The visible block of the map, bounded by the map itself (a view of an
    // odd-width map can reach one column past its last one).
    struct VisibleBlock {
        std::int32_t ox, oy;              // the offsets: the column and row at the surface's origin
        std::int32_t last_row;            // oy + visible rows − 1: odd columns are not drawn there
        std::int32_t first_x, first_y;    // the first column and row drawn
        std::int32_t end_x, end_y;        // one past the last column and row drawn
    };
    VisibleBlock visible_block() const;
    // Clears the map surface past the map's last column and row.
    void clear_past_the_map();

    // The top-left corner of tile (x, y)'s box on the map surface.
    platform::Point tile_box_corner(std::int32_t x, std::int32_t y) const {
        return {half_tile_width * (x - map_offset_x()), tile_height * (y - map_offset_y()) + (x % 2 != 0 ? half_tile_height : 0)};
    }

    // While part of the map is redrawn: whether a cell placed for tile
    // (x, y) may reach that part (always, outside a redraw). Passes leave
    // out the tiles that cannot.
    bool reaches_redraw_area(std::int32_t x, std::int32_t y) const {
        if (!redraw_area_) return true;
        const platform::Point box = tile_box_corner(x, y);
        return !tile_reach_.offset(box.x, box.y).intersect(*redraw_area_).empty();
    }
    // Whether a cell placed for any tile of row y, even or odd column, may
    // reach that part: the rows of the map surface it may cover.
    bool row_reaches_redraw_area(std::int32_t y) const {
        if (!redraw_area_) return true;
        const std::int32_t top = tile_height * (y - map_offset_y());
        return top + tile_reach_.top < redraw_area_->bottom && top + half_tile_height + tile_reach_.bottom > redraw_area_->top;
    }
    // Every cell copy onto the map surface goes through here, keyed: a whole
    // composition keeps them and makes them band by band (BandedCopies).
    // Failures are reported under `routine`, now or when the copy is made.
    platform::HRESULT copy_to_map_surface(platform::DirectDrawSurface& from, const platform::Rect& source, std::int32_t x,
                                          std::int32_t y, const std::string& routine);
    // The map surface's device context, for drawing that is not a cell copy:
    // the cell copies asked for before are made first, so that it draws over
    // them. Give it back with the surface's `release_dc`.
    platform::DeviceContext* map_surface_dc();

    // Drawing on the map surface that is not a cell copy (texts, lines)
    // goes through here: `reach` bounds the pixels that `draw` may paint.
    // Outside a redraw it simply draws. During one it draws only when the
    // reach meets the part redrawn, and puts back whatever it painted
    // outside that part (cell copies are kept inside by the surface's
    // clipper).
    template <class Draw>
    void paint_in_redraw_area(const platform::Rect& reach, Draw&& draw) {
        if (!redraw_area_) {
            draw();
            return;
        }
        const platform::Rect r = reach.intersect(*redraw_area_);
        if (r.empty()) return;
        if (r == reach) {
            draw();
            return;
        }
        KeptOutside kept(*map_surface_, reach, *redraw_area_);
        draw();
    }

private:
    void draw_layer_tile(const model::CAMPAIGN& campaign, const ViewSwitches& v, const ObjectMap& map,
                         const model::Ref<model::SPRITE_ARRAY>& sprite_array, const SurfaceRef& surface, std::int32_t x,
                         std::int32_t y);
    // The cell that a placement on `surface` shows for (x, y): the weather
    // and mirrored variants of the layer sheets.
    const model::SPRITE* chosen_cell(const model::CAMPAIGN& campaign, const ViewSwitches& v, const SurfaceRef& surface,
                                     const model::SPRITE* sprite, std::int32_t x, std::int32_t y) const;
    // The zone type of the tile's weather zone, if it has one.
    std::optional<std::int32_t> zone_type(const model::CAMPAIGN& campaign, std::int32_t x, std::int32_t y) const;

    // The place of tile (x, y)'s text t in its font on the map surface, when
    // it shows there: only a text wholly inside the visible area does. The
    // device context measures the text.
    std::optional<platform::Rect> text_place(const model::MAP_TEXT& t, const platform::FontHandle& font, std::int32_t x,
                                             std::int32_t y, platform::DeviceContext& dc) const;
    // The place of the text of tile (x, y), when it has one that shows.
    std::optional<platform::Rect> shown_text_rect(std::int32_t x, std::int32_t y) const;

    // The pixels of a rectangle outside the part being redrawn, taken before
    // a drawing and put back after it.
    class KeptOutside {
    public:
        KeptOutside(platform::DirectDrawSurface& surface, const platform::Rect& reach, const platform::Rect& area);
        ~KeptOutside();
        KeptOutside(const KeptOutside&) = delete;
        KeptOutside& operator=(const KeptOutside&) = delete;

    private:
        platform::PixelBuffer& pixels_;
        platform::Rect kept_;
        platform::Rect area_;
        std::vector<std::uint32_t> saved_;
    };

    std::vector<Placement>* blit_log_ = nullptr;
    // Set while a composition runs.
    std::optional<ViewSwitches> composing_;
    // Set while part of the map is redrawn (a rectangle of the map surface).
    std::optional<platform::Rect> redraw_area_;
    std::optional<platform::Point> pointed_tile_;
    // `tile_cell_reach`, the reach of a tile's cells from its box's corner.
    static const platform::Rect tile_reach_;
    // The cell copies of a whole composition, while it runs.
    BandedCopies banded_;
};

}  // namespace render
