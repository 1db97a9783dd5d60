// A top-level frame window that fades (the floating mini-map is one): it is
// a layered tool window, starts its fade timer when first shown, and at each
// tick moves its opacity one step toward opaque while the mouse is over it
// and toward translucent otherwise.
#pragma once

#include <cstdint>

#include "platform/frame_window.hpp"
#include "shell/fade_steps.hpp"

namespace shell {

class TALV_FADABLE_WINDOW : public platform::FrameWindow, public FadingState {
public:
    void on_show() override;
    std::uint32_t default_ex_style() override;
    void on_timer(std::int32_t timer_id) override;

    static bool point_in_rectangle(const platform::Rect& rectangle, int x, int y);
    // Applies an opacity to the window; a failure is reported once and
    // stops the fading.
    void set_layered_alpha(std::int32_t value);
};

}  // namespace shell
