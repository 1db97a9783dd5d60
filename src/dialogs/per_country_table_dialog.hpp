// The base of the per-country unit table dialogs: a country list, rows of a
// value box, a spinner and a label keyed by (country, row), marks against the
// main window's per-country default table, and Restore Defaults and Apply
// Data through the apply dialog. A dialog is its table.
//
// Every accepted change is in the campaign at once: the value box's change
// notification stores it. OK, Escape and the close box end a showing and
// keep everything, the apply dialog's copies included.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/framework/dialog_form.hpp"
#include "model/array.hpp"
#include "model/unit_build_struct.hpp"
#include "shell/apply_dialog.hpp"

namespace dialogs {

struct CountryTableRow {
    int edit_id = 0;
    int bar_id = 0;
    int label_id = 0;
};

struct PerCountryTable {
    FormDescription form;
    // The country list, Restore Defaults and Apply Data.
    int list_id = 0;
    int restore_id = 0;
    int apply_id = 0;
    // Row k edits entry k of the array and is named by unit type k.
    std::vector<CountryTableRow> rows;
    // The edited array of a country's unit build information (stored form).
    using ArrayOf = const model::Ref<model::ARRAY<std::int32_t>>& (model::UNIT_BUILD_STRUCT::*)() const;
    ArrayOf array = nullptr;
    // The bar's range.
    std::int32_t minimum = 0, maximum = 0;
    // The value a box's text stores, or none when it stores nothing.
    std::function<std::optional<std::int32_t>(const std::string& text)> accepted;
    // How a value reads in its box, and what a box's text stands for when
    // it is compared with the default or sets its bar (none: whole numbers,
    // and 0 for any other text).
    std::function<std::string(std::int32_t value)> text_of;
    std::function<std::int32_t(const std::string& text)> shown_value;
    // Whether an arrow may move row k's bar from its position; a refusal
    // says why itself. None: every arrow may.
    std::function<bool(std::size_t row, std::int32_t position, int code)> step_allowed;
    // The groups the apply dialog offers, by key; none: one group per row,
    // named by its unit type, copying entry k of the array.
    std::vector<std::string> group_keys;
    // Copies group g of the source record into the target country's; true
    // when the target then differs from the source (a repair after the
    // copy).
    std::function<bool(std::int32_t target, const model::UNIT_BUILD_STRUCT& source, std::size_t group)> copy_group;
    // Runs after the copies of a Restore Defaults or Apply Data, with
    // whether any copy answered true.
    std::function<void(bool changed)> after_copies;
    // The bar position after a scroll code, from the bar's own position.
    std::function<std::int32_t(std::int32_t minimum, std::int32_t maximum, std::int32_t position, int code)> step;
    // An arrow that cannot move the bar still writes its position into the
    // value box (which puts a shown value outside the range back in it).
    bool arrow_at_end_writes = false;
    // Typing limit of the value boxes (0: none).
    int text_limit = 0;
};

class PerCountryTableDialog : public DialogForm {
public:
    PerCountryTableDialog(platform::Window* parent, DialogContext& context, PerCountryTable table);

    // The country list of the country data dialog, whose selected row a
    // per-country dialog opens on.
    static constexpr int country_data_list1 = 1928;
    // Rows 0 to 5 are countries 1 to 6, rows 6 to 63 countries 8 to 65.
    static const IdList& country_rows();
    // The country of a list row; a row outside the list (no selection) is
    // country 1, as "row + 1" gives it.
    static std::int32_t country_of_row(int row);

    std::int32_t current_country() const { return current_country_; }
    void set_country_list();
    void show_previously_entered_info();
    void set_scroll_bars();
    // Made at its first use, with this dialog as parent, and kept.
    shell::APPLY_DIALOG& apply_dialog();

    // The country's record in the campaign and in the default table (null
    // without default tables).
    model::UNIT_BUILD_STRUCT& build_info(std::int32_t country);
    const model::UNIT_BUILD_STRUCT* default_build_info(std::int32_t country);

protected:
    void fill() override;
    void after_notify(platform::Control& control, int code) override;
    void after_scroll(platform::ScrollBar& bar, int code) override;
    // What a dialog shows and sets up besides its rows.
    virtual void show_more() {}
    virtual void set_more_scroll_bars() {}
    // The country list's handling: the selected row's country is shown.
    void show_selected_country();
    PerCountryTable& per_country_table() { return table_; }

private:
    model::ARRAY<std::int32_t>& values(std::int32_t country);
    const model::ARRAY<std::int32_t>* default_values(std::int32_t country);
    std::string text_of(std::int32_t value) const;
    std::int32_t shown_value(const std::string& text) const;
    void mark(std::size_t row);
    void store(std::size_t row, const std::string& text);
    // Restore Defaults (true) or Apply Data (false).
    void copy_through_apply_dialog(bool restore);

    PerCountryTable table_;
    std::int32_t current_country_ = 0;
    std::optional<campaign_files::DefaultTables> defaults_;
    std::unique_ptr<shell::APPLY_DIALOG> apply_dialog_;
};

}  // namespace dialogs
