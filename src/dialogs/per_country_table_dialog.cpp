/*
 * Runs a per-country table dialog from its PerCountryTable description. fill lists the countries,
 * opens on the country data dialog's selected row and shows that country's entries; after that,
 * notifications go through after_notify and arrows through after_scroll. Edits are stored into the
 * current country's array, in stored form, as soon as a box's text is accepted, and a row's label
 * is marked again against the default table whenever that row is shown or stored. Restore Defaults
 * and Apply Data gather their choices in the apply dialog, copy entries or whole groups, then
 * redraw the rows. The default tables are read at their first use after fill and dropped again by
 * the next fill.
 */
#include "dialogs/per_country_table_dialog.hpp"

#include "dialogs/framework/rule_fields.hpp"
#include "model/e.hpp"
#include "platform/codes.hpp"
#include "platform/list_box.hpp"
#include "platform/static_controls.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

PerCountryTableDialog::PerCountryTableDialog(platform::Window* parent, DialogContext& context, PerCountryTable table)
    : DialogForm(parent, context, table.form), table_(std::move(table)) {}

// One list, built at first use and shared by every dialog of this kind.
const IdList& PerCountryTableDialog::country_rows() {
    static const IdList rows = IdList::owner_countries();
    return rows;
}

// Rows 0 to 5 give countries 1 to 6, and later rows skip country 7: row 6 gives 8 and row 63 gives
// 65. No selection (-1) fails the first test and gives -1 + 2 = 1.
std::int32_t PerCountryTableDialog::country_of_row(int row) {
    return row + 1 >= 1 && row + 1 <= 6 ? row + 1 : row + 2;
}

model::UNIT_BUILD_STRUCT& PerCountryTableDialog::build_info(std::int32_t country) {
    return *campaign()->country_array()->item(country)->unit_build_info();
}

// Null when the context has no defaults or when the default list holds fewer entries than the
// country number. The tables are fetched at the first call after fill and kept until the next
// fill.
const model::UNIT_BUILD_STRUCT* PerCountryTableDialog::default_build_info(std::int32_t country) {
    if (!context().defaults) return nullptr;
    if (!defaults_) defaults_ = context().defaults->default_tables();
    const auto& list = defaults_->unit_build_list;
    if (!list || list->count() < country) return nullptr;
    return list->i_th(country).get();
}

// The table's member pointer picks which array of the record this dialog edits; its values stay in
// their stored, encoded form.
model::ARRAY<std::int32_t>& PerCountryTableDialog::values(std::int32_t country) {
    return *(build_info(country).*table_.array)();
}

const model::ARRAY<std::int32_t>* PerCountryTableDialog::default_values(std::int32_t country) {
    const model::UNIT_BUILD_STRUCT* d = default_build_info(country);
    return d ? (d->*table_.array)().get() : nullptr;
}

// Without a table hook, a value shows as a plain number and any text that is not a whole number
// counts as 0.
std::string PerCountryTableDialog::text_of(std::int32_t value) const {
    return table_.text_of ? table_.text_of(value) : std::to_string(value);
}

std::int32_t PerCountryTableDialog::shown_value(const std::string& text) const {
    return table_.shown_value ? table_.shown_value(text) : Spinners::whole_number(text).value_or(0);
}

void PerCountryTableDialog::fill() {
    // Dropped so that the default tables are read again at this showing.
    defaults_.reset();
    campaign();  // a failure when none is open
    // The labels start from their unmarked names at every showing.
    for (std::size_t k = 0; k < table_.rows.size(); ++k)
        control<platform::StaticText>(table_.rows[k].label_id).set_text(text(texts::unit_type_name_keys.at(k)));
    // A limit of 0 leaves the value boxes without a typing limit.
    if (table_.text_limit > 0)
        for (const CountryTableRow& row : table_.rows)
            control<platform::EditBox>(row.edit_id).limit_text(table_.text_limit);
    set_country_list();
    auto& list = control<platform::ListBox>(table_.list_id);
    // The row comes from the country data dialog's list, which holds the same countries in the
    // same order. Without that dialog the list is left unselected, and country_of_row turns -1
    // into country 1.
    int row = -1;
    if (parent())
        if (auto* from = dynamic_cast<platform::ListBox*>(parent()->find_control(country_data_list1)))
            row = from->selection();
    list.set_selection(row);
    // The list's focus notification shows the country; where the list had
    // the focus already and says nothing, the same handling runs here.
    list.set_focus();
    // Set here as well as by the focus notification, so the rows show the right country even when
    // no notification arrives.
    current_country_ = country_of_row(list.selection());
    show_previously_entered_info();
    set_scroll_bars();
}

void PerCountryTableDialog::set_country_list() {
    guarded("set_country_list", [&] {
        country_rows().fill(control<platform::ListBox>(table_.list_id),
                            [&](std::int32_t id) { return text(texts::country_name_keys.at(std::size_t(id))); });
    });
}

void PerCountryTableDialog::show_previously_entered_info() {
    guarded("show_previously_entered_info", [&] {
        // Nothing is shown while no country is current.
        if (current_country_ == 0) return;
        for (std::size_t k = 0; k < table_.rows.size(); ++k) {
            // Row k shows entry k, decoded and written through text_of, and its label is marked
            // again. show_more then lets the subclass show anything beyond the rows.
            const std::int32_t v = model::E::decoded_integer(values(current_country_).item(std::int32_t(k)));
            control<platform::EditBox>(table_.rows[k].edit_id).set_text(text_of(v));
            mark(k);
        }
        show_more();
    });
}

void PerCountryTableDialog::set_scroll_bars() {
    guarded("set_scroll_bars", [&] {
        for (const CountryTableRow& row : table_.rows) {
            auto& bar = control<platform::ScrollBar>(row.bar_id);
            bar.set_range(table_.minimum, table_.maximum);
            bar.set_page(1);
            // The bar takes its position from the box's text as shown_value reads it, not from the
            // stored entry, so bar and box agree.
            bar.set_position(shown_value(control<platform::EditBox>(row.edit_id).text()));
        }
        set_more_scroll_bars();
    });
}

shell::APPLY_DIALOG& PerCountryTableDialog::apply_dialog() {
    if (!apply_dialog_) apply_dialog_ = std::make_unique<shell::APPLY_DIALOG>(this);
    return *apply_dialog_;
}

void PerCountryTableDialog::mark(std::size_t k) {
    const std::int32_t j = std::int32_t(k);
    const model::ARRAY<std::int32_t>* d = default_values(current_country_);
    const std::int32_t shown = shown_value(control<platform::EditBox>(table_.rows[k].edit_id).text());
    // A row is marked when the decoded default entry differs from what the box's text stands for.
    // Without default tables no row is marked.
    const bool marked = d && model::E::decoded_integer(d->item(j)) != shown;
    auto& label = control<platform::StaticText>(table_.rows[k].label_id);
    const std::string now = marked_label(label.text(), marked);
    // The label is written only when its text changes.
    if (now != label.text()) label.set_text(now);
}

void PerCountryTableDialog::store(std::size_t k, const std::string& text) {
    const std::optional<std::int32_t> v = table_.accepted(text);
    // Text that stores nothing leaves the value, the bar and the mark.
    if (!v) return;
    // The accepted value is encoded before it is put into entry k of the current country; the bar
    // and the mark then follow it.
    values(current_country_).put(model::E::encoded_integer(*v), std::int32_t(k));
    control<platform::ScrollBar>(table_.rows[k].bar_id).set_position(*v);
    mark(k);
}

void PerCountryTableDialog::copy_through_apply_dialog(bool restore) {
    change_cursor_to_wait();
    std::vector<std::string> countries;
    for (std::int32_t id : country_rows().ids()) countries.push_back(text(texts::country_name_keys.at(std::size_t(id))));
    std::vector<std::string> targets;
    // The targets are the unit types of the rows when no group keys are given, and the group keys'
    // texts otherwise.
    if (table_.group_keys.empty())
        for (std::size_t k = 0; k < table_.rows.size(); ++k) targets.push_back(text(texts::unit_type_name_keys.at(k)));
    for (const std::string& key : table_.group_keys) targets.push_back(text(key));
    const int row = control<platform::ListBox>(table_.list_id).selection();
    shell::APPLY_DIALOG& apply = apply_dialog();
    // Restore opens with the current country's row preselected and Apply with none; the two use
    // different caption keys.
    apply.activate_dialog(main_window(), std::move(countries), std::move(targets), restore ? row : -1, -1,
                          text(restore ? "#COMBAT_TARGET_TEXT_35=" : "#APPLY_DATA_TEXT_1="));
    change_cursor_to_wait();
    const auto& chosen_countries = apply.selection_1_array();
    const auto& chosen_groups = apply.selection_2_array();
    bool changed = false;
    if (chosen_countries && chosen_groups) {
        for (std::int32_t r : *chosen_countries) {
            const std::int32_t id = country_of_row(r);
            // Restore copies each chosen country's default record into that country, while Apply
            // copies the current country's record into each chosen country. A chosen country
            // without a default record is skipped.
            const model::UNIT_BUILD_STRUCT* source = restore ? default_build_info(id) : &build_info(current_country_);
            if (!source) continue;
            for (std::int32_t g : *chosen_groups) {
                // A table with copy_group copies whole groups itself, and only its answers feed
                // changed; plain entry copies never set it.
                if (table_.copy_group) {
                    changed = table_.copy_group(id, *source, std::size_t(g)) || changed;
                    continue;
                }
                // Stored forms are copied as they are.
                model::ARRAY<std::int32_t>& target = values(id);
                const std::int32_t from = (source->*table_.array)()->item(g);
                // Put only when the stored value differs.
                if (target.item(g) != from) target.put(from, g);
            }
        }
    }
    // after_copies runs even when the apply dialog gave no selections, and then receives false.
    if (table_.after_copies) table_.after_copies(changed);
    change_cursor_to_default();
    // After the copies, the rows, marks and bars are redrawn for the current country.
    show_previously_entered_info();
    set_scroll_bars();
}

// The notification code is ignored; the control's id picks the branch. A row's edit box stores its
// text only while a country is current.
void PerCountryTableDialog::after_notify(platform::Control& control, int) {
    // Any notification of the list shows the chosen country anew.
    if (control.id() == table_.list_id) return show_selected_country();
    if (control.id() == table_.restore_id) return copy_through_apply_dialog(true);
    if (control.id() == table_.apply_id) return copy_through_apply_dialog(false);
    if (current_country_ == 0) return;
    for (std::size_t k = 0; k < table_.rows.size(); ++k)
        if (table_.rows[k].edit_id == control.id()) return store(k, control.text());
}

void PerCountryTableDialog::show_selected_country() {
    current_country_ = country_of_row(control<platform::ListBox>(table_.list_id).selection());
    show_previously_entered_info();
    set_scroll_bars();
}

void PerCountryTableDialog::after_scroll(platform::ScrollBar& bar, int code) {
    for (std::size_t k = 0; k < table_.rows.size(); ++k) {
        if (table_.rows[k].bar_id != bar.id()) continue;
        // Only the arrows are handled; any other code on a row's bar is ignored.
        if (code != platform::scroll_code::line_up && code != platform::scroll_code::line_down) return;
        const std::int32_t before = bar.position();
        // When step_allowed refuses, the bar stays where it is.
        if (table_.step_allowed && !table_.step_allowed(k, before, code)) return;
        const std::int32_t after = table_.step(bar.minimum(), bar.maximum(), before, code);
        // A step that leaves the position unchanged does nothing, unless arrow_at_end_writes asks
        // for the position to be written anyway.
        if (after == before && !table_.arrow_at_end_writes) return;
        bar.set_position(after);
        // The box's text is rewritten from the bar's new position. Storing is left to the box's
        // own change notification.
        control<platform::EditBox>(table_.rows[k].edit_id).set_text(text_of(bar.position()));
        return;
    }
}

}  // namespace dialogs
