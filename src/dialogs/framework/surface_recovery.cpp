#include "dialogs/framework/surface_recovery.hpp"

namespace dialogs {

bool recover_lost_surfaces(SurfaceRecovery& display, const RecoveringWindow& w) {
    // Surfaces made while the display is still taken would be lost again at
    // once: the display is asked first.
    if (!display.cooperative_level_usable() || !display.lost_surfaces()) return false;
    if (w.wait_cursor) w.wait_cursor();
    display.restore_lost_surfaces();
    if (w.redraw) display.reset_map_surface_data();
    if (w.raise) w.raise->raise_without_activation();
    if (w.default_cursor) w.default_cursor();
    w.window.invalidate(true);
    return true;
}

}  // namespace dialogs
