// The "Status" and "HQs" groups of the country data dialog: "Mobilized?"
// needs a capital and gives a minor its parent, "Surrendered?" needs a major
// that can occupy the country (and, for a major, a war), "Annexed?" makes a
// country neutral; each marks the scripts they can invalidate for a new
// check. The occupier, the cooperation and its restriction, and the
// attachable minors of an HQ are written as they are chosen.
#include "dialogs/country/country_data_dialog.hpp"

#include "campaign_files/script_date_stamps.hpp"
#include "platform/codes.hpp"

namespace dialogs::country_data {

using namespace platform;
using D = COUNTRY_DATA_DIALOG;

namespace {

// A capital exists only when the list is present and holds at least one entry. Mobilising is
// refused without one, and annexing asks no question without one.
bool has_capital(const model::COUNTRY& c) { return c.capitals_list() && !c.capitals_list()->is_empty(); }

// The kinds whose scripts a change of status can invalidate: partisan,
// resource, surrender_1 and territory, in this order.
constexpr std::int32_t status_event_kinds[] = {6, 1, 9, 7};
// An annexation: every AI kind, and every event kind but free_unit,
// annexation, war_entry, mobilization_1 and mobilization_3.
constexpr std::int32_t annexation_ai_kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::int32_t annexation_event_kinds[] = {0, 4, 6, 1, 9, 10, 7, 13, 15, 2, 3, 16, 17, 18, 19};

}  // namespace

// The combo boxes act only when a row is chosen. The three status boxes share one dispatcher.
CountryStatusPanel::CountryStatusPanel(COUNTRY_DATA_DIALOG& dialog) : CountryPanel(dialog) {
    route({D::occupier_combo, D::cooperative_combo}, [this](Control& c) { simple_choice(c); }, has_selection);
    route({D::mobilized_check, D::surrendered_check, D::annexed_check}, [this](Control& c) { status_checked(c); });
    route({D::cooperative_check, D::attachable_check}, [this](Control& c) { simple_checked(c); });
}

// Row 0 is no cooperation and row 1 is supply. show() and simple_choice use the row index as the
// cooperative flag.
std::vector<std::string> CountryStatusPanel::cooperative_name() const {
    return {text("#COOPERATIVE_NONE="), text("#COOPERATIVE_SUPPLY=")};
}

void CountryStatusPanel::set_cooperative_combo() {
    auto& combo = control<ComboBox>(D::cooperative_combo);
    combo.reset_content();
    for (const std::string& n : cooperative_name()) combo.insert(-1, n);
}

// The candidates depend on the record's surrendered and annexed flags, so callers write those
// flags before refilling. A country neither surrendered nor annexed gets only id 0, which shows as
// none.
void CountryStatusPanel::set_occupier_combo() {
    guarded("set_occupier_combo", [&] {
        const std::int32_t country = current_country();
        const model::COUNTRY& r = record();
        IdList ids;
        if (r.surrendered() || r.annexed()) {
            for (std::int32_t i = 1; i <= 6; ++i) {
                const model::COUNTRY& m = *campaign()->country_array()->item(i);
                if (m.alignment() == r.alignment() || m.surrendered() || m.alignment() == 0) continue;
                // A candidate must be on another side, not neutral and not surrendered. A minor is
                // offered every such country even without a war. A major is offered only an enemy
                // at war with it that is mobilised, or any enemy at war with it once the major is
                // annexed.
                if ((game().countries_at_war(country, i) && (mobilised(m) || r.annexed())) || minor(country))
                    ids.add(i);
            }
        } else {
            ids.add(0);
        }
        fill_country_combo(control<ComboBox>(D::occupier_combo), occupier_data_list_, ids, country_name(),
                           "(" + text("#NONE=") + ")");
    });
}

// A stored occupier of 0 is row 0 directly, and any other id goes through the data list that
// set_occupier_combo filled. The cooperative combo is usable only while its box is ticked.
void CountryStatusPanel::show(const model::COUNTRY& r) {
    auto combo = [&](int id) -> ComboBox& { return control<ComboBox>(id); };
    auto check = [&](int id) -> CheckBox& { return control<CheckBox>(id); };
    combo(D::cooperative_combo).set_selection(r.cooperative_flag());
    combo(D::occupier_combo).set_selection(r.occupier_id() == 0 ? 0 : occupier_data_list_.row_of(r.occupier_id()));
    check(D::mobilized_check).set_checked(mobilised(r));
    check(D::surrendered_check).set_checked(r.surrendered());
    check(D::annexed_check).set_checked(r.annexed());
    check(D::cooperative_check).set_checked(r.cooperative());
    combo(D::cooperative_combo).enable(r.cooperative());
    check(D::attachable_check).set_checked(r.attachable_minors());
}

// Reads the boxes, not the record. A neutral country has Surrendered unticked first, so its
// returned value, which also enables the occupier combo, depends on Annexed alone. Annexed is open
// only to minors, and an annexed country cannot be surrendered.
bool CountryStatusPanel::enable_for(const model::COUNTRY& r, bool is_major) {
    auto& surrendered = control<CheckBox>(D::surrendered_check);
    auto& annexed = control<CheckBox>(D::annexed_check);
    if (r.alignment() == 0) {
        surrendered.set_checked(false);
        surrendered.enable(false);
    } else {
        surrendered.enable(true);
    }
    const bool held = surrendered.checked() || annexed.checked();
    control<Control>(D::occupier_combo).enable(held);
    annexed.enable(!is_major);
    if (annexed.checked()) surrendered.enable(false);
    else if (r.alignment() != 0) surrendered.enable(true);
    control<Control>(D::attachable_check).enable(is_major);
    return held;
}

void CountryStatusPanel::show_stored_occupier() {
    const std::int32_t stored = record().occupier_id();
    control<ComboBox>(D::occupier_combo).set_selection(stored == 0 ? 0 : occupier_data_list_.row_of(stored));
}

// With no stored occupier, row 0 is picked and its change is notified. A stored occupier only has
// its row selected, because the record already holds it.
void CountryStatusPanel::select_occupier() {
    auto& occupier = control<ComboBox>(D::occupier_combo);
    const std::int32_t stored = record().occupier_id();
    if (stored == 0) {
        occupier.set_selection(0);
        notify(occupier);
    } else {
        occupier.set_selection(occupier_data_list_.row_of(stored));
    }
}

// Resets the date stamps of the four status event kinds and of no AI kind.
void CountryStatusPanel::status_script_reset() {
    campaign_files::reset_date_stamps(*campaign(), {}, status_event_kinds);
}

void CountryStatusPanel::annexation_script_reset() {
    campaign_files::reset_date_stamps(*campaign(), annexation_ai_kinds, annexation_event_kinds);
}

// An occupier row is mapped to its id. A row with no id, such as no selection, leaves the occupier
// unchanged.
void CountryStatusPanel::simple_choice(Control& combo) {
    const int k = static_cast<ComboBox&>(combo).selection();
    model::COUNTRY& r = record();
    if (combo.id() == D::cooperative_combo) r.set_cooperative_flag(k);
    else if (const auto occupier = occupier_data_list_.id_of(k)) r.set_occupier_id(*occupier);
}

void CountryStatusPanel::simple_checked(Control& box) {
    const bool on = static_cast<CheckBox&>(box).checked();
    if (box.id() == D::cooperative_check) {
        record().set_cooperative(on);
        control<Control>(D::cooperative_combo).enable(on);
    } else {
        record().set_attachable_minors(on);
    }
}

void CountryStatusPanel::status_checked(Control& box) {
    if (box.id() == D::mobilized_check) mobilised_checked();
    else if (box.id() == D::surrendered_check) surrendered_checked();
    else annexed_checked();
}

// When the box is unticked, the country becomes neutral-parented at 0 only if it is a minor, or a
// major with no belligerence and no occupier dependencies. Every outcome, including the refusal,
// renews the belligerence list and resets the status scripts.
void CountryStatusPanel::mobilised_checked() {
    CountryMobilisationPanel& mobilisation = dialog().mobilisation();
    auto& box = control<CheckBox>(D::mobilized_check);
    auto& edit = control<EditBox>(D::edit_ids[0]);
    auto& bar = control<ScrollBar>(D::bar_ids[0]);
    if (box.checked() && !has_capital(record())) {
        // Refused: nothing of the country changes.
        warn("#COUNTRY_DATA_WARNING_5=");
        box.set_checked(false);
        control<CheckBox>(D::surrendered_check).set_checked(false);
    } else if (box.checked()) {
        record().set_mobilization(100);
        mobilisation.set_parent_of_mobilised_minor();
        bar.set_position(100);
        // The edit takes the bar's position after the move, so it shows what the bar actually
        // holds.
        edit.set_text(std::to_string(bar.position()));
    } else {
        // One step down first: a major at 100 is asked about its wars and
        // the countries it occupies there.
        dialog().on_vertical_scroll_control(scroll_code::line_down, bar.position(), bar);
        const std::int32_t country = current_country();
        // A major still listed as at war or occupying keeps its mobilisation value here. Only the
        // step down may have changed it.
        if (minor(country) || (belligerence_dependancy_list(*campaign(), country).empty() &&
                               occupier_dependancy_list(*campaign(), country, true, true).empty())) {
            mobilisation.make_minor_neutral_parented();
            record().set_mobilization(0);
            bar.set_position(0);
            edit.set_text(std::to_string(bar.position()));
        }
    }
    dialog().belligerence().renew_belligerence_list();
    status_script_reset();
}

// The tick is written to both surrender flags before set_occupier_combo, because the occupier list
// is built from them. A tick stands only when at least one occupier is offered. refuse warns,
// unticks the box and notifies its change.
void CountryStatusPanel::surrendered_checked() {
    CountryMobilisationPanel& mobilisation = dialog().mobilisation();
    auto& box = control<CheckBox>(D::surrendered_check);
    // A surrender that does not stand puts both flags back as they were.
    const bool was_surrendered = record().surrendered(), was_once = record().surrendered_once();
    const bool ticked = box.checked();
    record().set_surrendered(ticked);
    record().set_surrendered_once(ticked);
    set_occupier_combo();
    const bool is_minor = minor(current_country());
    const auto refuse = [&](std::string_view key) {
        warn(key);
        box.set_checked(false);
        notify(box);
    };
    // A major recorded at war while not fully mobilised is refused as one
    // that is not at war: running the branch again would find it unchanged.
    const bool may_surrender =
        is_minor || (game().country_at_war(current_country()) && record().mobilization() == 100);
    if (ticked && may_surrender) {
        if (occupier_data_list_.ids().empty()) {
            refuse("#COUNTRY_DATA_WARNING_3=");
        } else {
            model::COUNTRY& r = record();
            if (is_minor && (r.alignment() == 1 || r.alignment() == 2)) {
                // A minor on the axis side (1) takes its axis parent, and one on the allied side
                // (2) takes its allied parent.
                r.set_parent_id(r.alignment() == 1 ? r.axis_parent_id() : r.allied_parent_id());
                mobilisation.set_parent_label();
            }
            control<Control>(D::alignment_combo).enable(false);
            control<Control>(D::occupier_combo).enable(true);
            select_occupier();
            if (is_minor) {
                auto& bar = control<ScrollBar>(D::bar_ids[0]);
                bar.set_position(100);
                control<EditBox>(D::edit_ids[0]).set_text(std::to_string(bar.position()));
            }
            // Full mobilisation locks the mobilisation controls and shows the country as
            // mobilised.
            if (record().mobilization() == 100) {
                mobilisation.set_mobilisation_controls(false);
                control<CheckBox>(D::mobilized_check).set_checked(true);
            } else {
                // The capital check has unticked the box: the branch runs
                // for it as it now stands.
                box.set_checked(false);
                notify(box);
            }
        }
    } else if (ticked) {
        refuse("#COUNTRY_DATA_WARNING_6=");
    } else {
        // On untick, the occupier is cleared to row 0 and notified. The alignment and mobilisation
        // controls reopen only for a non-neutral country that passes the release test.
        auto& occupier = control<ComboBox>(D::occupier_combo);
        occupier.enable(false);
        occupier.set_selection(0);
        notify(occupier);
        if (record().alignment() != 0 && mobilisation.passes_release_test()) {
            control<Control>(D::alignment_combo).enable(true);
            mobilisation.set_mobilisation_controls(true);
        }
    }
    // For example, when a minor is ticked but no occupier is offered, the box ends unticked and
    // its earlier surrendered and surrendered-once values return.
    if (ticked && !box.checked()) {
        record().set_surrendered(was_surrendered);
        record().set_surrendered_once(was_once);
    }
    dialog().belligerence().renew_belligerence_list();
    status_script_reset();
}

// The annexed flag is written before the list is refilled, because the list is built from it. An
// untick reopens Surrendered for a non-neutral country and clears the occupier. A tick without a
// capital is taken at once; with a capital, the question decides.
void CountryStatusPanel::annexed_checked() {
    CountryMobilisationPanel& mobilisation = dialog().mobilisation();
    auto& box = control<CheckBox>(D::annexed_check);
    auto& surrendered = control<CheckBox>(D::surrendered_check);
    auto& alignment = control<ComboBox>(D::alignment_combo);
    auto& occupier = control<ComboBox>(D::occupier_combo);
    auto& edit = control<EditBox>(D::edit_ids[0]);
    auto& bar = control<ScrollBar>(D::bar_ids[0]);
    record().set_annexed(box.checked());
    set_occupier_combo();
    if (!box.checked()) {
        if (record().alignment() != 0) surrendered.enable(true);
        alignment.enable(true);
        occupier.enable(false);
        occupier.set_selection(0);
        notify(occupier);
        if (record().alignment() != 0 && mobilisation.passes_release_test()) {
            bar.set_position(0);
            edit.set_text(std::to_string(bar.position()));
            mobilisation.set_mobilisation_controls(true);
        }
    } else if (!has_capital(record()) || ask("#COUNTRY_DATA_WARNING_4=", {})) {
        // Surrendered is unticked, locked and its change notified before the alignment is cleared.
        surrendered.set_checked(false);
        surrendered.enable(false);
        notify(surrendered);
        // Not neutral yet: the alignment branch makes the country neutral.
        alignment.set_selection(0);
        notify(alignment);
        alignment.enable(false);
        occupier.enable(true);
        select_occupier();
        // An annexed country shows mobilisation 0, with the mobilisation controls locked and
        // Mobilized unticked.
        bar.set_position(0);
        edit.set_text(std::to_string(bar.position()));
        mobilisation.set_mobilisation_controls(false);
        control<CheckBox>(D::mobilized_check).set_checked(false);
    } else {
        // Declined: the country is not annexed and keeps its occupier,
        // which the refilled combo box shows.
        box.set_checked(false);
        record().set_annexed(false);
        set_occupier_combo();
        show_stored_occupier();
    }
    // Runs after every branch, including the declined one.
    annexation_script_reset();
}

}  // namespace dialogs::country_data
