// The mobilisation of the country data dialog: a new mobilisation takes
// effect whichever control wrote it (typing, the spinner, another branch),
// with its consequences for the parent, the wars of the minors and the
// belligerence list; then the closing checks of every edit: the modifier
// marks, the capital a mobilised country needs, and the questions when a
// major leaves the war.
#include "dialogs/country/country_data_dialog.hpp"

#include "platform/codes.hpp"

namespace dialogs::country_data {

using namespace platform;
using D = COUNTRY_DATA_DIALOG;

CountryMobilisationPanel::CountryMobilisationPanel(COUNTRY_DATA_DIALOG& dialog) : CountryPanel(dialog) {
    // Stored by its own branch, which first keeps what it needs for the
    // closing checks.
    SpinField f;
    f.edit_id = D::edit_ids[0];
    f.bar_id = D::bar_ids[0];
    f.range = [] { return std::pair<std::int32_t, std::int32_t>{0, 100}; };
    f.get = [this]() -> double { return current_country() == 0 ? 0.0 : record().mobilization(); };
    spinners().add(std::move(f));
}

void CountryMobilisationPanel::show(const model::COUNTRY& r) {
    const std::int32_t v = r.mobilization();
    control<ScrollBar>(D::bar_ids[0]).set_position(v);
    control<EditBox>(D::edit_ids[0]).set_text(std::to_string(v));
}

void CountryMobilisationPanel::set_parent_label() {
    const std::int32_t parent = record().parent_id();
    std::string label = text("#COUNTRY_DATA_TEXT_13=");
    if (parent != neutral && parent >= 0 && parent <= 65)
        label += "-> " + country_name()[static_cast<std::size_t>(parent)];
    control<Control>(D::parent_label).set_text(label);
}

void CountryMobilisationPanel::set_mobilisation_controls(bool enabled) {
    for (int id : {D::edit_ids[0], D::bar_ids[0], D::parent_label, D::mobilized_check})
        control<Control>(id).enable(enabled);
}

void CountryMobilisationPanel::set_parent_of_mobilised_minor() {
    model::COUNTRY& r = record();
    if (!minor(current_country()) || r.mobilization() != 100) return;
    if (r.alignment() == 2) r.set_parent_id(r.allied_parent_id());
    else if (r.alignment() == 1) r.set_parent_id(r.axis_parent_id());
    else return;
    set_parent_label();
}

void CountryMobilisationPanel::make_minor_neutral_parented() {
    if (!minor(current_country())) return;
    record().set_parent_id(neutral);
    set_parent_label();
}

bool CountryMobilisationPanel::passes_release_test() const {
    if (minor(current_country())) return true;
    const model::COUNTRY& r = record();
    const std::int32_t axis = number_of_axis_majors(*campaign()), allied = number_of_allied_majors(*campaign());
    if (r.alignment() == 1) return axis >= 2 || allied >= 1;
    if (r.alignment() == 2) return allied >= 2 || axis >= 1;
    return false;
}

std::optional<CountryMobilisationPanel::MobilisationCall> CountryMobilisationPanel::store_mobilisation() {
    const std::int32_t country = current_country();
    if (country == 0) return std::nullopt;
    auto& edit = control<EditBox>(D::edit_ids[0]);
    auto& bar = control<ScrollBar>(D::bar_ids[0]);
    const std::optional<std::int32_t> v = Spinners::whole_number(edit.text());
    if (!v || *v < bar.minimum() || *v > bar.maximum()) return std::nullopt;
    model::COUNTRY& r = record();
    MobilisationCall call;
    call.old = r.mobilization();
    call.at_war = belligerence_dependancy_list(*campaign(), country);
    call.occupied = occupier_dependancy_list(*campaign(), country, true, true);
    r.set_mobilization(*v);
    bar.set_position(*v);
    if (*v == 100) {
        control<CheckBox>(D::mobilized_check).set_checked(true);
        if (minor(country) && (r.alignment() == 1 || r.alignment() == 2)) {
            r.set_parent_id(r.alignment() == 2 ? r.allied_parent_id() : r.axis_parent_id());
            set_parent_label();
        }
        r.set_prepared_for_war(true);
        reset_belligerence_lists(*campaign(), game());
        // A major going to war ends the wars its minors fought alone.
        for (std::int32_t m : minor_belligerence_dependancy_list(*campaign(), country))
            for (const auto& e : campaign()->country_array()->item(m)->belligerence_list()->items())
                if (e) e->set_belligerence(0);
    } else {
        control<CheckBox>(D::mobilized_check).set_checked(false);
        make_minor_neutral_parented();
        r.set_prepared_for_war(false);
    }
    dialog().belligerence().renew_belligerence_list();
    return call;
}

void CountryMobilisationPanel::edit_section(const Control& control) {
    // The modifier pairs were stored by the spinners as the text came in;
    // the mobilisation keeps what its closing checks need first.
    std::optional<MobilisationCall> call;
    if (control.id() == D::edit_ids[0]) call = store_mobilisation();
    closing_checks(control, call);
}

void CountryMobilisationPanel::closing_checks(const Control& c, const std::optional<MobilisationCall>& call) {
    // Nested writes into the mobilisation run their own call.
    dialog().modifiers().update_marks();
    const std::int32_t country = current_country();
    if (country == 0) return;
    model::COUNTRY& r = record();
    // A country cannot stay at 100 without a capital.
    if (r.mobilization() == 100 && passes_release_test() && r.capitals_list() && r.capitals_list()->is_empty()) {
        r.set_mobilization(99);
        control<EditBox>(D::edit_ids[0]).set_text("99");
        control<ScrollBar>(D::bar_ids[0]).set_position(99);
        r.set_prepared_for_war(false);
        r.set_surrendered(false);
        r.set_surrendered_once(false);
        control<CheckBox>(D::mobilized_check).set_checked(false);
        control<CheckBox>(D::surrendered_check).set_checked(false);
        for (int id : {D::edit_ids[0], D::bar_ids[0], D::mobilized_check}) control<Control>(id).enable(true);
        warn("#COUNTRY_DATA_WARNING_5=");
    }
    // A major leaving the war: the countries it fights and occupies.
    if (c.id() != D::edit_ids[0] || !major(country) || !call || call->old != 100 || record().mobilization() == 100)
        return;
    bool accepted = true;
    if (call->at_war.empty()) {
        if (!call->occupied.empty()) {
            accepted = ask("#COUNTRY_DATA_WARNING_1=", call->occupied);
            if (accepted) reset_occupier_dependancy_list(*campaign(), country, true, true);
        }
    } else {
        accepted = ask("#COUNTRY_DATA_WARNING_7=", call->at_war) &&
                   (call->occupied.empty() || ask("#COUNTRY_DATA_WARNING_1=", call->occupied));
        if (accepted) {
            reset_belligerence_dependancy_list(*campaign(), country, call->at_war);
            reset_occupier_dependancy_list(*campaign(), country, true, true);
        }
    }
    if (!accepted) {
        record().set_mobilization(100);
        control<EditBox>(D::edit_ids[0]).set_text("100");
        control<ScrollBar>(D::bar_ids[0]).set_position(100);
        record().set_prepared_for_war(true);
        if (!call->at_war.empty()) restore_belligerence_dependancy_list(*campaign(), country, call->at_war);
    }
    reset_belligerence_lists(*campaign(), game());
    dialog().belligerence().set_belligerence_combo();
    control<ComboBox>(D::belligerence_combo).set_selection(0);
}

}  // namespace dialogs::country_data
