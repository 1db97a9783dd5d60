/*
 * Describes the production delay table to the shared per-country table dialog: 19 rows of unit
 * types in read-only boxes, two columns, bound to UNIT_BUILD_STRUCT::delay_array. Delays run from
 * 0 to 60 months, move one month per arrow step, and any whole number is accepted.
 */
#include "dialogs/per_country/delay_dialog.hpp"

#include "dialogs/framework/rule_fields.hpp"

namespace dialogs {

using namespace platform;

namespace {
// Template captions indexed by row, which is also the unit type index into delay_array; there is
// no Partisans row, unlike the cost table.
const char* const unit_captions[DELAY_DIALOG::row_count] = {
    "HQ",        "Corps",     "Army",      "Commando",   "Engineers",        "Paratroops",        "Anti-Tank",
    "Anti-Air",  "Artillery", "Rockets",   "Tank Group", "Air Fleet",        "Tactical Bombers",  "Strategic Bombers",
    "Battleship", "Cruiser",  "Destroyer", "Carrier",    "Sub"};
}  // namespace

DialogTemplate DELAY_DIALOG::dialog_template_124() {
    std::vector<ControlTemplate> controls = {
        group_box(2501, "Select Country", 12, 6, 114, 204),
        list_box(list_id, 24, 24, 90, 174, control_style::border | control_style::vertical_scroll),
        group_box(2503, "Set Delay (Months)", 138, 6, 306, 204),
        static_text(legend_id, "*Custom Values", 12, 222, 114, 14),
        push_button(restore_id, "Restore Defaults", 192, 222, 96, 14),
        push_button(apply_id, "Apply Data", 294, 222, 96, 14),
        push_button(1, "OK", 396, 222, 50, 14, control_style::default_button),
    };
    for (int row = 0; row < row_count; ++row) {
        const bool left = row < 10;
        // Rows 0 to 9 fill the left column at x 150 and rows 10 to 18 the right one at x 294.
        const int x = left ? 150 : 294;
        // The Cruiser row stands a unit higher than its column's step.
        const int y = row == 15 ? 113 : 24 + 18 * (left ? row : row - 10);
        controls.push_back(edit_box(edit_id(row), x, y, 24, 12, control_style::border | control_style::read_only));
        controls.push_back(scroll_bar(bar_id(row), x + 24, y, 12, 12));
        controls.push_back(static_text(label_id(row), unit_captions[row], x + 42, y, 96, 18));
    }
    return form_template(template_id, "Production Delay Data", 454, 245, std::move(controls));
}

PerCountryTable DELAY_DIALOG::table() {
    PerCountryTable t;
    t.form.dialog_template = dialog_template_124();
    t.form.class_name = "delay_dialog";
    t.form.caption_key = "#UNIT_DELAY=";
    t.form.labels = {{2501, "#UNIT_DELAY_TEXT_1="}, {2503, "#UNIT_DELAY_TEXT_2="}, {legend_id, "#UNIT_DELAY_TEXT_3="},
                     {restore_id, "#UNIT_DELAY_TEXT_4="}, {apply_id, "#APPLY_DATA="}, {1, "#OK="}};
    t.list_id = list_id;
    t.restore_id = restore_id;
    t.apply_id = apply_id;
    for (int row = 0; row < row_count; ++row) t.rows.push_back({edit_id(row), bar_id(row), label_id(row)});
    t.array = &model::UNIT_BUILD_STRUCT::delay_array;
    t.minimum = 0;
    t.maximum = 60;
    // Any whole number in the box is stored; the boxes take no typing.
    t.accepted = [](const std::string& text) { return Spinners::whole_number(text); };
    // The plain step moves one position per arrow, limited to the 0 to 60 range.
    t.step = step_position;
    t.arrow_at_end_writes = true;
    return t;
}

DELAY_DIALOG::DELAY_DIALOG(Window* parent, DialogContext& context) : PerCountryTableDialog(parent, context, table()) {}

}  // namespace dialogs
