/*
 * Gives the edit box its program-side setters, which always notify, and its simulated typing.
 * `user_type` feeds characters one at a time to `user_edit`, which checks each resulting text with
 * `typing_allowed` before it stores the text and notifies. `all_selected_` is state they share: it
 * makes the next character replace the whole text, and every stored edit or set clears it.
 */
#include "platform/edit_box.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

EditBox::EditBox(Window& owner, ControlTemplate line, Rect pixels) : Control(owner, std::move(line), pixels) {
    read_only_ = has_style(control_style::read_only);
}

void EditBox::set_text(std::string text) {
    Control::set_text(std::move(text));
    all_selected_ = false;
    send(notification::edit_change);
}

void EditBox::limit_text(int characters) {
    // A zero or negative count restores the default of 30000 instead of forbidding all typing.
    limit_ = characters > 0 ? characters : 30000;
}

void EditBox::set_read_only(bool read_only) {
    if (read_only_ == read_only) return;
    read_only_ = read_only;
    changed(ControlChange::state);
}

void EditBox::select_all() {
    all_selected_ = true;
    changed(ControlChange::selection);
}

void EditBox::set_spinner(Control* spinner) {
    if (spinner && (&spinner->owner() != &owner() ||
                    (spinner->kind() != ControlKind::scroll_bar && spinner->kind() != ControlKind::up_down)))
        throw std::invalid_argument("control " + std::to_string(spinner->id()) + " cannot spin the edit box " +
                                    std::to_string(id()));
    spinner_ = spinner;
}

void EditBox::reset() {
    Control::reset();
    // Undoes `limit_text`, `set_read_only` and `select_all`; `spinner_` is left as it is.
    limit_ = 30000;
    read_only_ = has_style(control_style::read_only);
    all_selected_ = false;
}

// The typed part is computed as a difference. Before "12" and after "132" share the prefix "1" and
// the suffix "2", so typed is "3". The suffix loop stops at the prefix so the two never overlap.
bool EditBox::typing_allowed(const std::string& before, const std::string& after, int limit, bool digits_only) {
    // What was typed is what lies between the common start and end.
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    std::string typed = after.substr(prefix, after.size() - prefix - suffix);
    // The limit counts chars and applies only when the text grows, so deleting from a text that is
    // already too long passes.
    if (after.size() > before.size() && int(after.size()) > limit) return false;
    // A pure deletion leaves typed empty, and all_of on an empty range is true.
    if (digits_only && !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return true;
}

bool EditBox::user_edit(const std::string& text) {
    if (!takes_user_input() || read_only_) return false;
    // Focus moves even when the edit is then refused.
    user_focus();
    if (!typing_allowed(text_, text, limit_, digits_only())) return false;
    Control::set_text(text);
    all_selected_ = false;
    send(notification::edit_change);
    return true;
}

void EditBox::user_type(const std::string& characters) {
    if (!takes_user_input() || read_only_) return;
    user_focus();
    for (char c : characters) {
        std::string next = all_selected_ ? std::string(1, c) : text_ + c;
        // Against an empty before, the one character is the whole typed text. A refused character
        // is skipped and the rest are still tried; the first accepted one clears `all_selected_`,
        // so later ones append.
        if (!typing_allowed(all_selected_ ? std::string() : text_, next, limit_, digits_only())) continue;
        user_edit(next);
    }
}

void EditBox::user_type_over(const std::string& characters) {
    if (!takes_user_input() || read_only_) return;
    user_focus();
    if (characters.empty()) {
        // An already empty box gets no notification.
        if (!text_.empty()) user_edit("");
        return;
    }
    all_selected_ = true;
    user_type(characters);
    // Cleared again in case every character was refused and none cleared it.
    all_selected_ = false;
}

}  // namespace platform
