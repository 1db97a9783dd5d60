// The pixel geometry of the staggered map and the hit test. Tiles are
// 128 by 64 pixel boxes holding a diamond; columns stand 64 pixels apart and
// the odd columns 32 pixels lower.
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "render/map_view.hpp"
#include "render/view_offsets.hpp"

namespace render {

using namespace platform;

std::int32_t MapView::map_pixel_width() const { return tile_width * map_width() - half_tile_width * (map_width() - 1); }

std::int32_t MapView::map_pixel_height() const { return tile_height * map_height(); }

std::int32_t MapView::mini_map_pixel_width() const { return 4 * map_width() - half_mini_tile_width * (map_width() - 1); }

std::int32_t MapView::mini_map_pixel_height() const { return 2 * map_height(); }

std::int32_t MapView::max_visible_horizontal_tiles() const {
    const std::int32_t width = std::abs(game_rect().width());
    return std::min((width + half_tile_width) / (tile_width - half_tile_width), map_width());
}

std::int32_t MapView::max_visible_vertical_tiles() const {
    const std::int32_t height = std::abs(game_rect().height());
    return std::min((height + tile_height) / tile_height, map_height());
}

std::int32_t MapView::visible_map_pixel_width() const {
    const std::int32_t v = max_visible_horizontal_tiles();
    return tile_width * v - half_tile_width * (v - 1);
}

std::int32_t MapView::visible_map_pixel_height() const { return tile_height * max_visible_vertical_tiles(); }

std::int32_t MapView::primary_to_client_x() const { return client_origin_on_screen().x; }

std::int32_t MapView::primary_to_client_y() const { return client_origin_on_screen().y; }

bool MapView::mouse_on_rect(const Rect& rect, std::int32_t x, std::int32_t y) {
    return rect.left < x && x < rect.right && rect.top < y && y < rect.bottom;
}

bool MapView::mouse_on_tile(std::int32_t x, std::int32_t y) {
    bool on = false;
    guard("mouse_on_tile", [&] {
        if (!filled_tile_dc_) throw std::logic_error("no filled-tile device context");
        on = filled_tile_dc_->get_pixel(x, y) != filled_tile_dc_->get_pixel(0, 0);
    });
    return on;
}

model::Ref<model::MAP_POSITION> MapView::map_mouse_position(std::int32_t x, std::int32_t y) {
    model::Ref<model::MAP_POSITION> answer;
    guard("map_mouse_position", [&] {
        const Rect area = map_rect();
        const std::int32_t px = x - area.left + half_tile_width;
        const std::int32_t py = y - area.top + half_tile_height;
        const std::int32_t visible = max_visible_horizontal_tiles();
        // Each even column and the odd columns beside it form a strip a tile
        // wide; the first strip that reaches px decides.
        for (std::int32_t i = 0; i < visible; i += 2) {
            const std::int32_t base = (i / 2) * tile_width;
            if (px > base + tile_width - 1) continue;
            const std::int32_t lx = px - base;
            const std::int32_t row = py >= tile_height ? py / tile_height : 0;
            const std::int32_t ly = py >= tile_height ? py - tile_height * row : py;
            std::int32_t column = 0, line = 0;
            if (mouse_on_tile(lx, ly)) {
                column = i;
                line = row;
            } else if (lx == half_tile_width) {
                break;
            } else {
                // A corner of the even tile's box: an odd neighbour's.
                column = lx < half_tile_width ? i - 1 : i + 1;
                line = ly <= half_tile_height ? row - 1 : row;
            }
            const std::int32_t mx = map_offset_x() + column, my = map_offset_y() + line;
            // Only positions of the map: the view of an odd-width map reaches
            // one column past its last, and points outside the map area give
            // the row above the first or the column left of the first.
            if (mx >= 0 && mx < map_width() && my >= 0 && my < map_height()) answer = model::MAP_POSITION::make(mx, my);
            break;
        }
    });
    return answer;
}

model::Ref<model::MAP_POSITION> MapView::scaled_map_offsets(const model::MAP_POSITION& position) const {
    // The tile in the middle of the view, as near as the view's rule allows.
    const std::int32_t columns = max_visible_horizontal_tiles(), rows = max_visible_vertical_tiles();
    return model::MAP_POSITION::make(view_first_column(position.x() - columns / 2, map_width(), columns),
                                      view_first_row(position.y() - rows / 2, map_height(), rows));
}

MapView::VisibleBlock MapView::visible_block() const {
    VisibleBlock b;
    b.ox = map_offset_x();
    b.oy = map_offset_y();
    const std::int32_t columns = max_visible_horizontal_tiles(), rows = max_visible_vertical_tiles();
    b.last_row = b.oy + rows - 1;
    b.end_x = std::min(b.ox + columns, map_width());
    b.end_y = std::min(b.oy + rows, map_height());
    b.first_x = std::max(b.ox, 0);
    b.first_y = std::max(b.oy, 0);
    return b;
}

}  // namespace render
