/*
 * Defines the rows, layout and data mapping of the Advanced Research Data dialog, a per-country
 * table. rows() lists 34 rows, each with three control ids, a position, a label, the RESEARCH
 * field and index it edits, a range, a scale and a default; value_of and set_value read and write
 * that field, and copy_group copies one of nine groups of fields between two research records.
 * table() gathers template 139, the labels and these functions into the PerCountryTable the base
 * dialog runs, while this class handles the upgradable-minors check box, which also enables the
 * relative cost row, and the Upgrades button.
 */
#include "dialogs/per_country/advanced_research_dialog.hpp"

#include "dialogs/framework/rule_fields.hpp"
#include "dialogs/per_country/research_dialog.hpp"
#include "dialogs/per_country/upgrades_dialog.hpp"
#include "model/records/country.hpp"
#include "model/deep.hpp"
#include "platform/buttons.hpp"
#include "platform/static_controls.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;
using model::RESEARCH;
using Row = ADVANCED_RESEARCH_DIALOG::Row;
using Field = ADVANCED_RESEARCH_DIALOG::Field;

namespace {

// Row k's three ids are 3977 + k, 3944 + k and 3910 + k, so row 1 gets 3978, 3945 and 3911. For k
// = 34 the second would be 3978, row 1's first id, so row 34 takes 4017, 4018 and 4016 instead.
constexpr Row row(int k, int x, int y, int w, const char* caption, ADVANCED_RESEARCH_DIALOG::Label label, Field field,
                  std::int32_t index, std::int32_t minimum, std::int32_t maximum, double scale, double default_value) {
    return {k == 34 ? 4017 : 3977 + k, k == 34 ? 4018 : 3944 + k, k == 34 ? 4016 : 3910 + k, x, y, w, caption, label,
            field, index, minimum, maximum, scale, default_value};
}

// A label named after a technology by index; keyed labels put -1 there and a text key instead, and
// label_text tells them apart by the sign.
constexpr ADVANCED_RESEARCH_DIALOG::Label technology(int t, const char* suffix = "") { return {t, nullptr, suffix}; }
constexpr ADVANCED_RESEARCH_DIALOG::Label keyed(const char* key, const char* suffix = "") { return {-1, key, suffix}; }

// Row k edits technology t's combat target increment, and the same technology names the row.
Row ctv(int k, int x, int y, int t, const char* caption) {
    return row(k, x, y, 108, caption, technology(t), Field::combat_target_increment, t, 0, 4, 0.5, 1.0);
}

}  // namespace

// Rows are listed in k order, so rows()[k - 1] is row k; row 34 sits last in the array although it
// is drawn in the combat target group at 324, 120. The increment indexes are the entries
// copy_group copies by group: 5, 10 and 13, then 7 and 8, then 14 to 17, then 6 and 3.
const std::array<Row, ADVANCED_RESEARCH_DIALOG::row_count>& ADVANCED_RESEARCH_DIALOG::rows() {
    using F = Field;
    static const std::array<Row, row_count> table = {
        ctv(1, 150, 30, 0, "Infantry Weapons"),
        ctv(2, 150, 48, 1, "Heavy Tanks"),
        ctv(3, 150, 66, 2, "Jets"),
        ctv(4, 150, 84, 3, "Heavy Bombers"),
        ctv(5, 150, 102, 4, "Gun Laying Radar"),
        ctv(6, 150, 120, 6, "Advanced Subs"),
        ctv(7, 324, 30, 7, "Artillery"),
        ctv(8, 324, 48, 8, "Rockets"),
        ctv(9, 324, 66, 9, "Anti-Tank Weapons"),
        ctv(10, 324, 84, 11, "Anti-Submarine Warfare"),
        ctv(11, 324, 102, 12, "Anti-Aircraft Radar"),
        row(12, 150, 168, 108, "Long Range Aircraft", technology(5), F::increment, 5, 0, 5, 1, 1),
        row(13, 150, 186, 108, "Motorization", technology(10), F::increment, 10, 0, 5, 1, 1),
        row(14, 150, 204, 108, "Amphibious Warfare", technology(13), F::increment, 13, 0, 5, 1, 1),
        row(15, 324, 168, 108, "Artillery", technology(7), F::increment, 7, 0, 5, 1, 0),
        row(16, 324, 186, 108, "Rockets", technology(8), F::increment, 8, 0, 5, 1, 1),
        row(17, 150, 252, 108, "Intelligence", technology(14), F::increment, 14, 0, 100, 1, 1),
        row(18, 150, 270, 108, "Infrastructure", technology(15), F::increment, 15, 0, 20, 5, 10),
        row(19, 324, 252, 90, "Production Technology", technology(16), F::increment, 16, 0, 20, 5, 5),
        row(20, 324, 270, 90, "Industrial Technology", technology(17), F::increment, 17, 0, 20, 5, 25),
        row(21, 150, 318, 90, "Artillery (%)", technology(7, " (%)"), F::artillery_accuracy_loss, 0, 0, 20, 5, 10),
        row(22, 150, 336, 90, "Rockets (%)", technology(8, " (%)"), F::rockets_accuracy_loss, 0, 0, 20, 5, 10),
        row(23, 498, 30, 90, "Level-1 (%)", keyed("#LEVEL=", "-1 (%)"), F::progression, 1, 0, 25, 1, 5),
        row(24, 498, 48, 90, "Level-2 (%)", keyed("#LEVEL=", "-2 (%)"), F::progression, 2, 0, 25, 1, 4),
        row(25, 498, 66, 90, "Level-3 (%)", keyed("#LEVEL=", "-3 (%)"), F::progression, 3, 0, 25, 1, 3),
        row(26, 498, 84, 90, "Level-4 (%)", keyed("#LEVEL=", "-4 (%)"), F::progression, 4, 0, 25, 1, 2),
        row(27, 498, 102, 90, "Level-5 (%)", keyed("#LEVEL=", "-5 (%)"), F::progression, 5, 0, 25, 1, 1),
        row(28, 498, 169, 90, "Initial Dive %", keyed("#ADVANCED_RESEARCH_TEXT_11=", " %"), F::initial_dive, 0, 0, 20,
            5, 20),
        row(29, 498, 186, 90, "Increments (%)", keyed("#ADVANCED_RESEARCH_TEXT_12=", " (%)"), F::increment, 6, 0, 20, 5,
            10),
        row(30, 498, 204, 90, "Raid Multiplier (MPP)", keyed("#ADVANCED_RESEARCH_TEXT_13="), F::raid_multiplier, 0, 0,
            100, 1, 10),
        row(31, 498, 252, 90, "Defender Unit Hit %", keyed("#ADVANCED_RESEARCH_TEXT_14=", " %"),
            F::initial_bombardment, 0, 0, 20, 5, 10),
        row(32, 498, 271, 90, "Increments (%)", keyed("#ADVANCED_RESEARCH_TEXT_12=", " (%)"), F::increment, 3, 0, 20, 5,
            10),
        row(33, 498, 336, 90, "Relative Cost (%)", keyed("#ADVANCED_RESEARCH_TEXT_16=", " (%)"), F::relative_cost, 0, 20,
            40, 5, 100),
        ctv(34, 324, 120, 13, "Amphibious Warfare"),
    };
    return table;
}

// Nine names, one per copy_group group; group g uses the text of group box 3902 + g, so g = 0 is
// TEXT_2, the combat target values.
const std::array<const char*, ADVANCED_RESEARCH_DIALOG::group_count>& ADVANCED_RESEARCH_DIALOG::group_keys() {
    static const std::array<const char*, group_count> keys = {
        "#ADVANCED_RESEARCH_TEXT_2=", "#ADVANCED_RESEARCH_TEXT_3=", "#ADVANCED_RESEARCH_TEXT_4=",
        "#ADVANCED_RESEARCH_TEXT_5=", "#ADVANCED_RESEARCH_TEXT_6=", "#ADVANCED_RESEARCH_TEXT_7=",
        "#ADVANCED_RESEARCH_TEXT_8=", "#ADVANCED_RESEARCH_TEXT_9=", "#ADVANCED_RESEARCH_TEXT_10="};
    return keys;
}

double ADVANCED_RESEARCH_DIALOG::value_of(const RESEARCH& r, const Row& row) {
    switch (row.field) {
        case Field::combat_target_increment: return double(r.combat_target_values_increment_array()->item(row.index));
        case Field::increment: return double(r.increment_array()->item(row.index));
        case Field::progression: return double(r.progression_array()->item(row.index));
        case Field::artillery_accuracy_loss: return double(r.artillery_accuracy_loss());
        case Field::rockets_accuracy_loss: return double(r.rockets_accuracy_loss());
        case Field::initial_dive: return double(r.initial_dive());
        case Field::raid_multiplier: return double(r.raid_multiplier());
        case Field::initial_bombardment: return double(r.initial_bombardment());
        case Field::relative_cost: return double(r.relative_cost());
    }
    // Reached only for a field value outside the enumerators.
    return 0;
}

void ADVANCED_RESEARCH_DIALOG::set_value(RESEARCH& r, const Row& row, double v) {
    // Truncates toward zero, so 12.9 is stored as 12; only combat target increments keep the
    // fraction, as a float.
    const auto whole = static_cast<std::int32_t>(v);
    switch (row.field) {
        case Field::combat_target_increment: r.combat_target_values_increment_array()->put(float(v), row.index); return;
        case Field::increment: r.increment_array()->put(whole, row.index); return;
        case Field::progression: r.progression_array()->put(whole, row.index); return;
        case Field::artillery_accuracy_loss: r.set_artillery_accuracy_loss(whole); return;
        case Field::rockets_accuracy_loss: r.set_rockets_accuracy_loss(whole); return;
        case Field::initial_dive: r.set_initial_dive(whole); return;
        case Field::raid_multiplier: r.set_raid_multiplier(whole); return;
        case Field::initial_bombardment: r.set_initial_bombardment(whole); return;
        case Field::relative_cost: r.set_relative_cost(whole); return;
    }
}

void ADVANCED_RESEARCH_DIALOG::copy_group(RESEARCH& to, const RESEARCH& from, std::size_t g) {
    // Copies single entries of the increment array and leaves the other entries of to as they
    // were.
    const auto increments = [&](std::initializer_list<std::int32_t> items) {
        for (std::int32_t i : items) to.increment_array()->put(from.increment_array()->item(i), i);
    };
    switch (g) {
        // A deep copy, so the two records do not share one array afterwards; the progression array
        // below is copied the same way.
        case 0: to.set_combat_target_values_increment_array(model::deep_copy(from.combat_target_values_increment_array())); return;
        case 1: return increments({5, 10, 13});
        case 2: return increments({7, 8});
        case 3: return increments({14, 15, 16, 17});
        case 4:
            to.set_artillery_accuracy_loss(from.artillery_accuracy_loss());
            to.set_rockets_accuracy_loss(from.rockets_accuracy_loss());
            return;
        case 5: to.set_progression_array(model::deep_copy(from.progression_array())); return;
        case 6:
            to.set_initial_dive(from.initial_dive());
            increments({6});
            to.set_raid_multiplier(from.raid_multiplier());
            return;
        case 7:
            to.set_initial_bombardment(from.initial_bombardment());
            increments({3});
            return;
        case 8:
            to.set_upgradeable_minors(from.upgradeable_minors());
            to.set_relative_cost(from.relative_cost());
            return;
        // Group numbers from 9 up copy nothing.
        default: return;
    }
}

DialogTemplate ADVANCED_RESEARCH_DIALOG::dialog_template_139() {
    std::vector<ControlTemplate> controls = {
        push_button(1, "OK", 586, 372, 50, 14, control_style::default_button),
        group_box(3901, "Select Country", 12, 12, 114, 348),
        group_box(3902, "Increments (Combat Target Values)", 138, 12, 342, 132),
        group_box(3903, "Increments (Action Points)", 138, 150, 168, 78),
        group_box(3904, "Increments (Strike Range)", 312, 150, 168, 78),
        group_box(3905, "Increments (%)", 138, 234, 342, 60),
        group_box(3906, "Accuracy Loss Beyond Base Range (Per Tile)", 138, 300, 342, 60),
        group_box(3907, "Research Progression (Per Chit)", 486, 12, 150, 132),
        group_box(3908, "Subs", 486, 150, 150, 78),
        group_box(3909, "Resource Bombardment", 486, 234, 150, 60),
        group_box(3910, "Minors", 486, 300, 150, 60),
        list_box(list_id, 24, 30, 90, 318, control_style::border | control_style::vertical_scroll),
        check_box(check_id, "Upgradable Minors?", 498, 319, 132, 12),
        static_text(legend_id, "*Custom Values", 12, 375, 216, 12),
        push_button(restore_id, "Restore Defaults", 282, 372, 96, 14),
        push_button(apply_id, "Apply Data", 384, 372, 96, 14),
        push_button(upgrades_id, "Upgrades", 486, 372, 96, 14),
    };
    // k is the 1-based row number that hidden_row is compared with.
    int k = 0;
    for (const Row& r : rows()) {
        ++k;
        // That row's edit box, bar and label are all created hidden.
        const std::uint32_t hidden = k == hidden_row ? control_style::hidden : 0;
        // Each row is a 24-wide edit box, a 12-wide scroll bar right after it and the label 6
        // further on: row 1 has its edit at 150, bar at 174 and label from 192 to 300.
        controls.push_back(edit_box(r.edit_id, r.x, r.y, 24, 12,
                                    control_style::border | control_style::read_only | control_style::digits_only |
                                        control_style::horizontal_scroll | control_style::right_aligned | hidden));
        controls.push_back(scroll_bar(r.bar_id, r.x + 24, r.y, 12, 12, hidden));
        controls.push_back(static_text(r.label_id, r.caption, r.x + 42, r.y, r.label_width, 18, hidden));
    }
    return form_template(template_id, "Advanced Research Data", 646, 394, std::move(controls));
}

std::string ADVANCED_RESEARCH_DIALOG::label_text(const Row& r) {
    const std::string head =
        r.label.technology >= 0 ? text(texts::technology_name_keys.at(std::size_t(r.label.technology))) : text(r.label.key);
    return head + r.label.suffix;
}

PerCountryTable ADVANCED_RESEARCH_DIALOG::table() {
    PerCountryTable t;
    t.form.dialog_template = dialog_template_139();
    t.form.class_name = "advanced_research_dialog";
    t.form.caption_key = "#ADVANCED_RESEARCH=";
    // Group boxes 3901 to 3910 get TEXT_1 to TEXT_10.
    for (int n = 1; n <= 10; ++n) t.form.labels.emplace_back(3900 + n, "#ADVANCED_RESEARCH_TEXT_" + std::to_string(n) + "=");
    t.form.labels.insert(t.form.labels.end(), {{legend_id, "#ADVANCED_RESEARCH_TEXT_18="},
                                               {check_id, "#ADVANCED_RESEARCH_TEXT_15="},
                                               {1, "#OK="},
                                               {restore_id, "#COMBAT_TARGET_TEXT_35="},
                                               {apply_id, "#APPLY_DATA="},
                                               {upgrades_id, "#ADVANCED_RESEARCH_TEXT_17="}});
    t.countries = PerCountryTable::Countries::owners;
    // Every showing starts on the first country.
    t.opener_list_id = 0;
    t.list_id = list_id;
    t.restore_id = restore_id;
    t.apply_id = apply_id;
    for (const Row& r : rows()) {
        // Rows are handed over in rows() order, so the base dialog's 0-based row k is rows()[k] in
        // the functions below.
        t.rows.push_back({r.edit_id, r.bar_id, r.label_id});
        t.row_forms.push_back({r.minimum, r.maximum, r.scale, 1});
    }
    // The lambdas capture this and are called by the base dialog with its country id and 0-based
    // row.
    t.read = [this](std::int32_t country, std::size_t k) { return value_of(research(country), rows()[k]); };
    t.write = [this](std::int32_t country, std::size_t k, double v) { set_value(research(country), rows()[k], v); };
    // Defaults depend on the row only, never on the country.
    t.default_of = [](std::int32_t, std::size_t k) -> std::optional<double> { return rows()[k].default_value; };
    t.label_of = [this](std::size_t k) { return label_text(rows()[k]); };
    // Every arrow rewrites its box, a step or not.
    t.arrow_at_end_writes = true;
    t.every_code_writes = true;
    t.group_names = [this] {
        std::vector<std::string> names;
        for (const char* key : group_keys()) names.push_back(text(key));
        return names;
    };
    // Copying goes through research_copy with copy_group and the nine groups named by group_names.
    t.copy = research_copy(*this, copy_group);
    return t;
}

ADVANCED_RESEARCH_DIALOG::ADVANCED_RESEARCH_DIALOG(Window* parent, DialogContext& context)
    : PerCountryTableDialog(parent, context, table()) {}

ADVANCED_RESEARCH_DIALOG::~ADVANCED_RESEARCH_DIALOG() = default;

RESEARCH& ADVANCED_RESEARCH_DIALOG::research(std::int32_t country) { return research_of(*this, country); }

// Made on the first click and kept for this dialog's lifetime, so later clicks activate the same
// dialog.
UPGRADES_DIALOG& ADVANCED_RESEARCH_DIALOG::upgrades_dialog() {
    if (!upgrades_dialog_) upgrades_dialog_ = std::make_unique<UPGRADES_DIALOG>(this, context());
    return *upgrades_dialog_;
}

void ADVANCED_RESEARCH_DIALOG::enable_relative_cost(bool enabled) {
    // relative_cost_row is a 1-based row number.
    const Row& r = rows()[relative_cost_row - 1];
    // Edit box, bar and label are enabled or disabled together.
    for (int id : {r.edit_id, r.bar_id, r.label_id}) control<Control>(id).enable(enabled);
}

void ADVANCED_RESEARCH_DIALOG::mark_check_box(bool differs) {
    auto& box = control<CheckBox>(check_id);
    // The flag is passed as differs, so the box carries the custom mark whenever minors are
    // upgradable; the text is set only when it changes.
    const std::string now = marked_label(box.text(), differs);
    if (now != box.text()) box.set_text(now);
}

void ADVANCED_RESEARCH_DIALOG::show_more() {
    RESEARCH& r = research(current_country());
    // Only a minor's research can make its minors upgradable.
    const bool minor = current_country() >= 8 && current_country() <= 65;
    // A non-minor's flag is cleared in the record, written only when it was set.
    if (!minor && r.upgradeable_minors()) r.set_upgradeable_minors(false);
    auto& box = control<CheckBox>(check_id);
    box.enable(minor);
    box.set_checked(r.upgradeable_minors());
    // The relative cost row is usable only while minors are upgradable.
    enable_relative_cost(r.upgradeable_minors());
    mark_check_box(r.upgradeable_minors());
}

void ADVANCED_RESEARCH_DIALOG::after_notify(Control& c, int code) {
    if (c.id() == upgrades_id) {
        upgrades_dialog().activate();
        return;
    }
    if (c.id() == check_id) {
        // With country 0 the tick changes no record and no control.
        if (current_country() == 0) return;
        const bool ticked = control<CheckBox>(check_id).checked();
        RESEARCH& r = research(current_country());
        // Written only when the tick differs from the record.
        if (r.upgradeable_minors() != ticked) r.set_upgradeable_minors(ticked);
        enable_relative_cost(ticked);
        mark_check_box(ticked);
        return;
    }
    // Every other control goes to the table's own handling.
    PerCountryTableDialog::after_notify(c, code);
}

}  // namespace dialogs
