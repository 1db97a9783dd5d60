/*
 * Builds the dialog for storm damage to naval units at sea: a list box picks one of seven unit
 * types, and three fields edit that row's record in the campaign's damage list. Each field pairs a
 * getter and setter of the record with its caption and upper bound, and on_record_field wires them
 * to the campaign's list and to the default tables' list. A step rule keeps the minimum strength
 * loss from passing the maximum.
 */
#include "dialogs/rule_tables/naval_damage_dialog.hpp"

#include "model/records/damage_struct.hpp"
#include "model/ids.hpp"
#include "platform/codes.hpp"

namespace dialogs {

using namespace platform;
using model::DAMAGE_STRUCT;

namespace {

// One field of a damage record: template caption, getter and setter as member pointers, and the
// bar's upper bound.
struct Field {
    const char* caption;
    std::int32_t (DAMAGE_STRUCT::*get)() const;
    void (DAMAGE_STRUCT::*set)(std::int32_t);
    std::int32_t maximum;
};

const Field fields[3] = {
    {"Trigger (%)", &DAMAGE_STRUCT::trigger, &DAMAGE_STRUCT::set_trigger, 100},
    {"Min Strength Loss", &DAMAGE_STRUCT::min_strength_loss, &DAMAGE_STRUCT::set_min_strength_loss, 10},
    {"Max Strength Loss", &DAMAGE_STRUCT::max_strength_loss, &DAMAGE_STRUCT::set_max_strength_loss, 10},
};

// The naval unit types, in row order (partisans have no row).
namespace U = model::UNIT_ID_CONSTANTS;
// Row i of the list edits unit type unit_types[i], and its text comes from the unit name table by
// that id.
constexpr int unit_types[NAVAL_DAMAGE_DIALOG::row_count] = {U::battleship, U::cruiser, U::destroyer, U::carrier,
                                                            U::sub,        U::transport, U::amphibious_transport};

}  // namespace

DialogTemplate NAVAL_DAMAGE_DIALOG::dialog_template_140() {
    const std::uint32_t edit_style = control_style::read_only | control_style::digits_only |
                                     control_style::right_aligned | control_style::horizontal_scroll;
    std::vector<ControlTemplate> controls = {
        group_box(4102, "Select Unit", 7, 7, 110, 100),
        list_box(list_id, 14, 20, 96, 80, control_style::vertical_scroll | control_style::border),
        group_box(4103, "Storm Data", 124, 7, 150, 100)};
    // The three fields stand 20 units apart from y 24 inside the storm group.
    for (int k = 0; k < 3; ++k) {
        const int y = 24 + 20 * k;
        controls.push_back(edit_box(edit_ids[k], 134, y, 24, 12, edit_style));
        controls.push_back(scroll_bar(bar_ids[k], 158, y, 12, 12));
        controls.push_back(static_text(label_ids[k], fields[k].caption, 176, y + 2, 92, 10));
    }
    controls.push_back(static_text(4107, "*Custom Values", 7, 116, 110, 10));
    controls.push_back(push_button(1, "OK", 224, 114, 50, 14, control_style::default_button));
    return form_template(template_id, "Naval Damages At Sea", 282, 136, std::move(controls));
}

RuleTable NAVAL_DAMAGE_DIALOG::table(NAVAL_DAMAGE_DIALOG* self) {
    RuleTable t;
    t.form.dialog_template = dialog_template_140();
    t.form.class_name = "naval_damage_dialog";
    t.form.caption_key = "#NAVAL_DAMAGE=";
    // Keys 1 to 6 go to ids 4102 to 4107: the two group boxes, the three field labels (key k + 3
    // for field k) and the legend.
    for (int k = 1; k <= 6; ++k) t.form.labels.emplace_back(4101 + k, "#NAVAL_DAMAGE_TEXT_" + std::to_string(k) + "=");
    t.form.labels.emplace_back(1, "#OK=");
    t.list_id = list_id;
    for (int type : unit_types) t.row_texts.push_back(model::unit_names().at(std::size_t(type)));
    t.rows_needed = row_count;
    // The campaign's damage list supplies its row count, beside the seven rows the list box needs.
    t.campaign_rows = rows_of(self, &model::CAMPAIGN::damage_list);
    for (int k = 0; k < 3; ++k) {
        RulePair p;
        p.edit_id = edit_ids[k];
        p.bar_id = bar_ids[k];
        p.label_id = label_ids[k];
        p.label_key = "#NAVAL_DAMAGE_TEXT_" + std::to_string(k + 3) + "=";
        p.maximum = fields[k].maximum;
        on_record_field(p, self, &model::CAMPAIGN::damage_list, &campaign_files::DefaultTables::damage_list,
                        fields[k].get, fields[k].set);
        t.pairs.push_back(std::move(p));
    }
    // The least loss stays at or below the most, judged on the bars before
    // the step.
    t.step_allowed = [self](std::size_t pair, int code) {
        // Positions are read before the step is applied, so equal bars block both moves: with
        // least 3 and most 3, 3 - 1 >= 3 and 3 + 1 <= 3 both fail.
        const int least = self->control<ScrollBar>(bar_ids[1]).position();
        const int most = self->control<ScrollBar>(bar_ids[2]).position();
        if (pair == 2 && code == scroll_code::line_down) return most - 1 >= least;
        if (pair == 1 && code == scroll_code::line_up) return least + 1 <= most;
        // Any other pair, or any other scroll code, is let through here.
        return true;
    };
    return t;
}

NAVAL_DAMAGE_DIALOG::NAVAL_DAMAGE_DIALOG(Window* parent, DialogContext& context)
    : RuleTableDialog(parent, context, table(this)) {}

}  // namespace dialogs
