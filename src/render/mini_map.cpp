// The mini map's picture: every tile of the campaign as a 4 by 2 pixel mini
// tile in the colour of the country that controls it, or of the sea. The
// mini tiles overlap like the tiles of the map, so they are painted in the
// map's order and later ones cover earlier ones.
#include <algorithm>
#include <optional>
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
    // Paints only inside `clip` (none: the whole picture).
    MiniTileRows(DeviceContext* map, DeviceContext* tiles, const model::SPRITE_ARRAY* cells,
                 const std::optional<Rect>& clip = std::nullopt) {
        if (!map || !tiles || !cells || map->format() != tiles->format() || &map->target() == &tiles->target()) return;
        target_ = &map->target();
        source_ = &tiles->target();
        clip_ = clip ? clip->intersect(target_->bounds()) : target_->bounds();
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
        const Rect to = Rect::from_size(place.x, place.y, c.from.width(), c.from.height()).intersect(clip_);
        if (to.empty()) return true;
        const std::int32_t sx = c.from.left + to.left - place.x, sy = c.from.top + to.top - place.y;
        for (std::int32_t j = 0; j < to.height(); ++j) {
            const std::uint32_t* from = source_->row(sy + j) + sx;
            std::copy(from, from + to.width(), target_->row(to.top + j) + to.left);
        }
        changed_ = changed_.unite(to);
        return true;
    }
    // The pixels cell i covers at `place`, before any cut (empty: no such
    // cell, or one the row copy cannot paint).
    Rect reach(std::int32_t i, Point place) const {
        if (!target_ || i < 1 || static_cast<std::size_t>(i) >= cells_.size()) return {};
        const Cell& c = cells_[static_cast<std::size_t>(i)];
        return c.kind != Cell::rows ? Rect{} : Rect::from_size(place.x, place.y, c.from.width(), c.from.height());
    }
    // The tallest cell the row copy paints.
    std::int32_t tallest() const {
        std::int32_t h = 0;
        for (const Cell& c : cells_)
            if (c.kind != Cell::none) h = std::max(h, c.from.height());
        return h;
    }
    bool usable() const { return target_ != nullptr; }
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
    Rect clip_;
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
    const Point place = mini_tile_place(s, x, y);
    paint_mini_tile(s, x, y, place);
    // A tile painted alone lies over the later tiles it overlaps: the rows
    // it reached differ from a picture painted in order until painted again.
    if (mini_composed_) {
        std::int32_t tallest = 0;
        if (mini_tile_sprite_array_)
            for (std::int32_t i = 1; i <= mini_tile_sprite_array_->count(); ++i)
                if (const model::SPRITE* cell = mini_tile_sprite_array_->item(i).get())
                    tallest = std::max(tallest, cell->height());
        MiniMapComposed& m = *mini_composed_;
        const std::int32_t top = place.y - 1, bottom = place.y + tallest + 1;
        if (m.stale_top == m.stale_bottom) {
            m.stale_top = top;
            m.stale_bottom = bottom;
        } else {
            m.stale_top = std::min(m.stale_top, top);
            m.stale_bottom = std::max(m.stale_bottom, bottom);
        }
    }
}

bool EditorView::compose_mini_map(const std::optional<Rect>& band) {
    const MiniMapScale s = mini_map_scale();
    // The campaign is asked once for the whole picture.
    const model::CAMPAIGN* c = campaign();
    // A mini tile's column place follows its column alone, its row place
    // its row and whether the column is odd: each is scaled once.
    std::vector<std::int32_t> columns(static_cast<std::size_t>(std::max(s.width, 0)));
    for (std::int32_t x = 0; x < s.width; ++x) columns[static_cast<std::size_t>(x)] = mini_tile_place(s, x, 0).x;
    MiniTileRows rows(mini_map_dc_.get(), mini_tile_dc_.get(), mini_tile_sprite_array_.get(), band);
    if (band && !rows.usable()) return false;
    const std::int32_t water = mini_tile_sprite_array_ ? mini_tile_sprite_array_->count() : 0;
    // Rows of tiles whose mini tiles (with the end tiles' extra rows) lie
    // wholly above or below the band are passed over.
    const std::int32_t tallest = band ? rows.tallest() : 0;
    for (std::int32_t y = 0; y < s.height; ++y) {
        const std::int32_t even_row = mini_tile_place(s, 0, y).y, odd_row = mini_tile_place(s, 1, y).y;
        if (band && (std::max(even_row, odd_row) + tallest + 1 <= band->top ||
                     std::min(even_row, odd_row) - 1 >= band->bottom))
            continue;
        for (std::int32_t x = 0; x < s.width; ++x) {
            // The foot tiles of the odd columns lie half off the map.
            if (x % 2 != 0 && y == s.height - 1) continue;
            const Point place{columns[static_cast<std::size_t>(x)], x % 2 == 0 ? even_row : odd_row};
            // What paint_mini_tile paints, row by row where it can.
            const model::TILE* tile = c ? tile_at(*c, x, y) : nullptr;
            const bool end_tile = x == s.width - 1 && (y == 0 || y == s.height - 2);
            if (tile) {
                const bool land = tile->type_id() == 1 || tile->type_id() == 3;
                const std::int32_t cell = land ? tile->control_id() : water;
                if (!end_tile) {
                    if (rows.paint(cell, place)) continue;
                } else if (band && !rows.reach(cell, place).empty()) {
                    // The end tile's copies, in paint_mini_tile's order.
                    rows.paint(cell, place);
                    if (y == 0) rows.paint(cell, {place.x, place.y - 1});
                    if (y == s.height - 2) rows.paint(cell, {place.x, place.y + 1});
                    continue;
                }
            }
            // The general copy paints whole tiles: within a band only those
            // it would not cut.
            if (band) return false;
            rows.flush();
            paint_mini_tile(s, x, y, place, c);
        }
    }
    return true;
}

void EditorView::draw_map_on_mini_map_dc() {
    guard("draw_map_on_mini_map_dc", [&] {
        // A picture left part painted stands for no whole one.
        mini_composed_.reset();
        compose_mini_map(std::nullopt);
        MiniMapComposed m;
        if (mini_map_bitmap_) m.picture = mini_map_bitmap_->buffer();
        if (mini_tile_bitmap_) m.tiles = mini_tile_bitmap_->buffer();
        m.campaign = campaign();
        m.cells = mini_tile_sprite_array_.get();
        m.scale = mini_map_scale();
        mini_composed_ = std::move(m);
    });
}

void EditorView::draw_rows_on_mini_map_dc(std::int32_t top, std::int32_t bottom) {
    guard("draw_rows_on_mini_map_dc", [&] {
        const MiniMapScale s = mini_map_scale();
        const bool same = mini_composed_ && mini_map_bitmap_ && mini_tile_bitmap_ && mini_map_dc_ &&
                          mini_composed_->picture.lock() == mini_map_bitmap_->buffer() &&
                          &mini_map_dc_->target() == mini_map_bitmap_->buffer().get() &&
                          mini_composed_->tiles.lock() == mini_tile_bitmap_->buffer() &&
                          mini_composed_->campaign == campaign() &&
                          mini_composed_->cells == mini_tile_sprite_array_.get() && mini_composed_->scale == s;
        if (!same) {
            draw_map_on_mini_map_dc();
            return;
        }
        top = std::max(top, 0);
        bottom = std::min(bottom, s.height - 1);
        std::int32_t tallest = 0;
        if (mini_tile_sprite_array_)
            for (std::int32_t i = 1; i <= mini_tile_sprite_array_->count(); ++i)
                if (const model::SPRITE* cell = mini_tile_sprite_array_->item(i).get())
                    tallest = std::max(tallest, cell->height());
        // Every pixel a tile of the rows paints, its end tiles' extra rows
        // included, lies in this band of whole picture rows.
        std::int32_t band_top = 0, band_bottom = 0;
        if (top <= bottom) {
            band_top = std::min(mini_tile_place(s, 0, top).y, mini_tile_place(s, 1, top).y) - 1;
            band_bottom = std::max(mini_tile_place(s, 0, bottom).y, mini_tile_place(s, 1, bottom).y) + tallest + 1;
        }
        MiniMapComposed& m = *mini_composed_;
        if (m.stale_top != m.stale_bottom) {
            const bool none = band_top == band_bottom;
            band_top = none ? m.stale_top : std::min(band_top, m.stale_top);
            band_bottom = none ? m.stale_bottom : std::max(band_bottom, m.stale_bottom);
        }
        m.stale_top = m.stale_bottom = 0;
        if (band_top >= band_bottom) return;
        const Rect band{0, band_top, mini_map_bitmap_->width(), band_bottom};
        if (!compose_mini_map(band)) draw_map_on_mini_map_dc();
    });
}

void EditorView::draw_update_mini_map_dc(const model::MAP_POSITION& position) {
    guard("draw_update_mini_map_dc", [&] { draw_update_mini_map_rows(position.y(), position.y()); });
}

void EditorView::draw_update_mini_map_rows(std::int32_t top, std::int32_t bottom) {
    guard("draw_update_mini_map_dc", [&] {
        // A mini tile overlaps the later tiles beside and below it: painted
        // alone it would lie over them, so its rows are painted in order.
        draw_rows_on_mini_map_dc(top, bottom);
        platform::Window* window = map_window();
        if (window && window->exists() && window->visible()) window->invalidate(true);
    });
}

}  // namespace render
