/*
 * Runs a dialog described by a RuleTable, made of the edit box, bar and label of each pair plus an
 * optional row list and an optional switch check box. fill first checks that the campaign table is
 * long enough. It then either loads the bars and edits of the single record, or fills the list and
 * lets the list's notification show row 0. Edit notifications store values through each pair's
 * setter, scroll steps rewrite the edit text through the pair's form, and mark recomputes each
 * label's asterisk against the default. The default tables are fetched on first use and cached in
 * defaults_ until the next fill.
 */
#include "dialogs/framework/rule_table_dialog.hpp"

#include "platform/codes.hpp"
#include "platform/buttons.hpp"
#include "platform/list_box.hpp"
#include "platform/static_controls.hpp"

namespace dialogs {

std::vector<platform::ExpectedControl> RuleTableDialog::expected_controls() const {
    using platform::ControlKind;
    // Three controls are added for each pair, then the list and the switch when the table has
    // them; the switch's enabled controls are listed without a kind.
    std::vector<platform::ExpectedControl> e = DialogForm::expected_controls();
    for (const RulePair& p : table_.pairs) {
        e.push_back({p.edit_id, ControlKind::edit});
        e.push_back({p.bar_id, ControlKind::scroll_bar});
        e.push_back({p.label_id, ControlKind::static_text});
    }
    if (table_.list_id != 0) e.push_back({table_.list_id, ControlKind::list_box});
    if (table_.switch_field) {
        e.push_back({table_.switch_field->check_id, ControlKind::check_box});
        for (int id : table_.switch_field->enables) e.push_back({id, std::nullopt});
    }
    return e;
}

namespace {
// Exclamation icon and an OK button.
constexpr std::uint32_t warning_style = 0x30;

// The text a stored value is shown with: reals in their shortest exact
// form, so showing never changes a value the dialog did not clamp.
std::string value_text(const RulePair& pair, double value) {
    if (pair.real) return shortest_real(float(value));
    return std::to_string(static_cast<std::int64_t>(value));
}
}  // namespace

RuleTableDialog::RuleTableDialog(platform::Window* parent, DialogContext& context, RuleTable table)
    : DialogForm(parent, context, table.form), table_(std::move(table)) {
    // Ties each edit box to its bar, so that a step of the bar and the text in the box belong to
    // the same spinner.
    for (const RulePair& pair : table_.pairs) pair_spinner(pair.edit_id, pair.bar_id);
}

// Answers none when the context keeps no default tables. Otherwise it fetches the tables on the
// first call and returns the cached copy after that.
const campaign_files::DefaultTables* RuleTableDialog::defaults() {
    if (!context().defaults) return nullptr;
    if (!defaults_) defaults_ = context().defaults->default_tables();
    return &*defaults_;
}

void RuleTableDialog::fill() {
    // Dropping the cache makes each showing read the default tables afresh.
    defaults_.reset();
    campaign();  // a failure when none is open
    // campaign_rows is optional; without it, no length check is made.
    if (table_.campaign_rows && table_.campaign_rows() < table_.rows_needed) {
        // A short table would be read past its end: say so and keep the
        // campaign as it is.
        message_box().show(this, text("#WARNING=") + ":  " + title(), text("#EDITOR_TITLE="), warning_style);
        terminate(platform::answer::cancel);
        return;
    }
    if (table_.list_id == 0) {
        // With positions_first, the bars take the stored values first, so the edits then show the
        // bar positions. Otherwise the edits show the stored values and the bars are set
        // afterwards.
        if (table_.positions_first) set_scroll_bars();
        show_previously_entered_info();
        if (!table_.positions_first) set_scroll_bars();
        return;
    }
    // The list's focus notification shows the first row's values.
    set_list();
    auto& list = control<platform::ListBox>(table_.list_id);
    // Selection and focus are set here, and the resulting list notification reaches after_notify,
    // which shows row 0.
    list.set_selection(0);
    list.set_focus();
}

int RuleTableDialog::selected_row() {
    return table_.list_id == 0 ? 0 : control<platform::ListBox>(table_.list_id).selection();
}

void RuleTableDialog::set_list() {
    guarded("set_list", [&] {
        auto& list = control<platform::ListBox>(table_.list_id);
        list.reset_content();
        // Translated key rows come first and raw text rows follow, so a row's index is its key
        // index, or the key count plus its text index.
        for (const std::string& key : table_.row_keys) list.insert(list.count(), text(key));
        for (const std::string& name : table_.row_texts) list.insert(list.count(), name);
    });
}

void RuleTableDialog::show_previously_entered_info() {
    guarded("show_previously_entered_info", [&] {
        // A list with no selection (-1) leaves every box as it is.
        if (selected_row() < 0) return;
        for (const RulePair& pair : table_.pairs) {
            auto& edit = control<platform::EditBox>(pair.edit_id);
            if (table_.positions_first)
                edit.set_text(pair.form.text_of(control<platform::ScrollBar>(pair.bar_id).position()));
            else
                edit.set_text(value_text(pair, pair.get(selected_row())));
        }
        show_switch();
    });
}

void RuleTableDialog::set_scroll_bars() {
    guarded("set_scroll_bars", [&] {
        if (selected_row() < 0) return;
        for (const RulePair& pair : table_.pairs) {
            auto& bar = control<platform::ScrollBar>(pair.bar_id);
            bar.set_range(pair.minimum, pair.maximum);
            bar.set_page(1);
            // position_of rounds the stored value, so a value between two steps shows as the
            // nearer position.
            bar.set_position(pair.form.position_of(pair.get(selected_row())));
        }
    });
}

void RuleTableDialog::store(const RulePair& pair, const std::string& text) {
    if (table_.positions_first) {
        // The edit text is ignored here; the bar's position is stored instead. For example, a
        // twentieths bar at 30 stores 1.5.
        pair.set(selected_row(), pair.form.value_at(control<platform::ScrollBar>(pair.bar_id).position()));
        return mark(pair);
    }
    // A text that is no value of the field stays in its box and stores
    // nothing.
    if (const std::optional<double> v = pair.form.value_of(text)) pair.set(selected_row(), *v);
    mark(pair);
}

std::string RuleTableDialog::label_text(const RulePair& pair) {
    std::string label;
    for (const std::string& part : pair.label_parts) label += part.starts_with('#') ? text(part) : part;
    return label;
}

void RuleTableDialog::mark(const RulePair& pair) {
    std::optional<double> def;
    // A default is looked up only when the pair has one and either its defaults are fixed values
    // or default tables are available.
    if (pair.default_of && (table_.fixed_defaults || defaults())) def = pair.default_of(selected_row());
    // The default is wrapped as a fixed DefaultOf so that the pair's real flag picks float or
    // integer comparison.
    const bool marked = def && differs_from_default(pair.get(selected_row()), DefaultOf::fixed(*def, pair.real));
    auto& label = control<platform::StaticText>(pair.label_id);
    // Without label_parts, the current label text is reused and marked_label adds or strips the
    // asterisk. With label_parts, the label is rebuilt from its parts every time.
    const std::string base = pair.label_parts.empty() ? label.text() : label_text(pair);
    const std::string now = marked_label(base, marked);
    // The label is written only when its text changes.
    if (now != label.text()) label.set_text(now);
}

void RuleTableDialog::show_switch() {
    if (!table_.switch_field) return;
    const RuleSwitch& sw = *table_.switch_field;
    const int row = selected_row();
    auto& check = control<platform::CheckBox>(sw.check_id);
    check.set_checked(sw.get(row));
    // With no row_allows, every row allows the switch.
    const bool allowed = !sw.row_allows || sw.row_allows(row);
    check.enable(allowed);
    // The group is enabled only when the row allows it and the box is checked.
    for (int id : sw.enables) control<platform::Control>(id).enable(allowed && check.checked());
    mark_switch();
}

void RuleTableDialog::switch_clicked() {
    const RuleSwitch& sw = *table_.switch_field;
    const bool on = control<platform::CheckBox>(sw.check_id).checked();
    sw.set(selected_row(), on);
    // The group follows the new check state directly.
    for (int id : sw.enables) control<platform::Control>(id).enable(on);
    mark_switch();
}

void RuleTableDialog::mark_switch() {
    const RuleSwitch& sw = *table_.switch_field;
    std::optional<bool> def;
    // The switch's default comes only from the default tables; fixed_defaults does not apply to
    // it.
    if (sw.default_of && defaults()) def = sw.default_of(selected_row());
    auto& check = control<platform::CheckBox>(sw.check_id);
    const std::string now = marked_label(check.text(), def && *def != sw.get(selected_row()));
    if (now != check.text()) check.set_text(now);
}

void RuleTableDialog::after_notify(platform::Control& control, int) {
    if (table_.list_id != 0 && control.id() == table_.list_id) {
        // Any notification of the list shows the chosen row anew.
        show_previously_entered_info();
        set_scroll_bars();
        return;
    }
    // With no row selected there is no record to store into.
    if (selected_row() < 0) return;
    // A click on the switch is handled on its own and skips the pair marks.
    if (table_.switch_field && control.id() == table_.switch_field->check_id) return switch_clicked();
    for (const RulePair& pair : table_.pairs)
        if (pair.edit_id == control.id()) {
            store(pair, control.text());
            break;
        }
    if (table_.mark_all_on_notify)
        for (const RulePair& pair : table_.pairs) mark(pair);
}

void RuleTableDialog::after_scroll(platform::ScrollBar& bar, int code) {
    if (selected_row() < 0) return;
    for (std::size_t k = 0; k < table_.pairs.size(); ++k) {
        const RulePair& pair = table_.pairs[k];
        if (pair.bar_id != bar.id()) continue;
        // A refused step leaves the bar where it is, but the edit text is still rewritten from the
        // bar's position.
        if (!table_.step_allowed || table_.step_allowed(k, code))
            bar.set_position(step_position(bar.minimum(), bar.maximum(), bar.position(), code));
        control<platform::EditBox>(pair.edit_id).set_text(pair.form.text_of(bar.position()));
        return;
    }
}

}  // namespace dialogs
