// The belligerence controls of the country data dialog: the combo box
// chooses the other country whose entry the check box shows, and the check
// box records or ends a war, on both sides.
#include "dialogs/country_data_dialog.hpp"

#include "model/belligerence_struct.hpp"
#include "platform/codes.hpp"

namespace dialogs {

using namespace platform;

void COUNTRY_DATA_DIALOG::belligerence_checked() {
    // The box does nothing while no country is chosen beside it.
    auto& combo = control<ComboBox>(belligerence_combo);
    auto& box = control<CheckBox>(belligerence_check);
    const int s = combo.selection();
    model::COUNTRY& r = record();
    const auto& wars = r.belligerence_list();
    if (!wars || s < 0 || s >= wars->count() || !wars->i_th(s + 1)) return;
    model::BELLIGERENCE_STRUCT& e = *wars->i_th(s + 1);
    const std::int32_t t = e.id();
    const bool is_major = current_country_ <= 6;
    const auto& countries = campaign()->country_array();
    if (!countries->valid_index(t) || !countries->item(t)) return;
    model::COUNTRY& other = *countries->item(t);
    const auto reselect = [&] {
        set_belligerence_combo();
        combo.set_selection(s);
        notify(combo, 0);
    };
    if (!box.checked()) {
        if (!is_major) {
            e.set_belligerence(0);
            reselect();
        } else if (e.belligerence() != 100) {
            e.set_belligerence(0);
        } else if (ask("#COUNTRY_DATA_WARNING_7=", {t})) {
            // R ends its war with T.
            e.set_belligerence(0);
            reset_belligerence_dependancy_list(*campaign(), current_country_, {t});
            reselect();
        } else {
            e.set_belligerence(100);
            box.set_checked(true);
        }
        return;
    }
    if (r.mobilization() != 100) {
        warn("#COUNTRY_DATA_WARNING_8=");
        e.set_belligerence(0);
        box.set_checked(false);
        return;
    }
    e.set_belligerence(100);
    if (!has_belligerence_entry(*campaign(), t, current_country_)) {
        other.belligerence_list()->extend(model::BELLIGERENCE_STRUCT::make(current_country_, 100));
    } else if (!is_major) {
        other.set_mobilization(100);
    } else {
        for (const auto& f : other.belligerence_list()->items())
            if (f && f->id() == current_country_) {
                f->set_belligerence(100);
                other.set_mobilization(100);
            }
    }
}

}  // namespace dialogs
