/*
 * Implements the base of the editor's modal dialogs that edit the campaign. The platform calls the
 * final handlers, each wrapped in guarded, and they pass work to the spinners, the check fields,
 * the notification table and the overrides of a derived dialog. Set-up fills the caption, labels
 * and centring, runs before_fields, then fills the spinners and check boxes, and calls fill last.
 * OK runs prepare_ok and ok_goes_on, then tests the rules in the order they were added; apply runs
 * only when no rule refuses. Cancel tests only the rules marked also_on_cancel before cancelled
 * runs. add_rule grows rules_ and rule_options_ together, so one index reaches a rule and its
 * options.
 */
#include "dialogs/framework/dialog_form.hpp"

#include "dialogs/framework/form_panel.hpp"
#include "dialogs/framework/form_support.hpp"
#include "platform/codes.hpp"
#include "support/failure.hpp"

namespace dialogs {

namespace {
// Exclamation icon and an OK button.
constexpr std::uint32_t warning_style = 0x30;
}  // namespace

// Moves the caption and control list out of the by-value parameters instead of copying them a
// second time.
platform::DialogTemplate form_template(int resource_id, std::string caption, int width, int height,
                                       std::vector<platform::ControlTemplate> controls) {
    platform::DialogTemplate t;
    t.resource_id = resource_id;
    t.caption = std::move(caption);
    t.width = width;
    t.height = height;
    t.controls = std::move(controls);
    return t;
}

bool PanelRoute::takes(const platform::Control& control) const {
    // The first matching id decides: an empty condition accepts the control, otherwise the
    // condition does; a control not in the list is never taken.
    for (int id : controls)
        if (id == control.id()) return !condition || condition(control);
    return false;
}

// context is held by reference, so it must outlive the dialog. main_window_ is found once here and
// stays null when the parent is neither a window with a main window nor another DialogForm; text
// and both warnings then throw support::Failure.
DialogForm::DialogForm(platform::Window* parent, DialogContext& context, FormDescription form)
    : shell::MODAL_DIALOG(parent, form.dialog_template),
      context_(context),
      // A dialog shown over another form reaches the main window through it.
      main_window_(main_window_of(parent)       ? main_window_of(parent)
                   : dynamic_cast<DialogForm*>(parent) ? dynamic_cast<DialogForm*>(parent)->main_window_
                                                       : nullptr),
      form_(std::move(form)) {}

// Adds an entry to the base's list for every id the form binds. Labels, rule focus controls and
// handler ids carry no required kind. Spinner edits and bars, up-down pairs and check boxes carry
// their kinds. One id may appear more than once, for example a label that is also a rule's focus.
std::vector<platform::ExpectedControl> DialogForm::expected_controls() const {
    using platform::ControlKind;
    std::vector<platform::ExpectedControl> e = MODAL_DIALOG::expected_controls();
    for (const auto& [id, key] : form_.labels) e.push_back({id, std::nullopt});
    for (const SpinField& f : spinners_.fields()) {
        e.push_back({f.edit_id, ControlKind::edit});
        e.push_back({f.bar_id, ControlKind::scroll_bar});
    }
    for (const UpDownField& f : spinners_.up_downs()) {
        e.push_back({f.edit_id, ControlKind::edit});
        e.push_back({f.up_down_id, ControlKind::up_down});
    }
    for (const CheckField& c : checks_) e.push_back({c.id, ControlKind::check_box});
    for (const ValidationRule& r : rules_)
        if (r.focus_id != 0) e.push_back({r.focus_id, std::nullopt});
    for (const auto& [id, handler] : handlers_) e.push_back({id, std::nullopt});
    return e;
}

std::string DialogForm::text(std::string_view key) const {
    return form::text(main_window_, form_.class_name, key);
}

model::Ref<model::CAMPAIGN> DialogForm::campaign() const {
    return form::campaign(context_);
}

engine::GAME& DialogForm::game() const {
    return form::game(context_);
}

// One handler per control: a second call for the same id replaces the first.
void DialogForm::on_notify(int control_id, std::function<void(int)> handler) {
    handlers_[control_id] = std::move(handler);
}

void DialogForm::warn(std::string_view warning_key) {
    // The check has to come before main_window_ is dereferenced for the warning text.
    if (!main_window_) throw support::Failure(form_.class_name + " has no main window");
    message_box().show(this, shell::warning_text(*main_window_, warning_key), text("#EDITOR_TITLE="), warning_style);
}

void DialogForm::warn_with(const std::string& words) {
    if (!main_window_) throw support::Failure(form_.class_name + " has no main window");
    message_box().show(this, text("#WARNING=") + ":  " + words + "\t", text("#EDITOR_TITLE="), warning_style);
}

// Reports only the first failing rule. A rule with a message function shows that text; otherwise a
// non-empty key shows its warning; otherwise nothing is shown. Focus and after_warning still
// follow, and the scan stops there.
bool DialogForm::refused_by(bool cancelling) {
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        const ValidationRule& rule = rules_[i];
        const RuleOptions& options = rule_options_[i];
        // On Cancel, rules not marked also_on_cancel are skipped without calling passes.
        if (cancelling && !options.also_on_cancel) continue;
        if (rule.passes()) continue;
        if (options.message) warn_with(options.message());
        else if (!rule.warning_key.empty()) warn(rule.warning_key);
        if (rule.focus_id != 0) {
            platform::Control& c = control<platform::Control>(rule.focus_id);
            c.set_focus();
            // Only edit boxes get their text selected; other controls just take the focus.
            if (auto* edit = dynamic_cast<platform::EditBox*>(&c)) edit->select_all();
        }
        if (rule.after_warning) rule.after_warning();
        return true;
    }
    return false;
}

void DialogForm::setup_dialog() {
    guarded("setup_dialog", [&] {
        set_title(text(form_.caption_key));
        for (const auto& [id, key] : form_.labels) control<platform::Control>(id).set_text(text(key));
        shell::center_on_screen(*this);
        // before_fields runs after the labels and before any spinner or check box is filled, so
        // the getters can rely on what it found.
        before_fields();
        // Each field's box steps its own spinner, whatever the order of the
        // controls in the template.
        for (const SpinField& f : spinners_.fields()) pair_spinner(f.edit_id, f.bar_id);
        for (const UpDownField& f : spinners_.up_downs()) pair_spinner(f.edit_id, f.up_down_id);
        // Filling writes into the spinners' edit boxes, so change notifications may reach notify
        // while set-up is still running.
        spinners_.fill(*this);
        for (const CheckField& c : checks_)
            if (c.get) control<platform::CheckBox>(c.id).set_checked(c.get());
        fill();
    });
}

// Every notification passes through four stages in turn: spinners_.typed (which ignores edits that
// belong to no field), the check fields, the handler table, then after_notify. The cast to
// CheckBox rests on the id match, since expected_controls declares that id as a check box.
void DialogForm::notify(platform::Control& control, int code) {
    guarded("notify", [&] {
        spinners_.typed(*this, control);
        for (const CheckField& c : checks_)
            if (c.id == control.id() && c.set) c.set(static_cast<platform::CheckBox&>(control).checked());
        if (auto it = handlers_.find(control.id()); it != handlers_.end()) it->second(code);
        after_notify(control, code);
    });
}

// The position argument is unused because the spinner reads the bar's own position; after_scroll
// runs even when the bar belongs to no field.
void DialogForm::on_vertical_scroll_control(int code, int, platform::ScrollBar& bar) {
    guarded("on_vertical_scroll_control", [&] {
        spinners_.step(*this, bar, code);
        after_scroll(bar, code);
    });
}

void DialogForm::on_ok() {
    guarded("on_ok", [&] {
        prepare_ok();
        // A false answer ends OK here without testing any rule.
        if (!ok_goes_on()) return;
        if (refused_by(false)) return;
        apply();
        // The dialog ends with ok only after apply has written every change.
        terminate(platform::answer::ok);
    });
}

void DialogForm::on_cancel() {
    guarded("on_cancel", [&] {
        // Only rules marked also_on_cancel can refuse Cancel, and the dialog then stays open.
        if (refused_by(true)) return;
        cancelled();
        terminate(platform::answer::cancel);
    });
}

}  // namespace dialogs
