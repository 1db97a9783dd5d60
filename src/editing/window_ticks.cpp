// The window's two ticks and its focus handler. The editor's tick (timer 5)
// brings back surfaces the display lost; the scroll tick (timer 1) moves the
// view while the pointer rests on an edge of the screen or an arrow key is
// held; every tick with the focus keeps Undo, Redo and Save enabled as they
// can act, and every tick notices a mini-map window the user closed. The
// pointer, the keys and the screen are the platform's, so tests set them.
#include "editing/editor_main_window.hpp"
#include "platform/codes.hpp"
#include "platform/system.hpp"
#include "texts/command_ids.hpp"

namespace editing {

namespace {
namespace c = texts::command;
}  // namespace

bool EditorMainWindow::mini_map_shown() const {
    return map_window_ && map_window_->window().exists() && map_window_->window().visible();
}

bool EditorMainWindow::modeless_dialog_shown(std::string_view accessor) {
    if (!dialog_registry().made(accessor)) return false;
    const platform::ModelessDialog& d = dialog_registry().modeless_dialog(accessor);
    return d.exists() && d.visible();
}

void EditorMainWindow::recover_lost_surfaces() {
    if (!drawing_ || !dd_ || dd_->test_cooperative_level() != platform::DD_OK || !drawing_->lost_surfaces()) return;
    STRATEGY_GAME_WINDOW::change_cursot_to_wait();
    drawing_->restore_lost_surfaces();
    if (initialized()) reset_map_surface_data();
    STRATEGY_GAME_WINDOW::change_cursor_to_default();
    invalidate(true);
}

void EditorMainWindow::on_timer(std::int32_t id) {
    shell::MAIN_WINDOW::on_timer(id);
    if (id != editor_timer && id != scroll_timer) return;
    guarded("on_timer", [&] {
        const bool focus = has_focus();
        if (focus && !die_error_raised() && id == editor_timer) recover_lost_surfaces();

        const bool text_dialog_shown = modeless_dialog_shown("text_dialog");
        const bool mini_map_focus = mini_map_shown() && map_window_->window().has_focus();
        const bool allowed =
            initialized() && !die_error_raised() && drawing_ && !drawing_->lost_surfaces() &&
            (focus || (visible() && ((mini_map_shown() && !platform::is_key_down(platform::virtual_key::left_button)) ||
                                     text_dialog_shown)));
        if (allowed && id == scroll_timer) animate_scroll(focus || mini_map_focus || text_dialog_shown);

        // Undo, Redo and Save follow the history and the unsaved changes on
        // the ticks the window has the focus in; a dialog with the focus
        // leaves them as they were.
        if (initialized() && focus) update_command_states();

        if (initialized() && map_window_ && !map_window_->window().exists() && main_menu().is_checked(c::mini_map)) {
            main_menu().check(c::mini_map, false);
            tool_bar().check_button(c::mini_map, false);
            write_setting("on_timer", "#MINI_MAP=", 0);
        }
    });
}

void EditorMainWindow::on_set_focus() {
    guarded("on_set_focus", [&] {
        if (!initialized() || die_error_raised()) return;
        kill_timer(editor_timer);
        recover_lost_surfaces();
        set_timer(editor_timer, editor_timer_period);
    });
}

void EditorMainWindow::animate_scroll(bool keys_enabled) {
    guarded("animate_scroll", [&] {
        if (!main_menu().is_checked(c::unlock_scroll)) return;
        const bool mini_map_focus = mini_map_shown() && map_window_->window().has_focus();
        if (!(has_focus() || mini_map_focus || modeless_dialog_shown("add_unit_dialog") ||
              modeless_dialog_shown("text_dialog")))
            return;
        // A tick that leaves the view where it was changes no picture, so it
        // paints nothing: an editor at rest costs nothing.
        if (!scroll_step(keys_enabled)) return;
        if (mini_map_shown()) map_window_->window().invalidate(true);
        if (main_menu().is_checked(c::select_items) && drawing_) {
            drawing_->draw_selection_list_on_map_surface();
            drawing_->draw_map_to_screen();
        }
    });
}

// One step of the view: the first direction whose edge or key applies moves,
// if its bound allows; a bound ends the step without trying the others.
bool EditorMainWindow::scroll_step(bool keys_enabled) {
    bool moved = false;
    guarded("animate_scroll", [&] {
        namespace k = platform::virtual_key;
        const platform::Point pointer = platform::cursor_position();
        const platform::Size screen = platform::screen_size();
        const auto held = [&](int key) { return keys_enabled && platform::is_key_down(key); };
        const std::int32_t last_x = last_map_position_ ? last_map_position_->x() : 0;
        const std::int32_t last_y = last_map_position_ ? last_map_position_->y() : 0;
        const auto show = [&](bool text, std::int32_t x, std::int32_t y) {
            moved = true;
            if (!drawing_) return;
            drawing_->draw_map_layers_on_map_surface();
            if (text) drawing_->draw_map_position_text_to_screen(x, y);
            drawing_->draw_map_to_screen();
        };
        if (pointer.x == 0 || held(k::left)) {
            if (map_offset_x_ > 0) {
                map_offset_x_ -= 2;
                show(true, map_offset_x_, last_y);
            }
        } else if (pointer.x == screen.width - 1 || held(k::right)) {
            if (map_width_ - map_offset_x_ > max_visible_horizontal_tiles()) {
                map_offset_x_ += 2;
                show(map_offset_x_ + last_map_x_before_scroll_ < map_width_, map_offset_x_ + last_map_x_before_scroll_,
                     last_y);
            }
        } else if (pointer.y == 0 || held(k::up)) {
            if (map_offset_y_ > 0) {
                map_offset_y_ -= 1;
                show(true, last_x, map_offset_y_);
            }
        } else if (pointer.y == screen.height - 1 || held(k::down)) {
            if (map_height_ - map_offset_y_ > max_visible_vertical_tiles()) {
                map_offset_y_ += 1;
                show(map_offset_y_ + last_map_y_before_scroll_ < map_height_, last_x,
                     map_offset_y_ + last_map_y_before_scroll_);
            }
        }
    });
    return moved;
}

}  // namespace editing
