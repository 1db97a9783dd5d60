/*
 * Builds the window that edits the campaign's option switches and option numbers. Four tables
 * drive it. The check boxes and the radio pairs each bind a control id to a CAMPAIGN getter and
 * setter through member pointers. The numbers bind spin field k (edit_ids[k], bar_ids[k]) to a
 * getter and setter. The dependents list the controls that each of three switches enables. Labels,
 * change handlers and filling all come from walking these tables, but each control's position is
 * still placed by hand in dialog_template_134.
 */
#include "dialogs/campaign/advanced_dialog.hpp"

#include "dialogs/framework/rule_fields.hpp"
#include "platform/buttons.hpp"
#include "platform/static_controls.hpp"

namespace dialogs {

using namespace platform;
using model::CAMPAIGN;

namespace {

// One check box: its control id, its caption in the template, the number that key turns into its
// label key, and the campaign getter and setter that the form's CheckField reads and writes.
struct Switch {
    int id;
    const char* caption;
    int key;  // "#ADVANCED_TEXT_<key>="
    bool (CAMPAIGN::*get)() const;
    void (CAMPAIGN::*set)(bool);
};

// The check boxes in the order of their ids; 3529 is the research chits and
// 3530 the diplomacy chits, whatever order the record keeps them in.
const Switch check_boxes[20] = {
    {3514, "Borders", 7, &CAMPAIGN::borders, &CAMPAIGN::set_borders},
    {3515, "Convoy Map", 8, &CAMPAIGN::show_convoy_map, &CAMPAIGN::set_show_convoy_map},
    {3516, "War Map", 9, &CAMPAIGN::show_war_map, &CAMPAIGN::set_show_war_map},
    {3517, "Turns Remaining", 10, &CAMPAIGN::show_countdown, &CAMPAIGN::set_show_countdown},
    {3518, "Research", 12, &CAMPAIGN::research, &CAMPAIGN::set_research},
    {3519, "Diplomacy", 13, &CAMPAIGN::diplomacy, &CAMPAIGN::set_diplomacy},
    {3520, "Purchases", 14, &CAMPAIGN::purchases, &CAMPAIGN::set_purchases},
    {3521, "Reinforcement", 15, &CAMPAIGN::reinforcement, &CAMPAIGN::set_reinforcement},
    {3522, "Elite Reinforcement", 16, &CAMPAIGN::elite_reinforcement, &CAMPAIGN::set_elite_reinforcement},
    {3523, "Upgrades", 17, &CAMPAIGN::upgrades, &CAMPAIGN::set_upgrades},
    {3524, "Operational Movement (Land)", 18, &CAMPAIGN::operational_movement_land,
     &CAMPAIGN::set_operational_movement_land},
    {3525, "Transports", 24, &CAMPAIGN::transports, &CAMPAIGN::set_transports},
    {3526, "Amphibious Transports", 25, &CAMPAIGN::amphibious_transports, &CAMPAIGN::set_amphibious_transports},
    {3527, "Disbanding", 26, &CAMPAIGN::disbanding, &CAMPAIGN::set_disbanding},
    {3528, "Rebasing", 27, &CAMPAIGN::rebasing, &CAMPAIGN::set_rebasing},
    {3529, "Consumable Research Chits", 28, &CAMPAIGN::consumable_research_chits,
     &CAMPAIGN::set_consumable_research_chits},
    {3530, "Consumable Diplomacy Chits", 29, &CAMPAIGN::consumable_diplomacy_chits,
     &CAMPAIGN::set_consumable_diplomacy_chits},
    {3531, "Unit Placement Variation Upon Declaration of War (Minors)", 30, &CAMPAIGN::unit_placement_variation,
     &CAMPAIGN::set_unit_placement_variation},
    {3532, "Variable Tile Placement (Whole Tiles Only)", 31, &CAMPAIGN::randomized_tiles,
     &CAMPAIGN::set_randomized_tiles},
    {3533, "Operational Movement (Air)", 19, &CAMPAIGN::operational_movement_air,
     &CAMPAIGN::set_operational_movement_air},
};

// A pair of radio buttons on one switch: the first checked while it is
// false, the second while it is true.
struct Choice {
    int false_id, true_id;
    const char *false_caption, *true_caption;
    int false_key, true_key;
    bool (CAMPAIGN::*get)() const;
    void (CAMPAIGN::*set)(bool);
};

// The two supply choices share label keys 20 and 21, so both pairs show the same localized words.
const Choice choices[3] = {
    {3510, 3511, "Capitals", "Objectives", 5, 6, &CAMPAIGN::objectives, &CAMPAIGN::set_objectives},
    {3512, 3513, "Unrestricted", "Rail Only", 20, 21, &CAMPAIGN::rail_operational_movement,
     &CAMPAIGN::set_rail_operational_movement},
    {3544, 3546, "Unrestricted", "Rail Only", 20, 21, &CAMPAIGN::rail_resource_supply,
     &CAMPAIGN::set_rail_resource_supply},
};

struct Number {
    std::int32_t (CAMPAIGN::*get)() const;
    void (CAMPAIGN::*set)(std::int32_t);
};

// Index k pairs with edit_ids[k] and bar_ids[k]. The constructor wires numbers[k].set to edit box
// k, and fill reads numbers[k].get into it, so this order must match the spin fields listed in the
// header.
const Number numbers[5] = {
    {&CAMPAIGN::countdown_start, &CAMPAIGN::set_countdown_start},
    {&CAMPAIGN::min_land_operational_supply, &CAMPAIGN::set_min_land_operational_supply},
    {&CAMPAIGN::min_land_connection_operational_supply, &CAMPAIGN::set_min_land_connection_operational_supply},
    {&CAMPAIGN::min_air_operational_supply, &CAMPAIGN::set_min_air_operational_supply},
    {&CAMPAIGN::min_air_connection_operational_supply, &CAMPAIGN::set_min_air_connection_operational_supply},
};

// Which controls each switch enables while it is checked.
struct Dependents {
    int switch_id;
    std::vector<int> ids;
};

// Each list holds the labels, edit boxes and scroll bars of the spin fields under its switch, and
// for land also the rail radio pair. A control in no list is never disabled here.
const Dependents dependents[3] = {
    {ADVANCED_DIALOG::turns_remaining_id, {3534, 3539, 3505}},
    {ADVANCED_DIALOG::land_id, {3512, 3513, 3535, 3540, 3536, 3541, 3506, 3507}},
    {ADVANCED_DIALOG::air_id, {3537, 3542, 3538, 3543, 3508, 3509}},
};

// Label key for text number k: key(7) gives "#ADVANCED_TEXT_7=".
std::string key(int k) { return "#ADVANCED_TEXT_" + std::to_string(k) + "="; }

// The form's template, window class, caption key and a label key for every captioned control. The
// air spin labels 3508 and 3509 reuse texts 22 and 23 of the land ones, and the switch and choice
// labels are taken from their tables.
FormDescription advanced_form() {
    FormDescription f;
    f.dialog_template = ADVANCED_DIALOG::dialog_template_134();
    f.class_name = "advanced_dialog";
    f.caption_key = "#ADVANCED=";
    f.labels = {{1, "#OK="}, {3501, key(1)}, {3502, key(2)}, {3503, key(3)}, {3504, key(4)}, {3545, key(32)},
                {3505, key(11)}, {3506, key(22)}, {3507, key(23)}, {3508, key(22)}, {3509, key(23)}};
    for (const Switch& s : check_boxes) f.labels.emplace_back(s.id, key(s.key));
    for (const Choice& c : choices) {
        f.labels.emplace_back(c.false_id, key(c.false_key));
        f.labels.emplace_back(c.true_id, key(c.true_key));
    }
    return f;
}

}  // namespace

DialogTemplate ADVANCED_DIALOG::dialog_template_134() {
    const std::uint32_t number = control_style::read_only | control_style::digits_only | control_style::right_aligned;
    std::vector<ControlTemplate> c;
    // Takes the caption from check_boxes; an id missing from the table adds no control at all.
    auto check = [&](int id, int x, int y, int w = 140) {
        for (const Switch& s : check_boxes)
            if (s.id == id) c.push_back(check_box(id, s.caption, x, y, w, 10));
    };
    // Spin field k spans 140 units from x: a label, then its edit box at x+104 and its bar at
    // x+128. The box is read-only, so its value changes only through the bar.
    auto spin = [&](int k, int label_id, const char* caption, int x, int y) {
        // The label reaches a little to the left, so the longest one keeps
        // its mark on one line.
        c.push_back(static_text(label_id, caption, x - 4, y + 2, 104, 10));
        c.push_back(edit_box(edit_ids[k], x + 104, y, 24, 12, number));
        c.push_back(scroll_bar(bar_ids[k], x + 128, y, 12, 12));
    };
    c.push_back(group_box(3501, "Victory Basis", 7, 7, 150, 30));
    c.push_back(radio_button(3510, "Capitals", 14, 20, 60, 10, control_style::group));
    c.push_back(radio_button(3511, "Objectives", 80, 20, 60, 10));
    c.push_back(group_box(3502, "Display", 7, 42, 150, 90));
    check(3514, 14, 55);
    check(3515, 14, 69);
    check(3516, 14, 83);
    check(3517, 14, 97);
    spin(0, 3505, "How Many Countdown Turns?", 14, 111);
    c.push_back(group_box(3503, "Preferences", 7, 137, 150, 58));
    check(3518, 14, 150);
    check(3519, 14, 164);
    check(3520, 14, 178);
    c.push_back(group_box(3504, "General", 164, 7, 300, 250));
    check(3524, 171, 20);
    c.push_back(radio_button(3512, "Unrestricted", 181, 34, 70, 10, control_style::group));
    c.push_back(radio_button(3513, "Rail Only", 260, 34, 70, 10));
    spin(1, 3506, "Minimum Supply", 181, 48);
    spin(2, 3507, "Minimum Connection Supply", 181, 64);
    check(3533, 171, 82);
    spin(3, 3508, "Minimum Supply", 181, 96);
    spin(4, 3509, "Minimum Connection Supply", 181, 112);
    // The other eleven switches are stacked 11 units apart from y=132, so the last sits at 242,
    // inside the General group that ends at 257. This list gives the screen order, not the table
    // order.
    int y = 132;
    for (int id : {3521, 3522, 3523, 3525, 3526, 3527, 3528, 3529, 3530, 3532, 3531}) {
        check(id, 171, y, 286);
        y += 11;
    }
    c.push_back(group_box(3545, "Resource Supply Calculation", 7, 200, 150, 30));
    c.push_back(radio_button(3544, "Unrestricted", 14, 213, 60, 10, control_style::group));
    c.push_back(radio_button(3546, "Rail Only", 80, 213, 60, 10));
    c.push_back(push_button(1, "OK", 414, 262, 50, 14, control_style::default_button));
    return form_template(template_id, "Advanced", 471, 283, std::move(c));
}

// Pairs each spin field's box with its bar, and stores every change of the box's text that parses
// as a whole number.
ADVANCED_DIALOG::ADVANCED_DIALOG(Window* parent, DialogContext& context) : DialogForm(parent, context, advanced_form()) {
    for (int k = 0; k < 5; ++k) {
        pair_spinner(edit_ids[k], bar_ids[k]);
        on_notify(edit_ids[k], [this, k, set = numbers[k].set](int) {
            // Only the dialog writes these read-only boxes.
            if (auto v = Spinners::whole_number(edits_[k]->text())) ((*campaign()).*set)(*v);
        });
    }
    for (const Switch& s : check_boxes) {
        add_check(CheckField{s.id, [this, s] { return ((*campaign()).*s.get)(); },
                             [this, s](bool v) { ((*campaign()).*s.set)(v); }});
    }
    // The false button stores the negation of its own state and the true button stores its own
    // state. Whichever of the pair notifies, the stored switch ends up true exactly when the true
    // button is checked.
    for (const Choice& ch : choices) {
        RadioButton& off = from_template(ch.false_id);
        RadioButton& on = from_template(ch.true_id);
        on_notify(ch.false_id, [this, ch, &off](int) { ((*campaign()).*ch.set)(!off.checked()); });
        on_notify(ch.true_id, [this, ch, &on](int) { ((*campaign()).*ch.set)(on.checked()); });
    }
}

void ADVANCED_DIALOG::fill() {
    // The check boxes are shown by the form; then the choices, the numbers
    // (each stored back unchanged), the enabling and the bars.
    guarded("show_previously_entered_info", [&] {
        const CAMPAIGN& c = *campaign();
        for (const Choice& ch : choices) {
            const bool on = (c.*ch.get)();
            control<RadioButton>(ch.false_id).set_checked(!on);
            control<RadioButton>(ch.true_id).set_checked(on);
        }
        // All five values are read before any box is written, because writing a box runs its
        // notify handler, which stores that value into the campaign.
        std::int32_t values[5];
        for (std::size_t k = 0; k < std::size(numbers); ++k) {
            const Number& number = numbers[k];
            values[k] = (c.*number.get)();
        }
        for (int k = 0; k < 5; ++k) edits_[k]->set_text(std::to_string(values[k]));
        enable_dependents();
    });
    // The bars take their positions from the boxes' new text, so they are set only after the texts
    // are written.
    set_scroll_bars();
}

// Sets each bar's range and moves it to the number its box shows. A box whose text does not parse
// leaves its bar where it was.
void ADVANCED_DIALOG::set_scroll_bars() {
    guarded("set_scroll_bars", [&] {
        // The countdown reaches no further than the turns left between the
        // campaign's dates as they are now.
        const std::int32_t remaining = game().turns_remaining();
        for (int k = 0; k < 5; ++k) {
            auto& bar = *bars_[k];
            // Dates that leave 12 turns make the countdown bar run 0 to 12; the four supply bars
            // always run 1 to 10.
            if (k == 0) bar.set_range(0, remaining);
            else bar.set_range(1, 10);
            bar.set_page(1);
            if (auto v = Spinners::whole_number(edits_[k]->text())) bar.set_position(*v);
        }
    });
}

// Reads each switch from its check box as shown, not from the campaign, so it can run straight
// after a click.
void ADVANCED_DIALOG::enable_dependents() {
    for (const Dependents& d : dependents) {
        const bool on = control<CheckBox>(d.switch_id).checked();
        for (int id : d.ids) control<Control>(id).enable(on);
    }
}

// Runs after any control notifies. Only a click on one of the three switches re-runs the enabling,
// which then refreshes all three groups.
void ADVANCED_DIALOG::after_notify(Control& control, int) {
    for (const Dependents& d : dependents)
        if (d.switch_id == control.id()) enable_dependents();
}

// Finds the spin field the bar belongs to and moves the bar one step by the scroll code, kept
// within its range. It then writes the new position into the box, whose handler stores it. A bar
// of no spin field is ignored.
void ADVANCED_DIALOG::after_scroll(ScrollBar& bar, int code) {
    for (int k = 0; k < 5; ++k) {
        if (bar_ids[k] != bar.id()) continue;
        bar.set_position(step_position(bar.minimum(), bar.maximum(), bar.position(), code));
        edits_[k]->set_text(std::to_string(bar.position()));
        return;
    }
}

}  // namespace dialogs
