/*
 * Builds a dialog's control objects from its template and runs each showing of modal and modeless
 * dialogs. The constructor turns every template line into one control, with its dialog-unit box
 * converted to pixels, then links up-down controls to their buddy edit boxes. `open_window` resets
 * the controls, sizes and creates the window and runs `setup_dialog`; the modal `activate` then
 * disables the owner and runs the backend's modal loop until `terminate` calls `end_modal`.
 * Template lookups and `mismatch` check the code's expected controls against the template by id
 * and kind, either throwing at once or collecting every mismatch.
 */
#include "platform/dialog.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/backend.hpp"

namespace platform {

namespace {
Rect pixels_of(const DialogTemplate& t, const ControlTemplate& c) {
    return t.to_pixels(c.x, c.y, c.width, c.height);
}
}  // namespace

Dialog::Dialog(Window* parent, DialogTemplate dialog_template) : template_(std::move(dialog_template)), parent_(parent) {
    for (const ControlTemplate& line : template_.controls) {
        Rect r = pixels_of(template_, line);
        switch (line.kind) {
        case ControlKind::push_button: add_control<PushButton>(line, r); break;
        case ControlKind::check_box: add_control<CheckBox>(line, r); break;
        case ControlKind::radio_button: add_control<RadioButton>(line, r); break;
        case ControlKind::group_box: add_control<GroupBox>(line, r); break;
        case ControlKind::static_text: add_control<StaticText>(line, r); break;
        case ControlKind::picture: add_control<Picture>(line, r); break;
        case ControlKind::edit: add_control<EditBox>(line, r); break;
        case ControlKind::list_box: add_control<ListBox>(line, r); break;
        case ControlKind::combo_box: add_control<ComboBox>(line, r); break;
        case ControlKind::scroll_bar: add_control<ScrollBar>(line, r); break;
        case ControlKind::up_down: add_control<UpDown>(line, r); break;
        case ControlKind::tool_bar:
        case ControlKind::status_bar:
            // A tool bar or status bar line stops construction with std::invalid_argument, for
            // example "a dialog template cannot hold a tool bar".
            throw std::invalid_argument("a dialog template cannot hold a " + std::string(kind_name(line.kind)));
        }
    }
    // A second pass, run once every line has its control: each up-down control that reports a
    // buddy edit box becomes that edit box's spinner.
    for (const auto& c : controls())
        if (auto* up_down = dynamic_cast<UpDown*>(c.get()))
            if (EditBox* buddy = up_down->buddy()) buddy->set_spinner(up_down);
}

void Dialog::pair_spinner(int edit_id, int spinner_id) {
    check_template_line(edit_id, ControlKind::edit);
    // The spinner may be an up-down or a scroll bar. An existing up-down line is checked as
    // up-down; any other line, or none, is checked as a scroll bar, so a wrong kind is reported
    // against "scroll bar".
    const ControlTemplate* line = template_line(spinner_id);
    check_template_line(spinner_id, line && line->kind == ControlKind::up_down ? ControlKind::up_down
                                                                                 : ControlKind::scroll_bar);
    // `Control` is asked for because the spinner may be either class; both ids have been checked
    // above.
    control<EditBox>(edit_id).set_spinner(&control<Control>(spinner_id));
}

// Linear search in template order; if two lines share an id, the first one is answered.
const ControlTemplate* Dialog::template_line(int id) const {
    for (const ControlTemplate& line : template_.controls)
        if (line.id == id) return &line;
    return nullptr;
}

namespace {

// Answers an empty string when the expectation holds. A missing line is reported even when no kind
// is expected; an existing line with no expected kind always holds. Example: {2101, edit box}
// against a list box line in template 119 gives "template 119: control 2101 is \"list box\", the
// code expects \"edit box\"".
std::string mismatch(const Dialog& dialog, const ExpectedControl& expected) {
    const std::string head =
        "template " + std::to_string(dialog.resource_id()) + ": control " + std::to_string(expected.id);
    const ControlTemplate* line = dialog.template_line(expected.id);
    const std::string wanted =
        expected.kind ? std::string(", the code expects \"") + kind_name(*expected.kind) + "\"" : std::string();
    if (!line) return head + " is missing" + wanted;
    if (expected.kind && line->kind != *expected.kind)
        return head + " is \"" + kind_name(line->kind) + "\"" + wanted;
    return {};
}

}  // namespace

// Used by `expect` and `pair_spinner` to fail at the first bad line, while `template_mismatches`
// collects them all.
void Dialog::check_template_line(int id, std::optional<ControlKind> kind) const {
    const std::string m = mismatch(*this, {id, kind});
    if (!m.empty()) throw std::logic_error(m);
}

std::vector<std::string> template_mismatches(const Dialog& dialog) {
    std::vector<std::string> found;
    for (const ExpectedControl& e : dialog.expected_controls())
        if (std::string m = mismatch(dialog, e); !m.empty()) found.push_back(std::move(m));
    return found;
}

bool Dialog::open_window(Window* owner) {
    // Every showing starts from the template state. `ended_` is cleared so that a `terminate`
    // called from `setup_dialog` can be seen below.
    for (const auto& c : controls()) c->reset();
    ended_ = false;
    Size client = template_.client_size();
    // Only the width grows to fit the title, and only when a backend is present; the height stays
    // as the template gives it.
    if (has_backend()) client.width = std::max(client.width, backend().title_room(template_.caption));
    create_window(owner, template_.style, template_.ex_style, template_.caption, client);
    setup_dialog();
    // False means `setup_dialog` ended the dialog, since `terminate` sets `ended_`.
    return !ended_;
}

void Dialog::title_changed() {
    if (!exists() || !has_backend()) return;
    const Size client = client_size();
    const int room = backend().title_room(title());
    // Only ever widens the client area; a shorter title never shrinks it.
    if (room > client.width) set_client_size({room, client.height});
}

void Dialog::place_first_focus() {
    // Leaves the focus alone when the set-up already placed it or there is no window.
    if (focused_control() || !exists()) return;
    Control* chosen = nullptr;
    for (const auto& c : controls()) {
        auto* b = dynamic_cast<PushButton*>(c.get());
        // The default button is chosen even if it has the no_tab_stop style; only the fallback
        // pass skips such controls.
        if (b && b->is_default() && b->can_take_focus()) {
            chosen = b;
            break;
        }
    }
    if (!chosen) {
        for (const auto& c : controls()) {
            if (c->can_take_focus() && !c->has_style(control_style::no_tab_stop)) {
                chosen = c.get();
                break;
            }
        }
    }
    if (!chosen) return;
    // The dialog's first focus is placed, not given: it notifies nothing.
    place_focus(chosen);
}

void Dialog::control_command(Control& control, int code) {
    // Only button_clicked from ids ok and cancel is diverted; any other code from those buttons
    // still reaches `notify`.
    if (control.kind() == ControlKind::push_button && code == notification::button_clicked) {
        if (control.id() == answer::ok) {
            on_ok();
            return;
        }
        if (control.id() == answer::cancel) {
            on_cancel();
            return;
        }
    }
    notify(control, code);
}

void Dialog::user_press_enter() {
    if (!exists() || !visible() || !enabled()) return;
    // A focused push button is clicked even when it is not the default. A default button that
    // takes no user input swallows Enter, and `on_ok` is not run.
    if (auto* focused = dynamic_cast<PushButton*>(focused_control())) {
        focused->user_click();
        return;
    }
    for (const auto& c : controls()) {
        auto* b = dynamic_cast<PushButton*>(c.get());
        if (b && b->is_default()) {
            if (b->takes_user_input()) b->user_click();
            return;
        }
    }
    on_ok();
}

void Dialog::user_press_escape() {
    if (!exists() || !visible() || !enabled()) return;
    on_cancel();
}

int ModalDialog::activate() {
    // A second `activate` while running or shown throws instead of nesting modal loops.
    if (running_ || exists()) throw std::logic_error("the dialog " + std::to_string(resource_id()) + " is shown already");
    running_ = true;
    Window* owner = parent();
    // Only an owner that was enabled is re-enabled afterwards, so an owner disabled beforehand
    // stays disabled.
    bool owner_was_enabled = owner && owner->enabled();
    if (owner_was_enabled) owner->enable(false);
    // Shared by the normal and exception paths: destroys the window, restores the owner and gives
    // it activation back.
    auto finish = [&] {
        running_ = false;
        if (exists()) destroy();
        if (owner_was_enabled && owner->exists()) owner->enable(true);
        if (owner && owner->exists()) Window::activate(owner);
    };
    try {
        if (open_window(owner)) {
            show();
            place_first_focus();
            // Rechecked because `show` or `place_first_focus` may end the dialog before the loop
            // would start.
            if (!ended_) backend().run_modal(*this);
        }
    } catch (...) {
        // Marks the showing ended so that a `terminate` during cleanup does not call `end_modal`.
        ended_ = true;
        finish();
        throw;
    }
    finish();
    return result_id_;
}

void ModalDialog::terminate(int result) {
    // The result is stored even when the showing has already ended, so the last `terminate` sets
    // what `activate` returns, while `end_modal` runs at most once.
    result_id_ = result;
    if (ended_) return;
    ended_ = true;
    // Outside the modal loop, for example during `setup_dialog`, this only marks the showing
    // ended.
    if (running_ && exists()) backend().end_modal(*this);
}

void ModelessDialog::activate() {
    // Showing again an existing window neither resets the controls nor reruns `setup_dialog`.
    if (exists()) {
        show();
        return;
    }
    if (open_window(parent())) {
        show();
        place_first_focus();
    } else if (exists()) {
        destroy();
    }
}

// Unlike the modal dialog, ending destroys the window at once, with no loop to leave.
void ModelessDialog::terminate(int result) {
    result_id_ = result;
    ended_ = true;
    destroy();
}

}  // namespace platform
