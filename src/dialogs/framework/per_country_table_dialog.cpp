/*
 * Implements the per-country table dialog. fill() drops the cached default tables, fills the
 * country list and the optional selector, and opens on the opener's selected row. It then shows
 * the current country's values and sets each bar from its box's text. A value box's notification
 * goes to store(), which writes through table_.write and renews the row's mark against
 * table_.default_of, while a scroll arrow writes the stepped position as text into the box. Rows
 * covered by table_.row_forms use their RowForm; later rows use the table-wide functions.
 */
#include "dialogs/framework/per_country_table_dialog.hpp"

#include <cmath>

#include "dialogs/framework/rule_fields.hpp"
#include "model/e.hpp"
#include "platform/codes.hpp"
#include "platform/list_box.hpp"
#include "platform/static_controls.hpp"
#include "support/failure.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

// Value boxes are always expected, while bars and labels are expected only where their id is not
// 0; the restore and apply buttons are listed without a kind.
std::vector<platform::ExpectedControl> PerCountryTableDialog::expected_controls() const {
    using platform::ControlKind;
    std::vector<platform::ExpectedControl> e = DialogForm::expected_controls();
    for (const CountryTableRow& row : table_.rows) {
        e.push_back({row.edit_id, ControlKind::edit});
        if (row.bar_id != 0) e.push_back({row.bar_id, ControlKind::scroll_bar});
        if (row.label_id != 0) e.push_back({row.label_id, ControlKind::static_text});
    }
    e.push_back({table_.list_id, ControlKind::list_box});
    if (table_.selector_id != 0) e.push_back({table_.selector_id, ControlKind::list_box});
    for (int id : {table_.restore_id, table_.apply_id})
        if (id != 0) e.push_back({id, std::nullopt});
    return e;
}

std::int32_t step_to_multiple(std::int32_t multiple, std::int32_t minimum, std::int32_t maximum, std::int32_t position,
                              int code) {
    // A multiple below 1 counts as 1, and the sums run in 64 bits so that p plus or minus n cannot
    // overflow. With multiple 5 and range 0 to 100, position 12 gives r 2, so line down gives 10
    // and line up 15; position 10 gives r 0, so line down gives 5 and line up 15.
    const std::int64_t n = multiple < 1 ? 1 : multiple;
    const std::int64_t p = position < minimum ? minimum : position > maximum ? maximum : position;
    // The remainder toward minus infinity, so that negative positions snap
    // the same way.
    const std::int64_t r = ((p % n) + n) % n;
    // For position -3 and multiple 5 the remainder is 2, so line down gives -5 and line up gives
    // 0.
    std::int64_t to = p;
    if (code == platform::scroll_code::line_down && p > minimum) to = r == 0 ? p - n : p - r;
    else if (code == platform::scroll_code::line_up && p < maximum) to = p - r + n;
    // The closing clamps hold an overshooting step in range: with maximum 99, position 98 steps up
    // to 100, which is held at 99.
    if (to < minimum) to = minimum;
    if (to > maximum) to = maximum;
    return static_cast<std::int32_t>(to);
}

// A scale with a fractional part, such as 0.5, makes the row real; a scale of 1 or 10 keeps it
// whole.
bool RowForm::real() const { return scale != std::floor(scale); }

std::string RowForm::text_of(double value) const {
    // The cast truncates whole values toward zero, so 2.7 shows as 2.
    return real() ? shortest_real(float(value)) : std::to_string(static_cast<std::int64_t>(value));
}

// Position 3 reads 1.5 at scale 0.5 and 30 at scale 10; the whole case rounds to the nearest
// integer.
std::string RowForm::text_at(std::int32_t position) const {
    return real() ? shortest_real(float(double(position) * scale))
                  : std::to_string(static_cast<std::int64_t>(std::llround(double(position) * scale)));
}

std::optional<double> RowForm::value_of(const std::string& text) const {
    // No range check is made here. Whole text must also be a multiple when multiple exceeds 1, so
    // with multiple 5 the text 15 stores and 12 does not.
    if (real()) return DisplayForm{DisplayForm::Kind::real, 1, false, {}, 0}.value_of(text);
    const std::optional<std::int32_t> v = Spinners::whole_number(text);
    if (!v || (multiple > 1 && *v % multiple != 0)) return std::nullopt;
    return double(*v);
}

double RowForm::shown_value(const std::string& text) const {
    // Text that does not parse counts as 0 here, where value_of would give none.
    if (real()) return DisplayForm{DisplayForm::Kind::real, 1, false, {}, 0}.value_of(text).value_or(0);
    return double(Spinners::whole_number(text).value_or(0));
}

std::int32_t RowForm::position_of(const std::string& text) const {
    if (real()) {
        // The text 1.3 at scale 0.5 gives 2.6 and so position 3; a quotient outside the 32-bit
        // range gives 0.
        const double v = shown_value(text) / scale;
        return std::fabs(v) < 2147483647.0 ? static_cast<std::int32_t>(std::lround(v)) : 0;
    }
    const std::int32_t v = Spinners::whole_number(text).value_or(0);
    const auto s = static_cast<std::int32_t>(scale);
    // A whole scale above 1 divides toward zero, so 35 at scale 10 gives position 3.
    return s > 1 ? v / s : v;
}

std::int32_t RowForm::step(std::int32_t position, int code) const {
    return multiple > 1 ? step_to_multiple(multiple, minimum, maximum, position, code)
                        : step_position(minimum, maximum, position, code);
}

PerCountryTableDialog::PerCountryTableDialog(platform::Window* parent, DialogContext& context, PerCountryTable table)
    : DialogForm(parent, context, table.form), table_(std::move(table)) {
    // The array accessors are built only when the table gives no read of its own, so explicit
    // accessors take precedence over `array`.
    if (!table_.read && table_.array) fill_array_accessors();
    for (const CountryTableRow& row : table_.rows)
        if (row.bar_id != 0) pair_spinner(row.edit_id, row.bar_id);
}

void PerCountryTableDialog::fill_array_accessors() {
    // The lambdas capture this and are kept in table_, inside this dialog. They read and write
    // entry k of the country's array through decoded_integer and encoded_integer, and the written
    // double is truncated toward zero.
    table_.read = [this](std::int32_t country, std::size_t k) {
        return double(model::E::decoded_integer(values(country).item(std::int32_t(k))));
    };
    table_.write = [this](std::int32_t country, std::size_t k, double v) {
        values(country).put(model::E::encoded_integer(static_cast<std::int32_t>(v)), std::int32_t(k));
    };
    table_.default_of = [this](std::int32_t country, std::size_t k) -> std::optional<double> {
        // A country without a default record has no default, so its rows carry no mark.
        const model::ARRAY<std::int32_t>* d = default_values(country);
        if (!d) return std::nullopt;
        return double(model::E::decoded_integer(d->item(std::int32_t(k))));
    };
}

const IdList& PerCountryTableDialog::country_rows() {
    static const IdList rows = IdList::owner_countries();
    return rows;
}

const IdList& PerCountryTableDialog::major_rows() {
    static const IdList rows({1, 2, 3, 4, 5, 6});
    return rows;
}

std::int32_t PerCountryTableDialog::country_of_row(int row) {
    // Rows 0 to 5 give countries 1 to 6, and later rows skip 7: row 6 gives 8 and row 63 gives 65.
    // Row -1 (no selection) gives -1 + 2 = 1.
    return row + 1 >= 1 && row + 1 <= 6 ? row + 1 : row + 2;
}

const IdList& PerCountryTableDialog::countries() const {
    return table_.countries == PerCountryTable::Countries::majors ? major_rows() : country_rows();
}

std::int32_t PerCountryTableDialog::country_at(int row) const {
    if (table_.countries == PerCountryTable::Countries::owners) return country_of_row(row);
    // On a majors list, any row outside 0 to 5 keeps the current country, or country 1 before one
    // is set.
    if (row >= 0 && row <= 5) return row + 1;
    return current_country_ == 0 ? 1 : current_country_;
}

int PerCountryTableDialog::selector_row() {
    if (table_.selector_id == 0) return -1;
    return control<platform::ListBox>(table_.selector_id).selection();
}

model::UNIT_BUILD_STRUCT& PerCountryTableDialog::build_info(std::int32_t country) {
    return *country_record(country).unit_build_info();
}

model::COUNTRY& PerCountryTableDialog::country_record(std::int32_t country) {
    const auto& countries = campaign()->country_array();
    // A missing country array, an invalid index or an empty slot throws support::Failure naming
    // the country.
    if (!countries || !countries->valid_index(country) || !countries->item(country))
        throw support::Failure("the campaign holds no country " + std::to_string(country));
    return *countries->item(country);
}

const model::UNIT_BUILD_STRUCT* PerCountryTableDialog::default_build_info(std::int32_t country) {
    if (!context().defaults) return nullptr;
    // The default tables are fetched at the first need after each fill(), which resets defaults_,
    // and are reused until the next fill().
    if (!defaults_) defaults_ = context().defaults->default_tables();
    const auto& list = defaults_->unit_build_list;
    // A missing list, or a country above the list's count, has no default record.
    if (!list || list->count() < country) return nullptr;
    return list->i_th(country).get();
}

model::ARRAY<std::int32_t>& PerCountryTableDialog::values(std::int32_t country) {
    return *(build_info(country).*table_.array)();
}

const model::ARRAY<std::int32_t>* PerCountryTableDialog::default_values(std::int32_t country) {
    const model::UNIT_BUILD_STRUCT* d = default_build_info(country);
    return d ? (d->*table_.array)().get() : nullptr;
}

std::string PerCountryTableDialog::text_of(std::int32_t value) const {
    return table_.text_of ? table_.text_of(value) : std::to_string(value);
}

std::int32_t PerCountryTableDialog::shown_value(const std::string& text) const {
    return table_.shown_value ? table_.shown_value(text) : Spinners::whole_number(text).value_or(0);
}

std::string PerCountryTableDialog::row_text(std::size_t k, double value) const {
    if (k < table_.row_forms.size()) return table_.row_forms[k].text_of(value);
    return text_of(static_cast<std::int32_t>(value));
}

std::optional<double> PerCountryTableDialog::row_accepted(std::size_t k, const std::string& text) const {
    if (k < table_.row_forms.size()) return table_.row_forms[k].value_of(text);
    if (!table_.accepted) return std::nullopt;
    const std::optional<std::int32_t> v = table_.accepted(text);
    if (!v) return std::nullopt;
    return double(*v);
}

double PerCountryTableDialog::row_shown_value(std::size_t k, const std::string& text) const {
    if (k < table_.row_forms.size()) return table_.row_forms[k].shown_value(text);
    return double(shown_value(text));
}

std::int32_t PerCountryTableDialog::row_position(std::size_t k, const std::string& text) const {
    if (k < table_.row_forms.size()) return table_.row_forms[k].position_of(text);
    return shown_value(text);
}

void PerCountryTableDialog::fill() {
    // Dropping the cached defaults makes each showing read the default tables again.
    defaults_.reset();
    campaign();  // a failure when none is open
    // The labels start from their unmarked names at every showing.
    if (!table_.label_of)
        for (std::size_t k = 0; k < table_.rows.size(); ++k)
            if (table_.rows[k].label_id != 0)
                control<platform::StaticText>(table_.rows[k].label_id).set_text(text(texts::unit_type_name_keys.at(k)));
    if (table_.text_limit > 0)
        for (const CountryTableRow& row : table_.rows)
            control<platform::EditBox>(row.edit_id).limit_text(table_.text_limit);
    set_country_list();
    if (table_.selector_id != 0) {
        auto& selector = control<platform::ListBox>(table_.selector_id);
        selector.reset_content();
        // The selector is refilled at each showing, and row 0 is selected even when no names are
        // given.
        if (table_.selector_names)
            for (const std::string& name : table_.selector_names()) selector.insert(selector.count(), name);
        selector.set_selection(0);
    }
    auto& list = control<platform::ListBox>(table_.list_id);
    // Without an opener list the dialog opens on row 0. With one, row starts at -1 and takes the
    // opener's selection when the parent holds such a list box; on an owners list, a -1 that
    // remains shows country 1.
    int row = table_.opener_list_id == 0 ? 0 : -1;
    if (table_.opener_list_id != 0 && parent())
        if (auto* from = dynamic_cast<platform::ListBox*>(parent()->find_control(table_.opener_list_id)))
            row = from->selection();
    // A majors list takes only rows 0 to 5, so an opener row of 10 becomes row 0.
    if (table_.countries == PerCountryTable::Countries::majors && (row < 0 || row > 5)) row = 0;
    list.set_selection(row);
    // The list's focus notification shows the country; where the list had
    // the focus already and says nothing, the same handling runs here.
    list.set_focus();
    current_country_ = country_at(list.selection());
    show_previously_entered_info();
    // The bars are set after the values because each bar's position is read from its box's text.
    set_scroll_bars();
}

void PerCountryTableDialog::set_country_list() {
    guarded("set_country_list", [&] {
        countries().fill(control<platform::ListBox>(table_.list_id),
                         [&](std::int32_t id) { return text(texts::country_name_keys.at(std::size_t(id))); });
    });
}

void PerCountryTableDialog::show_previously_entered_info() {
    guarded("show_previously_entered_info", [&] {
        // Nothing is shown until a country has been chosen.
        if (current_country_ == 0) return;
        for (std::size_t k = 0; k < table_.rows.size(); ++k) {
            const CountryTableRow& row = table_.rows[k];
            const bool used = row_used(k);
            if (table_.label_of && row.label_id != 0)
                control<platform::StaticText>(row.label_id).set_text(used ? table_.label_of(k) : std::string());
            if (table_.row_in_use)
                for (int id : {row.edit_id, row.bar_id, row.label_id})
                    if (id != 0) control<platform::Control>(id).show(used);
            // A row can be unused only when row_in_use exists, so an unused row is also hidden by
            // the step above.
            if (!used) {
                control<platform::EditBox>(row.edit_id).set_text("");
                continue;
            }
            // The text is set before mark(), which reads the box back to compare it with the
            // default.
            control<platform::EditBox>(row.edit_id).set_text(row_text(k, table_.read(current_country_, k)));
            mark(k);
        }
        show_more();
    });
}

void PerCountryTableDialog::set_scroll_bars() {
    guarded("set_scroll_bars", [&] {
        for (std::size_t k = 0; k < table_.rows.size(); ++k) {
            const CountryTableRow& row = table_.rows[k];
            if (row.bar_id == 0) continue;
            auto& bar = control<platform::ScrollBar>(row.bar_id);
            if (k < table_.row_forms.size()) bar.set_range(table_.row_forms[k].minimum, table_.row_forms[k].maximum);
            else bar.set_range(table_.minimum, table_.maximum);
            bar.set_page(1);
            // The position comes from the box's text, so the boxes must already show the current
            // country.
            bar.set_position(row_position(k, control<platform::EditBox>(row.edit_id).text()));
        }
        set_more_scroll_bars();
    });
}

shell::APPLY_DIALOG& PerCountryTableDialog::apply_dialog() {
    if (!apply_dialog_) apply_dialog_ = std::make_unique<shell::APPLY_DIALOG>(this);
    return *apply_dialog_;
}

void PerCountryTableDialog::mark(std::size_t k) {
    if (table_.rows[k].label_id == 0) return;
    // With no default_of, or no default for this country and row, the label stays unmarked. The
    // comparison uses the box's shown value, treated as a real only for a real row form.
    const std::optional<double> d = table_.default_of ? table_.default_of(current_country_, k) : std::nullopt;
    const double shown = row_shown_value(k, control<platform::EditBox>(table_.rows[k].edit_id).text());
    const bool real = k < table_.row_forms.size() && table_.row_forms[k].real();
    const bool marked = d && differs_from_default(shown, DefaultOf::fixed(*d, real));
    auto& label = control<platform::StaticText>(table_.rows[k].label_id);
    const std::string now = marked_label(label.text(), marked);
    // The label is rewritten only when marked_label changes its text.
    if (now != label.text()) label.set_text(now);
}

void PerCountryTableDialog::store(std::size_t k, const std::string& text) {
    if (!row_used(k)) return;
    const std::optional<double> v = row_accepted(k, text);
    // Text that stores nothing leaves the value, the bar and the mark.
    if (!v) return;
    if (k < table_.row_forms.size()) {
        // Writing back what is shown changes nothing.
        const bool real = table_.row_forms[k].real();
        const double now = table_.read(current_country_, k);
        // The write is skipped when it would not change the stored precision: reals compare as
        // floats and whole numbers after truncation, so a stored 3 with box text 3 writes nothing.
        if (real ? float(now) != float(*v) : static_cast<std::int64_t>(now) != static_cast<std::int64_t>(*v))
            table_.write(current_country_, k, *v);
        // The bar follows the text's position, so 1.5 at scale 0.5 sets position 3.
        if (table_.rows[k].bar_id != 0)
            control<platform::ScrollBar>(table_.rows[k].bar_id).set_position(row_position(k, text));
    } else {
        // Without row forms, every accepted value is written, and the bar takes the value itself
        // as its position.
        table_.write(current_country_, k, *v);
        if (table_.rows[k].bar_id != 0)
            control<platform::ScrollBar>(table_.rows[k].bar_id).set_position(static_cast<std::int32_t>(*v));
    }
    mark(k);
}

void PerCountryTableDialog::copy_through_apply_dialog(bool restore) {
    change_cursor_to_wait();
    std::vector<std::string> names;
    // The names follow the country list's order, which is why chosen rows map back through
    // countries().id_of.
    for (std::int32_t id : countries().ids()) names.push_back(text(texts::country_name_keys.at(std::size_t(id))));
    std::vector<std::string> targets;
    // The group names come from group_names if it is set; otherwise there is one unit type name
    // per row when group_keys is empty, or else the keys' texts.
    if (table_.group_names) {
        targets = table_.group_names();
    } else if (table_.group_keys.empty()) {
        for (std::size_t k = 0; k < table_.rows.size(); ++k) targets.push_back(text(texts::unit_type_name_keys.at(k)));
    } else {
        for (const std::string& key : table_.group_keys) targets.push_back(text(key));
    }
    const int row = control<platform::ListBox>(table_.list_id).selection();
    // Restore preselects the list's current row, and the selector's row when
    // restore_preselects_selector is set; Apply preselects neither (-1).
    const int target = restore && table_.restore_preselects_selector ? selector_row() : -1;
    shell::APPLY_DIALOG& apply = apply_dialog();
    apply.activate_dialog(main_window(), std::move(names), std::move(targets), restore ? row : -1, target,
                          text(restore ? "#COMBAT_TARGET_TEXT_35=" : "#APPLY_DATA_TEXT_1="));
    change_cursor_to_wait();
    const auto& chosen_countries = apply.selection_1_array();
    const auto& chosen_groups = apply.selection_2_array();
    bool changed = false;
    // Without both selections no copy runs, but after_copies still runs with false and the rows
    // are shown again.
    if (chosen_countries && chosen_groups) {
        for (std::int32_t r : *chosen_countries) {
            const std::optional<std::int32_t> chosen = countries().id_of(r);
            if (!chosen) continue;
            const std::int32_t id = *chosen;
            if (table_.copy) {
                const CopySource from{restore ? std::nullopt : std::optional<std::int32_t>(current_country_)};
                // The copy call stands first in the or, so every chosen group is copied even after
                // one reports a change. A restore passes no country, which means the defaults.
                for (std::int32_t g : *chosen_groups) changed = table_.copy(id, from, std::size_t(g)) || changed;
                continue;
            }
            const model::UNIT_BUILD_STRUCT* source = restore ? default_build_info(id) : &build_info(current_country_);
            // On a restore, a country without a default record is skipped.
            if (!source) continue;
            for (std::int32_t g : *chosen_groups) {
                if (table_.copy_group) {
                    changed = table_.copy_group(id, *source, std::size_t(g)) || changed;
                    continue;
                }
                // Stored forms are copied as they are.
                model::ARRAY<std::int32_t>& target = values(id);
                // Group g is used directly as the array entry, and a target that already equals
                // the source is not written.
                const std::int32_t from = (source->*table_.array)()->item(g);
                if (target.item(g) != from) target.put(from, g);
            }
        }
    }
    if (table_.after_copies) table_.after_copies(changed);
    change_cursor_to_default();
    show_previously_entered_info();
    set_scroll_bars();
}

void PerCountryTableDialog::after_notify(platform::Control& control, int) {
    // Any notification of the list shows the chosen country anew.
    if (control.id() == table_.list_id) return show_selected_country();
    if (table_.selector_id != 0 && control.id() == table_.selector_id) {
        show_previously_entered_info();
        set_scroll_bars();
        return;
    }
    if (control.id() == table_.restore_id) return copy_through_apply_dialog(true);
    if (control.id() == table_.apply_id) return copy_through_apply_dialog(false);
    // Value boxes store nothing until a country is shown; any notification code from a box stores
    // its text.
    if (current_country_ == 0) return;
    for (std::size_t k = 0; k < table_.rows.size(); ++k)
        if (table_.rows[k].edit_id == control.id()) return store(k, control.text());
}

void PerCountryTableDialog::show_selected_country() {
    current_country_ = country_at(control<platform::ListBox>(table_.list_id).selection());
    show_previously_entered_info();
    set_scroll_bars();
}

void PerCountryTableDialog::after_scroll(platform::ScrollBar& bar, int code) {
    for (std::size_t k = 0; k < table_.rows.size(); ++k) {
        if (table_.rows[k].bar_id != bar.id()) continue;
        const bool arrow = code == platform::scroll_code::line_up || code == platform::scroll_code::line_down;
        // A non-arrow code changes nothing unless every_code_writes is set, in which case the
        // bar's unchanged position is written into the box.
        if (!arrow && !table_.every_code_writes) return;
        const std::int32_t before = bar.position();
        const bool own = k < table_.row_forms.size();
        std::int32_t after = before;
        if (arrow) {
            if (table_.step_allowed && !table_.step_allowed(k, before, code)) return;
            after = own ? table_.row_forms[k].step(before, code) : table_.step(bar.minimum(), bar.maximum(), before, code);
            // When an arrow cannot move the bar, this returns unless arrow_at_end_writes is set;
            // with it set, the box is rewritten from the position.
            if (after == before && !table_.arrow_at_end_writes) return;
        }
        bar.set_position(after);
        // The text is built from the position read back after set_position.
        control<platform::EditBox>(table_.rows[k].edit_id)
            .set_text(own ? table_.row_forms[k].text_at(bar.position()) : text_of(bar.position()));
        return;
    }
}

}  // namespace dialogs
