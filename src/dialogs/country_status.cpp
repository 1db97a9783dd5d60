// The status of a country in the country data dialog: "Mobilized?" needs a
// capital and gives a minor its parent, "Surrendered?" needs a major that can
// occupy the country (and, for a major, a war), "Annexed?" makes a country
// neutral; each marks the scripts they can invalidate for a new check. The
// belligerence controls: the combo box chooses the other country whose entry
// the check box shows, and the check box records or ends a war, on both
// sides.
#include "dialogs/country_data_dialog.hpp"

#include "campaign_files/script_date_stamps.hpp"
#include "model/belligerence_struct.hpp"
#include "platform/codes.hpp"

namespace dialogs {

using namespace platform;

namespace {

bool is_minor(std::int32_t id) { return id >= 8 && id <= 65; }
bool has_capital(const model::COUNTRY& c) { return c.capitals_list() && !c.capitals_list()->is_empty(); }

// The kinds whose scripts a change of status can invalidate: partisan,
// resource, surrender_1 and territory, in this order.
constexpr std::int32_t status_event_kinds[] = {6, 1, 9, 7};
// An annexation: every AI kind, and every event kind but free_unit,
// annexation, war_entry, mobilization_1 and mobilization_3.
constexpr std::int32_t annexation_ai_kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::int32_t annexation_event_kinds[] = {0, 4, 6, 1, 9, 10, 7, 13, 15, 2, 3, 16, 17, 18, 19};

}  // namespace

void COUNTRY_DATA_DIALOG::status_script_reset() {
    campaign_files::reset_date_stamps(*campaign(), {}, status_event_kinds);
}

void COUNTRY_DATA_DIALOG::annexation_script_reset() {
    campaign_files::reset_date_stamps(*campaign(), annexation_ai_kinds, annexation_event_kinds);
}

void COUNTRY_DATA_DIALOG::status_checked(Control& box) {
    if (box.id() == mobilized_check) mobilised_checked();
    else if (box.id() == surrendered_check) surrendered_checked();
    else annexed_checked();
}

void COUNTRY_DATA_DIALOG::mobilised_checked() {
    auto& box = control<CheckBox>(mobilized_check);
    auto& edit = control<EditBox>(edit_ids[0]);
    auto& bar = control<ScrollBar>(bar_ids[0]);
    if (box.checked() && !has_capital(record())) {
        // Refused: nothing of the country changes.
        warn("#COUNTRY_DATA_WARNING_5=");
        box.set_checked(false);
        control<CheckBox>(surrendered_check).set_checked(false);
    } else if (box.checked()) {
        record().set_mobilization(100);
        set_parent_of_mobilised_minor();
        bar.set_position(100);
        edit.set_text(std::to_string(bar.position()));
    } else {
        // One step down first: a major at 100 is asked about its wars and
        // the countries it occupies there.
        on_vertical_scroll_control(scroll_code::line_down, bar.position(), bar);
        if (is_minor(current_country_) || (belligerence_dependancy_list(*campaign(), current_country_).empty() &&
                                           occupier_dependancy_list(*campaign(), current_country_, true, true).empty())) {
            make_minor_neutral_parented();
            record().set_mobilization(0);
            bar.set_position(0);
            edit.set_text(std::to_string(bar.position()));
        }
    }
    renew_belligerence_list();
    status_script_reset();
}

void COUNTRY_DATA_DIALOG::select_occupier() {
    auto& occupier = control<ComboBox>(occupier_combo);
    const std::int32_t stored = record().occupier_id();
    if (stored == 0) {
        occupier.set_selection(0);
        notify(occupier, 0);
    } else {
        occupier.set_selection(occupier_data_list_.row_of(stored));
    }
}

void COUNTRY_DATA_DIALOG::surrendered_checked() {
    auto& box = control<CheckBox>(surrendered_check);
    // A surrender that does not stand puts both flags back as they were.
    const bool was_surrendered = record().surrendered(), was_once = record().surrendered_once();
    const bool ticked = box.checked();
    record().set_surrendered(ticked);
    record().set_surrendered_once(ticked);
    set_occupier_combo();
    const bool minor = is_minor(current_country_);
    const auto refuse = [&](std::string_view key) {
        warn(key);
        box.set_checked(false);
        notify(box, 0);
    };
    // A major recorded at war while not fully mobilised is refused as one
    // that is not at war: running the branch again would find it unchanged.
    const bool may_surrender =
        minor || (game().country_at_war(current_country_) && record().mobilization() == 100);
    if (ticked && may_surrender) {
        if (occupier_data_list_.ids().empty()) {
            refuse("#COUNTRY_DATA_WARNING_3=");
        } else {
            model::COUNTRY& r = record();
            if (minor && (r.alignment() == 1 || r.alignment() == 2)) {
                r.set_parent_id(r.alignment() == 1 ? r.axis_parent_id() : r.allied_parent_id());
                set_parent_label();
            }
            control<Control>(alignment_combo).enable(false);
            control<Control>(occupier_combo).enable(true);
            select_occupier();
            if (minor) {
                auto& bar = control<ScrollBar>(bar_ids[0]);
                bar.set_position(100);
                control<EditBox>(edit_ids[0]).set_text(std::to_string(bar.position()));
            }
            if (record().mobilization() == 100) {
                set_mobilisation_controls(false);
                control<CheckBox>(mobilized_check).set_checked(true);
            } else {
                // The capital check has unticked the box: the branch runs
                // for it as it now stands.
                box.set_checked(false);
                notify(box, 0);
            }
        }
    } else if (ticked) {
        refuse("#COUNTRY_DATA_WARNING_6=");
    } else {
        auto& occupier = control<ComboBox>(occupier_combo);
        occupier.enable(false);
        occupier.set_selection(0);
        notify(occupier, 0);
        if (record().alignment() != 0 && passes_release_test()) {
            control<Control>(alignment_combo).enable(true);
            set_mobilisation_controls(true);
        }
    }
    if (ticked && !box.checked()) {
        record().set_surrendered(was_surrendered);
        record().set_surrendered_once(was_once);
    }
    renew_belligerence_list();
    status_script_reset();
}

void COUNTRY_DATA_DIALOG::annexed_checked() {
    auto& box = control<CheckBox>(annexed_check);
    auto& surrendered = control<CheckBox>(surrendered_check);
    auto& alignment = control<ComboBox>(alignment_combo);
    auto& occupier = control<ComboBox>(occupier_combo);
    auto& edit = control<EditBox>(edit_ids[0]);
    auto& bar = control<ScrollBar>(bar_ids[0]);
    record().set_annexed(box.checked());
    set_occupier_combo();
    if (!box.checked()) {
        if (record().alignment() != 0) surrendered.enable(true);
        alignment.enable(true);
        occupier.enable(false);
        occupier.set_selection(0);
        notify(occupier, 0);
        if (record().alignment() != 0 && passes_release_test()) {
            bar.set_position(0);
            edit.set_text(std::to_string(bar.position()));
            set_mobilisation_controls(true);
        }
    } else if (!has_capital(record()) || ask("#COUNTRY_DATA_WARNING_4=", {})) {
        surrendered.set_checked(false);
        surrendered.enable(false);
        notify(surrendered, 0);
        // Not neutral yet: the alignment branch makes the country neutral.
        alignment.set_selection(0);
        notify(alignment, 0);
        alignment.enable(false);
        occupier.enable(true);
        select_occupier();
        bar.set_position(0);
        edit.set_text(std::to_string(bar.position()));
        set_mobilisation_controls(false);
        control<CheckBox>(mobilized_check).set_checked(false);
    } else {
        // Declined: the country is not annexed and keeps its occupier,
        // which the refilled combo box shows.
        box.set_checked(false);
        record().set_annexed(false);
        set_occupier_combo();
        const std::int32_t stored = record().occupier_id();
        occupier.set_selection(stored == 0 ? 0 : occupier_data_list_.row_of(stored));
    }
    annexation_script_reset();
}

void COUNTRY_DATA_DIALOG::belligerence_checked(Control&) {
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
