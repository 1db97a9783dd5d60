/*
 * Connects a frame window to the shared fade helpers: showing it starts fading, each fade-timer
 * tick advances one step, and opacity changes go through apply_fade.
 */
#include "shell/talv_fadable_window.hpp"

namespace shell {

void TALV_FADABLE_WINDOW::on_show() { start_fading(*this); }

std::uint32_t TALV_FADABLE_WINDOW::default_ex_style() {
    return fading_ex_style;
}

void TALV_FADABLE_WINDOW::on_timer(std::int32_t timer_id) {
    if (timer_id == fade_timer_id) fade_step(*this);
}

bool TALV_FADABLE_WINDOW::point_in_rectangle(const platform::Rect& rectangle, int x, int y) {
    return shell::point_in_rectangle(rectangle, x, y);
}

void TALV_FADABLE_WINDOW::set_layered_alpha(std::int32_t value) { apply_fade(*this, value); }

}  // namespace shell
