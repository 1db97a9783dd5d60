#include "editing/window_ticks.hpp"

#include <utility>

#include "dialogs/framework/surface_recovery.hpp"
#include "platform/codes.hpp"
#include "platform/system.hpp"
#include "render/view_offsets.hpp"
#include "shell/strategy_game_window.hpp"
#include "texts/command_ids.hpp"

namespace editing {

namespace {
namespace c = texts::command;
using shell::STRATEGY_GAME_WINDOW;
}  // namespace

bool WindowTicks::modeless_dialog_shown(std::string_view accessor) {
    if (!dialogs_.made(accessor)) return false;
    const platform::ModelessDialog& d = dialogs_.modeless_dialog(accessor);
    return d.exists() && d.visible();
}

// The window repaints itself whole afterwards; before a campaign is open
// there is no map to draw again.
void WindowTicks::recover_lost_surfaces() {
    dialogs::recover_lost_surfaces(viewport_, {.window = frame_.main_window(),
                                               .wait_cursor = [&] { prompts_.change_cursot_to_wait(); },
                                               .default_cursor = [&] { prompts_.change_cursor_to_default(); },
                                               .redraw = initialized()});
}

void WindowTicks::on_timer(std::int32_t id) {
    platform::Window& window = frame_.main_window();
    const bool focus = window.has_focus();
    if (focus && !frame_.die_error_raised() && id == STRATEGY_GAME_WINDOW::editor_timer) recover_lost_surfaces();

    const bool text_dialog_shown = modeless_dialog_shown("text_dialog");
    const bool mini_map_focus = mini_map_.has_focus();
    const bool allowed =
        initialized() && !frame_.die_error_raised() && drawing_ && !drawing_->lost_surfaces() &&
        (focus || (window.visible() && ((mini_map_.visible() && !platform::is_key_down(platform::virtual_key::left_button)) ||
                                        text_dialog_shown)));
    if (allowed && id == STRATEGY_GAME_WINDOW::scroll_timer) animate_scroll(focus || mini_map_focus || text_dialog_shown);

    // Undo, Redo and Save follow the history and the unsaved changes on
    // the ticks the window has the focus in; a dialog with the focus
    // leaves them as they were.
    if (initialized() && focus) update_command_states_();

    if (initialized() && mini_map_.closed() && bars_.main_menu().is_checked(c::mini_map)) {
        bars_.main_menu().check(c::mini_map, false);
        bars_.check_button(c::mini_map, false);
        frame_.services()->write_setting("on_timer", "#MINI_MAP=", 0);
    }
}

void WindowTicks::on_set_focus() {
    if (!initialized() || frame_.die_error_raised()) return;
    platform::Window& window = frame_.main_window();
    window.kill_timer(STRATEGY_GAME_WINDOW::editor_timer);
    recover_lost_surfaces();
    window.set_timer(STRATEGY_GAME_WINDOW::editor_timer, STRATEGY_GAME_WINDOW::editor_timer_period);
}

void WindowTicks::animate_scroll(bool keys_enabled) {
    shell::guarded(*frame_.services(), "animate_scroll", [&] {
        if (!bars_.main_menu().is_checked(c::unlock_scroll)) return;
        const bool mini_map_focus = mini_map_.has_focus();
        if (!(frame_.main_window().has_focus() || mini_map_focus || modeless_dialog_shown("add_unit_dialog") ||
              modeless_dialog_shown("text_dialog")))
            return;
        // A tick that leaves the view where it was changes no picture, so it
        // paints nothing: an editor at rest costs nothing.
        // The step composed the selection's marks with the layers, under the
        // grid as a whole redraw lays them; drawing them again would lay
        // them over it.
        scroll_step(keys_enabled);
    });
}

// One step of the view: the first direction whose edge or key applies moves,
// if its bound allows; a bound ends the step without trying the others.
bool WindowTicks::scroll_step(bool keys_enabled) {
    bool moved = false;
    shell::guarded(*frame_.services(), "animate_scroll", [&] {
        namespace k = platform::virtual_key;
        const platform::Point pointer = platform::cursor_position();
        const platform::Size screen = platform::screen_size();
        const auto held = [&](int key) { return keys_enabled && platform::is_key_down(key); };
        const platform::Point last_map_position = map_.last_map_position();
        const std::int32_t last_x = last_map_position.x;
        const std::int32_t last_y = last_map_position.y;
        const platform::Point before_scroll = state_.last_map_before_scroll();
        const std::int32_t map_width = viewport_.map_width();
        const std::int32_t map_height = viewport_.map_height();
        std::int32_t offset_x = viewport_.map_offset_x();
        std::int32_t offset_y = viewport_.map_offset_y();
        const auto show = [&](bool text, std::int32_t x, std::int32_t y) {
            moved = true;
            state_.set_map_offsets(offset_x, offset_y);
            if (!drawing_) return;
            drawing_->draw_map_layers_on_map_surface();
            if (text) drawing_->draw_map_position_text_to_screen(x, y);
            drawing_->draw_map_to_screen();
        };
        // Each direction asks the view's rule where its step lands; a step
        // the rule takes back to where the view is (a bound) ends the step.
        const std::int32_t columns = viewport_.max_visible_horizontal_tiles();
        const std::int32_t rows = viewport_.max_visible_vertical_tiles();
        const auto step = [](std::int32_t& offset, std::int32_t to) { return to != std::exchange(offset, to); };
        if (pointer.x == 0 || held(k::left)) {
            if (step(offset_x, render::view_first_column(offset_x - 2, map_width, columns)))
                show(true, offset_x, last_y);
        } else if (pointer.x == screen.width - 1 || held(k::right)) {
            if (step(offset_x, render::view_first_column(offset_x + 2, map_width, columns)))
                show(offset_x + before_scroll.x < map_width, offset_x + before_scroll.x, last_y);
        } else if (pointer.y == 0 || held(k::up)) {
            if (step(offset_y, render::view_first_row(offset_y - 1, map_height, rows))) show(true, last_x, offset_y);
        } else if (pointer.y == screen.height - 1 || held(k::down)) {
            if (step(offset_y, render::view_first_row(offset_y + 1, map_height, rows)))
                show(offset_y + before_scroll.y < map_height, last_x, offset_y + before_scroll.y);
        }
    });
    return moved;
}

}  // namespace editing
