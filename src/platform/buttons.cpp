/*
 * Handles the user's clicks on buttons: each click checks that the control takes input, moves the
 * focus to it, updates any checked state, then sends one `button_clicked` to the window.
 */
#include "platform/buttons.hpp"

#include "platform/window.hpp"

namespace platform {

void PushButton::user_click() {
    if (!takes_user_input()) return;
    user_focus();
    send(notification::button_clicked);
}

void CheckBox::set_checked(bool checked) {
    // Setting the same state again reports nothing to the backend.
    if (checked_ == checked) return;
    checked_ = checked;
    changed(ControlChange::state);
}

void CheckBox::user_click() {
    if (!takes_user_input()) return;
    user_focus();
    // A manual check box keeps its state; the window still hears the click and decides what to do.
    if (!has_style(control_style::manual)) set_checked(!checked_);
    send(notification::button_clicked);
}

void CheckBox::reset() {
    Control::reset();
    checked_ = false;
}

void RadioButton::set_checked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    changed(ControlChange::state);
}

void RadioButton::user_click() {
    if (!takes_user_input()) return;
    user_focus();
    if (!has_style(control_style::manual)) {
        // Find the run of radio buttons around this one.
        const auto& all = owner().controls();
        std::size_t at = 0;
        while (at < all.size() && all[at].get() != this) ++at;
        std::size_t first = at;
        // Walks back while the current button lacks `group` and the one before it is a radio
        // button, so `first` stops on the group's first button. Example: radio A (group), B, C,
        // then a check box; clicking C gives first = 0, and the loop below checks C, unchecks A
        // and B, and stops at the check box.
        while (first > 0 && !all[first]->has_style(control_style::group) &&
               all[first - 1]->kind() == ControlKind::radio_button)
            --first;
        for (std::size_t i = first; i < all.size(); ++i) {
            if (all[i]->kind() != ControlKind::radio_button) break;
            // A later button with `group` starts the next group, so the walk ends before it.
            if (i > first && all[i]->has_style(control_style::group)) break;
            auto* r = static_cast<RadioButton*>(all[i].get());
            // Manual buttons in the group keep their state.
            if (!r->has_style(control_style::manual)) r->set_checked(r == this);
        }
    }
    send(notification::button_clicked);
}

void RadioButton::reset() {
    Control::reset();
    checked_ = false;
}

}  // namespace platform
