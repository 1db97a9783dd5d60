/*
 * Builds template 115 and the RuleTable that RuleTableDialog runs for the terrain defence table.
 * The list rows are clear ground, terrains 0 to 10, and then every key in resource_name_keys,
 * while rows_needed is row_count (20). Each of the eight values k (1 to 8) maps to its edit box,
 * bar and label through the id helpers. It takes its caption, accessors and minimum from the
 * fields array. Every value shares the maximum 8 and is read from, and written to, the campaign's
 * terrain_defence_list.
 */
#include "dialogs/rule_tables/terrain_dialog.hpp"

#include "model/records/terrain_struct.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;
using model::TERRAIN_STRUCT;

namespace {

// One value column: the caption shown in the template, the record's getter and setter, and the
// lowest value its bar allows.
struct Field {
    const char* caption;
    std::int32_t (TERRAIN_STRUCT::*get)() const;
    void (TERRAIN_STRUCT::*set)(std::int32_t);
    std::int32_t minimum;
};

// The seven defence bonuses go down to -1, while the maximum entrenchment stops at 0; all eight go
// up to 8.
const Field fields[8] = {
    {"Tank Defense", &TERRAIN_STRUCT::tdb, &TERRAIN_STRUCT::set_tdb, -1},
    {"Soft Defense", &TERRAIN_STRUCT::sdb, &TERRAIN_STRUCT::set_sdb, -1},
    {"Air Defense", &TERRAIN_STRUCT::adb, &TERRAIN_STRUCT::set_adb, -1},
    {"Bomber Defense", &TERRAIN_STRUCT::bdb, &TERRAIN_STRUCT::set_bdb, -1},
    {"Naval Defense", &TERRAIN_STRUCT::ndb, &TERRAIN_STRUCT::set_ndb, -1},
    {"Carrier Defense", &TERRAIN_STRUCT::cdb, &TERRAIN_STRUCT::set_cdb, -1},
    {"Sub Defense", &TERRAIN_STRUCT::udb, &TERRAIN_STRUCT::set_udb, -1},
    {"Maximum Entrenchment", &TERRAIN_STRUCT::me, &TERRAIN_STRUCT::set_me, 0},
};

}  // namespace

DialogTemplate TERRAIN_DIALOG::dialog_template_115() {
    const std::uint32_t edit_style = control_style::read_only | control_style::digits_only |
                                     control_style::horizontal_scroll;
    std::vector<ControlTemplate> controls = {
        group_box(1701, "Select Terrain/Resource", 7, 7, 110, 170),
        group_box(1702, "Set Values", 124, 7, 178, 170),
        list_box(list_id, 14, 20, 96, 150, control_style::vertical_scroll | control_style::border)};
    // Rows are 18 units apart: k = 1 sits at y 22 and k = 8 at y 148, inside the Set Values group
    // that ends at y 177.
    for (int k = 1; k <= 8; ++k) {
        const int y = 22 + 18 * (k - 1);
        // For k = 1 the ids are edit 1712, bar 1720 and label 1703.
        controls.push_back(edit_box(edit_id(k), 134, y, 24, 12, edit_style));
        controls.push_back(scroll_bar(bar_id(k), 158, y, 12, 12));
        controls.push_back(static_text(label_id(k), fields[k - 1].caption, 176, y + 2, 120, 10));
    }
    controls.push_back(static_text(1711, "* Custom Values", 7, 188, 120, 10));
    controls.push_back(push_button(1, "OK", 252, 186, 50, 14, control_style::default_button));
    return form_template(template_id, "Terrain/Resource Defense Bonuses", 310, 209, std::move(controls));
}

RuleTable TERRAIN_DIALOG::table(TERRAIN_DIALOG* self) {
    RuleTable t;
    t.form.dialog_template = dialog_template_115();
    t.form.class_name = "terrain_dialog";
    t.form.caption_key = "#TERRAIN=";
    // Ids 1701 to 1711 take TEXT_1 to TEXT_11: the two group boxes, the eight value labels (1703
    // to 1710, TEXT_3 to TEXT_10) and the custom-values note 1711.
    for (int k = 1; k <= 11; ++k) t.form.labels.emplace_back(1700 + k, "#TERRAIN_TEXT_" + std::to_string(k) + "=");
    t.form.labels.emplace_back(1, "#OK=");
    t.list_id = list_id;
    // Clear ground, the terrains 0 to 10 and every resource; road and rail
    // have no entry.
    t.row_keys.emplace_back("#CLEAR=");
    // at() throws std::out_of_range if terrain_name_keys has fewer than eleven entries.
    for (int id = 0; id <= 10; ++id) t.row_keys.emplace_back(texts::terrain_name_keys.at(std::size_t(id)));
    for (const std::string_view key : texts::resource_name_keys) t.row_keys.emplace_back(key);
    t.rows_needed = row_count;
    t.campaign_rows = rows_of(self, &model::CAMPAIGN::terrain_defence_list);
    for (int k = 1; k <= 8; ++k) {
        const Field& f = fields[k - 1];
        RulePair p;
        p.edit_id = edit_id(k);
        p.bar_id = bar_id(k);
        p.label_id = label_id(k);
        // label_id(k) is 1702 + k, and its key TEXT_(k + 2) is the same one the form gives that
        // label above; for k = 1 both are 1703 and TEXT_3.
        p.label_key = "#TERRAIN_TEXT_" + std::to_string(k + 2) + "=";
        p.minimum = f.minimum;
        // The maximum is shared by all eight values; only the minimum differs per field.
        p.maximum = 8;
        on_record_field(p, self, &model::CAMPAIGN::terrain_defence_list, &campaign_files::DefaultTables::terrain_defence_list,
                        f.get, f.set);
        t.pairs.push_back(std::move(p));
    }
    return t;
}

TERRAIN_DIALOG::TERRAIN_DIALOG(Window* parent, DialogContext& context)
    : RuleTableDialog(parent, context, table(this)) {}

}  // namespace dialogs
