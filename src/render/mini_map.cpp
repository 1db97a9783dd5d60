// The mini map's picture: every tile of the campaign as a 4 by 2 pixel mini
// tile in the colour of the country that controls it, or of the sea. The
// mini tiles overlap like the tiles of the map, so they are painted in the
// map's order and later ones cover earlier ones.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/drawing_routines.hpp"
#include "render/editor_view.hpp"
#include "render/map_objects.hpp"

namespace render {

using namespace platform;

namespace {

// Paints a whole picture's mini tiles by copying their rows straight into
// the mini map's pixels: the pixels a copy through the device contexts
// gives, without looking up each tile's cell and clipping it through the
// general copy, and with one change notice for the picture instead of one
// per tile. Anything the plain row copy cannot do (pictures of two formats,
// a cell outside its sheet) is left to the general path.
class MiniTileRows {
public:
    MiniTileRows(DeviceContext* map, DeviceContext* tiles, const model::SPRITE_ARRAY* cells) {
        if (!map || !tiles || !cells || map->format() != tiles->format() || &map->target() == &tiles->target()) return;
        target_ = &map->target();
        source_ = &tiles->target();
        cells_.resize(static_cast<std::size_t>(cells->count()) + 1);
        for (std::int32_t i = 1; i <= cells->count(); ++i) {
            const model::SPRITE* sprite = cells->item(i).get();
            Cell& c = cells_[static_cast<std::size_t>(i)];
            if (!sprite) {
                c.kind = Cell::none;
                continue;
            }
            c.from = Rect::from_size(sprite->source_x(), sprite->source_y(), sprite->width(), sprite->height());
            c.kind = !c.from.empty() && c.from.intersect(source_->bounds()) == c.from ? Cell::rows : Cell::general;
        }
    }
    ~MiniTileRows() { flush(); }
    MiniTileRows(const MiniTileRows&) = delete;
    MiniTileRows& operator=(const MiniTileRows&) = delete;

    // Paints cell i (no such cell: nothing) at `place`; false when the
    // general path must paint it.
    bool paint(std::int32_t i, Point place) {
        if (!target_) return false;
        if (i < 1 || static_cast<std::size_t>(i) >= cells_.size()) return true;
        const Cell& c = cells_[static_cast<std::size_t>(i)];
        if (c.kind == Cell::none) return true;
        if (c.kind == Cell::general) return false;
        const Rect to = Rect::from_size(place.x, place.y, c.from.width(), c.from.height()).intersect(target_->bounds());
        if (to.empty()) return true;
        const std::int32_t sx = c.from.left + to.left - place.x, sy = c.from.top + to.top - place.y;
        for (std::int32_t j = 0; j < to.height(); ++j) {
            const std::uint32_t* from = source_->row(sy + j) + sx;
            std::copy(from, from + to.width(), target_->row(to.top + j) + to.left);
        }
        changed_ = changed_.unite(to);
        return true;
    }
    // Tells the picture's listeners what was painted so far.
    void flush() {
        if (target_ && !changed_.empty()) target_->changed(changed_);
        changed_ = {};
    }

private:
    struct Cell {
        enum Kind { none, rows, general } kind = general;
        Rect from;
    };
    PixelBuffer* target_ = nullptr;
    const PixelBuffer* source_ = nullptr;
    std::vector<Cell> cells_;
    Rect changed_;
};

}  // namespace

EditorView::MiniMapScale EditorView::mini_map_scale() const {
    return {mini_map_pixel_width(), mini_map_pixel_height(), map_pixel_width(), map_pixel_height(), map_width(), map_height()};
}

Point EditorView::mini_tile_place(const MiniMapScale& s, std::int32_t x, std::int32_t y) {
    // The full-scale box of the tile, scaled down (multiplying first).
    const auto mx = static_cast<std::int32_t>(s.mini_width * (tile_width - half_tile_width) * x / s.full_width);
    const auto my = static_cast<std::int32_t>(x % 2 == 0 ? s.mini_height * tile_height * y / s.full_height
                                                         : s.mini_height * ((y + 1) * tile_height - half_tile_height) / s.full_height);
    return {mx, my};
}

void EditorView::paint_mini_tile(const MiniMapScale& s, std::int32_t x, std::int32_t y, Point place,
                                 const model::CAMPAIGN* composed) {
    guard("draw_sprite_on_mini_map_dc", [&] {
        if (!mini_map_dc_ || !mini_tile_dc_ || !mini_tile_sprite_array_) return;
        const model::CAMPAIGN* c = composed ? composed : campaign();
        const model::TILE* tile = c ? tile_at(*c, x, y) : nullptr;
        if (!tile) throw std::logic_error("no tile at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        const std::int32_t mx = place.x, my = place.y;
        // Land shows its controller, water the sheet's last cell. A land
        // tile whose controller has no cell (the sea's 0, or a number past
        // the sheet) is left unpainted.
        const bool land = tile->type_id() == 1 || tile->type_id() == 3;
        const model::SPRITE* mini_tile =
            land ? cell(mini_tile_sprite_array_, tile->control_id()) : cell(mini_tile_sprite_array_, mini_tile_sprite_array_->count());
        if (!mini_tile) return;
        DRAWING_ROUTINES::blit_sprite_to_dc(*mini_map_dc_, mx, my, *mini_tile_dc_, mini_tile, false);
        // The staggered columns leave a pixel row open at the top and the
        // foot of the last column; its end tiles close it.
        if (x == s.width - 1 && y == 0) DRAWING_ROUTINES::blit_sprite_to_dc(*mini_map_dc_, mx, my - 1, *mini_tile_dc_, mini_tile, false);
        if (x == s.width - 1 && y == s.height - 2)
            DRAWING_ROUTINES::blit_sprite_to_dc(*mini_map_dc_, mx, my + 1, *mini_tile_dc_, mini_tile, false);
    });
}

void EditorView::draw_sprite_on_mini_map_dc(std::int32_t x, std::int32_t y) {
    const MiniMapScale s = mini_map_scale();
    paint_mini_tile(s, x, y, mini_tile_place(s, x, y));
}

void EditorView::draw_map_on_mini_map_dc() {
    guard("draw_map_on_mini_map_dc", [&] {
        const MiniMapScale s = mini_map_scale();
        // The campaign is asked once for the whole picture.
        const model::CAMPAIGN* c = campaign();
        // A mini tile's column place follows its column alone, its row place
        // its row and whether the column is odd: each is scaled once.
        std::vector<std::int32_t> columns(static_cast<std::size_t>(std::max(s.width, 0)));
        for (std::int32_t x = 0; x < s.width; ++x) columns[static_cast<std::size_t>(x)] = mini_tile_place(s, x, 0).x;
        MiniTileRows rows(mini_map_dc_.get(), mini_tile_dc_.get(), mini_tile_sprite_array_.get());
        const std::int32_t water = mini_tile_sprite_array_ ? mini_tile_sprite_array_->count() : 0;
        for (std::int32_t y = 0; y < s.height; ++y) {
            const std::int32_t even_row = mini_tile_place(s, 0, y).y, odd_row = mini_tile_place(s, 1, y).y;
            for (std::int32_t x = 0; x < s.width; ++x) {
                // The foot tiles of the odd columns lie half off the map.
                if (x % 2 != 0 && y == s.height - 1) continue;
                const Point place{columns[static_cast<std::size_t>(x)], x % 2 == 0 ? even_row : odd_row};
                // What paint_mini_tile paints, row by row where it can.
                const model::TILE* tile = c ? tile_at(*c, x, y) : nullptr;
                const bool end_tile = x == s.width - 1 && (y == 0 || y == s.height - 2);
                if (tile && !end_tile) {
                    const bool land = tile->type_id() == 1 || tile->type_id() == 3;
                    if (rows.paint(land ? tile->control_id() : water, place)) continue;
                }
                rows.flush();
                paint_mini_tile(s, x, y, place, c);
            }
        }
    });
}

void EditorView::draw_update_mini_map_dc(const model::MAP_POSITION& position) {
    guard("draw_update_mini_map_dc", [&] {
        draw_sprite_on_mini_map_dc(position.x(), position.y());
        platform::Window* window = map_window();
        if (window && window->exists() && window->visible()) window->invalidate(true);
    });
}

}  // namespace render
