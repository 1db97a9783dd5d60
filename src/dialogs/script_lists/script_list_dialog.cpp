/*
 * Runs the script list dialog for one script family, AI or event, chosen by a ScriptFamilyTable.
 * It lists the family's registered kinds, marks the unverified ones with "*" and shows the records
 * of the selected kind. script_verified_array_ holds one flag per kind id. fill() sizes it, and
 * checks then set it on activation (Reading::changed_unless_unstamped), by Update for one kind,
 * and by Update All for every kind (both Reading::every). verifying_ stops a check from starting
 * inside another. Open/Edit starts an external editor on the script file. AI_SCRIPT_DIALOG adds an
 * Advanced button that creates ADVANCED_AI_DIALOG on first use.
 */
#include "dialogs/script_lists/script_list_dialog.hpp"

#include "campaign_files/family_scripts.hpp"
#include "campaign_files/script_checks.hpp"
#include "dialogs/script_lists/advanced_ai_dialog.hpp"
#include "platform/codes.hpp"
#include "platform/process.hpp"
#include "support/failure.hpp"
#include "support/files.hpp"
#include "support/text.hpp"
#include "texts/text_directory_file_support.hpp"

namespace dialogs {

namespace {

using platform::control_style::border;
using platform::control_style::hidden;
using platform::control_style::horizontal_scroll;
using platform::control_style::vertical_scroll;
using Files = texts::TEXT_DIRECTORY_FILE_SUPPORT;

// The editor that opens a script when editor.ini names none.
constexpr const char* default_script_editor = "xdg-open";
// The style shared by every error box of this dialog, whether it is shown over the dialog or over
// its parent.
constexpr int error_style = platform::box_style::ok | platform::box_style::icon_error;

// The Advanced button is always part of the template; only its label depends on the family, and
// fill() hides the button when the family has no advanced dialog.
FormDescription script_form(const ScriptFamilyTable& family) {
    using namespace platform;
    using S = ScriptListDialog;
    std::vector<std::pair<int, std::string>> labels{
        {S::script_static1, "#SCRIPT_TEXT_1="}, {S::script_static2, "#SCRIPT_TEXT_2="},
        {S::script_static3, "#SCRIPT_TEXT_3="}, {S::script_button1, "#SCRIPT_TEXT_4="},
        {S::script_button2, "#SCRIPT_TEXT_5="}, {S::script_button3, "#SCRIPT_TEXT_6="}};
    if (family.advanced) labels.emplace_back(S::script_button4, "#CAMPAIGN_DATA_TEXT_14=");
    labels.emplace_back(answer::ok, "#OK=");
    return {form_template(131, "Scripts", 478, 269,
                          {push_button(answer::ok, "OK", 416, 246, 50, 14, control_style::default_button),
                           group_box(S::script_static1, "Select Script", 12, 6, 114, 198),
                           list_box(S::script_list1, 24, 24, 90, 168, vertical_scroll | border),
                           group_box(S::script_static2, "Event List", 138, 6, 330, 198),
                           list_box(S::script_list2, 150, 24, 306, 168, vertical_scroll | horizontal_scroll | border),
                           push_button(S::script_button1, "Open/Edit", 12, 210, 114, 16),
                           push_button(S::script_button2, "Update", 12, 228, 114, 16),
                           static_text(S::script_static3,
                                       "*Script contains errors.  Click Update for more information", 12, 246, 320,
                                       14, hidden),
                           push_button(S::script_button3, "Update All", 129, 228, 114, 16),
                           push_button(S::script_button4, "Advanced", 338, 246, 73, 14)}),
            std::string(family.class_name), "#SCRIPT=", std::move(labels)};
}

}  // namespace

// The family tables are function-local statics, so the references kept in family_ stay valid for
// the dialog's whole life.
const ScriptFamilyTable& ai_script_family() {
    static const ScriptFamilyTable table{scripts::ScriptFamily::ai, "ai_script_dialog", true};
    return table;
}

const ScriptFamilyTable& event_script_family() {
    static const ScriptFamilyTable table{scripts::ScriptFamily::event, "event_script_dialog", false};
    return table;
}

// The template does not depend on the family; only the labels and the class name differ.
platform::DialogTemplate ScriptListDialog::dialog_template_131() {
    return script_form(ai_script_family()).dialog_template;
}

// kinds_ holds the registered kinds of this family alone, and every index into it is a kind id.
ScriptListDialog::ScriptListDialog(platform::Window* parent, DialogContext& context, const ScriptFamilyTable& family,
                                   const scripts::KindRegistry& kinds)
    : DialogForm(parent, context, script_form(family)),
      family_(family),
      kinds_(kinds.family(family.family)) {
    on_notify(script_list1, [this](int) { set_event_list(); });
    on_notify(script_button1, [this](int) { open_edit(); });
    on_notify(script_button2, [this](int) { update(); });
    on_notify(script_button3, [this](int) { update_all(); });
    on_notify(script_button4, [this](int) { advanced(); });
}

void ScriptListDialog::fill() {
    if (!family_.advanced) control<platform::PushButton>(script_button4).show(false);
    // Every kind starts out unverified until the first check sets its flag.
    script_verified_array_.assign(kinds_.size(), false);
}

// OK ends the showing; like every command it leaves the status bar's first
// part empty.
void ScriptListDialog::apply() { files().clear_progress(); }

// Every notification ends by clearing the status bar's progress part, just as apply() does for OK.
void ScriptListDialog::after_notify(platform::Control&, int) { files().clear_progress(); }

// Without script files in the context, a support::Failure naming the dialog class is thrown.
ScriptFiles& ScriptListDialog::files() {
    if (!context().scripts) throw support::Failure(std::string(family_.class_name) + " has no script files");
    return *context().scripts;
}

std::vector<std::string> ScriptListDialog::script_title_array() const {
    std::vector<std::string> titles;
    // The titles come out in kinds_ order, which set_script_list then uses as list order.
    for (const scripts::RegisteredKind& k : kinds_) titles.push_back(text(k.title_key));
    return titles;
}

void ScriptListDialog::mark(std::int32_t kind_id) {
    // kind_id indexes kinds_ directly, so ids must run from 0 to the kind count minus 1. The list
    // is wiped only while a campaign is open.
    const scripts::RegisteredKind& k = kinds_[static_cast<std::size_t>(kind_id)];
    if (const model::Ref<model::CAMPAIGN> c = campaign()) k.wipe_out_list(*c);
}

void ScriptListDialog::show_note_when_marked() {
    bool marked = false;
    // The note shows when any flag is false; with no kinds it stays hidden.
    for (bool verified : script_verified_array_) marked = marked || !verified;
    control<platform::StaticText>(script_static3).show(marked);
}

void ScriptListDialog::set_script_list() {
    guarded("set_script_list", [&] {
        auto& list = control<platform::ListBox>(script_list1);
        list.reset_content();
        const std::vector<std::string> titles = script_title_array();
        for (std::int32_t k = 0; k < kind_count(); ++k) {
            const bool verified = script_verified_array_[static_cast<std::size_t>(k)];
            // An unverified kind shows its title with "*" appended, and mark() wipes its list.
            list.insert(list.count(), verified ? titles[static_cast<std::size_t>(k)] : titles[static_cast<std::size_t>(k)] + "*");
            if (!verified) mark(k);
        }
        show_note_when_marked();
    });
}

void ScriptListDialog::set_script_list_item(std::int32_t kind_id) {
    guarded("set_script_list_item", [&] {
        // Ids outside the kinds are ignored.
        if (kind_id < 0 || kind_id >= kind_count()) return;
        auto& list = control<platform::ListBox>(script_list1);
        const bool verified = script_verified_array_[static_cast<std::size_t>(kind_id)];
        const std::string title = text(kinds_[static_cast<std::size_t>(kind_id)].title_key);
        // The old line is removed and the new one inserted at the same index; min() keeps the
        // index in range if the list is shorter.
        if (kind_id < list.count()) list.remove(kind_id);
        list.insert(std::min(kind_id, list.count()), verified ? title : title + "*");
        if (!verified) mark(kind_id);
        // The note follows every mark in the list, not only this line's.
        show_note_when_marked();
    });
}

void ScriptListDialog::set_event_list() {
    guarded("set_event_list", [&] {
        auto& events = control<platform::ListBox>(script_list2);
        events.reset_content();
        const scripts::RegisteredKind* k = selected_kind();
        const model::Ref<model::CAMPAIGN> c = campaign();
        // Without a selected kind, an open campaign or a record_names function, the event list
        // stays empty.
        if (!k || !c || !k->record_names) return;
        for (std::string& name : k->record_names(*c)) events.insert(events.count(), std::move(name));
    });
}

std::string ScriptListDialog::script_path() {
    std::string path;
    // path is assigned only once script_folder returns; otherwise it stays empty.
    guarded("script_path", [&] {
        path = campaign_files::script_folder(files().campaign_folders(), files().campaign_file_name(),
                                             family_.family);
    });
    return path;
}

const scripts::RegisteredKind* ScriptListDialog::selected_kind() {
    const int i = control<platform::ListBox>(script_list1).selection();
    if (i < 0 || i >= kind_count()) return nullptr;
    return &kinds_[static_cast<std::size_t>(i)];
}

void ScriptListDialog::error_box(const std::string& text_after_error) {
    message_box().show(this, text("#ERROR=") + ":  " + text_after_error, text("#EDITOR_TITLE="), error_style);
}

// Gaining the focus runs the same check as an activation.
void ScriptListDialog::on_set_focus() { on_activate(); }

// The main window comes up under the dialog (which it owns, so the dialog
// stays above it) without taking the activation from the dialog.
void ScriptListDialog::raise_main_window() {
    if (parent()) parent()->raise_without_activation();
}

void ScriptListDialog::on_activate() {
    // While verifying_ is set an activation returns at once, so the checks run by Update, Update
    // All or another activation are not started again by the window changes they cause.
    if (verifying_ || !exists()) return;
    change_cursor_to_wait();
    verifying_ = true;
    guarded("on_activate", [&] {
        raise_main_window();
        check_every_kind(campaign_files::Reading::changed_unless_unstamped);
    });
    verifying_ = false;
    change_cursor_to_default();
}

template <class Body>
void ScriptListDialog::with_scripts(Body&& body) {
    // The host lives until body returns, and FamilyScripts uses it through the reference passed
    // here.
    const std::unique_ptr<scripts::ScriptHost> host = files().script_host();
    campaign_files::FamilyScripts scripts(*host, files().campaign_folders(), files().campaign_file_name(),
                                          family_.family);
    body(scripts);
}

void ScriptListDialog::check_every_kind(campaign_files::Reading reading) {
    // Update All verifies every kind from scratch; an activation keeps the
    // flag of a kind whose file is missing (its stamp is 0 either way).
    if (reading == campaign_files::Reading::every) script_verified_array_.assign(kinds_.size(), false);
    with_scripts([&](campaign_files::FamilyScripts& scripts) {
        for (const scripts::RegisteredKind& k : kinds_) {
            const campaign_files::KindCheck checked = scripts.check(k, reading);
            // A missing file leaves the flag as it was; any other outcome stores whether the check
            // was sound.
            if (checked.outcome != campaign_files::KindOutcome::missing)
                script_verified_array_[static_cast<std::size_t>(k.id)] = checked.sound();
        }
    });
    set_script_list();
    control<platform::ListBox>(script_list1).set_selection(0);
    notify(control<platform::ListBox>(script_list1), 0);
}

void ScriptListDialog::open_edit() {
    const scripts::RegisteredKind* k = selected_kind();
    if (!k) return;
    change_cursor_to_wait();
    const std::string folder = script_path();
    // A missing file shows its host path and the script error text, then stops without starting an
    // editor.
    if (!Files::directory_has_file(folder, k->file_name)) {
        error_box(support::host_path(folder + std::string(k->file_name)) + "\t\n\n" + text("#SCRIPT_ERROR=") + "\t");
        change_cursor_to_default();
        return;
    }
    // The editor is named by editor.ini, read afresh; it gets the script's
    // path as its one argument, with no shell in between.
    const std::string ini = main_window() ? main_window()->execution_path() + "editor.ini" : std::string();
    std::string program = default_script_editor;
    if (!ini.empty() && Files::file_has_key("#SHELL=", ini))
        program = std::string(support::trim(Files::value_of_key("#SHELL=", ini).value_or("")));
    // An editor that ends at once with a failure is told as one that cannot
    // start, from the event loop, when the dialog may be closed already.
    const auto tell = [this, alive = std::weak_ptr<int>(alive_)](const std::string& failure) {
        if (alive.expired()) return;
        if (exists()) {
            error_box(failure + "\t");
        } else {
            message_box().show(parent(), text("#ERROR=") + ":  " + failure + "\t", text("#EDITOR_TITLE="),
                               error_style);
        }
    };
    const platform::StartResult started =
        platform::start_program(program, {support::host_path(folder + std::string(k->file_name))}, tell);
    change_cursor_to_default();
    // A start that fails at once is reported right away, through the same tell used for later
    // failures.
    if (!started.started) tell(started.failure);
}

void ScriptListDialog::update() {
    const scripts::RegisteredKind* k = selected_kind();
    if (!k) return;
    change_cursor_to_wait();
    verifying_ = true;
    raise_main_window();
    // A missing or broken file shows an error box; returning from the lambda still lets the list
    // refresh below run.
    with_scripts([&](campaign_files::FamilyScripts& scripts) {
        const campaign_files::KindCheck checked = scripts.check(*k, campaign_files::Reading::every);
        // A missing file keeps the kind's verified flag (its stamp is 0).
        if (checked.outcome == campaign_files::KindOutcome::missing) {
            error_box(support::host_path(scripts.path(*k)) + "\t\n\n" + text("#SCRIPT_ERROR=") + "\t");
            return;
        }
        // A broken script shows its error text, or an empty text if the check gave none.
        if (checked.outcome == campaign_files::KindOutcome::broken) error_box(checked.error.value_or(""));
        script_verified_array_[static_cast<std::size_t>(k->id)] = checked.sound();
    });
    // Only this kind's line is rebuilt. It is then selected again and the event list refilled
    // through the list's handler.
    set_script_list_item(k->id);
    control<platform::ListBox>(script_list1).set_selection(k->id);
    notify(control<platform::ListBox>(script_list1), 0);
    verifying_ = false;
    change_cursor_to_default();
}

void ScriptListDialog::update_all() {
    // This mirrors on_activate, but reads every file and first clears all flags.
    change_cursor_to_wait();
    verifying_ = true;
    raise_main_window();
    check_every_kind(campaign_files::Reading::every);
    verifying_ = false;
    change_cursor_to_default();
}

AI_SCRIPT_DIALOG::AI_SCRIPT_DIALOG(platform::Window* parent, DialogContext& context,
                                   const scripts::KindRegistry& kinds)
    : ScriptListDialog(parent, context, ai_script_family(), kinds) {}

AI_SCRIPT_DIALOG::~AI_SCRIPT_DIALOG() = default;

// The advanced dialog is created on first use with this dialog as parent, and is kept for later
// openings.
ADVANCED_AI_DIALOG& AI_SCRIPT_DIALOG::advanced_ai_dialog() {
    if (!advanced_ai_dialog_) advanced_ai_dialog_ = std::make_unique<ADVANCED_AI_DIALOG>(this, context());
    return *advanced_ai_dialog_;
}

// Advanced is wired for every family, but only the AI dialog shows the button.
void AI_SCRIPT_DIALOG::advanced() { advanced_ai_dialog().activate(); }

// The event family has no advanced dialog, so fill() hides its Advanced button.
EVENT_SCRIPT_DIALOG::EVENT_SCRIPT_DIALOG(platform::Window* parent, DialogContext& context,
                                         const scripts::KindRegistry& kinds)
    : ScriptListDialog(parent, context, event_script_family(), kinds) {}

}  // namespace dialogs
