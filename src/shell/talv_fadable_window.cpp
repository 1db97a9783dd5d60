#include "shell/talv_fadable_window.hpp"

#include "shell/fade_steps.hpp"

namespace shell {

void TALV_FADABLE_WINDOW::on_show() {
    if (alpha_ == 255) return;
    alpha_ = 255;
    set_timer(fade_timer_id, fade_period);
}

std::uint32_t TALV_FADABLE_WINDOW::default_ex_style() {
    return fading_ex_style;
}

void TALV_FADABLE_WINDOW::on_timer(std::int32_t timer_id) {
    if (timer_id != fade_timer_id) return;
    std::int32_t next = next_alpha(alpha_, cursor_over_window(*this));
    if (next == alpha_) return;
    alpha_ = next;
    set_layered_alpha(alpha_);
}

bool TALV_FADABLE_WINDOW::point_in_rectangle(const platform::Rect& rectangle, int x, int y) {
    return shell::point_in_rectangle(rectangle, x, y);
}

void TALV_FADABLE_WINDOW::set_layered_alpha(std::int32_t value) {
    apply_alpha(*this, value, fading_failed_);
}

}  // namespace shell
