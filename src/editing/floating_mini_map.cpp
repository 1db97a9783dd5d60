/*
 * Keeps the floating mini-map window in step with the main window. show and open redraw the mini
 * map's picture before asking the maker for a new window, and hide destroys the window but keeps
 * the object, so closed() can tell a closed window from one never made. repaint and the move calls
 * act only on a visible window.
 */
#include "editing/floating_mini_map.hpp"

namespace editing {

void FloatingMiniMap::show() {
    shell::guarded(*frame_.services(), "show_mini_map_window", [&] {
        if (exists()) window_->window().destroy();
        if (drawing_) drawing_->redraw_mini_map();
        if (!maker_) return;
        // A maker may return none; any earlier window is already destroyed by then, so nothing
        // shows.
        window_ = maker_(frame_.main_window());
        if (!window_) return;
        window_->window().show();
        window_->window().invalidate(true);
        // The main window takes the focus back from the window just shown.
        frame_.main_window().set_focus();
    });
}

void FloatingMiniMap::hide() {
    if (exists()) window_->window().destroy();
}

void FloatingMiniMap::open() {
    if (exists() || !maker_) return;
    if (drawing_) drawing_->redraw_mini_map();
    window_ = maker_(frame_.main_window());
    if (window_) {
        window_->window().show();
        window_->window().invalidate(true);
        frame_.main_window().set_focus();
    }
}

bool FloatingMiniMap::take_closed_by_user() {
    MAP_WINDOW* mini = map_window();
    // Only the editor's own MAP_WINDOW records a close by the user; forget_close clears that mark,
    // so each close answers true once.
    if (!mini || mini->exists() || !mini->closed_by_user()) return false;
    mini->forget_close();
    return true;
}

void FloatingMiniMap::update() {
    // A shown mini map is made anew for the campaign now open.
    if (visible()) {
        show();
    } else if (drawing_) {
        // Hidden, its picture still follows the campaign: the rows an edit
        // repaints later are painted over a picture of this map.
        drawing_->initialize_mini_map_dc();
        drawing_->redraw_mini_map();
    }
}

void FloatingMiniMap::repaint() {
    if (visible()) window_->window().invalidate(true);
}

void FloatingMiniMap::move_window() {
    if (visible()) window_->move_window();
}

void FloatingMiniMap::resize_and_move_window() {
    if (visible()) window_->resize_and_move_window();
}

void FloatingMiniMap::reset_map_surface_data() {
    shell::guarded(*frame_.services(), "reset_map_surface_data", [&] {
        if (drawing_) {
            // The layers are drawn on the map surface before the mini map is redrawn.
            drawing_->draw_map_layers_on_map_surface();
            drawing_->redraw_mini_map();
        }
        repaint();
    });
}

}  // namespace editing
