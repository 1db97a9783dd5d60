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
    // The value a typed text stores, or none when it stores nothing.
    std::function<std::optional<std::int32_t>(const std::string& text)> accepted;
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

protected:
    void fill() override;
    void after_notify(platform::Control& control, int code) override;
    void after_scroll(platform::ScrollBar& bar, int code) override;

private:
    model::ARRAY<std::int32_t>& values(std::int32_t country);
    // The default table's entry, or none without default tables.
    const model::ARRAY<std::int32_t>* default_values(std::int32_t country);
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
