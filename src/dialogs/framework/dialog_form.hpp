// The base of the editor's modal dialogs that edit the open campaign: a
// dialog is data plus a few overrides.
//
// How a dialog is declared:
//
//   1. Its `FormDescription`: the template (`form_template` with the
//      shorthands of dialog_template.hpp), the class name in lower case
//      ("rename_dialog", which names its guarded operations and its registry
//      entry), the caption key and the label table (control id → key).
//   2. A class deriving from `DialogForm`, whose constructor binds its
//      controls (`bind<T>(id)`) and lists its fields and rules:
//        - `spinners().add(SpinField{...})` for each numeric field;
//        - `add_check(CheckField{...})` for each check box;
//        - `on_notify(id, handler)` for each control whose notifications it
//          answers, and `after_notify` for what follows every notification;
//        - `add_rule(ValidationRule{...})` for each refusal of OK, in the
//          order they are tested.
//   3. Overrides: `before_fields()` (what the fields read, found before they
//      are filled), `fill()` (the set-up after caption, labels, centring,
//      spinners and check boxes), `prepare_ok()` (what OK does before its
//      rules), `ok_goes_on()` when OK may stop before its rules without a
//      warning (after a question, or ending the showing itself), `apply()`
//      (what OK writes once every rule passed), and `cancelled()` for what
//      Cancel does. A dialog whose Cancel puts back what it wrote leaves
//      that to the command that shows it, which runs it inside an edit
//      transaction of the document (document/dialog_commands.hpp).
//   4. One line in `provide_dialogs` (provide_dialogs.cpp).
//
// The rule table dialogs write every change at once and are declared as a
// table instead (rule_table_dialog.hpp): per pair the edit, bar and label
// ids, the bar's range, a `DisplayForm` (the position in decimal, the
// shortest exact real, twentieths, a multiple, or a text per value), the
// accessor (get and set through the record's setters) and the default it is
// marked against (rule_fields.hpp: one "*" at most, reals compared as
// 32-bit floats); optionally a selector list, a guard on steps between
// pairs, and a switch that enables other controls.
//
// The base guards every handler as "<class name>: <operation>" through
// shell::run_guarded, reads the campaign through the context at each use
// (never keeping one), and shows refusals in the modal dialogs' shared
// message box.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/framework/dialog_context.hpp"
#include "dialogs/framework/fields.hpp"
#include "shell/modal_dialog.hpp"

namespace dialogs {

// A template from its table: resource id, default caption, size in dialog
// units and one line per control (the shorthands of dialog_template.hpp).
platform::DialogTemplate form_template(int resource_id, std::string caption, int width, int height,
                                       std::vector<platform::ControlTemplate> controls);

struct FormDescription {
    platform::DialogTemplate dialog_template;
    std::string class_name;  // "rename_dialog"
    std::string caption_key;  // "#RENAME="
    std::vector<std::pair<int, std::string>> labels;  // control id, key
};

// One refusal of OK: when `passes` answers false, the warning of
// `warning_key` is shown (none for an empty key: the rule has shown its own
// message), the control `focus_id` (if any) takes the focus
// with its text selected, `after_warning` runs, and the dialog stays open
// with nothing written.
struct ValidationRule {
    std::function<bool()> passes;
    std::string warning_key;
    int focus_id = 0;
    std::function<void()> after_warning;
};

// What a rule may add: its own words in place of the key's text, and a
// refusal of Escape and the close box too (the dialog then stays open while
// the rule fails).
struct RuleOptions {
    std::function<std::string()> message;
    bool also_on_cancel = false;
};

class DialogForm : public shell::MODAL_DIALOG {
public:
    DialogForm(platform::Window* parent, DialogContext& context, FormDescription form);

    const std::string& class_name() const { return form_.class_name; }

    void setup_dialog() final;
    void notify(platform::Control& control, int code) final;
    void on_vertical_scroll_control(int code, int position, platform::ScrollBar& bar) final;
    void on_ok() final;
    void on_cancel() final;

protected:
    virtual void fill() {}
    // Runs at set-up before the fields are shown (whose notifications may
    // already write the campaign): finds what the fields show (the object of
    // a map position, say) and keeps what the dialog needs of the campaign
    // as it opened.
    virtual void before_fields() {}
    virtual void prepare_ok() {}
    // False stops OK here: the dialog stays open, unless the override ended
    // the showing itself (with another result).
    virtual bool ok_goes_on() { return true; }
    virtual void apply() {}
    virtual void cancelled() {}
    // Runs after the table's handler for every notification of any control.
    virtual void after_notify(platform::Control& /*control*/, int /*code*/) {}
    // Runs after the spinners' step for every scroll request of a bar.
    virtual void after_scroll(platform::ScrollBar& /*bar*/, int /*code*/) {}

    void on_notify(int control_id, std::function<void(int code)> handler);
    void add_rule(ValidationRule rule, RuleOptions options = {}) {
        rules_.push_back(std::move(rule));
        rule_options_.push_back(std::move(options));
    }
    void add_check(CheckField field) { checks_.push_back(std::move(field)); }
    Spinners& spinners() { return spinners_; }

    DialogContext& context() const { return context_; }
    shell::MainWindowServices* main_window() const { return main_window_; }
    std::string text(std::string_view key) const;
    // The open campaign; a failure when none is open.
    model::Ref<model::CAMPAIGN> campaign() const;
    engine::GAME& game() const;
    // The warning box of the dialogs: "#WARNING=" text, ":  ", the key's
    // text and a tab, captioned "#EDITOR_TITLE=", exclamation and OK.
    void warn(std::string_view warning_key);
    // The same box with the given words in place of a key's text.
    void warn_with(const std::string& words);

    template <class Body>
    void guarded(std::string_view operation, Body&& body) {
        shell::run_guarded(main_window_, form_.class_name, operation, std::forward<Body>(body));
    }

private:
    // Panels bind their fields and rules through the form they belong to.
    friend class FormPanel;

    // The first rule that fails, warned of with its focus; false when all
    // pass.
    bool refused_by(bool cancelling);

    DialogContext& context_;
    shell::MainWindowServices* main_window_;
    FormDescription form_;
    Spinners spinners_;
    std::vector<CheckField> checks_;
    std::vector<ValidationRule> rules_;
    std::vector<RuleOptions> rule_options_;
    std::map<int, std::function<void(int)>> handlers_;
};

}  // namespace dialogs
