// The "Flags" group of the country data dialog, and what every panel of the
// dialog reads of the country shown.
#include "dialogs/country/country_data_dialog.hpp"

#include "texts/localized_id_names.hpp"

namespace dialogs::country_data {

using namespace platform;
using D = COUNTRY_DATA_DIALOG;

// True when the combo box has a row chosen, since a selection below zero means none. It reads the
// control as a ComboBox, so it fits only combo boxes.
bool has_selection(const Control& combo) { return static_cast<const ComboBox&>(combo).selection() >= 0; }

CountryPanel::CountryPanel(COUNTRY_DATA_DIALOG& dialog) : FormPanel(dialog), dialog_(dialog) {}

// These accessors forward to the dialog, so every panel reads the same current country, record and
// names at the moment of the call.
std::int32_t CountryPanel::current_country() const { return dialog_.current_country_; }

model::COUNTRY& CountryPanel::record() const { return dialog_.record(); }

std::vector<std::string> CountryPanel::country_name() const { return dialog_.country_name(); }

bool CountryPanel::ask(std::string_view key, const CountryIds& countries) const { return dialog_.ask(key, countries); }

namespace {

// Clears the box and appends each name at the end, so row i shows names[i]. show() relies on this
// when it selects a row straight from a stored value.
void fill_names(ComboBox& combo, const std::vector<std::string>& names) {
    combo.reset_content();
    for (const std::string& n : names) combo.insert(-1, n);
}

}  // namespace

CountryFlagsPanel::CountryFlagsPanel(COUNTRY_DATA_DIALOG& dialog) : CountryPanel(dialog) {
    // Each route pairs a group of controls with a handler and a test on the changed control. The
    // alignment uses new_alignment as its test, and the other combos use has_selection.
    route({D::alignment_combo}, [this](Control& c) { alignment_chosen(c); },
          [this](const Control& c) { return new_alignment(c); });
    route({D::build_combo, D::scorched_earth_combo, D::aircraft_operation_combo}, [this](Control& c) { simple_choice(c); },
          has_selection);
    route({D::allied_parent_combo, D::axis_parent_combo}, [this](Control& c) { parent_chosen(c); }, has_selection);
}

// show() selects the row whose index equals the stored alignment, so the order of
// texts::alignment_name_keys must follow the alignment values.
std::vector<std::string> CountryFlagsPanel::alignment_name() const {
    std::vector<std::string> names;
    for (std::string_view key : texts::alignment_name_keys) names.push_back(text(key));
    return names;
}

// The row index is the stored flag: show() selects row r.scorched_earth_flag() and simple_choice
// stores the chosen row, so none is 0 and full is 3.
std::vector<std::string> CountryFlagsPanel::scorched_earth_name() const {
    return {text("#SCORCHED_NONE="), text("#SCORCHED_ON_INVASION="), text("#SCORCHED_ON_LIBERATION="),
            text("#SCORCHED_FULL=")};
}

std::vector<std::string> CountryFlagsPanel::build_restrictions_name() const {
    return {text("#BUILD_NONE="), text("#BUILD_HOME=")};
}

// Built at each call, like the other tables, so that a campaign's own texts
// show in this list too.
std::vector<std::string> CountryFlagsPanel::aircraft_operation_name() const {
    return {text("#AIRCRAFT_OPERATION_NONE="), text("#AIRCRAFT_OPERATION_HOME=")};
}

void CountryFlagsPanel::set_alignment_combo() { fill_names(control<ComboBox>(D::alignment_combo), alignment_name()); }
void CountryFlagsPanel::set_build_restrictions_combo() {
    fill_names(control<ComboBox>(D::build_combo), build_restrictions_name());
}
void CountryFlagsPanel::set_scorched_earth_combo() {
    fill_names(control<ComboBox>(D::scorched_earth_combo), scorched_earth_name());
}
void CountryFlagsPanel::set_aircraft_operation_combo() {
    fill_names(control<ComboBox>(D::aircraft_operation_combo), aircraft_operation_name());
}

// Copies ids into data so that a row can later be mapped back to its id. Id 0 shows the none text
// and any other id indexes names, so names needs an entry for every id listed. For ids {0, 3} the
// rows are the none text and names[3].
void fill_country_combo(ComboBox& combo, IdList& data, const IdList& ids, const std::vector<std::string>& names,
                        const std::string& none) {
    combo.reset_content();
    data = ids;
    for (std::int32_t id : ids.ids()) combo.insert(-1, id == 0 ? none : names[static_cast<std::size_t>(id)]);
}

void CountryFlagsPanel::fill_parent_combo(int combo_id, IdList& data, std::int32_t alignment) {
    // A major is its own parent: it is offered no country.
    IdList ids;
    // A minor is offered those of countries 1 to 6 whose alignment equals the side's value. When
    // none matches, the list and the combo box stay empty.
    if (major(current_country())) ids.add(0);
    else
        for (std::int32_t i = 1; i <= 6; ++i)
            if (campaign()->country_array()->item(i)->alignment() == alignment) ids.add(i);
    fill_country_combo(control<ComboBox>(combo_id), data, ids, country_name(), "(" + text("#NONE=") + ")");
}

void CountryFlagsPanel::set_allied_parent_combo() {
    // The allied side is alignment 2 and the axis side is 1, the same values parent_chosen
    // compares with the record's alignment.
    guarded("set_allied_parent_combo", [&] { fill_parent_combo(D::allied_parent_combo, allied_parent_data_list_, 2); });
}

void CountryFlagsPanel::set_axis_parent_combo() {
    guarded("set_axis_parent_combo", [&] { fill_parent_combo(D::axis_parent_combo, axis_parent_data_list_, 1); });
}

// The parent combos map stored ids to rows through their data lists, so they must already be
// filled for this country.
void CountryFlagsPanel::show(const model::COUNTRY& r) {
    auto combo = [&](int id) -> ComboBox& { return control<ComboBox>(id); };
    combo(D::alignment_combo).set_selection(r.alignment());
    combo(D::allied_parent_combo).set_selection(allied_parent_data_list_.row_of(r.allied_parent_id()));
    combo(D::axis_parent_combo).set_selection(axis_parent_data_list_.row_of(r.axis_parent_id()));
    combo(D::build_combo).set_selection(r.build_flag());
    combo(D::scorched_earth_combo).set_selection(r.scorched_earth_flag());
    combo(D::aircraft_operation_combo).set_selection(r.aircraft_operation_flag());
}

// With a stored alignment of 1, row 1 gives false, row 2 gives true, and no selection (-1) gives
// false.
bool CountryFlagsPanel::new_alignment(const Control& combo) const {
    const int n = static_cast<const ComboBox&>(combo).selection();
    return n >= 0 && n != record().alignment();
}

void CountryFlagsPanel::simple_choice(Control& combo) {
    const int k = static_cast<ComboBox&>(combo).selection();
    model::COUNTRY& r = record();
    // Any combo other than the build and scorched earth boxes falls to the default and sets the
    // aircraft operation flag.
    switch (combo.id()) {
    case D::build_combo: r.set_build_flag(k); break;
    case D::scorched_earth_combo: r.set_scorched_earth_flag(k); break;
    default: r.set_aircraft_operation_flag(k); break;
    }
}

void CountryFlagsPanel::parent_chosen(Control& combo) {
    // A mobilised minor of the parent's side takes the parent at once.
    const bool allied = combo.id() == D::allied_parent_combo;
    // The selected row is mapped to a country id through the side's data list. An empty result
    // leaves the record untouched.
    const auto parent = (allied ? allied_parent_data_list_ : axis_parent_data_list_)
                            .id_of(static_cast<ComboBox&>(combo).selection());
    if (!parent) return;
    model::COUNTRY& r = record();
    if (allied) r.set_allied_parent_id(*parent);
    else r.set_axis_parent_id(*parent);
    // For example, when country 3 is picked in the axis combo for a mobilised minor of alignment
    // 1, both its axis parent and its parent become 3, and the label shows names[3]. Ids outside 0
    // to 65 show no name.
    if (!minor(current_country()) || !mobilised(r) || r.alignment() != (allied ? 2 : 1)) return;
    r.set_parent_id(*parent);
    const std::vector<std::string> names = country_name();
    control<Control>(D::parent_label)
        .set_text(text("#COUNTRY_DATA_TEXT_13=") + (allied ? "-> " : " -> ") +
                  (*parent >= 0 && *parent <= 65 ? names[static_cast<std::size_t>(*parent)] : std::string()));
}

}  // namespace dialogs::country_data
