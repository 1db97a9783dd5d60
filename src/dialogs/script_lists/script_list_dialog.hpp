// The two script dialogs: one line per script kind of a family (the 11 AI
// kinds or the 20 event kinds) with the error mark "*" on every kind whose
// file is missing or broken, the names of the records the campaign holds for
// the selected kind, and the commands Open/Edit, Update and Update All (and,
// in the AI dialog, Advanced).
//
// Both are one implementation driven by a family table; the kinds, their
// files, titles and campaign lists come from the registry of script kinds.
// Every check and load of a file goes through campaign_files::FamilyScripts,
// which the checks before a save use too, so a stamp means the same thing
// everywhere:
//
//   - whenever the dialog becomes active (after each showing, when a box or
//     the advanced dialog it owns closes, when the user comes back from
//     another program) the files changed since their stamp are checked
//     again; a kind whose stamp is 0 while its file is there stays broken
//     unread until Update or Update All;
//   - Update checks the selected kind's file whatever its stamp and shows its
//     first error; Update All checks every file without a word;
//   - a kind whose file is missing gets stamp 0 as well as the mark, so a
//     file that comes back with its old time is read again;
//   - every kind left marked loses its records in the campaign.
//
// A pass that runs (`verifying`) ignores the activations it causes itself.
// The selection is set back to the first kind by every activation.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "campaign_files/family_scripts.hpp"
#include "dialogs/framework/dialog_form.hpp"
#include "scripts/frame/kind_registry.hpp"
#include "scripts/script_kinds.hpp"

namespace dialogs {

class ADVANCED_AI_DIALOG;

// What tells the two script dialogs apart.
struct ScriptFamilyTable {
    scripts::ScriptFamily family;
    // Names the dialog in the error log ("ai_script_dialog: on_activate").
    std::string_view class_name;
    // Whether the Advanced button shows (and opens the advanced AI dialog).
    bool advanced;
};

const ScriptFamilyTable& ai_script_family();
const ScriptFamilyTable& event_script_family();

class ScriptListDialog : public DialogForm {
public:
    // Control ids of the template.
    static constexpr int script_static1 = 3201, script_static2 = 3202, script_static3 = 3203;
    static constexpr int script_list1 = 3204, script_list2 = 3205;
    static constexpr int script_button1 = 3206, script_button2 = 3207, script_button3 = 3208;
    static constexpr int script_button4 = 4719;

    ScriptListDialog(platform::Window* parent, DialogContext& context, const ScriptFamilyTable& family,
                     const scripts::KindRegistry& kinds);
    // The template both families are shown on.
    static platform::DialogTemplate dialog_template_131();

    const ScriptFamilyTable& family() const { return family_; }
    std::int32_t kind_count() const { return static_cast<std::int32_t>(kinds_.size()); }

    // The localised titles of the kinds, by id, as the texts are now.
    std::vector<std::string> script_title_array() const;
    // Every line again from the verified flags; a marked kind loses its
    // records. No line is selected afterwards.
    void set_script_list();
    // The line of one kind again (an id outside the kinds changes nothing).
    void set_script_list_item(std::int32_t kind_id);
    // The names of the selected kind's records; empty without a selection.
    void set_event_list();
    // The folder of this family's scripts in the open campaign's folder.
    std::string script_path();
    // The checking pass of an activation.
    void on_activate();

    const std::vector<bool>& script_verified_array() const { return script_verified_array_; }
    bool verifying() const { return verifying_; }

    void on_set_focus() override;

protected:
    void fill() override;
    void apply() override;
    void after_notify(platform::Control& control, int code) override;
    // The Advanced button's command.
    virtual void advanced() {}

private:
    void open_edit();
    void update();
    void update_all();
    // Runs body with the family's scripts of the open campaign, through the
    // window's script host.
    template <class Body>
    void with_scripts(Body&& body);
    // Every kind checked by the reading's rules; then the list rebuilt, the
    // first line selected and its records shown.
    void check_every_kind(campaign_files::Reading reading);
    void raise_main_window();
    // The selected kind, or none.
    const scripts::RegisteredKind* selected_kind();
    ScriptFiles& files();
    // The note shows while any kind carries the mark.
    void show_note_when_marked();
    // The records of a marked kind are dropped.
    void mark(std::int32_t kind_id);
    void error_box(const std::string& text);

    const ScriptFamilyTable& family_;
    // The registry's kinds of the family, by id.
    std::span<const scripts::RegisteredKind> kinds_;
    std::vector<bool> script_verified_array_;
    bool verifying_ = false;
    // Lives as long as the dialog: a script editor that fails after its start
    // is told only while the dialog is there to tell it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class AI_SCRIPT_DIALOG : public ScriptListDialog {
public:
    AI_SCRIPT_DIALOG(platform::Window* parent, DialogContext& context,
                     const scripts::KindRegistry& kinds = scripts::script_kinds());
    ~AI_SCRIPT_DIALOG() override;

    // Made at its first use with this dialog as parent, then kept.
    ADVANCED_AI_DIALOG& advanced_ai_dialog();

protected:
    void advanced() override;

private:
    std::unique_ptr<ADVANCED_AI_DIALOG> advanced_ai_dialog_;
};

class EVENT_SCRIPT_DIALOG : public ScriptListDialog {
public:
    EVENT_SCRIPT_DIALOG(platform::Window* parent, DialogContext& context,
                        const scripts::KindRegistry& kinds = scripts::script_kinds());
};

}  // namespace dialogs
