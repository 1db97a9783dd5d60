/*
 * Runs the fading tool dialog's platform callbacks, each inside shell::run_guarded with the form's
 * class name and the operation's name, and passes them on to the virtual hooks fill, scrolled and
 * paint or to the handlers registered by on_notify. Set-up writes the caption and the labels from
 * their keys before fill(), so fill finds them localized already. The fade timer moves alpha_ one
 * step per tick, from whether the window lies over the map and whether the cursor is over it;
 * alpha_ carries the fade from one tick to the next.
 */
#include "dialogs/framework/modeless_form.hpp"

#include "dialogs/framework/form_support.hpp"
#include "shell/fade_steps.hpp"

namespace dialogs {

ModelessForm::ModelessForm(platform::Window* parent, DialogContext& context, FormDescription form)
    : shell::FADABLE_MODELESS_DIALOG(parent, form.dialog_template),
      context_(context),
      main_window_(main_window_of(parent)),
      form_(std::move(form)) {}

std::string ModelessForm::text(std::string_view key) const {
    return form::text(main_window_, form_.class_name, key);
}

model::Ref<model::CAMPAIGN> ModelessForm::campaign() const {
    return form::campaign(context_);
}

engine::GAME& ModelessForm::game() const {
    return form::game(context_);
}

std::vector<platform::ExpectedControl> ModelessForm::expected_controls() const {
    std::vector<platform::ExpectedControl> e = FADABLE_MODELESS_DIALOG::expected_controls();
    for (const auto& [id, key] : form_.labels) e.push_back({id, std::nullopt});
    for (const auto& [id, handler] : handlers_) e.push_back({id, std::nullopt});
    return e;
}

void ModelessForm::on_notify(int control_id, std::function<void(int)> handler) {
    // Registering again for the same control id replaces the earlier handler.
    handlers_[control_id] = std::move(handler);
}

void ModelessForm::setup_dialog() {
    guarded("setup_dialog", [&] {
        set_title(text(form_.caption_key));
        for (const auto& [id, key] : form_.labels) control<platform::Control>(id).set_text(text(key));
        fill();
    });
}

void ModelessForm::notify(platform::Control& control, int code) {
    guarded("notify", [&] {
        // A notification from a control with no registered handler does nothing.
        if (auto it = handlers_.find(control.id()); it != handlers_.end()) it->second(code);
    });
}

void ModelessForm::on_vertical_scroll_control(int code, int, platform::ScrollBar& bar) {
    guarded("on_vertical_scroll_control", [&] { scrolled(bar, code); });
}

void ModelessForm::on_timer(std::int32_t timer_id) {
    guarded("on_timer", [&] {
        // Other timers, and ticks while the window is gone or hidden, leave alpha_ as it is.
        if (timer_id != shell::fade_timer_id || !exists() || !visible()) return;
        platform::Window* main = parent();
        if (!main || !tools()) return;
        const bool over_map = shell::window_over_map(*this, *main, tools()->map_rect());
        const shell::FadeStep step = shell::tool_window_fade_step(alpha_, over_map, shell::cursor_over_window(*this));
        alpha_ = step.alpha;
        // alpha_ follows every step, but the window's layered alpha is written only when the step
        // asks for it.
        if (step.apply) set_layered_alpha(alpha_);
    });
}

void ModelessForm::on_paint() {
    guarded("on_paint", [&] { paint(); });
}

}  // namespace dialogs
