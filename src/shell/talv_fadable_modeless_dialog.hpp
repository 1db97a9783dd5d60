// A modeless dialog that fades, as TALV_FADABLE_WINDOW does (the map-text and
// add-unit dialogs are built on it, through FADABLE_MODELESS_DIALOG). Its
// template gets the layered tool-window style.
#pragma once

#include <cstdint>

#include "platform/dialog.hpp"
#include "shell/fade_steps.hpp"

namespace shell {

class TALV_FADABLE_MODELESS_DIALOG : public platform::ModelessDialog, public FadingState {
public:
    TALV_FADABLE_MODELESS_DIALOG(platform::Window* parent, platform::DialogTemplate dialog_template);

    void on_show() override;
    std::uint32_t default_ex_style() const;
    void on_timer(std::int32_t timer_id) override;

    static bool point_in_rectangle(const platform::Rect& rectangle, int x, int y);
    void set_layered_alpha(std::int32_t value);
};

}  // namespace shell
