// The floating mini-map window the main window owns: made by its maker when
// the view shows it, destroyed when hidden, and kept after the user closed
// it so that the ticks can tell a closed window from one never made. It
// also draws the map surface and the mini map's picture again for every
// command that changed what they show.
#pragma once

#include <memory>

#include "editing/map_window.hpp"
#include "editing/mini_map_window.hpp"
#include "editing/window_drawing.hpp"
#include "editing/window_roles.hpp"

namespace editing {

class FloatingMiniMap {
public:
    // `drawing` is the window's drawing, none before the start-up made it.
    FloatingMiniMap(WindowFrame& frame, const std::unique_ptr<WindowDrawing>& drawing)
        : frame_(frame), drawing_(drawing) {}

    // Who makes the window when the view shows it; until one is given the
    // view command only keeps its check mark and setting.
    void set_maker(MiniMapWindowMaker maker) { maker_ = std::move(maker); }

    // Showing makes the picture again and a new window for the map (one
    // that exists is destroyed first); hiding destroys the window. Guarded
    // as "show_mini_map_window".
    void show();
    void hide();
    // Made, its window not destroyed.
    bool exists() const { return window_ && window_->window().exists(); }
    // Made, and its window closed since.
    bool closed() const { return window_ && !window_->window().exists(); }
    bool visible() const { return exists() && window_->window().visible(); }
    bool has_focus() const { return visible() && window_->window().has_focus(); }
    // The view command's show: a window that still exists is left as it is;
    // otherwise, when a maker is given, the picture is made again and a new
    // window shown.
    void open();
    // The user closed the window since it was last shown; answered once,
    // so that the view can be switched off once.
    bool take_closed_by_user();
    // After New, Open or a change of the map's size: a shown window made
    // again for the campaign now open, else the picture made and drawn for
    // the new map.
    void update();
    // Repaints a visible window.
    void repaint();
    // The window placed again beside the main window; after a new map
    // size, sized first.
    void move_window();
    void resize_and_move_window();

    // All layers and the mini map drawn again; a shown window repaints.
    // Guarded as "reset_map_surface_data".
    void reset_map_surface_data();

    // The window when it is the editor's own (not a test's stand-in).
    MAP_WINDOW* map_window() { return dynamic_cast<MAP_WINDOW*>(window_.get()); }
    MiniMapWindow* window() const { return window_.get(); }

private:
    WindowFrame& frame_;
    const std::unique_ptr<WindowDrawing>& drawing_;
    MiniMapWindowMaker maker_;
    std::unique_ptr<MiniMapWindow> window_;
};

}  // namespace editing
