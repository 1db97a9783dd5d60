// Outlines and texts on the composed map: the grid, the marks of the
// selected tiles, one map text and the whole text layer.
#include "platform/gdi.hpp"
#include "render/gdi_helpers.hpp"
#include "render/map_objects.hpp"
#include "render/map_view.hpp"

namespace render {

using namespace platform;

// Walks the visible block, whose start is clamped to 0 and whose end is clamped to the map size.
// An odd column's tile in the view's last row is skipped: it stands half a tile lower, so its foot
// would pass the visible height of tile_height times the row count.
void MapView::draw_grid_on_map_surface() {
    guard("draw_grid_on_map_surface", [&] {
        const VisibleBlock b = visible_block();
        for (std::int32_t y = b.first_y; y < b.end_y; ++y) {
            // Whole rows are tested first, so a row that misses the part being redrawn costs one
            // test rather than one per tile.
            if (!row_reaches_redraw_area(y)) continue;
            for (std::int32_t x = b.first_x; x < b.end_x; ++x) {
                if (x % 2 != 0 && y == b.last_row) continue;
                if (!reaches_redraw_area(x, y)) continue;
                draw_sprite_on_map_surface(tile_outline_surface_, tile_outline_sprite_.get(), x, y);
            }
        }
    });
}

// Walks the selection itself rather than the view, so each position needs the same last-row,
// redraw-part and visible-block tests the grid gets from its loop bounds; null entries are passed
// over.
void MapView::draw_selection_list_on_map_surface() {
    guard("draw_selection_list_on_map_surface", [&] {
        const PositionList* selection = selection_list();
        if (!selection) return;
        const VisibleBlock b = visible_block();
        for (const auto& p : selection->items()) {
            if (!p) continue;
            if (p->x() % 2 != 0 && p->y() == b.last_row) continue;
            if (!reaches_redraw_area(p->x(), p->y())) continue;
            if (p->x() >= b.first_x && p->x() < b.end_x && p->y() >= b.first_y && p->y() < b.end_y)
                draw_sprite_on_map_surface(yellow_tile_outline_surface_, yellow_tile_outline_sprite_.get(), p->x(), p->y());
        }
    });
}

// With selection_marked set, a pointed tile that is already in the selection is left as it is,
// since it already has its yellow outline. Otherwise it gets the same tests as a selected tile.
void MapView::draw_pointed_tile_on_map_surface(bool selection_marked) {
    guard("draw_selection_list_on_map_surface", [&] {
        if (!pointed_tile_) return;
        const std::int32_t x = pointed_tile_->x, y = pointed_tile_->y;
        if (selection_marked)
            if (const PositionList* selection = selection_list())
                for (const auto& p : selection->items())
                    if (p && p->x() == x && p->y() == y) return;
        const VisibleBlock b = visible_block();
        if (x % 2 != 0 && y == b.last_row) return;
        if (x < b.first_x || x >= b.end_x || y < b.first_y || y >= b.end_y || !reaches_redraw_area(x, y)) return;
        draw_sprite_on_map_surface(yellow_tile_outline_surface_, yellow_tile_outline_sprite_.get(), x, y);
    });
}

// Every visible cell holding a text is handed on; the redraw part is not tested here, as
// draw_text_on_map_surface paints only inside it.
void MapView::draw_text_layer_on_map_surface() {
    guard("draw_text_layer_on_map_surface", [&] {
        const model::CAMPAIGN* c = campaign();
        if (!c) return;
        const VisibleBlock b = visible_block();
        for (std::int32_t y = b.first_y; y < b.end_y; ++y)
            for (std::int32_t x = b.first_x; x < b.end_x; ++x) {
                if (x % 2 != 0 && y == b.last_row) continue;
                if (text_at(*c, x, y)) draw_text_on_map_surface(x, y);
            }
    });
}

namespace {

// A text without its font or colours has nothing to be drawn with.
bool has_looks(const model::MAP_TEXT* t) { return t && t->font() && t->color() && t->background(); }

// Builds the GDI font from the text's font record: size as height, face name, weight, and italic
// as 0 or 1.
FontHandle font_of(const model::MAP_TEXT& t) {
    LogFont lf;
    lf.height = t.font()->size();
    lf.face_name = t.font()->face_name();
    lf.weight = t.font()->weight();
    lf.italic = t.font()->italic() ? 1 : 0;
    lf.char_set = DEFAULT_CHARSET;
    return create_font_indirect(lf);
}

// Gives the map surface's device context back however the drawing ends.
class LentDc {
public:
    // Takes a device context already obtained from the surface; the destructor releases it even
    // when the drawing throws into guard. Copying is deleted so the release happens once.
    LentDc(DirectDrawSurface& surface, DeviceContext* dc) : surface_(surface), dc_(dc) {}
    ~LentDc() { surface_.release_dc(dc_); }
    LentDc(const LentDc&) = delete;
    LentDc& operator=(const LentDc&) = delete;
    DeviceContext* get() const { return dc_; }

private:
    DirectDrawSurface& surface_;
    DeviceContext* dc_;
};

}  // namespace

// Returns early on lost surfaces, on a missing campaign or on a missing map surface. The outline
// mark is drawn before the text's looks are checked, so a text with no font or colours still gets
// its tile marked.
void MapView::draw_text_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_text_on_map_surface", [&] {
        if (lost_surfaces()) return;
        const model::CAMPAIGN* c = campaign();
        if (!c || !map_surface_) return;
        // While texts are edited every text's tile is marked, whether or not
        // its text fits the view.
        if (menu_item_checked(command::edit_text_layer))
            draw_sprite_on_map_surface(yellow_tile_outline_surface_, yellow_tile_outline_sprite_.get(), x, y);
        const model::MAP_TEXT* t = text_at(*c, x, y);
        if (!has_looks(t)) return;
        LentDc lent(*map_surface_, map_surface_dc());
        DIRECTX_SURFACE_DC dc = DIRECTX_SURFACE_DC::make(lent.get());
        DeviceContext& hdc = *dc.item();
        const FontHandle font = font_of(*t);
        // An empty result means the text does not fit wholly in the view, and then nothing is
        // painted.
        const std::optional<Rect> rect = text_place(*t, font, x, y, hdc);
        if (!rect) return;
        // The shade lies a pixel off the text on every side.
        const Rect reach{rect->left - 1, rect->top - 1, rect->right + 1, rect->bottom + 1};
        paint_in_redraw_area(reach, [&] {
            DRAW_TEXT_ROUTINES::draw_text(hdc, &hdc, t->text(), *rect, DT_CENTER, font,
                                          static_cast<COLORREF>(t->color()->item()),
                                          static_cast<COLORREF>(t->background()->item()), t->shade(), false, t->heavy_shade());
        });
        dc.destroy_item();
    });
}

// For a box corner of (192, 96) with offsets 150 and 80, the text starts at px = 192 − 128 + 150 =
// 214 and py = 96 − 64 + 80 = 112.
std::optional<Rect> MapView::text_place(const model::MAP_TEXT& t, const FontHandle& font, std::int32_t x, std::int32_t y,
                                        DeviceContext& dc) const {
    // A text's offsets count from one tile's width left of and one tile's
    // height above its tile's box.
    const Point box = tile_box_corner(x, y);
    const std::int32_t px = box.x - tile_width + t.horizontal();
    const std::int32_t py = box.y - tile_height + t.vertical();
    // The font is selected only to measure the text, then the previous font is put back, so the
    // caller's context keeps its font.
    const FontHandle previous = dc.select_font(font);
    const Size extent = dc.get_text_extent(t.text());
    dc.select_font(previous);
    const Rect rect = Rect::from_size(px, py, extent.width, extent.height);
    // Only a text wholly inside the visible area is drawn; none is cut.
    if (px < 0 || rect.right >= visible_map_pixel_width() || py < 0 || rect.bottom >= visible_map_pixel_height())
        return std::nullopt;
    return rect;
}

// Places a text just as drawing would, on a new device context, without painting it; the redraw
// areas use this so they cover the text and its shade.
std::optional<Rect> MapView::shown_text_rect(std::int32_t x, std::int32_t y) const {
    const model::CAMPAIGN* c = campaign();
    const model::MAP_TEXT* t = c ? text_at(*c, x, y) : nullptr;
    if (!has_looks(t)) return std::nullopt;
    const auto dc = DeviceContext::create_compatible_dc(nullptr);
    return text_place(*t, font_of(*t), x, y, *dc);
}

}  // namespace render
