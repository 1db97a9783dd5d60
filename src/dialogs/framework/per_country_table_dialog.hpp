// The base of the per-country table dialogs: a country list (the owner
// countries or the majors), an optional second selector, rows of a value
// box, a spinner and a label keyed by (country, row), marks against each
// value's default, and Restore Defaults and Apply Data through the apply
// dialog. A dialog is its table.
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
#include "model/containers/array.hpp"
#include "model/records/country.hpp"
#include "model/records/unit_build_struct.hpp"
#include "shell/apply_dialog.hpp"

namespace dialogs {

// An arrow's step from a bar position when only multiples of `multiple`
// are stored: the upper arrow goes to the next multiple above, the lower to
// the next below, held within [minimum, maximum]; a position outside the
// range is first held at the nearer bound, and every other code keeps it.
std::int32_t step_to_multiple(std::int32_t multiple, std::int32_t minimum, std::int32_t maximum, std::int32_t position,
                              int code);

// How one row shows, steps and stores its value: a value is the bar
// position times `scale`; rows of scale 0.5 hold reals (shown in the
// shortest text that reads back as the same float), the others whole
// numbers. With a `multiple` above 1 the arrows go to the next multiple of
// it their way and only multiples are stored.
struct RowForm {
    std::int32_t minimum = 0, maximum = 0;
    double scale = 1;
    std::int32_t multiple = 1;

    bool real() const;
    // The text of a value as stored, and of a bar position.
    std::string text_of(double value) const;
    std::string text_at(std::int32_t position) const;
    // The value a text stores, or none.
    std::optional<double> value_of(const std::string& text) const;
    // The value a text stands for when compared with a default (0 for text
    // that is no number).
    double shown_value(const std::string& text) const;
    // The bar position of a text: reals times 2 rounded (halves away from
    // zero), whole numbers divided by the scale toward zero.
    std::int32_t position_of(const std::string& text) const;
    // An arrow's step from a position.
    std::int32_t step(std::int32_t position, int code) const;
};

// Where a copy of Restore Defaults or Apply Data comes from: a country, or
// the defaults when none.
struct CopySource {
    std::optional<std::int32_t> country;
    bool defaults() const { return !country; }
};

struct CountryTableRow {
    int edit_id = 0;
    int bar_id = 0;
    int label_id = 0;
};

struct PerCountryTable {
    FormDescription form;
    // Which countries the list holds: the owner countries (1 to 6, 8 to 65)
    // or the six majors.
    enum class Countries { owners, majors };
    Countries countries = Countries::owners;
    // The list of the opener whose selected row the dialog opens on (0: the
    // first row); by default the country data dialog's country list. A
    // majors list takes rows 0 to 5 only, row 0 otherwise.
    int opener_list_id = 1928;
    // The country list, Restore Defaults and Apply Data.
    int list_id = 0;
    int restore_id = 0;
    int apply_id = 0;
    // Row k edits entry k of the array and is named by unit type k, unless
    // the accessors below say otherwise. A row without a bar (0) shows a
    // value only; a row without a label (0) carries no mark.
    std::vector<CountryTableRow> rows;
    // Any per-country value: the value row k of a country shows, its store,
    // and its default (none: no mark). When `read` is empty the rows edit
    // `array` below.
    std::function<double(std::int32_t country, std::size_t row)> read;
    std::function<void(std::int32_t country, std::size_t row, double value)> write;
    std::function<std::optional<double>(std::int32_t country, std::size_t row)> default_of;
    // Each row's form; when empty every row follows the table-wide minimum,
    // maximum, accepted, text_of, shown_value and step below.
    std::vector<RowForm> row_forms;
    // The label of row k, set at every showing of a country (empty: the
    // unit type names, set once when the dialog opens).
    std::function<std::string(std::size_t row)> label_of;
    // Whether row k is in use for the shown selection; a row that is not is
    // hidden with empty texts and stores nothing. None: every row is.
    std::function<bool(std::size_t row)> row_in_use;
    // The optional second selector: a list filled with these texts, row 0
    // selected at every opening; choosing a row shows the country anew.
    int selector_id = 0;
    std::function<std::vector<std::string>()> selector_names;
    // Restore Defaults preselects the selector's row as target too.
    bool restore_preselects_selector = false;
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
    // The groups' names when they are not keys (none: `group_keys`).
    std::function<std::vector<std::string>()> group_names;
    // Copies group g from the source into the target country; true when the
    // target then differs from the source. Takes the place of `copy_group`.
    std::function<bool(std::int32_t target, const CopySource& source, std::size_t group)> copy;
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
    // Every scroll code, not only an arrow, writes the bar's position into
    // the value box (the other codes leave the position as it is).
    bool every_code_writes = false;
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
    // Rows 0 to 5 are the majors 1 to 6.
    static const IdList& major_rows();
    // The country of a list row; a row outside the list (no selection) is
    // country 1, as "row + 1" gives it.
    static std::int32_t country_of_row(int row);

    // This dialog's country list, and the country of its row (a majors list
    // without a selection keeps the current country, country 1 at first).
    const IdList& countries() const;
    std::int32_t country_at(int row) const;
    std::int32_t current_country() const { return current_country_; }
    // The selector's row, or -1 (no selector, or no selection).
    int selector_row();
    void set_country_list();
    void show_previously_entered_info();
    void set_scroll_bars();
    std::vector<platform::ExpectedControl> expected_controls() const override;
    // Made at its first use, with this dialog as parent, and kept.
    shell::APPLY_DIALOG& apply_dialog();

    // The country's record in the campaign and in the default table (null
    // without default tables).
    model::UNIT_BUILD_STRUCT& build_info(std::int32_t country);
    // The country's record in the open campaign.
    model::COUNTRY& country_record(std::int32_t country);
    const model::UNIT_BUILD_STRUCT* default_build_info(std::int32_t country);

    // The text a row shows for a value, and the value a row's text stores.
    std::string row_text(std::size_t row, double value) const;
    std::optional<double> row_accepted(std::size_t row, const std::string& text) const;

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
    // Restore Defaults (true) or Apply Data (false).
    void copy_through_apply_dialog(bool restore);

private:
    model::ARRAY<std::int32_t>& values(std::int32_t country);
    const model::ARRAY<std::int32_t>* default_values(std::int32_t country);
    // The table's own integer forms, for tables without row forms.
    std::string text_of(std::int32_t value) const;
    std::int32_t shown_value(const std::string& text) const;
    double row_shown_value(std::size_t row, const std::string& text) const;
    std::int32_t row_position(std::size_t row, const std::string& text) const;
    bool row_used(std::size_t row) const { return !table_.row_in_use || table_.row_in_use(row); }
    void fill_array_accessors();
    void mark(std::size_t row);
    void store(std::size_t row, const std::string& text);

    PerCountryTable table_;
    std::int32_t current_country_ = 0;
    std::optional<campaign_files::DefaultTables> defaults_;
    std::unique_ptr<shell::APPLY_DIALOG> apply_dialog_;
};

}  // namespace dialogs
