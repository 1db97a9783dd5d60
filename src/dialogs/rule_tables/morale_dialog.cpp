/*
 * Builds the morale dialog and binds its nineteen fields to the campaign's morale record through
 * member pointers. The values table fixes both the dialog order and each field's label key; the
 * template, the label list and the pairs all walk it by the same index, so edit_ids, bar_ids and
 * label_ids must follow that order too. RuleTableDialog runs the fields from the finished table,
 * with defaults read from a freshly made record.
 */
#include "dialogs/rule_tables/morale_dialog.hpp"

#include "model/records/morale.hpp"

namespace dialogs {

using namespace platform;
using model::MORALE;

namespace {

// A field's getter and setter on the record, and the number of its label key; keys 7 to 11 also
// choose its template caption.
struct Value {
    std::int32_t (MORALE::*get)() const;
    void (MORALE::*set)(std::int32_t);
    int label_key;  // "#MORALE_TEXT_<k>="
};

// The values a new record starts with, against which the marks are set.
const MORALE& fresh_morale() {
    static const model::Ref<MORALE> fresh = MORALE::make();
    // Made on the first call and kept from then on, so every default compares against the same
    // record.
    return *fresh;
}

// The values in the dialog's order (liberation land, liberation naval,
// surrender land, surrender naval, operational, new units), which is not the
// record's.
const Value values[MORALE_DIALOG::value_count] = {
    {&MORALE::liberation_land_min_bonus, &MORALE::set_liberation_land_min_bonus, 7},
    {&MORALE::liberation_land_max_bonus, &MORALE::set_liberation_land_max_bonus, 8},
    {&MORALE::liberation_land_min_loss, &MORALE::set_liberation_land_min_loss, 9},
    {&MORALE::liberation_land_max_loss, &MORALE::set_liberation_land_max_loss, 10},
    {&MORALE::liberation_naval_min_bonus, &MORALE::set_liberation_naval_min_bonus, 7},
    {&MORALE::liberation_naval_max_bonus, &MORALE::set_liberation_naval_max_bonus, 8},
    {&MORALE::liberation_naval_min_loss, &MORALE::set_liberation_naval_min_loss, 9},
    {&MORALE::liberation_naval_max_loss, &MORALE::set_liberation_naval_max_loss, 10},
    {&MORALE::surrender_land_min_bonus, &MORALE::set_surrender_land_min_bonus, 7},
    {&MORALE::surrender_land_max_bonus, &MORALE::set_surrender_land_max_bonus, 8},
    {&MORALE::surrender_land_min_loss, &MORALE::set_surrender_land_min_loss, 9},
    {&MORALE::surrender_land_max_loss, &MORALE::set_surrender_land_max_loss, 10},
    {&MORALE::surrender_naval_min_bonus, &MORALE::set_surrender_naval_min_bonus, 7},
    {&MORALE::surrender_naval_max_bonus, &MORALE::set_surrender_naval_max_bonus, 8},
    {&MORALE::surrender_naval_min_loss, &MORALE::set_surrender_naval_min_loss, 9},
    {&MORALE::surrender_naval_max_loss, &MORALE::set_surrender_naval_max_loss, 10},
    {&MORALE::operational_min_loss, &MORALE::set_operational_min_loss, 9},
    {&MORALE::operational_max_loss, &MORALE::set_operational_max_loss, 10},
    {&MORALE::initial_morale, &MORALE::set_initial_morale, 11},
};

// Indexed by label key minus 7: key 7 reads Min Bonus, key 11 Initial Morale.
const char* const label_captions[5] = {"Min Bonus", "Max Bonus", "Min Loss", "Max Loss", "Initial Morale"};

}  // namespace

DialogTemplate MORALE_DIALOG::dialog_template_143() {
    const std::uint32_t edit_style = control_style::read_only | control_style::digits_only |
                                     control_style::right_aligned | control_style::horizontal_scroll;
    const char* const groups[6] = {"Liberation (Land Units)", "Liberation (Naval Units)", "Surrender (Land Units)",
                                   "Surrender (Naval Units)", "Operational Movement Morale Loss", "New Units"};
    std::vector<ControlTemplate> controls;
    // Three rows of two groups; in a group of four the bonus pair stands on
    // the left and the loss pair on the right, the minimum above the maximum.
    for (int g = 0; g < 6; ++g)
        controls.push_back(group_box(group_ids[g], groups[g], 7 + 240 * (g % 2), 7 + 60 * (g / 2), 230, g < 4 ? 56 : 34));
    // Adds value n's box, its bar 24 units right of the box and its caption 40 units right, all on
    // one row.
    auto place = [&](int n, int x, int y) {
        controls.push_back(edit_box(edit_ids[n], x, y, 24, 12, edit_style));
        controls.push_back(scroll_bar(bar_ids[n], x + 24, y, 12, 12));
        controls.push_back(static_text(label_ids[n], label_captions[values[n].label_key - 7], x + 40, y + 2, 60, 10));
    };
    for (int n = 0; n < 16; ++n) {
        const int g = n / 4, k = n % 4;
        // Value 6 is group 1, slot 2: x = 14 + 240 + 112 = 366 and y = 20, the minimum loss of the
        // naval liberation group.
        place(n, 14 + 240 * (g % 2) + 112 * (k / 2), 20 + 60 * (g / 2) + 18 * (k % 2));
    }
    // The operational pair and initial morale share the third row of groups at y 140: two in the
    // left group, one in the right group that starts at x 247.
    place(16, 14, 140);
    place(17, 126, 140);
    place(18, 254, 140);
    controls.push_back(static_text(legend_id, "*Custom Values", 7, 190, 100, 10));
    controls.push_back(push_button(1, "OK", 427, 188, 50, 14, control_style::default_button));
    return form_template(template_id, "Morale", 484, 209, std::move(controls));
}

RuleTable MORALE_DIALOG::table(MORALE_DIALOG* self) {
    RuleTable t;
    t.form.dialog_template = dialog_template_143();
    t.form.class_name = "morale_dialog";
    t.form.caption_key = "#MORALE_DATA=";
    for (int g = 0; g < 6; ++g) t.form.labels.emplace_back(group_ids[g], "#MORALE_TEXT_" + std::to_string(g + 1) + "=");
    for (int n = 0; n < value_count; ++n)
        t.form.labels.emplace_back(label_ids[n], "#MORALE_TEXT_" + std::to_string(values[n].label_key) + "=");
    t.form.labels.emplace_back(legend_id, "#MORALE_TEXT_12=");
    t.form.labels.emplace_back(1, "#OK=");
    t.fixed_defaults = true;
    t.mark_all_on_notify = true;
    for (int n = 0; n < value_count; ++n) {
        const Value v = values[n];
        RulePair p;
        p.edit_id = edit_ids[n];
        p.bar_id = bar_ids[n];
        p.label_id = label_ids[n];
        // Twenty bar steps shown at 5 apiece give the 0 to 100 scale.
        p.maximum = 20;
        p.form = DisplayForm::times(5);
        // Each call reaches the campaign's morale record afresh; the setter truncates the double
        // to an int.
        p.get = [self, v](int) { return double(((*self->campaign()->morale()).*v.get)()); };
        p.set = [self, v](int, double x) { ((*self->campaign()->morale()).*v.set)(static_cast<std::int32_t>(x)); };
        // The default ignores the row and comes from the fresh record.
        p.default_of = [v](int) -> std::optional<double> { return double((fresh_morale().*v.get)()); };
        t.pairs.push_back(std::move(p));
    }
    return t;
}

MORALE_DIALOG::MORALE_DIALOG(Window* parent, DialogContext& context) : RuleTableDialog(parent, context, table(this)) {}

}  // namespace dialogs
