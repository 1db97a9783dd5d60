// The recovery of the display surfaces that the display took away while
// another program or mode had it: every window that draws from them (the
// main window, the mini-map window, the dialogs that show the map or its
// pictures) checks on its focus and its ticks, and brings them back by the
// same steps.
#pragma once

#include <functional>

#include "dialogs/framework/dialog_context.hpp"
#include "platform/window.hpp"

namespace dialogs {

// The window that runs a recovery, and how it differs from the others.
struct RecoveringWindow {
    // Invalidated whole (background erased) once the surfaces are back, so
    // that it paints from them again.
    platform::Window& window;
    // The window's own wait and arrow cursors, shown while the surfaces are
    // made again.
    std::function<void()> wait_cursor;
    std::function<void()> default_cursor;
    // What the surfaces held drawn again on them (`reset_map_surface_data`);
    // the main window's tick leaves it while no campaign is open.
    bool redraw = true;
    // Put on top without moving, sizing or taking the focus, after the
    // redraw: a window that recovers on taking the focus brings the main
    // window, drawn again, up under itself.
    platform::Window* raise = nullptr;
};

// When the display can be drawn on again and some surface is lost: the wait
// cursor, every surface made again, what they held drawn again, the raise,
// the arrow cursor and the window invalidated. While the display stays
// unusable, or nothing is lost, it does nothing. Answers whether it ran.
bool recover_lost_surfaces(SurfaceRecovery& display, const RecoveringWindow& window);

}  // namespace dialogs
