/*
 * Builds template 116 and the RuleTable that RuleTableDialog runs for the resource table: seven
 * rows, each with two values. The list rows come from resource_types, which maps a row index to a
 * resource type and skips type 6. Each of the two RulePairs is bound to a RESOURCE_STRUCT getter
 * and setter and has its own range. The campaign's resource_list supplies the rows and the default
 * tables' resource_list supplies the defaults.
 */
#include "dialogs/rule_tables/resource_dialog.hpp"

#include "model/records/resource_struct.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;
using model::RESOURCE_STRUCT;

namespace {

// The resource types in row order: the fortification (6) has no row.
constexpr int resource_types[RESOURCE_DIALOG::row_count] = {0, 1, 2, 3, 4, 5, 7};

}  // namespace

// The edit boxes are read-only and digits-only; each value changes through the scroll bar next to
// it.
DialogTemplate RESOURCE_DIALOG::dialog_template_116() {
    const std::uint32_t edit_style = control_style::read_only | control_style::digits_only |
                                     control_style::horizontal_scroll;
    std::vector<ControlTemplate> controls = {
        group_box(1801, "Select Resource", 7, 7, 107, 119),
        list_box(list_id, 18, 24, 84, 90, control_style::vertical_scroll | control_style::border),
        group_box(1802, "", 120, 6, 198, 120)};
    const char* captions[2] = {"Value Per Strength Point (MPP)", "Max Strength"};
    for (int k = 0; k < 2; ++k) {
        // Value 0 sits on row y = 24 and value 1 on y = 43, both inside the group box that spans y
        // 6 to 126.
        const int y = k == 0 ? 24 : 43;
        controls.push_back(edit_box(edit_ids[k], 132, y, 24, 12, edit_style));
        controls.push_back(scroll_bar(bar_ids[k], 156, y, 12, 12));
        controls.push_back(static_text(label_ids[k], captions[k], 174, y, 138, 12));
    }
    controls.push_back(static_text(1805, "*Custom Values", 6, 133, 150, 12));
    controls.push_back(push_button(1, "OK", 268, 132, 50, 14, control_style::default_button));
    return form_template(template_id, "Resource Data", 326, 154, std::move(controls));
}

RuleTable RESOURCE_DIALOG::table(RESOURCE_DIALOG* self) {
    RuleTable t;
    t.form.dialog_template = dialog_template_116();
    t.form.class_name = "resource_dialog";
    t.form.caption_key = "#RESOURCE=";
    // Group box 1802 gets no key here and keeps its empty caption. 1803 and 1804 are the two value
    // labels, and 1805 is the custom-values note.
    t.form.labels = {{1801, "#RESOURCE_TEXT_1="}, {1803, "#RESOURCE_TEXT_2="}, {1804, "#RESOURCE_TEXT_3="},
                     {1805, "#RESOURCE_TEXT_4="}, {1, "#OK="}};
    t.list_id = list_id;
    // at() throws std::out_of_range if resource_name_keys has no entry for one of the listed
    // types.
    for (int type : resource_types) t.row_keys.emplace_back(texts::resource_name_keys.at(std::size_t(type)));
    t.rows_needed = row_count;
    t.campaign_rows = rows_of(self, &model::CAMPAIGN::resource_list);
    struct Field {
        std::int32_t (RESOURCE_STRUCT::*get)() const;
        void (RESOURCE_STRUCT::*set)(std::int32_t);
        std::int32_t minimum, maximum;
    };
    // The value per strength point runs from 0 to 5 and the maximum strength from 5 to 10. These
    // limits go into each pair's minimum and maximum.
    const Field fields[2] = {{&RESOURCE_STRUCT::value, &RESOURCE_STRUCT::set_value, 0, 5},
                             {&RESOURCE_STRUCT::max_strength, &RESOURCE_STRUCT::set_max_strength, 5, 10}};
    for (int k = 0; k < 2; ++k) {
        RulePair p;
        p.edit_id = edit_ids[k];
        p.bar_id = bar_ids[k];
        p.label_id = label_ids[k];
        // The keys repeat those given to label ids 1803 and 1804 above, so the pair and the form
        // agree on each label's text.
        p.label_key = k == 0 ? "#RESOURCE_TEXT_2=" : "#RESOURCE_TEXT_3=";
        p.minimum = fields[k].minimum;
        p.maximum = fields[k].maximum;
        on_record_field(p, self, &model::CAMPAIGN::resource_list, &campaign_files::DefaultTables::resource_list,
                        fields[k].get, fields[k].set);
        t.pairs.push_back(std::move(p));
    }
    return t;
}

// table(this) builds the whole description before the RuleTableDialog base is constructed.
RESOURCE_DIALOG::RESOURCE_DIALOG(Window* parent, DialogContext& context)
    : RuleTableDialog(parent, context, table(this)) {}

}  // namespace dialogs
