/*
 * Computes the opacity steps of fading windows and applies them, with FadingState keeping the
 * current alpha and a failure flag across timer ticks. The free functions are pure steps or hit
 * tests on window geometry. start_fading starts the timer once, and fade_step runs on each tick,
 * applying a value only when it changes.
 */
#include "shell/fade_steps.hpp"

#include "platform/codes.hpp"
#include "platform/message_box.hpp"
#include "platform/system.hpp"

namespace shell {

bool point_in_rectangle(const platform::Rect& r, int x, int y) {
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

bool cursor_over_window(const platform::Window& window) {
    platform::Point p = window.screen_to_client(platform::cursor_position());
    platform::Rect area = window.client_rect();
    // Moving the top up by the caption height makes the caption, which lies above client y 0,
    // count as inside.
    area.top -= platform::system_metrics().caption;
    return point_in_rectangle(area, p.x, p.y);
}

std::int32_t next_alpha(std::int32_t alpha, bool inside) {
    // Example: from 180, three ticks inside give 205, 230 and 255; outside, 255 goes back down
    // through 230 and 205 to 180.
    if (inside && alpha != 255) return alpha + 25;
    if (!inside && alpha != 180) return alpha - 25;
    return alpha;
}

bool window_over_map(const platform::Window& window, const platform::Window& main_window,
                     const platform::Rect& map_rect) {
    const platform::Rect outer = window.window_rect();
    const platform::Point corner = main_window.screen_to_client({outer.left, outer.top});
    const int w = window.client_size().width;
    const int h = window.client_size().height + platform::system_metrics().caption;
    const platform::Point corners[] = {
        {corner.x, corner.y}, {corner.x + w, corner.y}, {corner.x, corner.y + h}, {corner.x + w, corner.y + h}};
    for (const platform::Point& c : corners)
        if (point_in_rectangle(map_rect, c.x, c.y)) return true;
    return false;
}

FadeStep tool_window_fade_step(std::int32_t alpha, bool over_map, bool inside) {
    // Off the map the window goes opaque at once, and the value is applied only when it is not
    // already 255.
    if (!over_map) return {255, alpha != 255};
    if (inside) return {alpha + 25 > 255 ? 255 : alpha + 25, true};
    if (alpha == 180) return {alpha, false};
    return {alpha - 25, true};
}

void apply_alpha(platform::Window& window, std::int32_t value, bool& fading_failed) {
    if (fading_failed) return;
    if (window.set_opacity(value)) return;
    // Reported once: the fade timer would otherwise open a box at every
    // tick, each on top of the last.
    fading_failed = true;
    window.kill_timer(fade_timer_id);
    platform::message_box(&window, "The opacity of the window \"" + window.title() + "\" could not be changed.\t",
                          "Error", platform::box_style::ok | platform::box_style::icon_error);
}

void FadingState::start_fading(platform::Window& window) {
    if (alpha_ == 255) return;
    alpha_ = 255;
    window.set_timer(fade_timer_id, fade_period);
}

void FadingState::fade_step(platform::Window& window) {
    const std::int32_t next = next_alpha(alpha_, cursor_over_window(window));
    // An unchanged opacity makes no platform call, so a window resting at 180 or 255 is left alone
    // on each tick.
    if (next == alpha_) return;
    alpha_ = next;
    apply_fade(window, alpha_);
}

}  // namespace shell
