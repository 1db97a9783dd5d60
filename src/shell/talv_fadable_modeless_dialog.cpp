/*
 * Gives a modeless dialog the behaviour of the shared fade helpers. The constructor adds the
 * fading extended style to the template, showing the dialog starts the fade, and each fade-timer
 * tick advances the fade one step.
 */
#include "shell/talv_fadable_modeless_dialog.hpp"

namespace shell {

namespace {
platform::DialogTemplate fading(platform::DialogTemplate t) {
    // OR-ing keeps the template's own extended styles.
    t.ex_style |= fading_ex_style;
    return t;
}
}  // namespace

TALV_FADABLE_MODELESS_DIALOG::TALV_FADABLE_MODELESS_DIALOG(platform::Window* parent,
                                                           platform::DialogTemplate dialog_template)
    : platform::ModelessDialog(parent, fading(std::move(dialog_template))) {}

void TALV_FADABLE_MODELESS_DIALOG::on_show() { start_fading(*this); }

std::uint32_t TALV_FADABLE_MODELESS_DIALOG::default_ex_style() const {
    return fading_ex_style;
}

void TALV_FADABLE_MODELESS_DIALOG::on_timer(std::int32_t timer_id) {
    // Ticks from any other timer are ignored here.
    if (timer_id == fade_timer_id) fade_step(*this);
}

bool TALV_FADABLE_MODELESS_DIALOG::point_in_rectangle(const platform::Rect& rectangle, int x, int y) {
    return shell::point_in_rectangle(rectangle, x, y);
}

void TALV_FADABLE_MODELESS_DIALOG::set_layered_alpha(std::int32_t value) { apply_fade(*this, value); }

}  // namespace shell
