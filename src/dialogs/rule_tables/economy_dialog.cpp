/*
 * Builds the turn and economy dialog and ties it to the campaign's single economy record. Six
 * length fields go through RuleTableDialog as value pairs, read and written through member
 * pointers, with defaults taken from a freshly made record rather than the campaign's default
 * tables. The six radio buttons and check boxes are handled here instead: fill shows them after
 * the base fill, and after_notify writes a click into the record and then redraws every switch,
 * its label mark and the fields the switch state enables.
 */
#include "dialogs/rule_tables/economy_dialog.hpp"

#include "campaign_files/value_ranges.hpp"

#include "platform/buttons.hpp"
#include "platform/static_controls.hpp"

namespace dialogs {

using namespace platform;
using model::ECONOMY;

namespace {

// One length field: the record's getter and setter as member pointers, the key pieces its
// localized label is built from, its caption in the template and the bar's upper bound.
struct Length {
    std::int32_t (ECONOMY::*get)() const;
    void (ECONOMY::*set)(std::int32_t);
    std::vector<std::string> label_parts;
    const char* caption;
    std::int32_t maximum;
};

// Indexed like edit_ids, bar_ids and label_ids; each season label joins the shared days-per-turn
// key with its season key, and every length's lower bound is set to 1 in table.
const Length lengths[6] = {
    {&ECONOMY::spring_length, &ECONOMY::set_spring_length, {"#ECONOMY_TEXT_4=", " (", "#SPRING=", ")"},
     "Days per Turn (Spring)", 91},
    {&ECONOMY::summer_length, &ECONOMY::set_summer_length, {"#ECONOMY_TEXT_4=", " (", "#SUMMER=", ")"},
     "Days per Turn (Summer)", 92},
    {&ECONOMY::fall_length, &ECONOMY::set_fall_length, {"#ECONOMY_TEXT_4=", " (", "#FALL=", ")"},
     "Days per Turn (Fall)", 91},
    {&ECONOMY::winter_length, &ECONOMY::set_winter_length, {"#ECONOMY_TEXT_4=", " (", "#WINTER=", ")"},
     "Days per Turn (Winter)", 91},
    {&ECONOMY::turn_length, &ECONOMY::set_turn_length, {"#ECONOMY_TEXT_4=", " (", "#ECONOMY_TEXT_3=", ")"},
     "Days per Turn (Daily)", campaign_files::value_ranges::most_days_per_turn},
    {&ECONOMY::normalization_period, &ECONOMY::set_normalization_period, {"#ECONOMY_TEXT_11="},
     "Normalization Period (Days)", 365},
};

// The values a new record starts with, against which the marks are set.
const ECONOMY& fresh_economy() {
    // Made on the first call and kept from then on, so every default and every mark compares
    // against the same record.
    static const model::Ref<ECONOMY> fresh = ECONOMY::make();
    return *fresh;
}

// A radio button or check box of a switch: what its click writes, and
// whether its label is marked, both from the record.
struct Switch {
    int id;
    const char* key;
    // The record's state from the button's checked state.
    void (*click)(ECONOMY& e, bool checked);
    // Whether the button is checked, shown from the record.
    bool (*checked)(const ECONOMY& e);
    // Whether its label carries the mark; none: never marked.
    bool (*marked)(const ECONOMY& e);
};

// Each radio pair writes one flag from both buttons, the second with the flag inverted; only the
// second of each pair carries a mark, so a changed flag is marked once. Both check boxes are
// marked, and None shows collect inverted.
const Switch switches[6] = {
    {ECONOMY_DIALOG::seasonal_id, "#ECONOMY_TEXT_2=", [](ECONOMY& e, bool c) { e.set_seasonal(c); },
     [](const ECONOMY& e) { return e.seasonal(); }, nullptr},
    {ECONOMY_DIALOG::daily_id, "#ECONOMY_TEXT_3=", [](ECONOMY& e, bool c) { e.set_seasonal(!c); },
     [](const ECONOMY& e) { return !e.seasonal(); },
     [](const ECONOMY& e) { return e.seasonal() != fresh_economy().seasonal(); }},
    {ECONOMY_DIALOG::alternate_id, "#ECONOMY_TEXT_6=", [](ECONOMY& e, bool c) { e.set_alternate(c); },
     [](const ECONOMY& e) { return e.alternate(); }, nullptr},
    {ECONOMY_DIALOG::simultaneous_id, "#ECONOMY_TEXT_7=", [](ECONOMY& e, bool c) { e.set_alternate(!c); },
     [](const ECONOMY& e) { return !e.alternate(); },
     [](const ECONOMY& e) { return e.alternate() != fresh_economy().alternate(); }},
    {ECONOMY_DIALOG::none_id, "#ECONOMY_TEXT_9=", [](ECONOMY& e, bool c) { e.set_collect(!c); },
     [](const ECONOMY& e) { return !e.collect(); },
     [](const ECONOMY& e) { return e.collect() != fresh_economy().collect(); }},
    {ECONOMY_DIALOG::normalized_id, "#ECONOMY_TEXT_10=", [](ECONOMY& e, bool c) { e.set_normalized(c); },
     [](const ECONOMY& e) { return e.normalized(); },
     [](const ECONOMY& e) { return e.normalized() != fresh_economy().normalized(); }},
};

// Which controls a state of the record enables; the season labels stay
// enabled in both modes.
struct Enabling {
    std::vector<int> ids;
    bool (*enabled)(const ECONOMY& e);
};

// Seasonal enables the four season boxes and bars, daily the fixed length box, bar and label, and
// Normalized the normalization box, bar and label.
const Enabling enabling[3] = {
    {{2913, 2921, 2914, 2922, 2915, 2923, 2916, 2924}, [](const ECONOMY& e) { return e.seasonal(); }},
    {{2917, 2925, 2907}, [](const ECONOMY& e) { return !e.seasonal(); }},
    {{2918, 2926, 2908}, [](const ECONOMY& e) { return e.normalized(); }},
};

}  // namespace

DialogTemplate ECONOMY_DIALOG::dialog_template_127() {
    const std::uint32_t edit_style = control_style::read_only | control_style::digits_only |
                                     control_style::right_aligned | control_style::horizontal_scroll;
    std::vector<ControlTemplate> controls = {
        group_box(2900, "Turn Length", 7, 7, 200, 120),
        radio_button(seasonal_id, "Seasonal", 14, 20, 80, 10, control_style::group),
        radio_button(daily_id, "Daily", 100, 20, 80, 10),
        group_box(2901, "Turns", 214, 7, 120, 44),
        radio_button(alternate_id, "Alternate", 221, 20, 100, 10, control_style::group),
        radio_button(simultaneous_id, "Simultaneous", 221, 34, 100, 10),
        group_box(2902, "MPP Collection", 214, 56, 120, 71),
        check_box(none_id, "None", 221, 69, 100, 10, control_style::group),
        check_box(normalized_id, "Normalized", 221, 83, 100, 10)};
    // The five turn lengths stack in the left group from y 36 in steps of 18, the last at 36 + 18
    // * 4 = 108; the normalization period sits alone at x 221, y 99 below the MPP check boxes.
    for (int k = 0; k < 6; ++k) {
        const int x = k < 5 ? 14 : 221, y = k < 5 ? 36 + 18 * k : 99;
        controls.push_back(edit_box(edit_ids[k], x, y, 24, 12, edit_style));
        controls.push_back(scroll_bar(bar_ids[k], x + 24, y, 12, 12));
        // The narrow normalization label takes two lines.
        controls.push_back(
            static_text(label_ids[k], lengths[k].caption, x + 40, y + 2, k < 5 ? 140 : 70, k < 5 ? 10 : 20));
    }
    controls.push_back(static_text(2927, "*Custom Values", 7, 136, 100, 10));
    controls.push_back(push_button(1, "OK", 284, 134, 50, 14, control_style::default_button));
    return form_template(template_id, "Turn/Economic Data", 341, 155, std::move(controls));
}

RuleTable ECONOMY_DIALOG::table(ECONOMY_DIALOG* self) {
    RuleTable t;
    t.form.dialog_template = dialog_template_127();
    t.form.class_name = "economy_dialog";
    t.form.caption_key = "#ECONOMY=";
    t.form.labels = {{2900, "#ECONOMY_TEXT_1="}, {2901, "#ECONOMY_TEXT_5="}, {2902, "#ECONOMY_TEXT_8="}, {1, "#OK="}};
    for (const Switch& s : switches) t.form.labels.emplace_back(s.id, s.key);
    t.fixed_defaults = true;
    // The bars hold a stored value at the nearer bound, and the box and the
    // record take the position read back.
    t.positions_first = true;
    // Pairs follow the lengths table index for index, each running from 1 to that entry's maximum.
    for (int k = 0; k < 6; ++k) {
        const Length& l = lengths[k];
        RulePair p;
        p.edit_id = edit_ids[k];
        p.bar_id = bar_ids[k];
        p.label_id = label_ids[k];
        p.label_parts = l.label_parts;
        p.minimum = 1;
        p.maximum = l.maximum;
        // Both calls go through member pointers on the live record; the setter truncates the
        // double toward zero when storing the int.
        p.get = [self, get = l.get](int) { return double((self->economy().*get)()); };
        p.set = [self, set = l.set](int, double v) { (self->economy().*set)(static_cast<std::int32_t>(v)); };
        // The default ignores the row and comes from the fresh record, so a mark shows a change
        // from what a new record holds.
        p.default_of = [get = l.get](int) -> std::optional<double> { return double((fresh_economy().*get)()); };
        t.pairs.push_back(std::move(p));
    }
    return t;
}

ECONOMY_DIALOG::ECONOMY_DIALOG(Window* parent, DialogContext& context) : RuleTableDialog(parent, context, table(this)) {}

// Dereferences the campaign's economy record without a check, so the campaign must hold one while
// the dialog is in use.
ECONOMY& ECONOMY_DIALOG::economy() { return *campaign()->economy(); }

void ECONOMY_DIALOG::fill() {
    RuleTableDialog::fill();
    // The switch state is shown after the pairs, inside guarded under its own step name.
    guarded("show_previously_entered_info", [&] { show_switches(); });
}

void ECONOMY_DIALOG::show_switches() {
    const ECONOMY& e = economy();
    for (const Switch& s : switches) {
        Control& button = control<Control>(s.id);
        // A switch is either a radio button or a check box; the reference cast throws
        // std::bad_cast if a control with a switch id is neither.
        if (auto* radio = dynamic_cast<RadioButton*>(&button)) radio->set_checked(s.checked(e));
        else dynamic_cast<CheckBox&>(button).set_checked(s.checked(e));
        const std::string label = marked_label(text(s.key), s.marked && s.marked(e));
        // The localized key is looked up on each call; an unchanged label is not written again.
        if (label != button.text()) button.set_text(label);
    }
    for (const Enabling& rule : enabling)
        for (int id : rule.ids) control<Control>(id).enable(rule.enabled(e));
}

void ECONOMY_DIALOG::after_notify(Control& control, int code) {
    // A click on a switch is written to the record and every switch is redrawn, without passing
    // the click to the base handler; every other control goes to the base.
    for (const Switch& s : switches)
        if (s.id == control.id()) {
            const auto* radio = dynamic_cast<RadioButton*>(&control);
            s.click(economy(), radio ? radio->checked() : dynamic_cast<const CheckBox&>(control).checked());
            return show_switches();
        }
    RuleTableDialog::after_notify(control, code);
}

}  // namespace dialogs
