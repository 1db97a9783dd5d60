/*
 * Builds and runs the country data dialog. The template lays out every control, and the label
 * table maps control ids to text keys. Notifications go to the country list first, then to the
 * first panel route that takes them. Choosing a country sets current_country_, refills the
 * country-dependent combos and the centres, then shows the record's values and enables controls by
 * its state. A deep-copied snapshot of the countries is taken on the first fill or selection after
 * a reset, and set_update_list compares the live countries with it.
 */
#include "dialogs/country/country_data_dialog.hpp"

#include <algorithm>

#include "platform/codes.hpp"
#include "shell/dialog_conventions.hpp"
#include "support/failure.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;
using namespace country_data;

namespace {

// Example: key_n("COUNTRY_DATA_TEXT_", 3) gives "#COUNTRY_DATA_TEXT_3=".
std::string key_n(const char* stem, int n) { return std::string("#") + stem + std::to_string(n) + "="; }

// Pairs each labelled control id with its text key. Ids 1901 to 1925 take keys 1 to 25, and the
// second "Cities:" label 1926 shares key 24 with 1924. The three Add buttons share key 32 and the
// three Remove buttons key 33. Ids 1961 to 1969, which are Up, Down and the seven edit buttons,
// take 34 to 42.
std::vector<std::pair<int, std::string>> label_table() {
    std::vector<std::pair<int, std::string>> labels;
    for (int n = 1; n <= 25; ++n) labels.emplace_back(1900 + n, key_n("COUNTRY_DATA_TEXT_", n));
    labels.emplace_back(1926, "#COUNTRY_DATA_TEXT_24=");
    labels.emplace_back(1927, "#COUNTRY_DATA_TEXT_26=");
    // Key 43 goes to 1975, 44 to 1978, and so on up to 47 for 1985.
    const int frames[] = {1975, 1978, 1980, 1983, 1985};
    for (int i = 0; i < 5; ++i) labels.emplace_back(frames[i], key_n("COUNTRY_DATA_TEXT_", 43 + i));
    for (int i = 0; i < 5; ++i) labels.emplace_back(1970 + i, key_n("COUNTRY_DATA_TEXT_", 27 + i));
    labels.emplace_back(1988, "#COUNTRY_DATA_TEXT_48=");
    for (int id : {1957, 1959, 1981}) labels.emplace_back(id, "#COUNTRY_DATA_TEXT_32=");
    for (int id : {1958, 1960, 1982}) labels.emplace_back(id, "#COUNTRY_DATA_TEXT_33=");
    for (int i = 0; i < 9; ++i) labels.emplace_back(1961 + i, key_n("COUNTRY_DATA_TEXT_", 34 + i));
    labels.emplace_back(4715, "#UNIT_COST_TEXT_4=");
    labels.emplace_back(4716, "#APPLY_DATA=");
    labels.emplace_back(1, "#OK=");
    return labels;
}

}  // namespace

DialogTemplate COUNTRY_DATA_DIALOG::dialog_template_117() {
    using namespace control_style;
    // Every town list allows several selected rows, which the Add and Remove handlers take
    // together.
    const std::uint32_t town_list = multiple_selection | vertical_scroll | border;
    std::vector<ControlTemplate> c = {
        group_box(1901, "Select Country", 7, 7, 110, 380),
        list_box(1928, 12, 18, 100, 364, vertical_scroll | border),
        // Flags.
        group_box(1902, "Flags", 122, 7, 208, 96),
        static_text(1908, "Alignment:", 128, 20, 70, 8),
        combo_box(1942, 200, 18, 124, 100, vertical_scroll),
        static_text(1909, "Allied Parent:", 128, 34, 70, 8),
        combo_box(1943, 200, 32, 124, 100, vertical_scroll),
        static_text(1910, "Axis Parent:", 128, 48, 70, 8),
        combo_box(1944, 200, 46, 124, 100, vertical_scroll),
        static_text(1911, "Build Restrictions:", 128, 62, 70, 8),
        combo_box(1945, 200, 60, 124, 100, vertical_scroll),
        static_text(1912, "Scorched Earth:", 128, 76, 70, 8),
        combo_box(1946, 200, 74, 124, 100, vertical_scroll),
        static_text(1975, "Air Op. Restriction:", 128, 90, 70, 8),
        combo_box(1976, 200, 88, 124, 100, vertical_scroll),
        // Mobilisation, beside the preview.
        group_box(1983, "Mobilization %", 122, 106, 88, 56),
        edit_box(1933, 128, 118, 30, 12, border),
        scroll_bar(1948, 158, 118, 10, 12),
        static_text(1913, "", 128, 134, 78, 24),
        // The preview draws at fixed client pixels inside this frame.
        // Level with the mobilisation frame, so that its title stands clear
        // of the combo box above.
        group_box(1904, "Default Unit Orientation", 214, 106, 116, 56),
        // The preview's picture, placed over the frame at set-up.
        picture(preview_picture, 0, 272, 116, 52, 44),
        check_box(1974, "Mirrored", 220, 146, 48, 10),
        edit_box(1986, 220, 110, 20, 12, hidden | border),
        scroll_bar(1987, 240, 110, 10, 12, hidden),
        // Belligerence.
        group_box(1985, "Belligerence", 122, 166, 208, 30),
        combo_box(1984, 128, 178, 150, 100, vertical_scroll),
        check_box(1989, "", 286, 179, 12, 10),
        // Status.
        group_box(1903, "Status", 122, 200, 208, 84),
        check_box(1970, "Mobilized?", 128, 212, 86, 10),
        check_box(1971, "Surrendered?", 128, 226, 86, 10),
        check_box(1972, "Annexed?", 128, 240, 86, 10),
        check_box(1973, "Cooperative?", 128, 254, 86, 10),
        static_text(1914, "Occupier:", 222, 212, 100, 8),
        combo_box(1947, 222, 222, 102, 100, vertical_scroll),
        static_text(1978, "Coop. Restriction:", 222, 240, 100, 8),
        combo_box(1977, 222, 250, 102, 100, vertical_scroll),
        group_box(1915, "HQs", 122, 288, 208, 24),
        check_box(1988, "Attachable Minors?", 128, 298, 120, 10),
        // Modifiers.
        group_box(1905, "Modifiers", 336, 7, 328, 126),
    };
    const char* modifier_labels[8] = {"Initial Military Production Points (MPP)", "Industrial Modifier (%)",
                                      "Max Occupational Efficiency (%)", "Soft Build Penalty (%)",
                                      "Fortification Build Delay (Months)", "Min Paratroop Prepare Supply Level",
                                      "Max HQ Attachments", "Max HQ Attachment Range"};
    // Each modifier row sits 14 units below the one before, starting at 18: row 0 is at 18 and row
    // 7 at 116, each with its label 2 lower. The rows use spinner pairs 2 to 9 and labels 1916 to
    // 1923; pair 1, the mobilisation, and pair 10, the hidden one, are placed elsewhere.
    for (int i = 0; i < 8; ++i) {
        const int y = 18 + 14 * i;
        c.push_back(static_text(1916 + i, modifier_labels[i], 342, y + 2, 220, 8));
        c.push_back(edit_box(edit_ids[i + 1], 566, y, 40, 12, border));
        c.push_back(scroll_bar(bar_ids[i + 1], 606, y, 10, 12));
    }
    const std::vector<ControlTemplate> rest = {
        // Capitals.
        group_box(1906, "", 336, 138, 160, 170),
        static_text(1924, "Cities:", 342, 146, 70, 8),
        list_box(1929, 342, 156, 70, 90, town_list),
        static_text(1925, "Capitals:", 420, 146, 70, 8),
        list_box(1930, 420, 156, 70, 90, town_list),
        push_button(1957, "Add", 342, 250, 34, 14),
        push_button(1958, "Remove", 378, 250, 34, 14),
        push_button(1961, "Up", 420, 250, 34, 14),
        push_button(1962, "Down", 456, 250, 34, 14),
        // Industrial and supply centres.
        group_box(1907, "", 500, 138, 164, 170),
        static_text(1926, "Cities:", 506, 146, 74, 8),
        list_box(1931, 506, 156, 74, 140, town_list),
        static_text(1927, "Industrial Centers:", 586, 146, 72, 8),
        list_box(1932, 586, 156, 72, 50, town_list),
        push_button(1959, "Add", 586, 208, 34, 12),
        push_button(1960, "Remove", 624, 208, 34, 12),
        static_text(1980, "Supply Centers:", 586, 224, 72, 8),
        list_box(1979, 586, 234, 72, 50, town_list),
        push_button(1981, "Add", 586, 288, 34, 12),
        push_button(1982, "Remove", 624, 288, 34, 12),
        // The per-country dialogs, the copies and OK.
        push_button(1963, "Edit Unit Build Data", 122, 318, 100, 14),
        push_button(1964, "Edit Unit Cost Data", 226, 318, 100, 14),
        push_button(1965, "Edit Production Delay Data", 330, 318, 100, 14),
        push_button(1966, "Edit Combat Target Data", 434, 318, 100, 14),
        push_button(1967, "Edit Research", 122, 336, 100, 14),
        push_button(1968, "Edit Diplomacy", 226, 336, 100, 14),
        push_button(1969, "Edit Production Queue", 330, 336, 100, 14),
        push_button(4715, "Restore Defaults", 122, 354, 100, 14),
        push_button(4716, "Apply Data", 226, 354, 100, 14),
        push_button(1, "OK", 604, 372, 60, 16, default_button),
    };
    c.insert(c.end(), rest.begin(), rest.end());
    return form_template(template_id, "Country Data", 670, 394, std::move(c));
}

// Panels are built in declaration order, which the header ties to spinner binding. panels_ lists
// them in the same order, and after_notify gives a control to the first panel whose route takes
// it.
COUNTRY_DATA_DIALOG::COUNTRY_DATA_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context, {dialog_template_117(), "country_data_dialog", "#COUNTRY_DATA=", label_table()}),
      flags_(*this),
      mobilisation_(*this),
      modifiers_(*this),
      orientation_(*this),
      status_(*this),
      belligerence_(*this),
      centres_(*this),
      tables_(*this),
      panels_{&flags_, &mobilisation_, &modifiers_, &orientation_, &status_, &belligerence_, &centres_, &tables_} {}

// Adds every id any panel route answers to the form's own list, once per route that names it, with
// the second field left empty.
std::vector<ExpectedControl> COUNTRY_DATA_DIALOG::expected_controls() const {
    std::vector<ExpectedControl> e = DialogForm::expected_controls();
    for (const FormPanel* panel : panels_)
        for (const PanelRoute& route : panel->routes())
            for (int id : route.controls) e.push_back({id, std::nullopt});
    return e;
}

// A notification from the country list always goes to select_country. Other controls reach panel
// routes only once a country is chosen; the first route that takes the control handles it and ends
// the search, and otherwise the mobilisation panel's edit_section gets it.
void COUNTRY_DATA_DIALOG::after_notify(Control& control, int) {
    // Before the first country is chosen only the edits' marks follow.
    if (control.id() == country_list) {
        select_country();
        return;
    }
    if (current_country_ != 0)
        for (const FormPanel* panel : panels_)
            for (const PanelRoute& route : panel->routes())
                if (route.takes(control)) {
                    route.handler(control);
                    return;
                }
    mobilisation_.edit_section(control);
}

// Throws a Failure when the array is missing, the id is outside it or its slot is empty. Such a
// failure for id 0 reads "the campaign holds no country 0".
model::COUNTRY& COUNTRY_DATA_DIALOG::record() const {
    const auto& countries = campaign()->country_array();
    if (!countries || !countries->valid_index(current_country_) || !countries->item(current_country_))
        throw support::Failure("the campaign holds no country " + std::to_string(current_country_));
    return *countries->item(current_country_);
}

// Returns false without a main window and shows nothing. With countries, the body lists each name
// after a dash, with an empty name for ids outside 0 to 65, then asks to proceed. Any answer but
// Yes returns false.
bool COUNTRY_DATA_DIALOG::ask(std::string_view key, const CountryIds& countries) {
    // Exclamation, Yes and No; Yes is 6.
    constexpr std::uint32_t question_style = 0x34;
    constexpr int yes = 6;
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

// --- change tracking --------------------------------------------------------

void COUNTRY_DATA_DIALOG::set_update_list() {
    // Without a snapshot, as after reset_original_country_array, the update list becomes empty.
    guarded("set_update_list", [&] { update_list_ = dialogs::set_update_list(original_country_array_.get(), *campaign()); });
}

void COUNTRY_DATA_DIALOG::reset_original_country_array() {
    // Dropping the snapshot lets the next fill or country choice take a fresh one.
    guarded("reset_original_country_array", [&] { original_country_array_ = {}; });
}

// --- names --------------------------------------------------------------------

std::vector<std::string> COUNTRY_DATA_DIALOG::country_name() const {
    std::vector<std::string> names;
    // Each entry is the text of the key at the same index of country_name_keys.
    for (std::string_view key : texts::country_name_keys) names.push_back(text(key));
    return names;
}

std::vector<std::string> COUNTRY_DATA_DIALOG::resource_name() const {
    std::vector<std::string> names;
    for (std::string_view key : texts::resource_name_keys) names.push_back(text(key));
    return names;
}

void COUNTRY_DATA_DIALOG::set_country_list() {
    const std::vector<std::string> names = country_name();
    // Each row shows the name at the index of the country id that its IdList row stands for.
    country_ids_.fill(control<ListBox>(country_list),
                      [&](std::int32_t id) { return names[static_cast<std::size_t>(id)]; });
}

// --- set-up and selection ---------------------------------------------------

void COUNTRY_DATA_DIALOG::fill() {
    // Combos that do not depend on the country are filled once here; the parent, occupier and
    // belligerence combos are refilled on each choice.
    orientation_.set_up();
    flags_.set_alignment_combo();
    flags_.set_build_restrictions_combo();
    flags_.set_scorched_earth_combo();
    flags_.set_aircraft_operation_combo();
    status_.set_cooperative_combo();
    set_country_list();
    // The snapshot is taken before the first country is shown: showing
    // stores what it shows, and a change it forces must be found after the
    // dialog has closed.
    if (!original_country_array_) original_country_array_ = dialogs::original_country_array(*campaign());
    auto& list = control<ListBox>(country_list);
    list.set_selection(0);
    orientation_.place_preview();
    list.set_focus();
}

void COUNTRY_DATA_DIALOG::select_country() {
    // With no row selected the list stands for the first country.
    const int row = control<ListBox>(country_list).selection();
    // An id the IdList cannot map leaves the dialog on its current country.
    const std::optional<std::int32_t> id = row < 0 ? std::optional<std::int32_t>(1) : country_ids_.id_of(row);
    if (!id) return;
    // Set before anything else, since the centres scan and record() below read it.
    current_country_ = *id;
    flags_.set_allied_parent_combo();
    flags_.set_axis_parent_combo();
    status_.set_occupier_combo();
    guarded("reset_belligerence_lists", [&] { reset_belligerence_lists(*campaign(), game()); });
    belligerence_.set_belligerence_combo();
    // Each choice starts the belligerence combo at its first entry.
    control<ComboBox>(belligerence_combo).set_selection(0);
    centres_.show();
    show_previously_entered_info();
    // A missing snapshot is taken here too, so a choice made after reset_original_country_array
    // tracks changes again.
    if (!original_country_array_) original_country_array_ = dialogs::original_country_array(*campaign());
    orientation_.draw_unit_orientation();
}

void COUNTRY_DATA_DIALOG::after_scroll(ScrollBar& bar, int code) {
    // Paging or dragging moves nothing, but the edit is written again with
    // the unchanged position, as after an arrow.
    if (code == scroll_code::line_up || code == scroll_code::line_down) return;
    // A bar at index i of bar_ids writes the edit at index i of edit_ids: 1949 writes 1934. A bar
    // not in the table writes nothing.
    for (int i = 0; i < 10; ++i)
        if (bar.id() == bar_ids[i]) control<EditBox>(edit_ids[i]).set_text(std::to_string(bar.position()));
}

void COUNTRY_DATA_DIALOG::show_previously_entered_info() {
    guarded("show_previously_entered_info", [&] {
        // Values: the choices and boxes first, which notify nothing, then
        // the spinners in pair order, each edit storing what it shows
        // through its change notification.
        const model::COUNTRY& r = record();
        flags_.show(r);
        status_.show(r);
        control<ComboBox>(belligerence_combo).set_selection(0);
        orientation_.show(r);
        mobilisation_.show(r);
        modifiers_.show(r);
        // Enabling, each step over the earlier ones.
        const model::COUNTRY& rr = record();
        const bool is_major = major(current_country_);
        const std::int32_t axis = number_of_axis_majors(*campaign());
        const std::int32_t allied = number_of_allied_majors(*campaign());
        // True for a mobilised major with alignment 1 or 2 that is the only major on its side,
        // with none on the other. Alignment 1 is checked against the axis count and 2 against the
        // allied count. Example: alignment 2 with one allied and no axis major gives true.
        const bool sole = is_major && (rr.alignment() == 1 || rr.alignment() == 2) && mobilised(rr) &&
                          (rr.alignment() == 1 ? axis == 1 && allied == 0 : allied == 1 && axis == 0);
        const bool held = status_.enable_for(rr, is_major);
        // Mobilisation controls are open only for a nonzero alignment that is not sole, and only
        // when status_.enable_for returned false. The alignment combo closes for an annexed,
        // surrendered or sole country.
        mobilisation_.set_mobilisation_controls(!(rr.alignment() == 0 || sole) && !held);
        control<Control>(alignment_combo).enable(!(rr.annexed() || rr.surrendered() || sole));
        belligerence_.refresh_belligerence_controls();
        modifiers_.enable_for(is_major);
        mobilisation_.set_parent_label();
    });
}

}  // namespace dialogs
