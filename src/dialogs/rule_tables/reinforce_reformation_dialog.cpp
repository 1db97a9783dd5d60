/*
 * Builds the dialog template and the RuleTable that RuleTableDialog runs for the reinforcement and
 * reformation table, all from the five-entry fields array. The template lays out one edit box,
 * scroll bar and caption per field. table() collects the localized label keys and one list row per
 * unit type. It takes its rows from the campaign's reinforce_reformation_list, makes one RulePair
 * per field through the field's getter and setter, and adds a RuleSwitch for the Reformable check
 * box that enables the last three values. The switch's lambdas capture self and reach the campaign
 * and defaults only when they are called.
 */
#include "dialogs/rule_tables/reinforce_reformation_dialog.hpp"

#include "model/records/reinforce_reformation_struct.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;
using model::REINFORCE_REFORMATION_STRUCT;

namespace {

using R = REINFORCE_REFORMATION_STRUCT;

// One value of the table: the caption shown in the template, the localization key of its label,
// the record's getter and setter, and the bar's maximum. The factor picks the display form: 1
// gives DisplayForm::integer(), any other value gives DisplayForm::times(factor).
struct Field {
    const char* caption;
    const char* key;
    std::int32_t (R::*get)() const;
    void (R::*set)(std::int32_t);
    std::int32_t maximum;
    int factor;
};

// Values 4 and 5 are percentages in tens: their bars count tens.
const Field fields[5] = {
    {"% Cost Per Reinforcement Point", "#REINFORCE_REFORMATION_TEXT_4=", &R::reinforce_cost, &R::set_reinforce_cost, 100, 1},
    {"% Cost Per Elite Reinforcement Point", "#REINFORCE_REFORMATION_TEXT_5=", &R::elite_reinforce_cost,
     &R::set_elite_reinforce_cost, 100, 1},
    {"Min Supply", "#REINFORCE_REFORMATION_TEXT_7=", &R::min_supply, &R::set_min_supply, 10, 1},
    {"% Reformation Cost", "#REINFORCE_REFORMATION_TEXT_8=", &R::reformation_cost, &R::set_reformation_cost, 10, 10},
    {"% Reformation Build Delay", "#REINFORCE_REFORMATION_TEXT_9=", &R::reformation_delay, &R::set_reformation_delay,
     10, 10},
};

}  // namespace

// Every edit box is read-only and digits-only, so each value changes through its scroll bar only.
DialogTemplate REINFORCE_REFORMATION_DIALOG::dialog_template_141() {
    const std::uint32_t edit_style = control_style::read_only | control_style::digits_only |
                                     control_style::right_aligned | control_style::horizontal_scroll;
    std::vector<ControlTemplate> controls = {
        group_box(4201, "Select Unit", 7, 7, 120, 164),
        list_box(list_id, 14, 20, 106, 144, control_style::vertical_scroll | control_style::border),
        group_box(4202, "Reinforce", 134, 7, 205, 56),
        group_box(4203, "Reformation", 134, 68, 205, 103),
        check_box(check_id, "Reformable?", 144, 82, 120, 10)};
    // Values 1 and 2 sit inside the Reinforce group (y 7 to 63). Values 3 to 5 sit inside the
    // Reformation group (y 68 to 171), below the check box at y 82.
    const int rows_y[5] = {22, 42, 100, 120, 140};
    const char* captions[5] = {fields[0].caption, fields[1].caption, fields[2].caption, fields[3].caption,
                               fields[4].caption};
    // For n = 1 the ids are edit 4211, bar 4217 and label 4204. The edit ids start after list_id
    // (4210) and the bar ids after check_id (4216).
    for (int n = 1; n <= 5; ++n) {
        controls.push_back(edit_box(edit_id(n), 144, rows_y[n - 1], 24, 12, edit_style));
        controls.push_back(scroll_bar(bar_id(n), 168, rows_y[n - 1], 12, 12));
        controls.push_back(static_text(label_id(n), captions[n - 1], 186, rows_y[n - 1] + 2, 148, 10));
    }
    controls.push_back(static_text(4209, "*Custom Values", 7, 178, 120, 10));
    controls.push_back(push_button(1, "OK", 289, 176, 50, 14, control_style::default_button));
    return form_template(template_id, "Reinforce/Reformation Data", 346, 197, std::move(controls));
}

RuleTable REINFORCE_REFORMATION_DIALOG::table(REINFORCE_REFORMATION_DIALOG* self) {
    RuleTable t;
    t.form.dialog_template = dialog_template_141();
    t.form.class_name = "reinforce_reformation_dialog";
    t.form.caption_key = "#REINFORCE_REFORMATION=";
    // Keys TEXT_1 to TEXT_3 go to the group boxes 4201 to 4203. The value labels take TEXT_4, 5,
    // 7, 8 and 9 from fields, which leaves TEXT_6 for the check box and TEXT_10 for the
    // custom-values note.
    for (int k = 1; k <= 3; ++k)
        t.form.labels.emplace_back(4200 + k, "#REINFORCE_REFORMATION_TEXT_" + std::to_string(k) + "=");
    for (int n = 1; n <= 5; ++n) t.form.labels.emplace_back(label_id(n), fields[n - 1].key);
    t.form.labels.emplace_back(check_id, "#REINFORCE_REFORMATION_TEXT_6=");
    t.form.labels.emplace_back(4209, "#REINFORCE_REFORMATION_TEXT_10=");
    t.form.labels.emplace_back(1, "#OK=");
    t.list_id = list_id;
    // Rows 0 to 19 take the first twenty unit type keys in order; at() throws std::out_of_range if
    // the key table is shorter.
    for (int r = 0; r < row_count; ++r) t.row_keys.emplace_back(texts::unit_type_name_keys.at(std::size_t(r)));
    t.rows_needed = row_count;
    t.campaign_rows = rows_of(self, &model::CAMPAIGN::reinforce_reformation_list);
    for (int n = 1; n <= 5; ++n) {
        const Field& f = fields[n - 1];
        RulePair p;
        p.edit_id = edit_id(n);
        p.bar_id = bar_id(n);
        p.label_id = label_id(n);
        p.label_key = f.key;
        p.maximum = f.maximum;
        // Fields 4 and 5 (factor 10) get times(10); the other three show plain integers.
        p.form = f.factor == 1 ? DisplayForm::integer() : DisplayForm::times(f.factor);
        on_record_field(p, self, &model::CAMPAIGN::reinforce_reformation_list,
                        &campaign_files::DefaultTables::reinforce_reformation_list, f.get, f.set);
        t.pairs.push_back(std::move(p));
    }
    RuleSwitch sw;
    sw.check_id = check_id;
    // The campaign list is 1-based, so list row r is entry i_th(r + 1); row 0 reads the first
    // record.
    auto entry = [self](int row) -> R& { return *self->campaign()->reinforce_reformation_list()->i_th(row + 1); };
    sw.get = [entry](int row) { return entry(row).reformable(); };
    sw.set = [entry](int row, bool v) { entry(row).set_reformable(v); };
    // No default applies when there are no default tables, no such list, or the list is too short:
    // row 19 needs a count of at least 20.
    sw.default_of = [self](int row) -> std::optional<bool> {
        const campaign_files::DefaultTables* d = self->defaults();
        if (!d || !d->reinforce_reformation_list || d->reinforce_reformation_list->count() < row + 1)
            return std::nullopt;
        return d->reinforce_reformation_list->i_th(row + 1)->reformable();
    };
    // The switch governs nine controls, those of values 3 to 5; for n = 3 these are 4213, 4219 and
    // 4206.
    for (int n = 3; n <= 5; ++n) {
        sw.enables.push_back(edit_id(n));
        sw.enables.push_back(bar_id(n));
        sw.enables.push_back(label_id(n));
    }
    // On the partisans row the switch reports the row as not allowed; every other row allows it.
    sw.row_allows = [](int row) { return row != partisans_row; };
    t.switch_field = std::move(sw);
    return t;
}

// table(this) runs before the base class exists; the stored lambdas only hold self and use it once
// they are called.
REINFORCE_REFORMATION_DIALOG::REINFORCE_REFORMATION_DIALOG(Window* parent, DialogContext& context)
    : RuleTableDialog(parent, context, table(this)) {}

}  // namespace dialogs
