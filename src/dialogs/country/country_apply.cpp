// The buttons below the frames of the country data dialog: the seven
// per-country dialogs, each made at its first press with this dialog as
// parent (it opens on this dialog's country) and kept; and Restore Defaults
// and Apply Data, where the designer picks countries of the current
// country's kind and groups of values in the apply dialog, and each group is
// copied, decoded and through the setters, from the default record of the
// country or from the current country.
#include "dialogs/country/country_data_dialog.hpp"

#include <stdexcept>

#include "dialogs/per_country/combat_target_dialog.hpp"
#include "dialogs/per_country/cost_dialog.hpp"
#include "dialogs/per_country/delay_dialog.hpp"
#include "dialogs/per_country/diplomacy_dialog.hpp"
#include "dialogs/production/production_queue_dialog.hpp"
#include "dialogs/per_country/research_dialog.hpp"
#include "dialogs/per_country/unit_build_dialog.hpp"

namespace dialogs {

using namespace platform;

// --- the default record and the groups -----------------------------------------

model::Ref<model::COUNTRY> COUNTRY_DATA_DIALOG::set_country(std::int32_t id) {
    // Builds a fresh record from fixed values alone, without reading the campaign's own country,
    // so Restore Defaults gives the same values each time. The second value passed to make is 2
    // for majors up to id 4, 1 for the other majors (id 6 gives 1), and 0 for any minor.
    const bool is_major = country_data::major(id);
    auto c = model::COUNTRY::make(id, is_major ? (id <= 4 ? 2 : 1) : 0);
    if (is_major) {
        c->set_parent_id(id);
    } else {
        // Minors start with the neutral parent, both side parents preset to ids 1 and 5, and not
        // prepared for war.
        c->set_parent_id(country_data::neutral);
        c->set_allied_parent_id(1);
        c->set_axis_parent_id(5);
        c->set_prepared_for_war(false);
    }
    // These values are shared by every country. Only the build penalty (10 for majors, 50 for
    // minors) and the two HQ attachment limits (5 against 3) depend on the kind.
    c->set_industrial_modifier(100);
    c->set_fortification_delay(90);
    c->set_paratroops_supply(5);
    c->set_build_penalty(is_major ? 10 : 50);
    c->set_max_occupational_efficiency(80);
    c->set_cooperative(true);
    c->set_max_hq_attachments(is_major ? 5 : 3);
    c->set_max_hq_attachment_range(is_major ? 5 : 3);
    // Written through the encoders, so a restored country holds plain zeros
    // whatever the stored form of zero decodes to.
    c->set_mpp(0);
    // Every country starts at zero mobilisation except ids 1 and 5. Those two are set to 100 and
    // prepared for war after the branch above, so their values win.
    c->set_mobilization(0);
    if (id == 1 || id == 5) {
        c->set_mobilization(100);
        c->set_prepared_for_war(true);
    }
    return c;
}

// Copies one numbered group of fields through the setters, so the target holds encoded values
// rather than raw copies. Groups 0 to 3 match the four group names offered in copy_to_countries,
// in order; any other number copies nothing.
void COUNTRY_DATA_DIALOG::copy_group(const model::COUNTRY& from, model::COUNTRY& to, std::int32_t group) {
    switch (group) {
    case 0:
        to.set_alignment(from.alignment());
        to.set_allied_parent_id(from.allied_parent_id());
        to.set_axis_parent_id(from.axis_parent_id());
        to.set_build_flag(from.build_flag());
        to.set_scorched_earth_flag(from.scorched_earth_flag());
        break;
    // This group carries the occupation state too: the occupier id, surrender and annexation
    // travel together with the mobilisation.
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

namespace country_data {

using D = COUNTRY_DATA_DIALOG;

// The seven table buttons each open their own kept dialog. Restore Defaults and Apply Data share
// one handler that differs only in where values come from.
CountryTablesPanel::CountryTablesPanel(COUNTRY_DATA_DIALOG& dialog) : CountryPanel(dialog) {
    route({D::unit_build_button, D::cost_button, D::delay_button, D::combat_target_button, D::research_button,
           D::diplomacy_button, D::production_queue_button},
          [this](Control& button) { open_country_table_dialog(button.id()); });
    route({D::restore_defaults_button, D::apply_data_button},
          [this](Control& button) { copy_to_countries(button.id() == D::restore_defaults_button); });
}

// Made on the first press of either copy button with the country dialog as parent, then reused for
// the panel's life.
shell::APPLY_DIALOG& CountryTablesPanel::apply_dialog() {
    if (!apply_dialog_) apply_dialog_ = std::make_unique<shell::APPLY_DIALOG>(&dialog());
    return *apply_dialog_;
}

// Research, diplomacy and the production queue have their own members. The other four share
// table_dialogs_, indexed by the button id minus unit_build_button. An id outside that range
// throws, and any id inside it other than the first three gets a combat target dialog.
DialogForm& CountryTablesPanel::country_table_dialog(int button) {
    if (button == D::research_button) {
        if (!research_dialog_) research_dialog_ = std::make_unique<RESEARCH_DIALOG>(&dialog(), context());
        return *research_dialog_;
    }
    if (button == D::diplomacy_button) return diplomacy_dialog();
    if (button == D::production_queue_button) return production_queue_dialog();
    if (button < D::unit_build_button || button > D::combat_target_button)
        throw std::logic_error("no per-country dialog behind button " + std::to_string(button));
    // A reference to the slot, so a dialog made here stays stored for the next press.
    std::unique_ptr<DialogForm>& kept = table_dialogs_[button - D::unit_build_button];
    if (!kept) {
        if (button == D::unit_build_button) kept = std::make_unique<UNIT_BUILD_DIALOG>(&dialog(), context());
        else if (button == D::cost_button) kept = std::make_unique<COST_DIALOG>(&dialog(), context());
        else if (button == D::delay_button) kept = std::make_unique<DELAY_DIALOG>(&dialog(), context());
        else kept = std::make_unique<COMBAT_TARGET_DIALOG>(&dialog(), context());
    }
    return *kept;
}

DialogForm& CountryTablesPanel::diplomacy_dialog() {
    if (!diplomacy_dialog_) diplomacy_dialog_ = std::make_unique<DIPLOMACY_DIALOG>(&dialog(), context());
    return *diplomacy_dialog_;
}

void CountryTablesPanel::open_country_table_dialog(int button) {
    // The preview is not drawn while a dialog stands over this one.
    dialog().orientation().set_repaint(false);
    country_table_dialog(button).activate();
    dialog().orientation().set_repaint(true);
}

DialogForm& CountryTablesPanel::production_queue_dialog() {
    if (!production_queue_dialog_) production_queue_dialog_ = std::make_unique<PRODUCTION_QUEUE_DIALOG>(&dialog(), context());
    return *production_queue_dialog_;
}

// Offers the countries of the current country's kind and the four groups in the apply dialog. It
// then copies each chosen group into each chosen country and rereads the whole form.
void CountryTablesPanel::copy_to_countries(bool defaults) {
    COUNTRY_DATA_DIALOG& d = dialog();
    const std::int32_t country = current_country();
    // With no country chosen nothing happens; repaint and cursor are left untouched.
    if (country == 0) return;
    d.orientation().set_repaint(false);
    d.change_cursor_to_wait();
    // The countries of the current country's kind: majors from 1, minors
    // from 8.
    const bool is_major = major(country);
    const std::int32_t first = is_major ? 1 : 8;
    const std::int32_t last = is_major ? 6 : 65;
    const std::vector<std::string> names = country_name();
    // Row p of the apply dialog stands for country p + first; for minors, ids 8 to 65 give 58
    // rows.
    std::vector<std::string> offered(names.begin() + first, names.begin() + last + 1);
    std::vector<std::string> groups;
    for (int n = 2; n <= 5; ++n) groups.push_back(text("#COUNTRY_DATA_TEXT_" + std::to_string(n) + "="));
    // Majors keep the list selection as their row, while minors lower it by 6. For example, list
    // row 10 becomes apply row 4, which is country 12.
    const int own_row = control<ListBox>(D::country_list).selection() - (first == 1 ? 0 : 6);
    shell::APPLY_DIALOG& apply = apply_dialog();
    // Only Restore Defaults preselects the current country's row; Apply Data passes -1.
    apply.activate_dialog(main_window(), std::move(offered), std::move(groups), defaults ? own_row : -1, -1,
                          text(defaults ? "#COMBAT_TARGET_TEXT_35=" : "#APPLY_DATA_TEXT_1="));
    const auto& countries = campaign()->country_array();
    // Without both selections nothing is copied, but the cursor, the form and the preview are
    // still restored below.
    if (apply.selection_1_array() && apply.selection_2_array())
        for (std::int32_t p : *apply.selection_1_array()) {
            const std::int32_t t = p + first;
            // Rows past the last id of the kind, and ids with no record, are skipped.
            if (t > last || !countries->valid_index(t) || !countries->item(t)) continue;
            for (std::int32_t g : *apply.selection_2_array()) {
                // Defaults build a new record for each target and group. Apply Data reads the
                // current country, which may itself be a target and then copies onto itself.
                const model::Ref<model::COUNTRY> source = defaults ? D::set_country(t) : countries->item(country);
                D::copy_group(*source, *countries->item(t), g);
            }
        }
    d.change_cursor_to_default();
    // Rereads every control from the campaign so the copied values show.
    d.show_previously_entered_info();
    d.orientation().set_repaint(true);
    d.orientation().draw_unit_orientation();
}

}  // namespace country_data
}  // namespace dialogs
