// The alignment choice of the country data dialog. A major that changes
// side leaves the countries it occupies and the minors whose parent it is:
// the designer is asked first, and No leaves the record as it was. Then, in
// every case, the lists and controls that follow the alignment are renewed
// and the status scripts are marked for a new check.
#include "dialogs/country/country_data_dialog.hpp"

#include "platform/codes.hpp"

namespace dialogs::country_data {

using namespace platform;
using D = COUNTRY_DATA_DIALOG;

void CountryFlagsPanel::alignment_chosen(Control& chosen) {
    COUNTRY_DATA_DIALOG& d = dialog();
    auto& combo = static_cast<ComboBox&>(chosen);
    const int n = combo.selection();
    const std::int32_t country = current_country();
    model::COUNTRY& r = record();
    bool accepted = true;
    if (country <= 6) {
        const bool b = n != 0;
        const CountryIds occupied = occupier_dependancy_list(*campaign(), country, b, b);
        const CountryIds dependants = parent_dependancy_list(*campaign(), country);
        const auto ask_with = [&](std::string_view key, const CountryIds& ids) {
            combo.set_selection(-1);
            return ask(key, ids);
        };
        if (!occupied.empty()) accepted = ask_with("#COUNTRY_DATA_WARNING_1=", occupied);
        if (accepted && !dependants.empty()) accepted = ask_with("#COUNTRY_DATA_WARNING_2=", dependants);
        if (accepted) {
            if (!occupied.empty()) reset_occupier_dependancy_list(*campaign(), country, b, b);
            if (!dependants.empty()) reset_parent_dependancy_list(*campaign(), country);
            record().set_alignment(n);
        }
        // After a question the choice shows the stored alignment again; the
        // nested call finds it equal and runs only the closing checks.
        // Without a question the choice already shows it.
        if (!occupied.empty() || !dependants.empty()) {
            combo.set_selection(record().alignment());
            notify(combo);
        }
    } else {
        r.set_alignment(n);
        if (n == 0 && r.initial_units_list()) r.initial_units_list()->wipe_out();
    }
    d.belligerence().renew_belligerence_list();
    d.status().set_occupier_combo();
    if (accepted) {
        auto& occupier = control<ComboBox>(D::occupier_combo);
        occupier.set_selection(0);
        notify(occupier);
    } else {
        // Declined: the stored occupier is shown and nothing is written.
        d.status().show_stored_occupier();
    }
    model::COUNTRY& rr = record();
    auto& surrendered = control<CheckBox>(D::surrendered_check);
    if (rr.alignment() == 0) {
        surrendered.enable(false);
        if (surrendered.checked()) {
            surrendered.set_checked(false);
            notify(surrendered);
        }
    } else {
        surrendered.enable(true);
    }
    const std::int32_t axis = number_of_axis_majors(*campaign()), allied = number_of_allied_majors(*campaign());
    const bool sole = country <= 6 && rr.mobilization() == 100 &&
                      ((rr.alignment() == 1 && axis == 1 && allied == 0) || (rr.alignment() == 2 && allied == 1 && axis == 0));
    if (rr.alignment() == 0 || sole) {
        control<ScrollBar>(D::bar_ids[0]).set_position(0);
        control<EditBox>(D::edit_ids[0]).set_text("0");
        d.mobilisation().set_mobilisation_controls(false);
    } else {
        d.mobilisation().set_mobilisation_controls(true);
    }
    d.belligerence().refresh_belligerence_controls();
    if (record().alignment() != 0) d.mobilisation().set_parent_of_mobilised_minor();
    else d.mobilisation().make_minor_neutral_parented();
    d.orientation().draw_unit_orientation();
    d.status().status_script_reset();
}

}  // namespace dialogs::country_data
