// The edits of the country data dialog: a new mobilisation takes effect
// whichever control wrote it (typing, the spinner, another branch), with its
// consequences for the parent, the wars of the minors and the belligerence
// list; then the closing checks: the modifier marks, the capital a
// mobilised country needs, and the questions when a major leaves the war.
#include "dialogs/country_data_dialog.hpp"

#include "platform/codes.hpp"
#include "shell/dialog_conventions.hpp"

namespace dialogs {

using namespace platform;

namespace {

constexpr std::uint32_t question_style = 0x34;  // exclamation, Yes and No
constexpr int yes = 6;

bool is_major(std::int32_t id) { return id >= 1 && id <= 6; }
bool is_minor(std::int32_t id) { return id >= 8 && id <= 65; }

}  // namespace

bool COUNTRY_DATA_DIALOG::ask(std::string_view key, const CountryIds& countries) {
    if (!main_window()) return false;
    std::string body = shell::warning_text(*main_window(), key);
    if (!countries.empty()) {
        const std::vector<std::string> names = country_name();
        body += "\n\n";
        for (std::int32_t id : countries)
            body += "- " + (id >= 0 && id <= 65 ? names[static_cast<std::size_t>(id)] : std::string()) + "\n";
        body += "\n" + text("#COUNTRY_DATA_PROCEED=");
    }
    return message_box().show(this, body, text("#EDITOR_TITLE="), question_style) == yes;
}

void COUNTRY_DATA_DIALOG::set_parent_label() {
    const std::int32_t parent = record().parent_id();
    std::string label = text("#COUNTRY_DATA_TEXT_13=");
    if (parent != 7 && parent >= 0 && parent <= 65) label += "-> " + country_name()[static_cast<std::size_t>(parent)];
    control<Control>(parent_label).set_text(label);
}

void COUNTRY_DATA_DIALOG::renew_belligerence_list() {
    reset_belligerence_lists(*campaign(), game());
    set_belligerence_combo();
    control<ComboBox>(belligerence_combo).set_selection(0);
    refresh_belligerence_controls();
}

bool COUNTRY_DATA_DIALOG::passes_release_test() const {
    if (is_minor(current_country_)) return true;
    const model::COUNTRY& r = record();
    const std::int32_t axis = number_of_axis_majors(*campaign()), allied = number_of_allied_majors(*campaign());
    if (r.alignment() == 1) return axis >= 2 || allied >= 1;
    if (r.alignment() == 2) return allied >= 2 || axis >= 1;
    return false;
}

std::optional<COUNTRY_DATA_DIALOG::MobilisationCall> COUNTRY_DATA_DIALOG::store_mobilisation() {
    if (current_country_ == 0) return std::nullopt;
    auto& edit = control<EditBox>(edit_ids[0]);
    auto& bar = control<ScrollBar>(bar_ids[0]);
    const std::optional<std::int32_t> v = Spinners::whole_number(edit.text());
    if (!v || *v < bar.minimum() || *v > bar.maximum()) return std::nullopt;
    model::COUNTRY& r = record();
    MobilisationCall call;
    call.old = r.mobilization();
    call.at_war = belligerence_dependancy_list(*campaign(), current_country_);
    call.occupied = occupier_dependancy_list(*campaign(), current_country_, true, true);
    r.set_mobilization(*v);
    bar.set_position(*v);
    if (*v == 100) {
        control<CheckBox>(mobilized_check).set_checked(true);
        if (is_minor(current_country_) && (r.alignment() == 1 || r.alignment() == 2)) {
            r.set_parent_id(r.alignment() == 2 ? r.allied_parent_id() : r.axis_parent_id());
            set_parent_label();
        }
        r.set_prepared_for_war(true);
        reset_belligerence_lists(*campaign(), game());
        // A major going to war ends the wars its minors fought alone.
        for (std::int32_t m : minor_belligerence_dependancy_list(*campaign(), current_country_))
            for (const auto& e : campaign()->country_array()->item(m)->belligerence_list()->items())
                if (e) e->set_belligerence(0);
    } else {
        control<CheckBox>(mobilized_check).set_checked(false);
        make_minor_neutral_parented();
        r.set_prepared_for_war(false);
    }
    renew_belligerence_list();
    return call;
}

void COUNTRY_DATA_DIALOG::edit_section(Control& control) {
    // The modifier pairs were stored by the spinners as the text came in;
    // the mobilisation keeps what its closing checks need first.
    std::optional<MobilisationCall> call;
    if (control.id() == edit_ids[0]) call = store_mobilisation();
    closing_checks(control, call);
}

void COUNTRY_DATA_DIALOG::closing_checks(const Control& c, const std::optional<MobilisationCall>& call) {
    // Nested writes into the mobilisation run their own call.
    update_marks();
    if (current_country_ == 0) return;
    model::COUNTRY& r = record();
    // A country cannot stay at 100 without a capital.
    if (r.mobilization() == 100 && passes_release_test() && r.capitals_list() && r.capitals_list()->is_empty()) {
        r.set_mobilization(99);
        control<EditBox>(edit_ids[0]).set_text("99");
        control<ScrollBar>(bar_ids[0]).set_position(99);
        r.set_prepared_for_war(false);
        r.set_surrendered(false);
        r.set_surrendered_once(false);
        control<CheckBox>(mobilized_check).set_checked(false);
        control<CheckBox>(surrendered_check).set_checked(false);
        for (int id : {edit_ids[0], bar_ids[0], mobilized_check}) control<Control>(id).enable(true);
        warn("#COUNTRY_DATA_WARNING_5=");
    }
    // A major leaving the war: the countries it fights and occupies.
    if (c.id() != edit_ids[0] || !is_major(current_country_) || !call || call->old != 100 ||
        record().mobilization() == 100)
        return;
    bool accepted = true;
    if (call->at_war.empty()) {
        if (!call->occupied.empty()) {
            accepted = ask("#COUNTRY_DATA_WARNING_1=", call->occupied);
            if (accepted) reset_occupier_dependancy_list(*campaign(), current_country_, true, true);
        }
    } else {
        accepted = ask("#COUNTRY_DATA_WARNING_7=", call->at_war) &&
                   (call->occupied.empty() || ask("#COUNTRY_DATA_WARNING_1=", call->occupied));
        if (accepted) {
            reset_belligerence_dependancy_list(*campaign(), current_country_, call->at_war);
            reset_occupier_dependancy_list(*campaign(), current_country_, true, true);
        }
    }
    if (!accepted) {
        record().set_mobilization(100);
        control<EditBox>(edit_ids[0]).set_text("100");
        control<ScrollBar>(bar_ids[0]).set_position(100);
        record().set_prepared_for_war(true);
        if (!call->at_war.empty()) restore_belligerence_dependancy_list(*campaign(), current_country_, call->at_war);
    }
    reset_belligerence_lists(*campaign(), game());
    set_belligerence_combo();
    control<ComboBox>(belligerence_combo).set_selection(0);
}

}  // namespace dialogs
