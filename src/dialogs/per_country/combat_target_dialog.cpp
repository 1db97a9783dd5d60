/*
 * Edits the 28 combat values that one country's record holds for one combat target, with the
 * target list giving the unit types first and the resource kinds after them. Choosing a country or
 * a target reloads the boxes from the record through show_previously_entered_info; set_scroll_bars
 * then reads those boxes back to place the bars and enables only the rows that target uses. A
 * notification from a value box parses its text and stores it in the record, then re-marks the
 * label against the default record. The defaults are loaded lazily into defaults_ and dropped on
 * each fill, and current_country_ is shared by every step.
 */
#include "dialogs/per_country/combat_target_dialog.hpp"

#include <functional>

#include "dialogs/framework/rule_fields.hpp"
#include "dialogs/framework/per_country_table_dialog.hpp"
#include "model/deep.hpp"
#include "model/ids.hpp"
#include "platform/codes.hpp"
#include "platform/list_box.hpp"
#include "platform/static_controls.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;
using model::COMBAT_TARGET_STRUCT;

namespace {

// Used only to let the Strikes bar (value 21) go down to 0 for the anti-air target instead of
// starting at 1.
constexpr int anti_air = model::UNIT_ID_CONSTANTS::anti_air;

// One value of the record: its reader and setter, whether it is a real, its
// range on the bar, and whether the bar moves it in fives.
struct Value {
    const char* caption;
    std::function<double(const COMBAT_TARGET_STRUCT&)> get;
    std::function<void(COMBAT_TARGET_STRUCT&, double)> set;
    // Chooses how the value is shown and parsed: shortest float text and real parsing when true,
    // decimal integers when false.
    bool real;
    std::int32_t minimum, maximum;
    // With fives the bar position is the value divided by 5, so a 0 to 20 bar covers values 0 to
    // 100 in steps of 5.
    bool fives;
};

// Every real value gets the same bar range of 0 to 10 and no fives; the double handed to the
// setter is narrowed back to float.
Value real_value(const char* caption, float (COMBAT_TARGET_STRUCT::*get)() const, void (COMBAT_TARGET_STRUCT::*set)(float)) {
    return {caption, [get](const COMBAT_TARGET_STRUCT& r) { return double((r.*get)()); },
            [set](COMBAT_TARGET_STRUCT& r, double v) { (r.*set)(float(v)); }, true, 0, 10, false};
}
// The setter's static_cast truncates toward zero, so 7.9 would be stored as 7.
Value whole_value(const char* caption, std::int32_t (COMBAT_TARGET_STRUCT::*get)() const,
                  void (COMBAT_TARGET_STRUCT::*set)(std::int32_t), std::int32_t minimum, std::int32_t maximum,
                  bool fives = false) {
    return {caption, [get](const COMBAT_TARGET_STRUCT& r) { return double((r.*get)()); },
            [set](COMBAT_TARGET_STRUCT& r, double v) { (r.*set)(static_cast<std::int32_t>(v)); }, false, minimum,
            maximum, fives};
}

// Built once on the first call; entry k-1 is value k, so this order fixes each value's control
// ids, its place in the layout and its label key.
const std::array<Value, COMBAT_TARGET_DIALOG::value_count>& values() {
    using C = COMBAT_TARGET_STRUCT;
    static const std::array<Value, COMBAT_TARGET_DIALOG::value_count> table = {
        real_value("Soft Attack", &C::sa, &C::set_sa),
        real_value("Tank Attack", &C::ta, &C::set_ta),
        real_value("Air Attack", &C::aa, &C::set_aa),
        real_value("Bomber Attack", &C::ba, &C::set_ba),
        real_value("Naval Attack", &C::na, &C::set_na),
        real_value("Carrier Attack", &C::ca, &C::set_ca),
        real_value("Sub Attack", &C::ua, &C::set_ua),
        real_value("Strategic Attack", &C::ra, &C::set_ra),
        real_value("Soft Defense", &C::sd, &C::set_sd),
        real_value("Tank Defense", &C::td, &C::set_td),
        real_value("Air Defense", &C::ad, &C::set_ad),
        real_value("Bomber Defense", &C::bd, &C::set_bd),
        real_value("Naval Defense", &C::nd, &C::set_nd),
        real_value("Carrier Defense", &C::cd, &C::set_cd),
        real_value("Sub Defense", &C::ud, &C::set_ud),
        whole_value("Spotting (Land)", &C::sl, &C::set_sl, 1, 25),
        whole_value("Spotting (Naval)", &C::sn, &C::set_sn, 1, 25),
        whole_value("Action Points", &C::ap, &C::set_ap, 0, 25),
        whole_value("Operational Range", &C::opr, &C::set_opr, 1, 25),
        whole_value("Strike Range", &C::sr, &C::set_sr, 1, 25),
        whole_value("Strikes", &C::srk, &C::set_srk, 1, 2),
        whole_value("De-Entrenchment", &C::de, &C::set_de, 0, 8),
        whole_value("Demoralization (%)", &C::dm, &C::set_dm, 0, 20, true),
        whole_value("Suppression % (Attack)", &C::spla, &C::set_spla, 0, 20, true),
        whole_value("Suppression % (Defense)", &C::spld, &C::set_spld, 0, 20, true),
        whole_value("Suppression % (Attack)", &C::spna, &C::set_spna, 0, 20, true),
        whole_value("Suppression % (Defense)", &C::spnd, &C::set_spnd, 0, 20, true),
        whole_value("Raid Multiplier", &C::rm, &C::set_rm, 0, 100),
    };
    return table;
}

// Maps the 1-based value number onto the table; callers pass 1 to 28.
const Value& value(int k) { return values()[std::size_t(k - 1)]; }

// Reals in the shortest text that reads back as the same float, so that
// showing a value never changes it; integers in decimal.
std::string value_text(const Value& v, double x) {
    // The integer branch truncates any fraction through the int64 cast.
    return v.real ? shortest_real(float(x)) : std::to_string(static_cast<std::int64_t>(x));
}

// Returns no value when the text does not read as the field's kind, which write_value treats as
// "store nothing".
std::optional<double> value_of(const Value& v, const std::string& text) {
    const DisplayForm form = v.real ? DisplayForm{DisplayForm::Kind::real, 1, false, {}, 0} : DisplayForm::integer();
    return form.value_of(text);
}

}  // namespace

DialogTemplate COMBAT_TARGET_DIALOG::dialog_template_120() {
    const std::uint32_t list_style = control_style::border | control_style::vertical_scroll;
    std::vector<ControlTemplate> controls = {
        group_box(2255, "Select Country", 12, 6, 114, 336),
        group_box(2256, "Select Combat Target", 138, 6, 114, 336),
        group_box(2257, "Attack/Defense", 264, 6, 318, 168),
        group_box(2258, "General", 264, 180, 318, 96),
        group_box(2259, "Land Combat", 264, 282, 156, 60),
        group_box(2260, "Naval Combat", 426, 282, 156, 60),
        list_box(target_list, 150, 24, 90, 306, list_style),
        list_box(country_list, 24, 24, 90, 306, list_style),
    };
    std::vector<ControlTemplate> edits, bars, labels;
    for (int k = 1; k <= value_count; ++k) {
        // Layout: 1-8 left and 9-15 right under Attack/Defense, 28 under 15, 16-19 and 20-23 under
        // General, 24-25 Land Combat, 26-27 Naval Combat. For k=12 this gives x 432, y 24+18*3=78.
        // The k==28 test must come before the final else, which would otherwise place it at y 336.
        int x = 276, y = 24, label_width = 102, label_y_shift = 0;
        if (k <= 8) y = 24 + 18 * (k - 1);
        else if (k <= 15) x = 432, y = 24 + 18 * (k - 9);
        else if (k == 28) x = 432, y = 150;
        else if (k <= 19) y = 198 + 18 * (k - 16), label_width = 90, label_y_shift = k == 16 ? 1 : 0;
        else if (k <= 23) x = 432, y = 198 + 18 * (k - 20);
        else if (k <= 25) y = 300 + 18 * (k - 24), label_width = 96;
        else x = 438, y = 300 + 18 * (k - 26), label_width = 96;
        // The boxes are read-only, so a value changes only through its spinner bar.
        edits.push_back(edit_box(edit_id(k), x, y, 24, 12,
                                 control_style::border | control_style::digits_only | control_style::read_only |
                                     control_style::horizontal_scroll));
        // Each bar sits right after its 24-wide box, and the label starts 18 units after the bar.
        bars.push_back(scroll_bar(bar_id(k), x + 24, y, 12, 12));
        labels.push_back(static_text(label_id(k), value(k).caption, x + 42, y + label_y_shift, label_width, 18));
    }
    // Value 28 was added last: its controls follow the buttons.
    for (int k = 0; k < 27; ++k) controls.push_back(edits[std::size_t(k)]);
    for (int k = 0; k < 27; ++k) controls.push_back(bars[std::size_t(k)]);
    for (int k = 0; k < 27; ++k) controls.push_back(labels[std::size_t(k)]);
    controls.push_back(static_text(legend, "*Custom Values", 13, 354, 162, 14));
    controls.push_back(push_button(restore_button, "Restore Defaults", 328, 354, 96, 14));
    controls.push_back(push_button(1, "OK", 532, 354, 50, 14, control_style::default_button));
    controls.push_back(push_button(apply_button, "Apply Data", 430, 354, 96, 14));
    controls.push_back(edits[27]);
    controls.push_back(bars[27]);
    controls.push_back(labels[27]);
    return form_template(template_id, "Combat Target Data", 592, 377, std::move(controls));
}

namespace {
// Group boxes 2255 to 2260 get texts 1 to 6, and values 1 to 27 get texts 7 to 33, so n=7 labels
// label_id(1)=2261. Value 28 borrows its key from the advanced research texts.
FormDescription form() {
    FormDescription f;
    f.dialog_template = COMBAT_TARGET_DIALOG::dialog_template_120();
    f.class_name = "combat_target_dialog";
    f.caption_key = "#COMBAT_TARGET=";
    for (int n = 1; n <= 6; ++n) f.labels.emplace_back(2254 + n, "#COMBAT_TARGET_TEXT_" + std::to_string(n) + "=");
    for (int n = 7; n <= 33; ++n)
        f.labels.emplace_back(COMBAT_TARGET_DIALOG::label_id(n - 6), "#COMBAT_TARGET_TEXT_" + std::to_string(n) + "=");
    f.labels.emplace_back(COMBAT_TARGET_DIALOG::label_id(28), "#ADVANCED_RESEARCH_TEXT_13=");
    f.labels.emplace_back(COMBAT_TARGET_DIALOG::legend, "#COMBAT_TARGET_TEXT_34=");
    f.labels.emplace_back(COMBAT_TARGET_DIALOG::restore_button, "#COMBAT_TARGET_TEXT_35=");
    f.labels.emplace_back(COMBAT_TARGET_DIALOG::apply_button, "#APPLY_DATA=");
    f.labels.emplace_back(1, "#OK=");
    return f;
}
}  // namespace

COMBAT_TARGET_DIALOG::COMBAT_TARGET_DIALOG(Window* parent, DialogContext& context) : DialogForm(parent, context, form()) {
    // The template lists the boxes, then the bars: each box is paired with
    // its value's own bar.
    for (int k = 1; k <= value_count; ++k) pair_spinner(edit_id(k), bar_id(k));
}

// Row k of target s is disabled when any rule below matches. The < and >= tests read the unit id
// constants as ordered ranges, and targets from first_resource upward are the resource kinds.
bool COMBAT_TARGET_DIALOG::row_disabled(int s, int k) {
    namespace U = model::UNIT_ID_CONSTANTS;
    constexpr int first_resource = U::unit_type_count;  // the resource types' records follow the units'
    const auto in = [k](int low, int high) { return k >= low && k <= high; };
    // HQ and targets from transport onward lose attack values 1 to 8, except that the amphibious
    // transport keeps 1 to 4.
    if ((s == U::hq || s >= U::transport) && ((in(1, 4) && s != U::amphibious_transport) || in(5, 8))) return true;
    if (s >= first_resource && in(9, 10)) return true;
    if (s == U::sub && (in(1, 4) || k == 7 || k == 8)) return true;
    // Strategic Attack (8) stays enabled only for rockets and the targets between tank_group and
    // sub.
    if ((s <= U::tank_group || s >= U::sub) && s != U::rockets && k == 8) return true;
    if ((s == U::sub || s <= U::strategic_bombers || s >= first_resource) && k == 15) return true;
    // Raid Multiplier (28) stays enabled only for battleship through sub and for strategic
    // bombers.
    if ((s < U::battleship || s > U::sub) && s != U::strategic_bombers && k == 28) return true;
    // Operational Range (19) is enabled for paratroops alone.
    if (s != U::paratroops && k == 19) return true;
    if (s >= first_resource && k == 18) return true;
    if ((s == U::hq || s == U::transport) && in(20, 27)) return true;
    return false;
}

// A negative result means no target is selected, which callers test before using it.
int COMBAT_TARGET_DIALOG::target() { return control<ListBox>(target_list).selection(); }

COMBAT_TARGET_STRUCT& COMBAT_TARGET_DIALOG::record(std::int32_t country, int t) {
    return *campaign()->country_array()->item(country)->combat_target_info()->item(t);
}

// Returns null when there is no defaults source, the tables hold no combat target list, or the
// list has fewer than country entries. The tables are read once and then reused until fill resets
// them.
const COMBAT_TARGET_STRUCT* COMBAT_TARGET_DIALOG::default_record(std::int32_t country, int t) {
    if (!context().defaults) return nullptr;
    if (!defaults_) defaults_ = context().defaults->default_tables();
    const auto& list = defaults_->combat_target_list;
    if (!list || list->count() < country) return nullptr;
    return list->i_th(country)->item(t).get();
}

shell::APPLY_DIALOG& COMBAT_TARGET_DIALOG::apply_dialog() {
    // Made on first use with this dialog as parent and kept for later calls.
    if (!apply_dialog_) apply_dialog_ = std::make_unique<shell::APPLY_DIALOG>(this);
    return *apply_dialog_;
}

void COMBAT_TARGET_DIALOG::set_country_list() {
    guarded("set_country_list", [&] {
        PerCountryTableDialog::country_rows().fill(
            control<ListBox>(country_list), [&](std::int32_t id) { return text(texts::country_name_keys.at(std::size_t(id))); });
    });
}

// Unit names first, then resource names, so a list index equals the target index used by record
// and row_disabled.
void COMBAT_TARGET_DIALOG::set_target_list() {
    guarded("set_target_list", [&] {
        auto& list = control<ListBox>(target_list);
        list.reset_content();
        for (std::string_view key : texts::unit_type_name_keys) list.insert(list.count(), text(key));
        for (std::string_view key : texts::resource_name_keys) list.insert(list.count(), text(key));
    });
}

void COMBAT_TARGET_DIALOG::fill() {
    // Dropping the cached tables makes each fill read the defaults again.
    defaults_.reset();
    campaign();  // a failure when none is open
    set_country_list();
    set_target_list();
    control<ListBox>(target_list).set_selection(0);
    auto& countries = control<ListBox>(country_list);
    int row = -1;
    // Starts on the country the parent's country list has selected; with no parent or no such list
    // the selection is -1.
    if (parent())
        if (auto* from = dynamic_cast<ListBox*>(parent()->find_control(PerCountryTableDialog::country_data_list1)))
            row = from->selection();
    countries.set_selection(row);
    countries.set_focus();
    // Where the list had the focus already and says nothing.
    if (current_country_ == 0 || current_country_ != PerCountryTableDialog::country_of_row(row))
        after_notify(countries, 0);
}

void COMBAT_TARGET_DIALOG::show_previously_entered_info() {
    guarded("show_previously_entered_info", [&] {
        const int t = target();
        // With no country or no target the boxes keep whatever they showed before.
        if (t < 0 || current_country_ == 0) return;
        const COMBAT_TARGET_STRUCT& r = record(current_country_, t);
        for (int k = 1; k <= value_count; ++k) {
            control<EditBox>(edit_id(k)).set_text(value_text(value(k), value(k).get(r)));
            mark(k, value(k).get(r));
        }
    });
}

// A value is marked only when a default record exists and the value differs from it; the label is
// rewritten only when its text changes.
void COMBAT_TARGET_DIALOG::mark(int k, double v) {
    const COMBAT_TARGET_STRUCT* d = default_record(current_country_, target());
    const bool marked = d && differs_from_default(v, DefaultOf::fixed(value(k).get(*d), value(k).real));
    auto& label = control<StaticText>(label_id(k));
    const std::string now = marked_label(label.text(), marked);
    if (now != label.text()) label.set_text(now);
}

// Positions come from the box texts, not from the record, so this must run after
// show_previously_entered_info, as after_notify and copy_records do.
void COMBAT_TARGET_DIALOG::set_scroll_bars() {
    guarded("set_scroll_bars", [&] {
        const int t = target();
        for (int k = 1; k <= value_count; ++k) {
            const Value& v = value(k);
            auto& bar = control<ScrollBar>(bar_id(k));
            bar.set_range(k == 21 && t == anti_air ? 0 : v.minimum, v.maximum);
            bar.set_page(1);
            const double shown = value_of(v, control<EditBox>(edit_id(k)).text()).value_or(0);
            // The position truncates the shown value: a real 2.7 gives position 2, and a
            // Demoralization of 35 gives position 7. An unreadable box gives 0.
            const auto whole = static_cast<std::int32_t>(shown);
            bar.set_position(v.fives ? whole / 5 : whole);
        }
        for (int k = 1; k <= value_count; ++k) {
            const bool enabled = !row_disabled(t, k);
            // The box, bar and label of a row are enabled or disabled together.
            for (int id : {edit_id(k), bar_id(k), label_id(k)}) control<Control>(id).enable(enabled);
        }
    });
}

void COMBAT_TARGET_DIALOG::write_value(int k) {
    const std::optional<double> v = value_of(value(k), control<EditBox>(edit_id(k)).text());
    // A text that is no value of the field stores nothing.
    if (!v) return;
    // Only reached through after_notify, which has already checked that a country and a target are
    // chosen.
    COMBAT_TARGET_STRUCT& r = record(current_country_, target());
    // Writing back what is shown changes nothing.
    if (value(k).get(r) != *v) value(k).set(r, *v);
    mark(k, value(k).get(r));
}

// Restore preselects the current country row and target, while Apply preselects nothing (-1).
// Restore takes each country's own default record and skips pairs that have none; Apply copies the
// current country's record for each chosen target to every chosen country.
void COMBAT_TARGET_DIALOG::copy_records(bool restore) {
    change_cursor_to_wait();
    std::vector<std::string> countries;
    for (std::int32_t id : PerCountryTableDialog::country_rows().ids())
        countries.push_back(text(texts::country_name_keys.at(std::size_t(id))));
    std::vector<std::string> targets;
    for (std::string_view key : texts::unit_type_name_keys) targets.push_back(text(key));
    for (std::string_view key : texts::resource_name_keys) targets.push_back(text(key));
    shell::APPLY_DIALOG& apply = apply_dialog();
    apply.activate_dialog(main_window(), std::move(countries), std::move(targets),
                          restore ? control<ListBox>(country_list).selection() : -1, restore ? target() : -1,
                          text(restore ? "#COMBAT_TARGET_TEXT_35=" : "#APPLY_DATA_TEXT_1="));
    const auto& chosen_countries = apply.selection_1_array();
    const auto& chosen_targets = apply.selection_2_array();
    // When either selection array is absent, nothing is copied, but the boxes and bars are still
    // refreshed below.
    if (chosen_countries && chosen_targets) {
        for (std::int32_t p : *chosen_countries) {
            const std::int32_t id = PerCountryTableDialog::country_of_row(p);
            auto& info = *campaign()->country_array()->item(id)->combat_target_info();
            for (std::int32_t t : *chosen_targets) {
                model::Ref<COMBAT_TARGET_STRUCT> source;
                if (restore) {
                    if (!default_record(id, t)) continue;
                    source = defaults_->combat_target_list->i_th(id)->item(t);
                } else {
                    source = campaign()->country_array()->item(current_country_)->combat_target_info()->item(t);
                }
                // Whole records, the values not shown included.
                info.put(model::deep_copy(source), t);
            }
        }
    }
    change_cursor_to_default();
    // Reload the boxes before the bars, because set_scroll_bars reads the boxes.
    show_previously_entered_info();
    set_scroll_bars();
}

void COMBAT_TARGET_DIALOG::after_notify(Control& c, int) {
    if (c.id() == country_list) {
        current_country_ = PerCountryTableDialog::country_of_row(control<ListBox>(country_list).selection());
        show_previously_entered_info();
        set_scroll_bars();
        return;
    }
    if (c.id() == target_list) {
        show_previously_entered_info();
        set_scroll_bars();
        return;
    }
    if (c.id() == restore_button) return copy_records(true);
    if (c.id() == apply_button) return copy_records(false);
    // Value boxes are ignored until both a country and a target are chosen.
    if (current_country_ == 0 || target() < 0) return;
    for (int k = 1; k <= value_count; ++k)
        if (c.id() == edit_id(k)) return write_value(k);
}

void COMBAT_TARGET_DIALOG::after_scroll(ScrollBar& bar, int code) {
    for (int k = 1; k <= value_count; ++k) {
        if (bar.id() != bar_id(k)) continue;
        // step_position clamps the move to the bar's own range, which includes the 0 floor that
        // set_scroll_bars gives anti-air Strikes.
        bar.set_position(step_position(bar.minimum(), bar.maximum(), bar.position(), code));
        const std::int32_t p = bar.position();
        // Every code rewrites the box, a step or not.
        control<EditBox>(edit_id(k)).set_text(std::to_string(value(k).fives ? 5 * p : p));
        return;
    }
}

}  // namespace dialogs
