// Copies of the composed map surface to the screen, and the black frame
// around the map area.
#include <cstdlib>

#include "platform/codes.hpp"
#include "platform/gdi.hpp"
#include "render/map_view.hpp"

namespace render {

using namespace platform;

namespace {

bool lost(const SurfaceRef& s) { return !s || s->is_lost() == DDERR_SURFACELOST; }

}  // namespace

void MapView::draw_map_to_screen() {
    guard("draw_map_to_screen", [&] {
        const Rect area = map_rect();
        const Rect source = Rect::from_size(half_tile_width, half_tile_height, std::abs(area.width()), std::abs(area.height()));
        const Rect destination = Rect::from_size(primary_to_client_x() + area.left, primary_to_client_y() + area.top,
                                                 std::abs(area.width()), std::abs(area.height()));
        // The map surface is asked only when the screen is not lost.
        if (lost(primary_surface_) || lost(map_surface_)) return;
        log_directx_failure("draw_map_to_screen", primary_surface_->blt(destination, *map_surface_, source, DDBLT_WAIT));
    });
}

// A part of the whole copy: a failure is logged under the whole copy's name,
// so the error log reads the same whichever of the two ran.
void MapView::draw_map_area_to_screen(const Rect& area) {
    guard("draw_map_to_screen", [&] {
        // Where `draw_map_to_screen` takes the view from and puts it.
        const Rect map = map_rect();
        const Rect view = Rect::from_size(half_tile_width, half_tile_height, std::abs(map.width()), std::abs(map.height()));
        const Rect source = area.intersect(view);
        if (source.empty() || lost(primary_surface_) || lost(map_surface_)) return;
        const Rect destination =
            source.offset(primary_to_client_x() + map.left - view.left, primary_to_client_y() + map.top - view.top);
        log_directx_failure("draw_map_to_screen", primary_surface_->blt(destination, *map_surface_, source, DDBLT_WAIT));
    });
}

void MapView::draw_map_entry_to_screen(const model::MAP_POSITION& position) {
    guard("draw_map_entry_to_screen", [&] {
        const Rect area = map_rect();
        const std::int32_t columns = max_visible_horizontal_tiles(), rows = max_visible_vertical_tiles();
        const std::int32_t X = position.x(), Y = position.y();
        const std::int32_t i = X - map_offset_x(), j = Y - map_offset_y();
        // Only tiles of the view have a picture on the map surface.
        if (i < 0 || i >= columns || j < 0 || j >= rows) return;
        const bool odd = X % 2 != 0;
        std::int32_t sx = half_tile_width * i, sy = tile_height * j + (odd ? half_tile_height : 0);
        std::int32_t dx = 0, dy = 0, w = 0, h = 0;
        if (i == 0) {
            // The left half of the first column's box is off the map area.
            sx += half_tile_width;
            dx = area.left;
            w = 64;
        } else if (i == columns - 1) {
            dx = area.left + sx - half_tile_width;
            w = 64;
        } else {
            dx = area.left + sx - half_tile_width;
            w = 128;
        }
        if (j == 0 && !odd) {
            sy += half_tile_height;
            dy = area.top;
            h = 32;
        } else if (j == 0) {
            dy = area.top + sy - half_tile_height;
            h = 64;
        } else if (j == rows - 1) {
            dy = area.top + sy - half_tile_height;
            h = 32;
        } else {
            dy = area.top + sy - half_tile_height;
            h = 64;
        }
        // Resource pictures rise 13 pixels above their tile's box.
        if (!(j == 0 || (j == rows - 1 && odd))) {
            sy -= 13;
            dy -= 13;
            h += 13;
        }
        if (!(area.left <= dx && dx < area.right && area.top <= dy && dy < area.bottom)) return;
        if (lost(primary_surface_) || lost(map_surface_)) return;
        const Rect source{sx, sy, sx + w, sy + h};
        const Rect destination =
            Rect::from_size(primary_to_client_x() + dx, primary_to_client_y() + dy, w, h);
        log_directx_failure("draw_map_entry_to_screen", primary_surface_->blt(destination, *map_surface_, source, DDBLT_WAIT));
    });
}

void MapView::draw_black_map_box_to_screen() {
    guard("draw_black_map_box_to_screen", [&] {
        DeviceContext& dc = client_dc();
        const PenHandle previous = dc.select_pen(create_pen(PS_SOLID, 2, colorref(0, 0, 0)));
        const Rect r = game_rect();
        dc.move_to(r.left - 1, r.top - 1);
        dc.line_to(r.right + 1, r.top - 1);
        dc.move_to(r.left - 1, r.top - 2);
        dc.line_to(r.left - 1, r.bottom + 1);
        dc.move_to(r.right + 1, r.top - 1);
        dc.line_to(r.right + 1, r.bottom + 1);
        dc.move_to(r.left - 1, r.bottom + 1);
        dc.line_to(r.right + 1, r.bottom + 1);
        dc.select_pen(previous);
    });
}

}  // namespace render
