// Redrawing part of the composed map after an edit of a tile or a box of
// tiles: the part such an edit can change, its composition, and its copy to
// the screen. The layer
// passes run as for the whole map, but leave out the tiles whose cells
// cannot reach the part; the map surface's clipper keeps every cell copy
// inside it, and the drawing that is not a copy keeps the pixels outside.
#include <algorithm>
#include <memory>

#include "render/cell_placing.hpp"
#include "render/map_objects.hpp"
#include "render/map_view.hpp"

namespace render {

using namespace platform;

const Rect MapView::tile_reach_ = tile_cell_reach();

namespace {

// What an edit of one tile can change, text aside, from the corner of its
// box: the four neighbours' boxes stand half a box to either side and half
// a tile above and below, and together hold the tile's own cells too; the
// cells placed for the tile reach further.
constexpr Rect tile_edit_reach() {
    return Rect{-half_tile_width, -half_tile_height, tile_width + half_tile_width, tile_height + half_tile_height}.unite(
        tile_cell_reach());
}

}  // namespace

Rect MapView::tile_redraw_area(std::int32_t x, std::int32_t y) const {
    const Point box = tile_box_corner(x, y);
    Rect area = tile_edit_reach().offset(box.x, box.y);
    // The shade lies a pixel off the text on every side.
    if (const std::optional<Rect> text = shown_text_rect(x, y))
        area = area.unite({text->left - 1, text->top - 1, text->right + 1, text->bottom + 1});
    if (!map_surface_) return {};
    return area.intersect(map_surface_->pixels().bounds());
}

Rect MapView::box_redraw_area(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const {
    if (!map_surface_ || left > right || top > bottom) return {};
    const Rect bounds = map_surface_->pixels().bounds();
    // The odd columns stand half a tile lower: the top follows an even
    // column when the box holds one, the foot an odd one.
    const std::int32_t top_column = left % 2 == 0 || left == right ? left : left + 1;
    const std::int32_t foot_column = right % 2 != 0 || left == right ? right : right - 1;
    constexpr Rect reach = tile_edit_reach();
    Rect area{tile_box_corner(left, top).x + reach.left, tile_box_corner(top_column, top).y + reach.top,
              tile_box_corner(right, bottom).x + reach.right, tile_box_corner(foot_column, bottom).y + reach.bottom};
    if (area.intersect(bounds) == bounds) return bounds;
    // Texts are drawn for the tiles of the view alone, wherever they stand.
    const model::CAMPAIGN* c = campaign();
    const VisibleBlock b = visible_block();
    for (std::int32_t y = std::max(top, b.first_y); c && y <= bottom && y < b.end_y; ++y)
        for (std::int32_t x = std::max(left, b.first_x); x <= right && x < b.end_x; ++x)
            if (text_at(*c, x, y))
                if (const std::optional<Rect> text = shown_text_rect(x, y))
                    area = area.unite({text->left - 1, text->top - 1, text->right + 1, text->bottom + 1});
    return area.intersect(bounds);
}

namespace {

// The part being redrawn, and the map surface's clipper narrowed to it, for
// as long as the redraw runs.
class RedrawScope {
public:
    RedrawScope(std::optional<Rect>& slot, DirectDrawSurface& surface, const Rect& area)
        : slot_(slot), surface_(surface), previous_(surface.clipper()) {
        auto clipper = std::make_shared<DirectDrawClipper>();
        Rect clip = area;
        if (previous_) {
            clipper->set_hwnd(previous_->hwnd());
            if (previous_->clip_rect()) clip = clip.intersect(*previous_->clip_rect());
        }
        clipper->set_clip_rect(clip);
        surface_.set_clipper(std::move(clipper));
        slot_ = clip;
    }
    ~RedrawScope() {
        slot_.reset();
        if (surface_.is_lost() == DD_OK) surface_.set_clipper(previous_);
    }
    RedrawScope(const RedrawScope&) = delete;
    RedrawScope& operator=(const RedrawScope&) = delete;

private:
    std::optional<Rect>& slot_;
    DirectDrawSurface& surface_;
    ClipperRef previous_;
};

}  // namespace

void MapView::redraw_map_area(const Rect& area) {
    guard("redraw_map_area", [&] {
        if (!campaign() || !map_surface_ || map_surface_->is_lost() != DD_OK) return;
        const Rect part = area.intersect(map_surface_->pixels().bounds());
        if (part.empty()) return;
        RedrawScope scope(redraw_area_, *map_surface_, part);
        if (redraw_area_->empty()) return;
        draw_map_layers_on_map_surface();
    });
}

void MapView::redraw_tile(const model::MAP_POSITION& position) {
    guard("redraw_tile", [&] { redraw_map_area(tile_redraw_area(position.x(), position.y())); });
}

MapView::KeptOutside::KeptOutside(DirectDrawSurface& surface, const Rect& reach, const Rect& area)
    : pixels_(surface.pixels()), kept_(reach.intersect(surface.pixels().bounds())), area_(area) {
    saved_.reserve(static_cast<std::size_t>(kept_.width()) * static_cast<std::size_t>(kept_.height()));
    for (std::int32_t y = kept_.top; y < kept_.bottom; ++y)
        saved_.insert(saved_.end(), pixels_.row(y) + kept_.left, pixels_.row(y) + kept_.right);
}

MapView::KeptOutside::~KeptOutside() {
    if (kept_.empty()) return;
    const std::uint32_t* from = saved_.data();
    for (std::int32_t y = kept_.top; y < kept_.bottom; ++y, from += kept_.width()) {
        std::uint32_t* row = pixels_.row(y);
        for (std::int32_t x = kept_.left; x < kept_.right; ++x)
            if (!area_.contains({x, y})) row[x] = from[x - kept_.left];
    }
    pixels_.changed(kept_);
}

}  // namespace render
