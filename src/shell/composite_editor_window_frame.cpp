// The status bar, the palette's scroll bar, the editing cursors, the window
// class and the rectangles that place the map and the palette in the client
// area.
#include <algorithm>

#include "model/ids.hpp"
#include "platform/system.hpp"
#include "shell/composite_editor_window.hpp"
#include "shell/main_window_pictures.hpp"

namespace shell {

using model::TILE_CONSTANTS::half_tile_width;
using model::TILE_CONSTANTS::tile_height;
using model::TILE_CONSTANTS::tile_width;

// The zero height is replaced later: place_scroll_bar keeps this width and moves the bar to a
// height taken from game_rect_.
void COMPOSITE_EDITOR_WINDOW::create_scroll_bar() {
    // Vertical, 20 pixels wide and no height until it is placed.
    FrameWindow::create_scroll_bar(scroll_bar_id, platform::Rect::from_size(0, 0, scroll_bar_width, 0));
}

void COMPOSITE_EDITOR_WINDOW::create_status_bar() {
    FrameWindow::create_status_bar(status_bar_id);
}

platform::ScrollBar& COMPOSITE_EDITOR_WINDOW::scroll_bar() const {
    return control<platform::ScrollBar>(scroll_bar_id);
}

platform::StatusBar& COMPOSITE_EDITOR_WINDOW::status_bar() const {
    return control<platform::StatusBar>(status_bar_id);
}

// The four part edges come from the main window width with integer division. For a width of 800: h
// = 400, t = (800 - 400 + 80) / 3 = 160, so the parts are {370, 480, 640, -1}. Only part 0 gets
// text here.
void COMPOSITE_EDITOR_WINDOW::set_status_bar() {
    guarded("set_status_bar", [&] {
        platform::StatusBar& bar = status_bar();
        bar.set_simple(false);
        const std::int32_t w = main_window_width_;
        const std::int32_t h = w / 2;
        const std::int32_t t = (w - h + 80) / 3;
        bar.set_parts({h - 30, t + h - 80, h + 2 * t - 80, -1});
        bar.set_part_text(0, localized_text("#FOR_HELP="));
        bar.lay_out();
    });
}

void COMPOSITE_EDITOR_WINDOW::set_scroll_bar() {
    guarded("set_scroll_bar", [&] {
        if (!current_sprite_data_list_) throw support::Failure("there is no palette for the scroll bar");
        platform::ScrollBar& bar = scroll_bar();
        // The range runs from 1 to the palette's sprite count. With the page at 1 and the thumb at
        // the minimum, each scroll step moves by one sprite, starting at the first.
        bar.set_range(1, current_sprite_data_list_->count());
        bar.set_position(bar.minimum());
        bar.set_page(1);
        place_scroll_bar();
        bar.show(true);
    });
}

// The bar is pinned to the right edge of the client area, 132 pixels below the tool bar, and 125
// pixels shorter than game_rect_. set_game_rect must therefore run first, or the height comes from
// a stale rectangle.
void COMPOSITE_EDITOR_WINDOW::place_scroll_bar() {
    platform::ScrollBar& bar = scroll_bar();
    const std::int32_t width = bar.rect().width();
    const std::int32_t x = client_rect().width() - width;
    const std::int32_t y = tool_bar().rect().height() + 132;
    bar.move(platform::Rect::from_size(x, y, width, game_rect_.height() - 125));
}

void COMPOSITE_EDITOR_WINDOW::change_cursor_to_draw() {
    guarded("change_cursor_to_draw", [&] { hold_cursor(draw_cursor()); });
}

void COMPOSITE_EDITOR_WINDOW::change_cursor_to_remove() {
    guarded("change_cursor_to_remove", [&] { hold_cursor(remove_cursor()); });
}

void COMPOSITE_EDITOR_WINDOW::change_cursor_to_select() {
    guarded("change_cursor_to_select", [&] { hold_cursor(select_cursor()); });
}

void COMPOSITE_EDITOR_WINDOW::change_cursor_to_no() {
    guarded("change_cursor_to_no", [&] { hold_cursor(platform::Cursor::system(platform::system_cursor::no)); });
}

void COMPOSITE_EDITOR_WINDOW::set_current_map(const model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>>& map) {
    guarded("set_current_map", [&] { current_map_ = map; });
}

// Columns overlap by half a tile, so the count is the game width over half a tile, plus one,
// capped at the map width. With a half tile of 20 and a width of 100, (100 + 20) / 20 = 6 columns.
// count starts at 0, so 0 comes back if the guarded body does not complete.
std::int32_t COMPOSITE_EDITOR_WINDOW::max_visible_horizontal_tiles() {
    std::int32_t count = 0;
    guarded("max_visible_horizontal_tiles",
            [&] { count = std::min(map_width_, (game_rect_.width() + half_tile_width) / half_tile_width); });
    return count;
}

// Rows do not overlap, so a whole tile height is used. With a tile height of 30 and a game height
// of 300, (300 + 30) / 30 = 11, then capped at map_height_.
std::int32_t COMPOSITE_EDITOR_WINDOW::max_visible_vertical_tiles() {
    std::int32_t count = 0;
    guarded("max_visible_vertical_tiles",
            [&] { count = std::min(map_height_, (game_rect_.height() + tile_height) / tile_height); });
    return count;
}

// The room left for the map is the window width less both frames, the scroll bar and 141 pixels
// for the palette column.
void COMPOSITE_EDITOR_WINDOW::set_game_rect() {
    const platform::SystemMetrics& metrics = platform::system_metrics();
    const std::int32_t th = tool_bar().rect().height();
    const std::int32_t sh = status_bar().rect().height();
    const std::int32_t sw = scroll_bar().rect().width();
    const std::int32_t left = 9, top = th + 5;

    // As many columns as fit beside the palette; each adds half a tile.
    const std::int32_t room = main_window_width_ - 2 * metrics.frame_x - sw - 141;
    std::int32_t columns = 0;
    while (half_tile_width * (columns + 1) <= room) ++columns;
    std::int32_t width = columns * tile_width - (columns - 2) * half_tile_width - tile_width;
    // game_rect_ gets its width here, with zero height, before max_visible_horizontal_tiles reads
    // game_rect_.width() on the next line. Without this step the parity test would use the
    // previous rectangle.
    game_rect_ = {left, top, left + width, top};
    // A map wider than the room shows an even number of columns. A window
    // too small for one column keeps an empty rectangle.
    if (max_visible_horizontal_tiles() % 2 != 0) width = std::max(width - half_tile_width, 0);

    // Whole tile rows above the status bar.
    const std::int32_t room_down = main_window_height_ - 2 * metrics.frame_y - metrics.menu - metrics.caption - sh -
                                   th - 9;
    std::int32_t rows = 0;
    while (tile_height * (rows + 1) <= room_down) ++rows;
    // Only now is the height set: as many whole tile rows as fit between the tool bar and the
    // status bar, less the frames, menu, caption and 9 pixels.
    game_rect_ = {left, top, left + width, top + tile_height * rows};
}

// Needs set_game_rect first. When the whole map fits, the rectangle shrinks to the map's own pixel
// size; otherwise it takes game_rect_'s width or height.
void COMPOSITE_EDITOR_WINDOW::set_map_rect() {
    const std::int32_t top = tool_bar().rect().height() + 5;
    const std::int32_t width = max_visible_horizontal_tiles() < map_width_
                                   ? game_rect_.width()
                                   : map_width_ * tile_width - half_tile_width * (map_width_ - 2) - half_tile_width -
                                         tile_width;
    const std::int32_t height =
        max_visible_vertical_tiles() < map_height_ ? game_rect_.height() : tile_height * map_height_ - tile_height;
    map_rect_ = {9, top, 9 + width, top + height};
}

// The current-sprite box is 130 by 92 pixels, with its right edge at the scroll bar's left, and
// starts one pixel above the game area.
platform::Rect COMPOSITE_EDITOR_WINDOW::current_sprite_box_rectangle() const {
    const std::int32_t right = client_rect().right - scroll_bar().rect().width();
    const std::int32_t top = game_rect_.top - 1;
    return {right - 130, top, right, top + 92};
}

// The sprite array box shares that column, starting 128 pixels below the game area's top and
// ending 2 pixels below its bottom.
platform::Rect COMPOSITE_EDITOR_WINDOW::sprite_array_box_rectangle() const {
    const std::int32_t right = client_rect().right - scroll_bar().rect().width();
    return {right - 130, game_rect_.top + 128, right, game_rect_.bottom + 2};
}

// The icon is fetched on the first call only and cached in class_icon_ for later calls.
const platform::RgbImage& COMPOSITE_EDITOR_WINDOW::class_icon() {
    if (!class_icon_) guarded("class_icon", [&] { class_icon_ = window_icon(); });
    return *class_icon_;
}

// The start-up background is used until initialized_ is set, and the button-face colour after
// that.
std::uint32_t COMPOSITE_EDITOR_WINDOW::background_brush() {
    return initialized_ ? button_face : start_up_background;
}

}  // namespace shell
