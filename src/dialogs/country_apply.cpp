// Restore Defaults and Apply Data of the country data dialog: the designer
// picks countries of the current country's kind and groups of values in the
// apply dialog, and each group is copied, decoded and through the setters,
// from the default record of the country or from the current country.
#include "dialogs/country_data_dialog.hpp"

namespace dialogs {

using namespace platform;

// Group numbers follow the order of the four group names offered in copy_to_countries: 0 copies
// the flags and both side parents, 1 the status and occupier, 2 the mirrored flag, 3 the eight
// modifier values. Any other number copies nothing.
void COUNTRY_DATA_DIALOG::copy_group(const model::COUNTRY& from, model::COUNTRY& to, std::int32_t group) {
    switch (group) {
    case 0:
        to.set_alignment(from.alignment());
        to.set_allied_parent_id(from.allied_parent_id());
        to.set_axis_parent_id(from.axis_parent_id());
        to.set_build_flag(from.build_flag());
        to.set_scorched_earth_flag(from.scorched_earth_flag());
        break;
    case 1:
        to.set_mobilization(from.mobilization());
        to.set_surrendered(from.surrendered());
        to.set_annexed(from.annexed());
        to.set_cooperative(from.cooperative());
        to.set_occupier_id(from.occupier_id());
        break;
    case 2:
        to.set_mirrored_units(from.mirrored_units());
        break;
    case 3:
        to.set_mpp(from.mpp());
        to.set_industrial_modifier(from.industrial_modifier());
        to.set_max_occupational_efficiency(from.max_occupational_efficiency());
        to.set_build_penalty(from.build_penalty());
        to.set_fortification_delay(from.fortification_delay());
        to.set_paratroops_supply(from.paratroops_supply());
        to.set_max_hq_attachments(from.max_hq_attachments());
        to.set_max_hq_attachment_range(from.max_hq_attachment_range());
        break;
    default:
        break;
    }
}

// Made on first use and then kept by the dialog, so later Restore Defaults and Apply Data reuse
// the same apply dialog.
shell::APPLY_DIALOG& COUNTRY_DATA_DIALOG::apply_dialog() {
    if (!apply_dialog_) apply_dialog_ = std::make_unique<shell::APPLY_DIALOG>(this);
    return *apply_dialog_;
}

// With defaults each picked country takes groups from its own freshly built default record
// (Restore Defaults); without, from the current country's record (Apply Data). Nothing happens
// before a country is chosen. repaint_ stays off while copying so the preview is not drawn, and
// the controls are re-shown from the record afterwards.
void COUNTRY_DATA_DIALOG::copy_to_countries(bool defaults) {
    if (current_country_ == 0) return;
    repaint_ = false;
    change_cursor_to_wait();
    // The countries of the current country's kind: majors from 1, minors
    // from 8.
    const bool is_major = current_country_ >= 1 && current_country_ <= 6;
    const std::int32_t first = is_major ? 1 : 8;
    const std::int32_t last = is_major ? 6 : 65;
    const std::vector<std::string> names = country_name();
    // Slices the names by country id, inclusive at both ends: for minors ids 8..65 give 58 names,
    // so offered row p stands for country p + first.
    std::vector<std::string> offered(names.begin() + first, names.begin() + last + 1);
    std::vector<std::string> groups;
    for (int n = 2; n <= 5; ++n) groups.push_back(text("#COUNTRY_DATA_TEXT_" + std::to_string(n) + "="));
    // Maps the country list row to the current country's place among the offered names (minus 6
    // for minors); only Restore Defaults preselects it, Apply Data passes -1.
    const int own_row = control<ListBox>(country_list).selection() - (first == 1 ? 0 : 6);
    shell::APPLY_DIALOG& apply = apply_dialog();
    apply.activate_dialog(main_window(), std::move(offered), std::move(groups), defaults ? own_row : -1, -1,
                          text(defaults ? "#COMBAT_TARGET_TEXT_35=" : "#APPLY_DATA_TEXT_1="));
    const auto& countries = campaign()->country_array();
    // Nothing is copied unless the apply dialog holds both a country selection and a group
    // selection.
    if (apply.selection_1_array() && apply.selection_2_array())
        for (std::int32_t p : *apply.selection_1_array()) {
            const std::int32_t t = p + first;
            // Picks past the kind's last id or without a record are skipped.
            if (t > last || !countries->valid_index(t) || !countries->item(t)) continue;
            for (std::int32_t g : *apply.selection_2_array()) {
                // For defaults a new default record is built for each group copied.
                const model::Ref<model::COUNTRY> source = defaults ? set_country(t) : countries->item(current_country_);
                copy_group(*source, *countries->item(t), g);
            }
        }
    change_cursor_to_default();
    // The current country is shown again, since it may have been among the targets.
    show_previously_entered_info();
    repaint_ = true;
    draw_unit_orientation();
}

}  // namespace dialogs
