/*
 * Edits a campaign's country records: builds the dialog's template, fills its choice lists from
 * localised texts, shows the chosen country's record and writes each control change straight into
 * it. Every change notification goes through after_notify, which picks a handler from
 * notify_table, while the spin pairs bind edits and scroll bars to record getters and setters.
 * current_country_ (0 until a country is chosen) selects the record that record() fetches;
 * repaint_ gates the orientation preview; original_country_array_ is a snapshot taken once and
 * compared with the campaign in set_update_list. fill must run first, and select_country rebuilds
 * the id-mapped lists before show_previously_entered_info turns stored ids into rows of those
 * lists.
 */
#include "dialogs/country_data_dialog.hpp"

#include <algorithm>
#include <stdexcept>

#include "dialogs/combat_target_dialog.hpp"
#include "dialogs/cost_dialog.hpp"
#include "dialogs/delay_dialog.hpp"
#include "dialogs/diplomacy_dialog.hpp"
#include "dialogs/research_dialog.hpp"
#include "dialogs/unit_build_dialog.hpp"
#include "dialogs/production_queue_dialog.hpp"

#include "model/map_object.hpp"
#include "platform/codes.hpp"
#include "platform/gdi.hpp"
#include "render/gdi_helpers.hpp"
#include "support/failure.hpp"
#include "texts/command_ids.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;

namespace {

// Parent id of a minor attached to no side; the parent label shows no country for it.
constexpr std::int32_t neutral = 7;
// Resource id whose name is appended to capital-list rows in position_row.
constexpr std::int32_t capital_resource = 5;
constexpr int three_d_units_command = texts::command::three_d_units;

// Majors are ids 1..6 and minors 8..65; 7 and 0 are neither.
bool major(std::int32_t id) { return id >= 1 && id <= 6; }
bool minor(std::int32_t id) { return id >= 8 && id <= 65; }
// Only exactly 100 counts as mobilised.
bool mobilised(const model::COUNTRY& c) { return c.mobilization() == 100; }

// The values of the ten spinner pairs, in pair order (pair 10 stands for no
// field).
struct PairValue {
    std::int32_t maximum;
    int step;
    std::int32_t (model::COUNTRY::*get)() const;
    void (model::COUNTRY::*set)(std::int32_t);
};
// Pair i's range is 0..maximum with the given step; pair 0 is mobilisation, pairs 1..8 the
// modifier rows. The last pair has no accessors, so it gets no get or set and
// show_previously_entered_info loops over the first nine only.
constexpr PairValue pair_values[10] = {
    {100, 1, &model::COUNTRY::mobilization, &model::COUNTRY::set_mobilization},
    {9999, 1, &model::COUNTRY::mpp, &model::COUNTRY::set_mpp},
    {1000, 5, &model::COUNTRY::industrial_modifier, &model::COUNTRY::set_industrial_modifier},
    {100, 10, &model::COUNTRY::max_occupational_efficiency, &model::COUNTRY::set_max_occupational_efficiency},
    {100, 10, &model::COUNTRY::build_penalty, &model::COUNTRY::set_build_penalty},
    {365, 1, &model::COUNTRY::fortification_delay, &model::COUNTRY::set_fortification_delay},
    {11, 1, &model::COUNTRY::paratroops_supply, &model::COUNTRY::set_paratroops_supply},
    {25, 1, &model::COUNTRY::max_hq_attachments, &model::COUNTRY::set_max_hq_attachments},
    {25, 1, &model::COUNTRY::max_hq_attachment_range, &model::COUNTRY::set_max_hq_attachment_range},
    {100, 1, nullptr, nullptr},
};

// key_n("COUNTRY_DATA_TEXT_", 3) gives "#COUNTRY_DATA_TEXT_3=".
std::string key_n(const char* stem, int n) { return std::string("#") + stem + std::to_string(n) + "="; }

// Pairs control ids with text keys: ids 1901..1925 take texts 1..25, the five frames texts 43..47,
// ids 1970..1974 texts 27..31, all Add buttons text 32 and all Remove buttons text 33.
std::vector<std::pair<int, std::string>> label_table() {
    std::vector<std::pair<int, std::string>> labels;
    for (int n = 1; n <= 25; ++n) labels.emplace_back(1900 + n, key_n("COUNTRY_DATA_TEXT_", n));
    labels.emplace_back(1926, "#COUNTRY_DATA_TEXT_24=");
    labels.emplace_back(1927, "#COUNTRY_DATA_TEXT_26=");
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

// The control ids here are the ones notify_table and label_table refer to; the preview picture is
// placed again at set-up by fill.
DialogTemplate COUNTRY_DATA_DIALOG::dialog_template_117() {
    using namespace control_style;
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
        group_box(1904, "Default Unit Orientation", 214, 100, 116, 62),
        // The preview's picture, placed over the frame at set-up.
        picture(preview_picture, 0, 272, 110, 52, 44),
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
    // Modifier row i sits 14 units below row i - 1 and uses spin pair i + 1, pair 0 being
    // mobilisation.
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

COUNTRY_DATA_DIALOG::COUNTRY_DATA_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context, {dialog_template_117(), "country_data_dialog", "#COUNTRY_DATA=", label_table()}) {
    // Registers the ten fields in pair order, so field i matches edit_ids[i], bar_ids[i] and
    // pair_values[i].
    for (int i = 0; i < 10; ++i) {
        const PairValue v = pair_values[i];
        SpinField f;
        f.edit_id = edit_ids[i];
        f.bar_id = bar_ids[i];
        f.range = [v] { return std::pair<std::int32_t, std::int32_t>{0, v.maximum}; };
        f.step = v.step;
        // Pairs 1..8 read and write the record; with no country chosen the getter gives 0 and the
        // setter stores nothing.
        if (v.get && i > 0) {
            f.get = [this, v]() -> double { return current_country_ == 0 ? 0.0 : (record().*v.get)(); };
            f.set = [this, v](double value) {
                if (current_country_ != 0) (record().*v.set)(static_cast<std::int32_t>(value));
            };
        }
        // Typed values within range are stored; the rule for other typed
        // text belongs to the edits' own handling.
        // The mobilisation (pair 1) is stored by its own branch, which
        // first keeps what it needs for the closing checks.
        f.typed_text_moves_bar = i > 0;
        if (i == 0) f.get = [this]() -> double { return current_country_ == 0 ? 0.0 : record().mobilization(); };
        spinners().add(std::move(f));
    }
}

// The first row whose controls hold the id and whose condition passes handles the notification.
// new_alignment lets the alignment combo through only when its choice differs from the stored one,
// so the nested notify in alignment_chosen falls through to edit_section.
const std::vector<COUNTRY_DATA_DIALOG::NotifyRow>& COUNTRY_DATA_DIALOG::notify_table() {
    using D = COUNTRY_DATA_DIALOG;
    static const std::vector<NotifyRow> rows = {
        {{country_list}, nullptr, &D::country_selected},
        {{capitals}, nullptr, &D::capitals_selected},
        {{alignment_combo}, &D::new_alignment, &D::alignment_chosen},
        {{build_combo, scorched_earth_combo, occupier_combo, aircraft_operation_combo, cooperative_combo},
         &D::has_selection, &D::simple_choice},
        {{belligerence_combo}, &D::has_selection, &D::belligerence_chosen},
        {{allied_parent_combo, axis_parent_combo}, &D::has_selection, &D::parent_chosen},
        {{mobilized_check, surrendered_check, annexed_check}, nullptr, &D::status_checked},
        {{cooperative_check, mirrored_check, attachable_check}, nullptr, &D::simple_checked},
        {{belligerence_check}, nullptr, &D::belligerence_checked},
        {{1957, 1958, 1959, 1960, up_button, down_button, 1981, 1982}, nullptr, &D::centre_button},
        // The per-country dialogs made by country_table_dialog.
        {{unit_build_button, cost_button, delay_button, combat_target_button, research_button, diplomacy_button,
          production_queue_button},
         nullptr,
         &D::country_table_button},
        {{restore_defaults_button, apply_data_button}, nullptr, &D::copy_button},
    };
    return rows;
}

// A matched handler returns at once, so edit_section runs only for controls no row takes.
void COUNTRY_DATA_DIALOG::after_notify(Control& control, int) {
    // Before the first country is chosen only the edits' marks follow.
    if (current_country_ != 0 || control.id() == country_list)
        for (const NotifyRow& row : notify_table()) {
            if (std::find(row.controls.begin(), row.controls.end(), control.id()) == row.controls.end()) continue;
            if (row.condition && !(this->*row.condition)(control)) continue;
            (this->*row.handler)(control);
            return;
        }
    edit_section(control);
}

// Selection -1 means nothing chosen, which the handlers must not store.
bool COUNTRY_DATA_DIALOG::has_selection(const Control& combo) const {
    return static_cast<const ComboBox&>(combo).selection() >= 0;
}

bool COUNTRY_DATA_DIALOG::new_alignment(const Control& combo) const {
    const int n = static_cast<const ComboBox&>(combo).selection();
    return n >= 0 && n != record().alignment();
}

// Combo rows equal the stored flag values, as fill_names keeps table order; the occupier row is
// turned into an id through occupier_data_list_, and a row without an id leaves the record as it
// is.
void COUNTRY_DATA_DIALOG::simple_choice(Control& combo) {
    const int k = static_cast<ComboBox&>(combo).selection();
    model::COUNTRY& r = record();
    switch (combo.id()) {
    case build_combo: r.set_build_flag(k); break;
    case scorched_earth_combo: r.set_scorched_earth_flag(k); break;
    case aircraft_operation_combo: r.set_aircraft_operation_flag(k); break;
    case cooperative_combo: r.set_cooperative_flag(k); break;
    default:
        if (const auto occupier = occupier_data_list_.id_of(k)) r.set_occupier_id(*occupier);
        break;
    }
}

// The allied side is alignment 2 and the axis side 1, matching the check below.
void COUNTRY_DATA_DIALOG::parent_chosen(Control& combo) {
    // A mobilised minor of the parent's side takes the parent at once.
    const bool allied = combo.id() == allied_parent_combo;
    const auto parent = (allied ? allied_parent_data_list_ : axis_parent_data_list_)
                            .id_of(static_cast<ComboBox&>(combo).selection());
    if (!parent) return;
    model::COUNTRY& r = record();
    if (allied) r.set_allied_parent_id(*parent);
    else r.set_axis_parent_id(*parent);
    if (!minor(current_country_) || !mobilised(r) || r.alignment() != (allied ? 2 : 1)) return;
    r.set_parent_id(*parent);
    const std::vector<std::string> names = country_name();
    // A parent id outside 0..65 shows an empty name.
    control<Control>(parent_label)
        .set_text(text("#COUNTRY_DATA_TEXT_13=") + (allied ? "-> " : " -> ") +
                  (*parent >= 0 && *parent <= 65 ? names[static_cast<std::size_t>(*parent)] : std::string()));
}

// The attachable check is the remaining case.
void COUNTRY_DATA_DIALOG::simple_checked(Control& box) {
    const bool on = static_cast<CheckBox&>(box).checked();
    model::COUNTRY& r = record();
    if (box.id() == cooperative_check) {
        r.set_cooperative(on);
        control<Control>(cooperative_combo).enable(on);
    } else if (box.id() == mirrored_check) {
        r.set_mirrored_units(on);
        draw_unit_orientation();
    } else {
        r.set_attachable_minors(on);
    }
}

// Throws support::Failure when the campaign has no country array, the id is out of range or the
// slot is empty; with no country chosen, callers test current_country_ first, as the spin getters
// do.
model::COUNTRY& COUNTRY_DATA_DIALOG::record() const {
    const auto& countries = campaign()->country_array();
    if (!countries || !countries->valid_index(current_country_) || !countries->item(current_country_))
        throw support::Failure("the campaign holds no country " + std::to_string(current_country_));
    return *countries->item(current_country_);
}

// --- the per-country dialogs ----------------------------------------------

DialogForm& COUNTRY_DATA_DIALOG::country_table_dialog(int button) {
    // Research, diplomacy and production queue have their own members; the four buttons from unit
    // build to combat target index table_dialogs_ by their offset from unit_build_button. Each
    // dialog is made on first use and kept; any other id throws std::logic_error.
    if (button == research_button) {
        if (!research_dialog_) research_dialog_ = std::make_unique<RESEARCH_DIALOG>(this, context());
        return *research_dialog_;
    }
    if (button == diplomacy_button) return diplomacy_dialog();
    if (button == production_queue_button) return production_queue_dialog();
    if (button < unit_build_button || button > combat_target_button)
        throw std::logic_error("no per-country dialog behind button " + std::to_string(button));
    std::unique_ptr<DialogForm>& kept = table_dialogs_[button - unit_build_button];
    if (!kept) {
        if (button == unit_build_button) kept = std::make_unique<UNIT_BUILD_DIALOG>(this, context());
        else if (button == cost_button) kept = std::make_unique<COST_DIALOG>(this, context());
        else if (button == delay_button) kept = std::make_unique<DELAY_DIALOG>(this, context());
        else kept = std::make_unique<COMBAT_TARGET_DIALOG>(this, context());
    }
    return *kept;
}

DialogForm& COUNTRY_DATA_DIALOG::diplomacy_dialog() {
    if (!diplomacy_dialog_) diplomacy_dialog_ = std::make_unique<DIPLOMACY_DIALOG>(this, context());
    return *diplomacy_dialog_;
}

void COUNTRY_DATA_DIALOG::open_country_table_dialog(int button) {
    // The preview is not drawn while a dialog stands over this one.
    repaint_ = false;
    country_table_dialog(button).activate();
    repaint_ = true;
}

DialogForm& COUNTRY_DATA_DIALOG::production_queue_dialog() {
    if (!production_queue_dialog_) production_queue_dialog_ = std::make_unique<PRODUCTION_QUEUE_DIALOG>(this, context());
    return *production_queue_dialog_;
}

// --- change tracking --------------------------------------------------------

void COUNTRY_DATA_DIALOG::set_update_list() {
    // The list of changed countries is worked out by comparing the snapshot with the campaign's
    // current countries.
    guarded("set_update_list", [&] { update_list_ = dialogs::set_update_list(original_country_array_.get(), *campaign()); });
}

void COUNTRY_DATA_DIALOG::reset_original_country_array() {
    // Emptying the snapshot makes the next fill or select_country take a new one.
    guarded("reset_original_country_array", [&] { original_country_array_ = {}; });
}

// --- the default record -----------------------------------------------------

model::Ref<model::COUNTRY> COUNTRY_DATA_DIALOG::set_country(std::int32_t id) {
    // Builds a new default record on each call: a major is its own parent, a minor gets the
    // neutral parent, allied parent 1 and axis parent 5 and is not prepared for war. Majors get
    // lower build penalty (10 against 50) and more HQ attachments and range (5 against 3).
    const bool is_major = major(id);
    auto c = model::COUNTRY::make(id, is_major ? (id <= 4 ? 2 : 1) : 0);
    if (is_major) {
        c->set_parent_id(id);
    } else {
        c->set_parent_id(neutral);
        c->set_allied_parent_id(1);
        c->set_axis_parent_id(5);
        c->set_prepared_for_war(false);
    }
    c->set_industrial_modifier(100);
    c->set_fortification_delay(90);
    c->set_paratroops_supply(5);
    c->set_build_penalty(is_major ? 10 : 50);
    c->set_max_occupational_efficiency(80);
    c->set_cooperative(true);
    c->set_max_hq_attachments(is_major ? 5 : 3);
    c->set_max_hq_attachment_range(is_major ? 5 : 3);
    // Written through the encoders, so a restored country holds plain zeros
    // whatever the stored form of zero decodes to.
    c->set_mpp(0);
    c->set_mobilization(0);
    // Countries 1 and 5 start mobilised and prepared for war.
    if (id == 1 || id == 5) {
        c->set_mobilization(100);
        c->set_prepared_for_war(true);
    }
    return c;
}

// --- name tables ------------------------------------------------------------

std::vector<std::string> COUNTRY_DATA_DIALOG::country_name() const {
    // Indexed by country id (callers use names[id]) and built from the current texts at each call.
    std::vector<std::string> names;
    for (std::string_view key : texts::country_name_keys) names.push_back(text(key));
    return names;
}

std::vector<std::string> COUNTRY_DATA_DIALOG::resource_name() const {
    std::vector<std::string> names;
    for (std::string_view key : texts::resource_name_keys) names.push_back(text(key));
    return names;
}

std::vector<std::string> COUNTRY_DATA_DIALOG::alignment_name() const {
    std::vector<std::string> names;
    for (std::string_view key : texts::alignment_name_keys) names.push_back(text(key));
    return names;
}

std::vector<std::string> COUNTRY_DATA_DIALOG::scorched_earth_name() const {
    return {text("#SCORCHED_NONE="), text("#SCORCHED_ON_INVASION="), text("#SCORCHED_ON_LIBERATION="),
            text("#SCORCHED_FULL=")};
}

std::vector<std::string> COUNTRY_DATA_DIALOG::build_restrictions_name() const {
    return {text("#BUILD_NONE="), text("#BUILD_HOME=")};
}

// Built at each call, like the other tables, so that a campaign's own texts
// show in these two lists too.
std::vector<std::string> COUNTRY_DATA_DIALOG::aircraft_operation_name() const {
    return {text("#AIRCRAFT_OPERATION_NONE="), text("#AIRCRAFT_OPERATION_HOME=")};
}

std::vector<std::string> COUNTRY_DATA_DIALOG::cooperative_name() const {
    return {text("#COOPERATIVE_NONE="), text("#COOPERATIVE_SUPPLY=")};
}

// --- choice lists -----------------------------------------------------------

void COUNTRY_DATA_DIALOG::fill_names(ComboBox& combo, const std::vector<std::string>& names) {
    // Rows follow table order, so a row index is the stored value it stands for.
    combo.reset_content();
    for (const std::string& n : names) combo.insert(-1, n);
}

void COUNTRY_DATA_DIALOG::set_alignment_combo() { fill_names(control<ComboBox>(alignment_combo), alignment_name()); }
void COUNTRY_DATA_DIALOG::set_build_restrictions_combo() {
    fill_names(control<ComboBox>(build_combo), build_restrictions_name());
}
void COUNTRY_DATA_DIALOG::set_scorched_earth_combo() {
    fill_names(control<ComboBox>(scorched_earth_combo), scorched_earth_name());
}
void COUNTRY_DATA_DIALOG::set_aircraft_operation_combo() {
    fill_names(control<ComboBox>(aircraft_operation_combo), aircraft_operation_name());
}
void COUNTRY_DATA_DIALOG::set_cooperative_combo() {
    fill_names(control<ComboBox>(cooperative_combo), cooperative_name());
}

void COUNTRY_DATA_DIALOG::set_country_list() {
    const std::vector<std::string> names = country_name();
    // country_ids_ keeps which country id each list row stands for, used by select_country.
    country_ids_.fill(control<ListBox>(country_list),
                      [&](std::int32_t id) { return names[static_cast<std::size_t>(id)]; });
}

namespace {

// The data list is replaced by ids, so combo row k stands for ids entry k; id 0 shows the none
// text.
void fill_country_combo(ComboBox& combo, IdList& data, const IdList& ids, const std::vector<std::string>& names,
                        const std::string& none) {
    combo.reset_content();
    data = ids;
    for (std::int32_t id : ids.ids()) combo.insert(-1, id == 0 ? none : names[static_cast<std::size_t>(id)]);
}

}  // namespace

void COUNTRY_DATA_DIALOG::fill_parent_combo(int combo_id, IdList& data, std::int32_t alignment) {
    // A major is its own parent: it is offered no country.
    IdList ids;
    if (major(current_country_)) ids.add(0);
    else
        for (std::int32_t i = 1; i <= 6; ++i)
            if (campaign()->country_array()->item(i)->alignment() == alignment) ids.add(i);
    fill_country_combo(control<ComboBox>(combo_id), data, ids, country_name(), "(" + text("#NONE=") + ")");
}

void COUNTRY_DATA_DIALOG::set_allied_parent_combo() {
    guarded("set_allied_parent_combo", [&] { fill_parent_combo(allied_parent_combo, allied_parent_data_list_, 2); });
}

void COUNTRY_DATA_DIALOG::set_axis_parent_combo() {
    guarded("set_axis_parent_combo", [&] { fill_parent_combo(axis_parent_combo, axis_parent_data_list_, 1); });
}

// Only a surrendered or annexed country gets occupiers: majors on another, non-neutral side that
// have not surrendered. A minor is offered all of them, a major only those at war with it that are
// mobilised, or any at war if it is annexed. Otherwise the list holds only id 0, shown as none.
void COUNTRY_DATA_DIALOG::set_occupier_combo() {
    guarded("set_occupier_combo", [&] {
        const model::COUNTRY& r = record();
        IdList ids;
        if (r.surrendered() || r.annexed()) {
            for (std::int32_t i = 1; i <= 6; ++i) {
                const model::COUNTRY& m = *campaign()->country_array()->item(i);
                if (m.alignment() == r.alignment() || m.surrendered() || m.alignment() == 0) continue;
                if ((game().countries_at_war(current_country_, i) && (mobilised(m) || r.annexed())) ||
                    minor(current_country_))
                    ids.add(i);
            }
        } else {
            ids.add(0);
        }
        fill_country_combo(control<ComboBox>(occupier_combo), occupier_data_list_, ids, country_name(),
                           "(" + text("#NONE=") + ")");
    });
}

// The lists show for an aligned, unannexed country that is a major or a mobilised minor whose
// parent is not mobilised. Otherwise one blank row is inserted so row 0 still exists for
// set_selection(0). Rows follow belligerence_list order, which refresh_belligerence_controls reads
// 1-based.
void COUNTRY_DATA_DIALOG::set_belligerence_combo() {
    guarded("set_belligerence_combo", [&] {
        auto& combo = control<ComboBox>(belligerence_combo);
        combo.reset_content();
        reset_belligerence_lists(*campaign(), game());
        const model::COUNTRY& r = record();
        const model::COUNTRY* parent = campaign()->country_array()->valid_index(r.parent_id())
                                           ? campaign()->country_array()->item(r.parent_id()).get()
                                           : nullptr;
        const bool lists = r.alignment() != 0 && !r.annexed() &&
                           (major(current_country_) || (mobilised(r) && !(parent && mobilised(*parent))));
        if (!lists) {
            combo.insert(-1, "");
            return;
        }
        const std::vector<std::string> names = country_name();
        for (const auto& e : r.belligerence_list()->items()) {
            const std::int32_t id = e ? e->id() : 0;
            combo.insert(-1, id >= 0 && id <= 65 ? names[static_cast<std::size_t>(id)] : std::string());
        }
    });
}

// --- set-up and selection ---------------------------------------------------

void COUNTRY_DATA_DIALOG::fill() {
    // The preview draws 3-D counters: the window loads their sheet while the
    // dialog is open when it showed military symbols.
    is_three_d_units_ = context().menus.is_checked(three_d_units_command);
    // is_three_d_units_ keeps the menu state, so restore_unit_style switches the sheets back only
    // when this dialog switched them.
    if (!is_three_d_units_ && context().unit_sheets) context().unit_sheets->show_three_d_units(true);
    set_alignment_combo();
    set_build_restrictions_combo();
    set_scorched_earth_combo();
    set_aircraft_operation_combo();
    set_cooperative_combo();
    set_country_list();
    // The snapshot is taken before the first country is shown: showing
    // stores what it shows, and a change it forces must be found after the
    // dialog has closed.
    if (!original_country_array_) original_country_array_ = dialogs::original_country_array(*campaign());
    auto& list = control<ListBox>(country_list);
    list.set_selection(0);
    const Point at = preview_origin();
    // The picture is sized 77 by 71, the size draw_unit_orientation draws.
    control<Control>(preview_picture).move({at.x, at.y, at.x + 77, at.y + 71});
    repaint_ = true;
    list.set_focus();
}

// Undoes what fill did to the unit sheets; meant to pair with it.
void COUNTRY_DATA_DIALOG::restore_unit_style() {
    if (!is_three_d_units_ && context().unit_sheets) context().unit_sheets->show_three_d_units(false);
}

// --- the orientation preview ----------------------------------------------------

std::int32_t COUNTRY_DATA_DIALOG::unit_cell(std::int32_t country, std::int32_t alignment, bool mirrored) {
    // Majors use cell 45 * id - 44, mirrored 45 * id: major 2 gives 46 or 90. Minors use 316 or
    // 360 when axis (alignment 1), otherwise 271 or 315; each mirrored cell is 44 after the plain
    // one.
    if (major(country)) return mirrored ? 45 * country : 45 * country - 44;
    if (alignment == 1) return mirrored ? 360 : 316;
    return mirrored ? 315 : 271;
}

std::int32_t COUNTRY_DATA_DIALOG::flag_cell(std::int32_t country, bool mirrored) {
    // Country 6 (r 1, k 1) gives 10, 10 gives 6, and 8 stays 8.
    if (!mirrored) return country;
    // The mirrored sheet turns each group of five flags round.
    const std::int32_t r = (country - 1) / 5;
    const std::int32_t k = country - 5 * r;
    return 5 * r + 6 - k;
}

Point COUNTRY_DATA_DIALOG::preview_origin() const {
    // The frame's top left corner lies at (321, 163) with the template's
    // font; the preview keeps its place in the frame whatever the font.
    const Rect frame = control<Control>(1904).rect();
    // With the template's font this gives (409, 180); other fonts move it with the frame.
    return {frame.left + 409 - 321, frame.top + 180 - 163};
}

// Skipped while repaint_ is off. The background is copied from the client area beside the preview,
// repeating every 35 rows, with background() for pixels outside the client. Flag and unit are
// drawn only when the dialog is visible, the surfaces are usable and a country is chosen;
// otherwise the preview shows just the background.
void COUNTRY_DATA_DIALOG::draw_unit_orientation() {
    if (!repaint_) return;
    guarded("draw_unit_orientation", [&] {
        RgbImage& client = client_image();
        const Point at = preview_origin();
        const Point patch{at.x - 79, at.y + 12};
        constexpr int width = 77, height = 71, patch_height = 35;
        // The preview is drawn on a copy of its area, erased with the
        // background beside it, and shown when done.
        auto picture = std::make_shared<PixelBuffer>(width, height, PixelFormat::xrgb8888);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int sx = patch.x + x, sy = patch.y + (y % patch_height);
                picture->set_pixel(x, y, sx >= 0 && sy >= 0 && sx < client.width() && sy < client.height()
                                             ? client.pixel(sx, sy) & 0xFFFFFF
                                             : background());
            }
        UnitSheets* sheets = context().unit_sheets;
        render::WindowSurfaces* s = sheets ? sheets->surfaces() : nullptr;
        // Checked again before each cell, as the surfaces can be lost between draws.
        const auto drawable = [&] { return s && !sheets->die_error_raised() && !s->lost_surfaces(); };
        if (visible() && drawable() && current_country_ != 0) {
            const model::COUNTRY& r = record();
            const bool mirrored = r.mirrored_units();
            const std::unique_ptr<DeviceContext> dc = DeviceContext::on_buffer(picture);
            // Copies a cell into a memory picture, takes its colour key from
            // a corner pixel and puts it over the preview without the key.
            auto put = [&](const SurfaceRef& sheet, const model::SPRITE* cell, int w, int h, int key_x, int x) {
                if (!sheet || !cell || !drawable()) return;
                auto memory = std::make_shared<PixelBuffer>(w, h, PixelFormat::xrgb8888);
                const std::unique_ptr<DeviceContext> mem = DeviceContext::on_buffer(memory);
                DeviceContext* source = sheet->get_dc();
                if (!source) return;
                mem->bit_blt(0, 0, w, h, *source, cell->source_x(), cell->source_y(), SRCCOPY);
                sheet->release_dc(source);
                render::TALV_DC_ROUTINES::transparent_bit_blt(*dc, x, 0, w, h, *mem, 0, 0, mem->get_pixel(key_x, 0));
            };
            if (minor(current_country_))
                put(mirrored ? s->three_d_flag_mirrored_surface : s->three_d_flag_surface,
                    render::WindowSurfaces::cell(s->three_d_flag_sprite_array, flag_cell(current_country_, mirrored)),
                    37, 36, mirrored ? 3 : 0, mirrored ? 443 - 409 : 415 - 409);
            // The unit cell covers the whole preview from its left edge.
            put(mirrored ? s->unit_mirrored_surface : s->unit_surface,
                render::WindowSurfaces::cell(s->unit_sprite_array, unit_cell(current_country_, r.alignment(), mirrored)),
                width, height, 0, 0);
        }
        RgbImage shown(width, height);
        shown.copy_from(picture->view(), {0, 0});
        control<Picture>(preview_picture).set_image(std::move(shown));
    });
}

void COUNTRY_DATA_DIALOG::check_surfaces() {
    UnitSheets* sheets = context().unit_sheets;
    render::WindowSurfaces* s = sheets ? sheets->surfaces() : nullptr;
    // Restores only when there is a device whose cooperative level test returns 0 and the surfaces
    // were lost; the invalidate then redraws the dialog.
    if (!s || !s->dd || s->dd->test_cooperative_level() != 0 || !s->lost_surfaces()) return;
    change_cursor_to_wait();
    sheets->restore_pictures();
    change_cursor_to_default();
    invalidate(true);
}

// Kills and sets timer 1 so focus changes never stack timers; the surfaces are checked at once and
// then on each tick.
void COUNTRY_DATA_DIALOG::on_set_focus() {
    guarded("on_set_focus", [&] {
        if (context().unit_sheets && context().unit_sheets->die_error_raised()) return;
        kill_timer(1);
        check_surfaces();
        set_timer(1, 75);
    });
}

void COUNTRY_DATA_DIALOG::on_timer(std::int32_t id) {
    guarded("on_timer", [&] {
        if (!visible() || id != 1 || (context().unit_sheets && context().unit_sheets->die_error_raised())) return;
        check_surfaces();
    });
}

void COUNTRY_DATA_DIALOG::select_country() {
    // With no row selected the list stands for the first country.
    const int row = control<ListBox>(country_list).selection();
    // A row without an id leaves the current country unchanged.
    const std::optional<std::int32_t> id = row < 0 ? std::optional<std::int32_t>(1) : country_ids_.id_of(row);
    if (!id) return;
    current_country_ = *id;
    // The parent and occupier lists are rebuilt before the values are shown, as
    // show_previously_entered_info turns stored ids into rows of these lists.
    set_allied_parent_combo();
    set_axis_parent_combo();
    set_occupier_combo();
    guarded("reset_belligerence_lists", [&] { reset_belligerence_lists(*campaign(), game()); });
    set_belligerence_combo();
    control<ComboBox>(belligerence_combo).set_selection(0);
    // The candidate scan must come before the village and city lists, which read candidates_.
    scan_candidates();
    set_village_list1();
    set_city_list1();
    set_capital_list();
    set_village_list2();
    set_city_list2();
    set_industrial_center_list();
    set_supply_center_list();
    control<Control>(up_button).enable(false);
    control<Control>(down_button).enable(false);
    show_previously_entered_info();
    // Covers a selection made before fill took the snapshot.
    if (!original_country_array_) original_country_array_ = dialogs::original_country_array(*campaign());
    draw_unit_orientation();
}

void COUNTRY_DATA_DIALOG::after_scroll(ScrollBar& bar, int code) {
    // Paging or dragging moves nothing, but the edit is written again with
    // the unchanged position, as after an arrow.
    if (code == scroll_code::line_up || code == scroll_code::line_down) return;
    // Bar i and edit i belong to the same pair, so the bar's position is written into the matching
    // edit.
    for (int i = 0; i < 10; ++i)
        if (bar.id() == bar_ids[i]) control<EditBox>(edit_ids[i]).set_text(std::to_string(bar.position()));
}

// --- showing a country --------------------------------------------------------

std::string COUNTRY_DATA_DIALOG::position_row(std::int32_t x, std::int32_t y, bool capital_ending) const {
    // For example "(12,34) " followed by the resource name; capital_ending adds the name of the
    // capital resource in parentheses.
    std::string row = "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
    const auto& resources = campaign()->resource_map();
    // A centre without a resource (after a map edit) shows its position with
    // an empty name.
    const auto* r = resources && x >= 0 && y >= 0 && x < resources->width() && y < resources->height()
                        ? dynamic_cast<const model::RESOURCE*>(resources->item_at(x, y).get())
                        : nullptr;
    if (!r) return row;
    row += r->name();
    if (capital_ending && r->id() == capital_resource) row += " (" + resource_name()[capital_resource] + ")";
    return row;
}

void COUNTRY_DATA_DIALOG::fill_position_list(int list_id,
                                             const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>* positions) {
    auto& list = control<ListBox>(list_id);
    list.reset_content();
    if (!positions) return;
    for (const auto& p : positions->items())
        if (p) list.insert(-1, position_row(p->x(), p->y(), true));
}

void COUNTRY_DATA_DIALOG::set_capital_list() {
    guarded("set_capital_list", [&] { fill_position_list(capitals, record().capitals_list().get()); });
}
void COUNTRY_DATA_DIALOG::set_industrial_center_list() {
    guarded("set_industrial_center_list",
            [&] { fill_position_list(industrial_centers, record().industrial_centers_list().get()); });
}
void COUNTRY_DATA_DIALOG::set_supply_center_list() {
    guarded("set_supply_center_list", [&] { fill_position_list(supply_centers, record().supply_centers_list().get()); });
}

// Scans only the area covered by the map, the tile map and the resource map alike, row by row, so
// candidates keep that order. Resource 3 counts as a village; 4 and 5 count as cities, and 7 too
// when c.objectives() is true. Only tiles whose country is the current one are kept.
void COUNTRY_DATA_DIALOG::scan_candidates() {
    guarded("scan_candidates", [&] {
        candidates_.clear();
        const model::CAMPAIGN& c = *campaign();
        const auto& tiles = c.tile_map();
        const auto& resources = c.resource_map();
        if (!tiles || !resources) return;
        const std::int32_t w = std::min({context().map.map_width(), tiles->width(), resources->width()});
        const std::int32_t h = std::min({context().map.map_height(), tiles->height(), resources->height()});
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) {
                const auto* r = dynamic_cast<const model::RESOURCE*>(resources->item_at(x, y).get());
                if (!r) continue;
                const bool village = r->id() == 3;
                const bool city = r->id() == 5 || r->id() == 4 || (r->id() == 7 && c.objectives());
                if (!village && !city) continue;
                const auto* t = dynamic_cast<const model::TILE*>(tiles->item_at(x, y).get());
                if (!t || t->country_id() != current_country_) continue;
                candidates_.push_back({x, y, city});
            }
    });
}

namespace {

// Positions match on both coordinates; a missing list holds nothing.
bool holds(const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>* list, std::int32_t x, std::int32_t y) {
    if (!list) return false;
    for (const auto& p : list->items())
        if (p && p->x() == x && p->y() == y) return true;
    return false;
}

}  // namespace

// Each list is filled in two passes: the village pass clears the list and kept, then the city pass
// appends, so villages come first and kept stays row for row with the list. Positions already in
// any excluded list are left out.
void COUNTRY_DATA_DIALOG::fill_candidates(
    int list_id, std::vector<std::pair<std::int32_t, std::int32_t>>& kept, bool cities,
    const std::vector<const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>*>& excluded) {
    auto& list = control<ListBox>(list_id);
    if (!cities) {
        list.reset_content();
        kept.clear();
    }
    for (const Candidate& c : candidates_) {
        if (c.city != cities) continue;
        if (std::any_of(excluded.begin(), excluded.end(), [&](const auto* l) { return holds(l, c.x, c.y); }))
            continue;
        list.insert(-1, position_row(c.x, c.y, false));
        kept.emplace_back(c.x, c.y);
    }
}

void COUNTRY_DATA_DIALOG::set_village_list1() {
    guarded("set_village_list1",
            [&] { fill_candidates(cities_left, current_city_list1_, false, {record().capitals_list().get()}); });
}
void COUNTRY_DATA_DIALOG::set_city_list1() {
    guarded("set_city_list1",
            [&] { fill_candidates(cities_left, current_city_list1_, true, {record().capitals_list().get()}); });
}
void COUNTRY_DATA_DIALOG::set_village_list2() {
    guarded("set_village_list2", [&] {
        fill_candidates(cities_right, current_city_list2_, false,
                        {record().industrial_centers_list().get(), record().supply_centers_list().get()});
    });
}
void COUNTRY_DATA_DIALOG::set_city_list2() {
    guarded("set_city_list2", [&] {
        fill_candidates(cities_right, current_city_list2_, true,
                        {record().industrial_centers_list().get(), record().supply_centers_list().get()});
    });
}

// A label gets a trailing '*' when its edit holds a whole number different from its reference, and
// loses it otherwise, non-numeric text included: with reference 100 and text "120" the mark is
// added, with "100" it is removed.
void COUNTRY_DATA_DIALOG::update_marks() {
    for (int i = 0; i < 8; ++i) {
        auto& label = control<Control>(mark_label_ids[i]);
        const std::optional<std::int32_t> v = Spinners::whole_number(control<EditBox>(edit_ids[i + 1]).text());
        std::string t = label.text();
        const bool marked = !t.empty() && t.back() == '*';
        if (v && *v != mark_references[i]) {
            if (!marked) label.set_text(t + "*");
        } else if (marked) {
            t.pop_back();
            label.set_text(t);
        }
    }
}

// The mobilisation edit, bar, parent label and mobilised check are enabled or disabled together.
void COUNTRY_DATA_DIALOG::set_mobilisation_controls(bool enabled) {
    for (int id : {edit_ids[0], bar_ids[0], parent_label, mobilized_check}) control<Control>(id).enable(enabled);
}

void COUNTRY_DATA_DIALOG::refresh_belligerence_controls() {
    const model::COUNTRY& r = record();
    auto& combo = control<ComboBox>(belligerence_combo);
    auto& check = control<CheckBox>(belligerence_check);
    const auto& countries = campaign()->country_array();
    const model::COUNTRY* parent = countries->valid_index(r.parent_id()) ? countries->item(r.parent_id()).get() : nullptr;
    const auto& wars = r.belligerence_list();
    // Same condition as the lists in set_belligerence_combo, and also requiring a non-empty list.
    const bool active =
        wars && !wars->is_empty() && (major(current_country_) || (mobilised(r) && !(parent && mobilised(*parent))));
    if (active) {
        // With no item selected nothing is shown ticked.
        const int s = combo.selection();
        // The combo row is 0-based and the list 1-based, so row s is item s + 1; the box is ticked
        // only when that entry's belligerence is 100.
        check.set_checked(s >= 0 && s < wars->count() && wars->i_th(s + 1) && wars->i_th(s + 1)->belligerence() == 100);
        combo.enable(!r.surrendered());
        check.enable(!r.surrendered());
    } else {
        combo.enable(false);
        check.set_checked(false);
        check.enable(false);
    }
}

// The numbered enabling steps run in order and a later one overrides an earlier one: an aligned,
// annexed minor has surrendered enabled by step 1 and disabled again by step 5, and step 3
// disables the mobilisation controls that step 2 enabled.
void COUNTRY_DATA_DIALOG::show_previously_entered_info() {
    guarded("show_previously_entered_info", [&] {
        const model::COUNTRY& r = record();
        const bool is_major = major(current_country_);
        auto combo = [&](int id) -> ComboBox& { return control<ComboBox>(id); };
        auto check = [&](int id) -> CheckBox& { return control<CheckBox>(id); };
        // Values.
        combo(alignment_combo).set_selection(r.alignment());
        combo(allied_parent_combo).set_selection(allied_parent_data_list_.row_of(r.allied_parent_id()));
        combo(axis_parent_combo).set_selection(axis_parent_data_list_.row_of(r.axis_parent_id()));
        combo(build_combo).set_selection(r.build_flag());
        combo(scorched_earth_combo).set_selection(r.scorched_earth_flag());
        combo(aircraft_operation_combo).set_selection(r.aircraft_operation_flag());
        combo(cooperative_combo).set_selection(r.cooperative_flag());
        // Occupier id 0 is always row 0, the none entry.
        combo(occupier_combo).set_selection(r.occupier_id() == 0 ? 0 : occupier_data_list_.row_of(r.occupier_id()));
        combo(belligerence_combo).set_selection(0);
        check(mobilized_check).set_checked(mobilised(r));
        check(surrendered_check).set_checked(r.surrendered());
        check(annexed_check).set_checked(r.annexed());
        check(cooperative_check).set_checked(r.cooperative());
        combo(cooperative_combo).enable(r.cooperative());
        check(mirrored_check).set_checked(r.mirrored_units());
        check(attachable_check).set_checked(r.attachable_minors());
        // Each edit stores what it shows, through its change notification.
        for (int i = 0; i < 9; ++i) {
            const auto get = pair_values[i].get;
            const std::int32_t v = (r.*get)();
            control<ScrollBar>(bar_ids[i]).set_position(v);
            control<EditBox>(edit_ids[i]).set_text(std::to_string(v));
        }
        update_marks();
        // Enabling, each step over the earlier ones.
        const model::COUNTRY& rr = record();
        const std::int32_t axis = number_of_axis_majors(*campaign());
        const std::int32_t allied = number_of_allied_majors(*campaign());
        // A mobilised major that is the only major on its side: its mobilisation and alignment
        // stay locked.
        const bool sole = is_major && (rr.alignment() == 1 || rr.alignment() == 2) && mobilised(rr) &&
                          (rr.alignment() == 1 ? axis == 1 && allied == 0 : allied == 1 && axis == 0);
        if (rr.alignment() == 0) {  // 1
            check(surrendered_check).set_checked(false);
            check(surrendered_check).enable(false);
        } else {
            check(surrendered_check).enable(true);
        }
        set_mobilisation_controls(!(rr.alignment() == 0 || sole));  // 2
        if (check(surrendered_check).checked() || check(annexed_check).checked()) {  // 3
            combo(occupier_combo).enable(true);
            set_mobilisation_controls(false);
        } else {
            combo(occupier_combo).enable(false);
        }
        check(annexed_check).enable(!is_major);  // 4
        if (check(annexed_check).checked()) check(surrendered_check).enable(false);  // 5
        else if (rr.alignment() != 0) check(surrendered_check).enable(true);
        check(attachable_check).enable(is_major);  // 6
        combo(alignment_combo).enable(!(rr.annexed() || rr.surrendered() || sole));  // 7
        refresh_belligerence_controls();  // 8
        for (int id : {edit_ids[1], bar_ids[1], mark_label_ids[0], edit_ids[2], bar_ids[2], mark_label_ids[1]})
            control<Control>(id).enable(is_major);  // 9, 10
        // The parent label.
        std::string label = text("#COUNTRY_DATA_TEXT_13=");
        // A neutral parent shows the label without an arrow.
        if (rr.parent_id() != neutral && rr.parent_id() >= 0 && rr.parent_id() <= 65)
            label += "-> " + country_name()[static_cast<std::size_t>(rr.parent_id())];
        control<Control>(parent_label).set_text(label);
    });
}

}  // namespace dialogs
