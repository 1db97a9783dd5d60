// The "Belligerence" group of the country data dialog: the combo box
// chooses the other country whose entry the check box shows, and the check
// box records or ends a war, on both sides.
#include "dialogs/country/country_data_dialog.hpp"

#include "model/records/belligerence_struct.hpp"

namespace dialogs::country_data {

using namespace platform;
using D = COUNTRY_DATA_DIALOG;

// A combo change is only acted on while it has a selection.
CountryBelligerencePanel::CountryBelligerencePanel(COUNTRY_DATA_DIALOG& dialog) : CountryPanel(dialog) {
    route({D::belligerence_combo}, [this](Control&) { refresh_belligerence_controls(); }, has_selection);
    route({D::belligerence_check}, [this](Control&) { belligerence_checked(); });
}

// Rebuilds the combo from the country's belligerence list after the lists are reset. A country
// that takes no part gets one empty entry.
void CountryBelligerencePanel::set_belligerence_combo() {
    guarded("set_belligerence_combo", [&] {
        auto& combo = control<ComboBox>(D::belligerence_combo);
        combo.reset_content();
        reset_belligerence_lists(*campaign(), game());
        const model::COUNTRY& r = record();
        const model::COUNTRY* parent = campaign()->country_array()->valid_index(r.parent_id())
                                           ? campaign()->country_array()->item(r.parent_id()).get()
                                           : nullptr;
        // Lists are shown only for an aligned, unannexed country that is a major, or a mobilised
        // minor whose parent is not mobilised.
        const bool lists = r.alignment() != 0 && !r.annexed() &&
                           (major(current_country()) || (mobilised(r) && !(parent && mobilised(*parent))));
        if (!lists) {
            combo.insert(-1, "");
            return;
        }
        const std::vector<std::string> names = country_name();
        for (const auto& e : r.belligerence_list()->items()) {
            const std::int32_t id = e ? e->id() : 0;
            // Ids outside 0 to 65 still get an empty row, so combo row s stays entry s + 1 of the
            // list.
            combo.insert(-1, id >= 0 && id <= 65 ? names[static_cast<std::size_t>(id)] : std::string());
        }
    });
}

void CountryBelligerencePanel::refresh_belligerence_controls() {
    const model::COUNTRY& r = record();
    auto& combo = control<ComboBox>(D::belligerence_combo);
    auto& check = control<CheckBox>(D::belligerence_check);
    const auto& countries = campaign()->country_array();
    const model::COUNTRY* parent = countries->valid_index(r.parent_id()) ? countries->item(r.parent_id()).get() : nullptr;
    const auto& wars = r.belligerence_list();
    const bool active = wars && !wars->is_empty() &&
                        (major(current_country()) || (mobilised(r) && !(parent && mobilised(*parent))));
    if (active) {
        // With no item selected nothing is shown ticked.
        const int s = combo.selection();
        // The list is indexed from 1, hence s + 1. The box is ticked only at exactly 100.
        check.set_checked(s >= 0 && s < wars->count() && wars->i_th(s + 1) && wars->i_th(s + 1)->belligerence() == 100);
        // A surrendered country sees its war state but cannot change it.
        combo.enable(!r.surrendered());
        check.enable(!r.surrendered());
    } else {
        combo.enable(false);
        check.set_checked(false);
        check.enable(false);
    }
}

// Order matters: the lists are reset, the combo refilled, row 0 selected, then the box set from
// that row.
void CountryBelligerencePanel::renew_belligerence_list() {
    reset_belligerence_lists(*campaign(), game());
    set_belligerence_combo();
    control<ComboBox>(D::belligerence_combo).set_selection(0);
    refresh_belligerence_controls();
}

void CountryBelligerencePanel::belligerence_checked() {
    // The box does nothing while no country is chosen beside it.
    auto& combo = control<ComboBox>(D::belligerence_combo);
    auto& box = control<CheckBox>(D::belligerence_check);
    const int s = combo.selection();
    const std::int32_t country = current_country();
    model::COUNTRY& r = record();
    const auto& wars = r.belligerence_list();
    // An invalid row or entry leaves the box as clicked, storing nothing.
    if (!wars || s < 0 || s >= wars->count() || !wars->i_th(s + 1)) return;
    model::BELLIGERENCE_STRUCT& e = *wars->i_th(s + 1);
    const std::int32_t t = e.id();
    const bool is_major = country <= 6;
    const auto& countries = campaign()->country_array();
    if (!countries->valid_index(t) || !countries->item(t)) return;
    model::COUNTRY& other = *countries->item(t);
    const auto reselect = [&] {
        set_belligerence_combo();
        combo.set_selection(s);
        notify(combo);
    };
    // Unticking a minor clears the entry and rebuilds. A major below 100 is just cleared. A major
    // at war asks first, and declining puts both the entry and the box back to 100.
    if (!box.checked()) {
        if (!is_major) {
            e.set_belligerence(0);
            reselect();
        } else if (e.belligerence() != 100) {
            e.set_belligerence(0);
        } else if (ask("#COUNTRY_DATA_WARNING_7=", {t})) {
            // R ends its war with T.
            e.set_belligerence(0);
            reset_belligerence_dependancy_list(*campaign(), country, {t});
            // reselect notifies the combo, which runs refresh_belligerence_controls through the
            // route.
            reselect();
        } else {
            e.set_belligerence(100);
            box.set_checked(true);
        }
        return;
    }
    // Only a fully mobilised country can declare war; otherwise the entry and the box both go back
    // to 0.
    if (r.mobilization() != 100) {
        warn("#COUNTRY_DATA_WARNING_8=");
        e.set_belligerence(0);
        box.set_checked(false);
        return;
    }
    e.set_belligerence(100);
    // The other side is kept consistent. With no entry for this country it gains one at 100;
    // otherwise a minor declaring mobilises it fully, and a major sets each matching entry to 100
    // and mobilises it.
    if (!has_belligerence_entry(*campaign(), t, country)) {
        other.belligerence_list()->extend(model::BELLIGERENCE_STRUCT::make(country, 100));
    } else if (!is_major) {
        other.set_mobilization(100);
    } else {
        for (const auto& f : other.belligerence_list()->items())
            if (f && f->id() == country) {
                f->set_belligerence(100);
                other.set_mobilization(100);
            }
    }
}

}  // namespace dialogs::country_data
