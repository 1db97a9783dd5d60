/*
 * Describes the unit cost table to the shared per-country table dialog: a template of 20 spinner
 * rows in two columns of ten, and a PerCountryTable that binds each row to
 * UNIT_BUILD_STRUCT::cost_array. Costs stay between 0 and 9995, and both typed input and arrow
 * steps are held to multiples of 5.
 */
#include "dialogs/per_country/cost_dialog.hpp"

#include "platform/codes.hpp"

namespace dialogs {

using namespace platform;

namespace {
// Template captions indexed by row, which is also the unit type index into cost_array.
const char* const unit_captions[COST_DIALOG::row_count] = {
    "HQ",        "Corps",           "Army",        "Commando",          "Engineers",   "Paratroops",  "Anti-Tank",
    "Anti-Air",  "Artillery",       "Rockets",     "Tank Group",        "Air Fleet",   "Tactical Bombers",
    "Strategic Bombers", "Battleship", "Cruiser",  "Destroyer",         "Carrier",     "Sub",         "Partisans"};
}  // namespace

DialogTemplate COST_DIALOG::dialog_template_123() {
    std::vector<ControlTemplate> controls = {
        push_button(1, "OK", 400, 222, 50, 14, control_style::default_button),
        push_button(restore_id, "Restore Defaults", 180, 222, 114, 14),
        push_button(apply_id, "Apply Data", 299, 222, 96, 14),
        group_box(2401, "Select Country", 12, 6, 114, 204),
        group_box(2402, "Set Cost (MPP)", 138, 6, 312, 204),
        list_box(list_id, 24, 24, 90, 174, control_style::border | control_style::vertical_scroll),
        static_text(legend_id, "*Custom Values", 12, 222, 150, 14),
    };
    // Rows 0 to 9 fill the left column at x 150 and rows 10 to 19 the right one at x 300; row 13
    // lands at x 300, y 24+18*3=78.
    for (int row = 0; row < row_count; ++row) {
        const bool left = row < 10;
        const int x = left ? 150 : 300;
        const int y = 24 + 18 * (left ? row : row - 10);
        // Two rows sit a unit lower than their spinners.
        const int text_y = row == 11 || row == 15 ? y + 1 : y;
        controls.push_back(edit_box(edit_id(row), x, text_y, 24, 12,
                                    control_style::border | control_style::digits_only | control_style::horizontal_scroll));
        controls.push_back(scroll_bar(bar_id(row), x + 24, y, 12, 12));
        controls.push_back(static_text(label_id(row), unit_captions[row], x + 42, text_y, 96, 18));
    }
    return form_template(template_id, "Unit Cost Data", 460, 245, std::move(controls));
}

std::optional<std::int32_t> COST_DIALOG::accepted(const std::string& text) {
    const std::optional<std::int32_t> v = Spinners::whole_number(text);
    // A text that is no whole number, or is not a multiple of 5, is rejected: "123" stores
    // nothing, while "125" stores 125.
    if (!v || *v % 5 != 0) return std::nullopt;
    return v;
}

std::int32_t COST_DIALOG::step(std::int32_t minimum, std::int32_t maximum, std::int32_t position, int code) {
    // Uses the shared stepping helper with a multiple of 5, so an arrow never lands on a value
    // that accepted would refuse.
    return step_to_multiple(5, minimum, maximum, position, code);
}

PerCountryTable COST_DIALOG::table() {
    PerCountryTable t;
    t.form.dialog_template = dialog_template_123();
    t.form.class_name = "cost_dialog";
    t.form.caption_key = "#UNIT_COST=";
    t.form.labels = {{2401, "#UNIT_COST_TEXT_1="}, {2402, "#UNIT_COST_TEXT_2="}, {legend_id, "#UNIT_COST_TEXT_3="},
                     {restore_id, "#UNIT_COST_TEXT_4="}, {apply_id, "#APPLY_DATA="}, {1, "#OK="}};
    t.list_id = list_id;
    t.restore_id = restore_id;
    t.apply_id = apply_id;
    for (int row = 0; row < row_count; ++row) t.rows.push_back({edit_id(row), bar_id(row), label_id(row)});
    t.array = &model::UNIT_BUILD_STRUCT::cost_array;
    t.minimum = 0;
    // 9995 is the largest multiple of 5 that fits the four-character text limit set below.
    t.maximum = 9995;
    t.accepted = accepted;
    t.step = step;
    t.text_limit = 4;
    return t;
}

COST_DIALOG::COST_DIALOG(Window* parent, DialogContext& context) : PerCountryTableDialog(parent, context, table()) {}

}  // namespace dialogs
