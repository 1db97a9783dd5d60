/*
 * Centres windows on the screen by halving sizes in integer arithmetic, and builds warning-box
 * text from two localized strings.
 */
#include "shell/dialog_conventions.hpp"

#include "platform/system.hpp"

namespace shell {

void center_on_screen(platform::Window& window) {
    platform::Size screen = platform::screen_size();
    platform::Rect r = window.window_rect();
    // With a 1024-wide screen and a 301-wide window, left is 512 - 150 = 362.
    window.set_position({screen.width / 2 - r.width() / 2, screen.height / 2 - r.height() / 2});
}

std::string warning_text(const MainWindowServices& main_window, std::string_view warning_key) {
    return main_window.localized_text("#WARNING=") + ":  " + main_window.localized_text(warning_key) + "\t";
}

}  // namespace shell
