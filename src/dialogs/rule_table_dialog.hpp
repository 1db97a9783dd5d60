// The base of the rule table dialogs: a dialog is its table of pairs.
//
// Every pair is an edit box, a spinner bar and a label. Showing a row writes
// each value into its edit box; the edit box's change notification stores
// the value read back from the text into the campaign at once and sets the
// label's default mark. A step of the bar writes the new position's text,
// which stores it the same way. OK, Escape and the close box end the showing
// and keep every change: nothing is kept for a Cancel, and no undo step is
// recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/framework/dialog_form.hpp"
#include "dialogs/framework/rule_fields.hpp"

namespace dialogs {

struct RulePair {
    int edit_id = 0;
    int bar_id = 0;
    int label_id = 0;
    std::string label_key;
    std::int32_t minimum = 0, maximum = 0;
    DisplayForm form;
    // The value of the selected row (0 when the dialog has no selector), and
    // its store through the record's setter.
    std::function<double(int row)> get;
    std::function<void(int row, double value)> set;
    // The default table's value for the same row and field; none: no mark.
    std::function<std::optional<double>(int row)> default_of;
    bool real = false;
};

struct RuleTable {
    FormDescription form;
    std::vector<RulePair> pairs;
    // The selector: a list whose row r edits entry r + 1 of the table, one
    // row per key; none when the dialog edits one record.
    int list_id = 0;
    std::vector<std::string> row_keys;
    // How many entries of the campaign's table the dialog reads; a shorter
    // table keeps the dialog from opening.
    std::size_t rows_needed = 0;
    std::function<std::size_t()> campaign_rows;
};

class RuleTableDialog : public DialogForm {
public:
    RuleTableDialog(platform::Window* parent, DialogContext& context, RuleTable table);

    // The selector's row (0 without one; -1 while it has no selection).
    int selected_row();
    void set_list();
    void show_previously_entered_info();
    void set_scroll_bars();

protected:
    void fill() override;
    void after_notify(platform::Control& control, int code) override;
    void after_scroll(platform::ScrollBar& bar, int code) override;

    const campaign_files::DefaultTables* defaults();

private:
    void store(const RulePair& pair, const std::string& text);
    void mark(const RulePair& pair);

    RuleTable table_;
    std::optional<campaign_files::DefaultTables> defaults_;
};

}  // namespace dialogs
