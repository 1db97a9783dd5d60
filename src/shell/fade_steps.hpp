// What the fading windows share: a window that fades is translucent (180)
// while the mouse is away from it and opaque (255) while the mouse is over it
// or its caption, moving 25 per tick of a 25 ms timer with id -1.
#pragma once

#include <cstdint>

#include "platform/geometry.hpp"
#include "platform/window.hpp"

namespace shell {

inline constexpr std::int32_t fade_timer_id = -1;
inline constexpr int fade_period = 25;
// The extended style of a fading window: layered tool window.
inline constexpr std::uint32_t fading_ex_style = 0x80080;

// Strictly inside: left < x < right and top < y < bottom.
bool point_in_rectangle(const platform::Rect& rectangle, int x, int y);

// Whether the mouse is over the window's client area or its caption.
bool cursor_over_window(const platform::Window& window);

// The next opacity of the base rule: up 25 while inside (until 255), down 25
// while outside (until 180); the same value when nothing changes.
std::int32_t next_alpha(std::int32_t alpha, bool inside);

// The tool windows (add unit, map text, mini-map) fade only while they lie
// over the main window's map area: a corner of the window's caption and
// client area, placed at its outer top-left corner in the main window's
// client coordinates, lies strictly inside `map_rect`.
bool window_over_map(const platform::Window& window, const platform::Window& main_window,
                     const platform::Rect& map_rect);

// One fade step of a tool window. Over the map it follows the base rule, and
// the opacity is applied again each step the mouse is over it; off the map
// it becomes opaque at once.
struct FadeStep {
    std::int32_t alpha;
    bool apply;
};
FadeStep tool_window_fade_step(std::int32_t alpha, bool over_map, bool inside);

// Applies an opacity. The first failure is reported once and ends the
// fading of that window (its fade timer stops); later calls do nothing.
void apply_alpha(platform::Window& window, std::int32_t value, bool& fading_failed);

// What every fading window keeps of its fade, and the steps of the base
// rule, for the fading frame window and the fading modeless dialog alike.
class FadingState {
public:
    // The opacity last given to the window (0 invisible, 255 opaque).
    std::int32_t alpha() const { return alpha_; }
    bool fading_failed() const { return fading_failed_; }

protected:
    // On the window's first showing: opaque, and the fade timer started.
    void start_fading(platform::Window& window);
    // A tick of the fade timer: one step of the base rule, applied when the
    // opacity changes.
    void fade_step(platform::Window& window);
    // Applies an opacity; a failure is reported once and stops the fading.
    void apply_fade(platform::Window& window, std::int32_t value) { apply_alpha(window, value, fading_failed_); }

    std::int32_t alpha_ = 0;

private:
    bool fading_failed_ = false;
};

}  // namespace shell
