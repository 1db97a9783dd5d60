// The two boxes right of the map: the current-sprite box, which shows the
// palette entry that the next click places, and the palette of the edit
// layer, one 64-pixel row per entry from the scroll bar's position on. Both
// are composed on the buffer surface and copied from there to the screen.
#include <algorithm>

#include "model/ids.hpp"
#include "model/records/unit.hpp"
#include "platform/codes.hpp"
#include "render/drawing_routines.hpp"
#include "render/editor_view.hpp"

namespace render {

using namespace platform;

namespace {

constexpr std::uint32_t white_fill = 0xFFFFFFFF;  // every bit set
constexpr std::int32_t hq = model::UNIT_ID_CONSTANTS::hq;
// Country ids 8 to 65, both bounds inclusive, are the ones minor_hq counts as minor.
constexpr std::int32_t first_minor = 8, last_minor = 65;
// Height of one palette row. draw_sprite_array steps by it, and entry_number divides by the same
// 64, so changing only one of them makes a click pick a row other than the one shown.
constexpr std::int32_t row_height = 64;

bool minor_hq(const model::UNIT& u) { return u.id() == hq && u.country_id() >= first_minor && u.country_id() <= last_minor; }

}  // namespace

// Without a scroll bar the palette starts at entry 1, the lowest number that valid_sprite_selected
// and sprite_selected accept.
std::int32_t EditorView::palette_scroll_position() const {
    const ScrollBar* bar = palette_scroll_bar();
    return bar ? bar->position() : 1;
}

// Frames the box on the window, then composes it at the buffer's top-left corner: white, then the
// filled tile, then the sprite for the edit layer. It copies everything but the frame to the
// screen. A null entry still gives the white box with the tile.
void EditorView::draw_current_sprite(const model::GAME_OBJECT* entry) {
    guard("draw_current_sprite", [&] {
        const model::SPRITE* sprite = entry ? cell(current_sprite_array_, entry->index()) : nullptr;
        // The frame is drawn before any surface is checked, so it appears even when the buffer or
        // screen surface is missing.
        draw_current_sprite_box_to_screen();
        if (!buffer_surface_ || !primary_surface_) return;
        const Rect box = current_sprite_box_rectangle();
        const std::int32_t bw = box.width(), bh = box.height();
        // The box is composed at the buffer's origin.
        if (!lost_surfaces()) {
            // Only the box's own size is filled: a 200 × 150 box whitens the buffer rectangle from
            // 0, 0 to 200, 150.
            log_directx_failure("draw_current_sprite(color_fill)", buffer_surface_->blt_color_fill(Rect{0, 0, bw, bh}, white_fill));
            if (filled_tile_surface_) {
                const std::int32_t tw = filled_tile_bitmap_ ? filled_tile_bitmap_->width() : filled_tile_surface_->width();
                const std::int32_t th = filled_tile_bitmap_ ? filled_tile_bitmap_->height() : filled_tile_surface_->height();
                // The offsets 64 and 32 are half of a 128 × 64 tile, so in a 200 × 150 box the
                // tile's corner lands at 36, 43 and the tile sits centred.
                log_directx_failure("draw_current_sprite(filled_tile)",
                                    buffer_surface_->blt(Rect::from_size(bw / 2 - 64, bh / 2 - 32, tw, th), *filled_tile_surface_,
                                                        Rect{0, 0, tw, th}, DDBLT_WAIT));
            }
        }
        // A missing surface, a missing cell or lost surfaces skip only that layer. A failed blit
        // is logged under the layer's own tag.
        auto place = [&](const char* tag, const SurfaceRef& source, const model::SPRITE* cell, std::int32_t x, std::int32_t y) {
            if (!source || !cell || lost_surfaces()) return;
            log_directx_failure(tag, DRAWING_ROUTINES::blit_sprite_to_surface(*buffer_surface_, x, y, *source, cell, true, false));
        };
        if (sprite) {
            const ViewSwitches v = view_switches();
            // Resource cells are 77 pixels tall against a tile's 64, so the picture starts 13
            // pixels higher than a tile would (45 rather than 32) and its lower part lies over the
            // tile.
            if (v.editing(command::edit_resource_layer)) {
                place("draw_current_sprite(resource)", current_sprite_surface_, sprite, bw / 2 - 64, bh / 2 - 45);
            } else if (v.editing(command::edit_unit_layer)) {
                // The flag's country comes from the last selected object, not from entry. The cast
                // gives null when that object is not a unit, and then no flag is drawn.
                const auto* u = dynamic_cast<const model::UNIT*>(last_sprite_selected());
                // A minor country's headquarters carries its flag: behind
                // the unit in the 3-D style, in front of it in the military.
                if (u && v.three_d && minor_hq(*u))
                    place("draw_current_sprite(three_d_flag)", three_d_flag_surface_, cell(three_d_flag_sprite_array_, u->country_id()),
                          bw / 2 - 34, bh / 2 - 44);
                // With bw 200 the unit starts at x 60, the 3-D flag at 66 and the military flag at
                // 84.
                place("draw_current_sprite(unit)", current_sprite_surface_, sprite, bw / 2 - 40, bh / 2 - 44);
                if (u && v.military && minor_hq(*u))
                    place("draw_current_sprite(military_flag)", military_flag_surface_,
                          cell(military_flag_sprite_array_, u->country_id()), bw / 2 - 16, bh / 2 - 34);
            } else {
                // Other layers centre the sprite by its own width: a 128-wide sprite in a 200-wide
                // box starts at 36, the tile's left edge.
                place("draw_current_sprite(general)", current_sprite_surface_, sprite, bw / 2 - sprite->width() / 2, bh / 2 - 32);
            }
        }
        if (lost_surfaces()) return;
        // The box's one-pixel frame stays as it was drawn on the window.
        const std::int32_t px0 = primary_to_client_x(), py0 = primary_to_client_y();
        // The copy is inset one pixel on each side and shifted by the client's offset on the
        // primary surface. A box at left 700 with px0 10 is copied from x 711 on.
        log_directx_failure("draw_current_sprite",
                            primary_surface_->blt(Rect{box.left + 1 + px0, box.top + 1 + py0, box.left + bw - 1 + px0, box.top + bh - 1 + py0},
                                                 *buffer_surface_, Rect{1, 1, bw - 1, bh - 1}, DDBLT_WAIT));
    });
}

// Draws entries from number first downward, one row each, into the buffer at the palette's window
// coordinates, and copies the box's inside to the screen after every row. When first exceeds the
// entry count, nothing is drawn or copied.
void EditorView::draw_sprite_array(std::int32_t first) {
    guard("draw_sprite_array", [&] {
        const auto* entries = current_sprite_data_list();
        if (!entries || !buffer_surface_ || !primary_surface_) return;
        const std::int32_t count = entries->count();
        const Rect P = sprite_array_box_rectangle();
        const std::int32_t H = game_rect().height();
        const ViewSwitches v = view_switches();
        const std::int32_t tw = filled_tile_bitmap_ ? filled_tile_bitmap_->width() : filled_tile_surface_ ? filled_tile_surface_->width() : 0;
        const std::int32_t th = filled_tile_bitmap_ ? filled_tile_bitmap_->height() : filled_tile_surface_ ? filled_tile_surface_->height() : 0;
        const std::int32_t px0 = primary_to_client_x(), py0 = primary_to_client_y();
        // Here the buffer holds the palette where the window shows it.
        std::int32_t s = 1, i = first;
        // Row s is drawn while 64 × s is under H − 64. With H 600, rows 1 to 8 fit (512 < 536) and
        // row 9 does not (576).
        while (row_height * s < H - row_height && i <= count) {
            // Row s starts at P.top + 64(s − 1) + 1, so row 1 starts just inside the frame and row
            // 2 starts at P.top + 65.
            const std::int32_t row_top = P.top + row_height * s - 63;
            if (filled_tile_surface_ && !lost_surfaces())
                log_directx_failure("draw_sprite_array(0)", buffer_surface_->blt(Rect::from_size(P.left + 1, row_top, tw, th),
                                                                                *filled_tile_surface_, Rect{0, 0, tw, th}, DDBLT_WAIT));
            // The line between this row and the one above.
            if (s > 1 && !lost_surfaces()) buffer_surface_->draw_line(P.left, row_top, P.right, row_top);
            const model::SPRITE* entry = cell(current_sprite_array_, i);
            auto place = [&](const char* tag, std::int32_t x, std::int32_t y) {
                if (!current_sprite_surface_ || !entry || lost_surfaces()) return;
                log_directx_failure(tag, DRAWING_ROUTINES::blit_sprite_to_surface(*buffer_surface_, x, y, *current_sprite_surface_,
                                                                                   entry, true, true));
            };
            // Resource cells are 13 pixels taller than a row, unit cells
            // narrower and taller than a tile.
            if (v.editing(command::edit_resource_layer)) place("draw_sprite_array(1)", P.left + 1, P.top + row_height * s - 76);
            else if (v.editing(command::edit_unit_layer)) place("draw_sprite_array(2)", P.left + 25, P.top + row_height * s - 75);
            else place("draw_sprite_array(3)", P.left + 1, row_top);
            ++s;
            ++i;
            // Here the row just drawn held the last entry, and s already names the next row. The
            // white starts at that row's top: after three entries from first 1, that is P.top +
            // 193.
            if (i > count) {
                // White under the last entry, below a closing line.
                const Rect below{P.left + 1, P.top + row_height * s - 63, P.right - 1, P.bottom - 1};
                if (below.top < below.bottom && !lost_surfaces())
                    log_directx_failure("draw_sprite_array(4)", buffer_surface_->blt_color_fill(below, white_fill));
                if (!lost_surfaces()) buffer_surface_->draw_line(P.left, below.top, P.right, below.top);
            }
            // The palette reaches the screen row by row.
            if (!lost_surfaces()) {
                // The whole inside, frame excluded, is copied after every row. Source and
                // destination differ only by the primary-to-client offset.
                const Rect inside{P.left + 1, P.top + 1, P.right - 1, P.bottom - 1};
                log_directx_failure("draw_sprite_array(5)",
                                    primary_surface_->blt(inside.offset(px0, py0), *buffer_surface_, inside, DDBLT_WAIT));
            }
        }
    });
}

// Turns a scroll code into a new position of the palette's bar, clamps it, and redraws the palette
// from there and then the info text. The ScrollBar argument is not read.
void EditorView::on_vertical_scroll_control(int code, int, ScrollBar&) {
    guard("on_vertical_scroll_control", [&] {
        // The window has one scroll bar, the palette's.
        ScrollBar* bar = palette_scroll_bar();
        if (!bar) return;
        if (code != scroll_code::end_scroll) {
            // page is at least 1 for bottom and the clamp. page_up and page_down step by the raw
            // page, so a page of 0 leaves the position as it is.
            const int page = std::max(bar->page(), 1);
            int position = bar->position();
            switch (code) {
                case scroll_code::line_up: position -= 1; break;
                case scroll_code::line_down: position += 1; break;
                case scroll_code::page_up: position -= bar->page(); break;
                case scroll_code::page_down: position += bar->page(); break;
                case scroll_code::thumb_position:
                case scroll_code::thumb_track: position = bar->track_position(); break;
                case scroll_code::top: position = bar->minimum(); break;
                // This is the last position at which a whole page still fits: minimum 1, maximum
                // 40 and page 8 give 33.
                case scroll_code::bottom: position = bar->maximum() - page + 1; break;
                default: position = 0; break;
            }
            // The upper bound never drops below the minimum, so with maximum 5 and page 8 the
            // position is pinned to the minimum.
            bar->set_position(std::clamp(position, bar->minimum(), std::max(bar->minimum(), bar->maximum() - page + 1)));
        }
        // This also runs for end_scroll, which redraws at the unchanged position.
        draw_sprite_array(bar->position());
        draw_info_text_to_screen();
    });
}

}  // namespace render
