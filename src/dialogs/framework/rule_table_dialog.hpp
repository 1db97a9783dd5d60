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
    // A label rebuilt from these parts at every store (keys, "#...=", and
    // plain texts joined), its mark after them; empty: the label keeps its
    // text and the mark is added or taken away.
    std::vector<std::string> label_parts;
};

// A check box of the selected row's record with its own mark, which enables
// a group of controls while it is checked (and the row allows them).
struct RuleSwitch {
    int check_id = 0;
    std::function<bool(int row)> get;
    std::function<void(int row, bool value)> set;
    std::function<std::optional<bool>(int row)> default_of;
    std::vector<int> enables;
    // Rows on which the switch and its controls stay disabled.
    std::function<bool(int row)> row_allows;
};

struct RuleTable {
    FormDescription form;
    std::vector<RulePair> pairs;
    // The selector: a list whose row r edits entry r + 1 of the table, one
    // row per key; none when the dialog edits one record.
    int list_id = 0;
    std::vector<std::string> row_keys;
    // Rows named by texts of their own rather than by keys.
    std::vector<std::string> row_texts;
    // A rule between pairs: whether a scroll code of pair `pair` (its index)
    // may move its bar; a refused step rewrites the unchanged value.
    std::function<bool(std::size_t pair, int code)> step_allowed;
    std::optional<RuleSwitch> switch_field;
    // The bars are set from the table first, and each pair stores and shows
    // its bar's position: a stored value outside the range, or between two
    // steps, is replaced by the position at once and shown as it now is.
    bool positions_first = false;
    // How many entries of the campaign's table the dialog reads; a shorter
    // table keeps the dialog from opening.
    std::size_t rows_needed = 0;
    std::function<std::size_t()> campaign_rows;
    // The defaults are fixed values of the pairs' own, marked against also
    // where no default tables are kept.
    bool fixed_defaults = false;
    // Every notification refreshes the marks of all pairs, not only of the
    // pair that stored.
    bool mark_all_on_notify = false;
};

class RuleTableDialog : public DialogForm {
public:
    RuleTableDialog(platform::Window* parent, DialogContext& context, RuleTable table);

    // The selector's row (0 without one; -1 while it has no selection).
    int selected_row();
    void set_list();
    void show_previously_entered_info();
    void set_scroll_bars();
    std::vector<platform::ExpectedControl> expected_controls() const override;

protected:
    // The label of a pair rebuilt from its parts, without mark.
    std::string label_text(const RulePair& pair);
    void fill() override;
    void after_notify(platform::Control& control, int code) override;
    void after_scroll(platform::ScrollBar& bar, int code) override;

    const campaign_files::DefaultTables* defaults();
    RuleTable& rule_table() { return table_; }

    // A pair on an integer field of entry (row + 1) of a table of records,
    // read through the record's reader and written through its encoding
    // setter; the default is the same field of the default table's entry.
    template <class R>
    static void on_record_field(RulePair& pair, RuleTableDialog* self,
                                const model::Ref<model::LINKED_LIST<model::Ref<R>>>& (model::CAMPAIGN::*table)() const,
                                campaign_files::Table<model::Ref<R>> campaign_files::DefaultTables::*default_table,
                                std::int32_t (R::*get)() const, void (R::*set)(std::int32_t)) {
        auto entry = [self, table](int row) -> R& {
            const model::CAMPAIGN& campaign = *self->campaign();
            return *(campaign.*table)()->i_th(row + 1);
        };
        pair.get = [entry, get](int row) { return double((entry(row).*get)()); };
        pair.set = [entry, set](int row, double v) { (entry(row).*set)(static_cast<std::int32_t>(v)); };
        pair.default_of = [self, default_table, get](int row) -> std::optional<double> {
            const campaign_files::DefaultTables* d = self->defaults();
            if (!d || !(d->*default_table) || (d->*default_table)->count() < row + 1) return std::nullopt;
            const R& entry = *(d->*default_table)->i_th(row + 1);
            return double((entry.*get)());
        };
    }
    template <class R>
    static std::function<std::size_t()> rows_of(
        RuleTableDialog* self, const model::Ref<model::LINKED_LIST<model::Ref<R>>>& (model::CAMPAIGN::*table)() const) {
        return [self, table] {
            const auto& list = ((*self->campaign()).*table)();
            return list ? std::size_t(list->count()) : std::size_t(0);
        };
    }

private:
    void store(const RulePair& pair, const std::string& text);
    void mark(const RulePair& pair);
    void show_switch();
    void switch_clicked();
    void mark_switch();

    RuleTable table_;
    std::optional<campaign_files::DefaultTables> defaults_;
};

}  // namespace dialogs
