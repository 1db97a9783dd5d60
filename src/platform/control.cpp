/*
 * Implements the state that every control shares with its window. The window holds the pointer to
 * the focused control, which the control sets and clears. State changes are reported to the
 * backend, while notifications reach the window through `control_command`.
 */
#include "platform/control.hpp"

#include "platform/window.hpp"

namespace platform {

Control::Control(Window& owner, ControlTemplate line, Rect pixels)
    : owner_(owner), template_(std::move(line)), template_rect_(pixels), rect_(pixels) {
    text_ = template_.caption;
    enabled_ = !has_style(control_style::disabled);
    visible_ = !has_style(control_style::hidden);
}

bool Control::exists() const {
    return owner_.exists();
}

void Control::move(const Rect& pixels) {
    if (rect_ == pixels) return;
    rect_ = pixels;
    changed(ControlChange::geometry);
}

void Control::set_text(std::string text) {
    text_ = std::move(text);
    changed(ControlChange::text);
}

void Control::enable(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Disabling the focused control drops the focus silently: no kill-focus code is sent.
    if (!enabled && has_focus()) owner_.focused_control_ = nullptr;
    changed(ControlChange::state);
}

void Control::show(bool shown) {
    if (visible_ == shown) return;
    visible_ = shown;
    // Hiding the focused control drops the focus in the same silent way.
    if (!shown && has_focus()) owner_.focused_control_ = nullptr;
    changed(ControlChange::state);
}

bool Control::has_focus() const {
    return owner_.focused_control_ == this;
}

bool Control::can_take_focus() const {
    return exists() && enabled_ && visible_ && focusable_kind();
}

void Control::set_focus() {
    if (!can_take_focus() || has_focus()) return;
    Control* before = owner_.focused_control_;
    owner_.focused_control_ = this;
    if (has_backend()) backend().focus_changed(owner_, this);
    // The old holder hears of its loss only after the pointer already names this control and the
    // backend has been told.
    if (before && before->exists()) before->send(before->kill_focus_code());
    // The old holder's handler may have moved the focus on; only a control
    // that still holds it reports gaining it.
    if (has_focus()) send(set_focus_code());
}

void Control::reset() {
    // Restores the state without calling `changed`.
    text_ = template_.caption;
    rect_ = template_rect_;
    enabled_ = !has_style(control_style::disabled);
    visible_ = !has_style(control_style::hidden);
}

bool Control::takes_user_input() const {
    return exists() && owner_.visible() && owner_.enabled() && enabled_ && visible_;
}

void Control::user_focus() {
    if (!takes_user_input()) return;
    set_focus();
}

void Control::send(int code) {
    // Negative codes, which are the default focus codes, send nothing.
    if (code < 0 || !exists()) return;
    owner_.control_command(*this, code);
}

void Control::changed(ControlChange what, int index) {
    if (exists() && has_backend()) backend().control_changed(*this, what, index);
}

}  // namespace platform
