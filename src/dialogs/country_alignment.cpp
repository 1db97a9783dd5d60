// The alignment choice of the country data dialog. A major that changes
// side leaves the countries it occupies and the minors whose parent it is:
// the designer is asked first, and No leaves the record as it was. Then, in
// every case, the lists and controls that follow the alignment are renewed
// and the status scripts are marked for a new check.
#include "dialogs/country_data_dialog.hpp"

#include "platform/codes.hpp"

namespace dialogs {

using namespace platform;

void COUNTRY_DATA_DIALOG::set_parent_of_mobilised_minor() {
    model::COUNTRY& r = record();
    if (!(current_country_ >= 8 && current_country_ <= 65) || r.mobilization() != 100) return;
    if (r.alignment() == 2) r.set_parent_id(r.allied_parent_id());
    else if (r.alignment() == 1) r.set_parent_id(r.axis_parent_id());
    else return;
    set_parent_label();
}

void COUNTRY_DATA_DIALOG::make_minor_neutral_parented() {
    if (!(current_country_ >= 8 && current_country_ <= 65)) return;
    record().set_parent_id(7);
    set_parent_label();
}

void COUNTRY_DATA_DIALOG::alignment_chosen(Control& chosen) {
    auto& combo = static_cast<ComboBox&>(chosen);
    const int n = combo.selection();
    model::COUNTRY& r = record();
    bool accepted = true;
    if (current_country_ <= 6) {
        const bool b = n != 0;
        const CountryIds occupied = occupier_dependancy_list(*campaign(), current_country_, b, b);
        const CountryIds dependants = parent_dependancy_list(*campaign(), current_country_);
        const auto ask_with = [&](std::string_view key, const CountryIds& ids) {
            combo.set_selection(-1);
            return ask(key, ids);
        };
        if (!occupied.empty()) accepted = ask_with("#COUNTRY_DATA_WARNING_1=", occupied);
        if (accepted && !dependants.empty()) accepted = ask_with("#COUNTRY_DATA_WARNING_2=", dependants);
        if (accepted) {
            if (!occupied.empty()) reset_occupier_dependancy_list(*campaign(), current_country_, b, b);
            if (!dependants.empty()) reset_parent_dependancy_list(*campaign(), current_country_);
            record().set_alignment(n);
        }
        // After a question the choice shows the stored alignment again; the
        // nested call finds it equal and runs only the closing checks.
        // Without a question the choice already shows it.
        if (!occupied.empty() || !dependants.empty()) {
            combo.set_selection(record().alignment());
            notify(combo, 0);
        }
    } else {
        r.set_alignment(n);
        if (n == 0 && r.initial_units_list()) r.initial_units_list()->wipe_out();
    }
    renew_belligerence_list();
    set_occupier_combo();
    auto& occupier = control<ComboBox>(occupier_combo);
    if (accepted) {
        occupier.set_selection(0);
        notify(occupier, 0);
    } else {
        // Declined: the stored occupier is shown and nothing is written.
        const std::int32_t stored = record().occupier_id();
        occupier.set_selection(stored == 0 ? 0 : occupier_data_list_.row_of(stored));
    }
    model::COUNTRY& rr = record();
    auto& surrendered = control<CheckBox>(surrendered_check);
    if (rr.alignment() == 0) {
        surrendered.enable(false);
        if (surrendered.checked()) {
            surrendered.set_checked(false);
            notify(surrendered, 0);
        }
    } else {
        surrendered.enable(true);
    }
    const std::int32_t axis = number_of_axis_majors(*campaign()), allied = number_of_allied_majors(*campaign());
    const bool sole = current_country_ <= 6 && rr.mobilization() == 100 &&
                      ((rr.alignment() == 1 && axis == 1 && allied == 0) || (rr.alignment() == 2 && allied == 1 && axis == 0));
    if (rr.alignment() == 0 || sole) {
        control<ScrollBar>(bar_ids[0]).set_position(0);
        control<EditBox>(edit_ids[0]).set_text("0");
        set_mobilisation_controls(false);
    } else {
        set_mobilisation_controls(true);
    }
    refresh_belligerence_controls();
    if (record().alignment() != 0) set_parent_of_mobilised_minor();
    else make_minor_neutral_parented();
    draw_unit_orientation();
    status_script_reset();
}

}  // namespace dialogs
