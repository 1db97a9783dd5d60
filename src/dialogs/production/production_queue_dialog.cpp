/*
 * Lets the user queue new units for a country. The user picks a country, a unit type (with how
 * many more may be built) and a free name, adjusts the prepared unit's strength, experience and
 * levels, sets an arrival date, then adds the unit to the country's production list or removes
 * selected queue lines. fill sets up the date controls and picks a country, and notifications then
 * cascade: country_selected refills the types, first_free_name picks a name, and name_selected
 * prepares unit_ through prepare_unit, which shapes the value and level rows. The spinners edit
 * unit_ directly through after_scroll, while production_date_ holds the date that the day, month
 * and year controls share. Adding or removing an entry refills the lists and drops the prepared
 * unit.
 */
#include "dialogs/production/production_queue_dialog.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "dialogs/production/production_line.hpp"
#include "dialogs/production/queued_unit.hpp"
#include "dialogs/production/unit_levels.hpp"
#include "model/e.hpp"
#include "model/ids.hpp"
#include "platform/codes.hpp"
#include "platform/edit_box.hpp"
#include "platform/list_box.hpp"
#include "platform/scroll_bar.hpp"
#include "support/failure.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;

namespace {

constexpr std::int32_t hq = model::UNIT_ID_CONSTANTS::hq;
constexpr std::int32_t carrier = model::UNIT_ID_CONSTANTS::carrier;
constexpr std::int32_t partisans = model::UNIT_ID_CONSTANTS::partisans;
constexpr std::int32_t last_offered_type = partisans;  // transports are never queued here
// Strength bars run from 0 to 10 until an experience change sets their top to its limit.
constexpr int strength_top = 10;
// Experience in hundredths: 0.0 to 5.0 in steps of 0.1.
constexpr int experience_top = 500, experience_step = 10;

// The countries offered, in line order: the majors, then the minors.
const IdList& country_lines() {
    static const IdList lines = IdList::owner_countries();
    return lines;
}

// Throws a Failure naming what is missing when the array is absent or lacks the index; otherwise
// the entry is decoded from its stored form.
template <class A>
std::int32_t decoded_item(const model::Ref<A>& array, std::int32_t index, const char* what) {
    if (!array || !array->valid_index(index)) throw support::Failure(std::string("a country has no ") + what);
    return model::E::decoded_integer(array->item(index));
}

// Converts hundredths to one decimal place: 150 gives "1.5" and 500 gives "5.0".
std::string one_decimal(int hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", hundredths / 100.0);
    return text;
}

// A spinner position after a scroll code: the arrows turned round (the
// upper one raises), pages by one, the thumb where it was dragged, the ends;
// always within the range. End of scrolling keeps the position.
int ordinary_step(const ScrollBar& bar, int code) {
    // For example, take a day spinner at 5 with range 1 to 31: line_up gives 6, page_up gives 4
    // and bottom gives 31, and the clamp keeps line_up at 31 when the spinner is already at 31.
    int p = bar.position();
    switch (code) {
        case scroll_code::line_up: p += 1; break;
        case scroll_code::line_down: p -= 1; break;
        case scroll_code::page_up: p -= 1; break;
        case scroll_code::page_down: p += 1; break;
        case scroll_code::thumb_position:
        case scroll_code::thumb_track: p = bar.track_position(); break;
        case scroll_code::top: p = bar.minimum(); break;
        case scroll_code::bottom: p = bar.maximum(); break;
        default: break;
    }
    return std::clamp(p, bar.minimum(), bar.maximum());
}

// An arrow's step within the range; other codes keep the position.
int arrow_step(const ScrollBar& bar, int code, int step) {
    // An arrow at its end does not move the spinner. With step 10 and range 0 to 500, line_up from
    // 500 stays at 500 and line_down from 0 stays at 0; a step that would pass an end is clamped
    // to it.
    int p = bar.position();
    if (code == scroll_code::line_up && p < bar.maximum()) p += step;
    else if (code == scroll_code::line_down && p > bar.minimum()) p -= step;
    return std::clamp(p, bar.minimum(), bar.maximum());
}

// Text that is not a whole number counts as 0.
std::int32_t whole_or_zero(const std::string& text) { return Spinners::whole_number(text).value_or(0); }

}  // namespace

DialogTemplate PRODUCTION_QUEUE_DIALOG::dialog_template_133() {
    using namespace control_style;
    // Value boxes are read-only, so strength and experience change only through their spinners;
    // the date boxes take digits only.
    const std::uint32_t value_edit = border | read_only | right_aligned;
    const std::uint32_t date_edit = border | digits_only | right_aligned;
    std::vector<ControlTemplate> c = {
        group_box(3401, "Select Country", 6, 4, 110, 312),
        list_box(country_list, 12, 16, 98, 294, vertical_scroll | border),
        group_box(3402, "Select Unit", 122, 4, 230, 312),
        combo_box(unit_combo, 128, 16, 218, 150, vertical_scroll),
        static_text(3404, "Select Name", 128, 34, 100, 8),
        list_box(name_list, 128, 44, 100, 150, vertical_scroll | border),
    };
    // Value rows, then level rows, each a label over its edit and spinner.
    const char* value_captions[3] = {"Strength (Carrier)", "Strength (Aircraft)", "Experience"};
    for (int k = 0; k < 6; ++k) {
        // Rows k = 0 to 2 are the value rows and k = 3 to 5 the level rows, placed 22 units apart.
        // For example, k = 4 is level row 1, with its label at y 132 and its edit and spinner at y
        // 141.
        const int y = 44 + 22 * k;
        const bool value = k < 3;
        const int i = value ? k : k - 3;
        c.push_back(static_text(value ? value_labels[i] : level_labels[i], value ? value_captions[i] : "Level", 234,
                                y, 112, 8));
        c.push_back(edit_box(value ? value_edits[i] : level_edits[i], 234, y + 9, 30, 12, value_edit));
        c.push_back(scroll_bar(value ? value_bars[i] : level_bars[i], 265, y + 9, 12, 12));
    }
    const std::vector<ControlTemplate> rest = {
        check_box(max_research_check, "Max Research Upon Arrival", 234, 180, 112, 10),
        group_box(-1, "", 128, 200, 218, 42),
        static_text(3408, "Day:", 134, 210, 36, 8),
        edit_box(day_edit, 134, 220, 24, 12, date_edit),
        scroll_bar(day_bar, 159, 220, 12, 12),
        static_text(3409, "Month:", 180, 210, 70, 8),
        combo_box(month_combo, 180, 220, 80, 150, vertical_scroll),
        static_text(3410, "Year:", 268, 210, 50, 8),
        edit_box(year_edit, 268, 220, 30, 12, date_edit),
        scroll_bar(year_bar, 299, 220, 12, 12),
        push_button(add_button, "Add/Edit", 128, 250, 60, 14),
        group_box(3403, "Queue", 358, 4, 258, 312),
        list_box(queue_list, 364, 16, 246, 272, multiple_selection | vertical_scroll | horizontal_scroll | border),
        push_button(remove_button, "Remove", 364, 294, 60, 14),
        static_text(status_label, "", 6, 324, 300, 8),
        push_button(1, "OK", 556, 321, 60, 14, default_button),
    };
    c.insert(c.end(), rest.begin(), rest.end());
    return form_template(template_id, "Production Queue", 622, 341, std::move(c));
}

namespace {

// Pairs control ids with the text keys of their captions for the form.
std::vector<std::pair<int, std::string>> label_table() {
    return {{3401, "#PRODUCTION_QUEUE_TEXT_1="},  {3402, "#PRODUCTION_QUEUE_TEXT_2="},
            {3403, "#PRODUCTION_QUEUE_TEXT_3="},  {3404, "#PRODUCTION_QUEUE_TEXT_4="},
            {3405, "#PRODUCTION_QUEUE_TEXT_5="},  {3406, "#PRODUCTION_QUEUE_TEXT_6="},
            {3407, "#PRODUCTION_QUEUE_TEXT_7="},  {3408, "#PRODUCTION_QUEUE_TEXT_8="},
            {3409, "#PRODUCTION_QUEUE_TEXT_9="},  {3410, "#PRODUCTION_QUEUE_TEXT_10="},
            {3413, "#PRODUCTION_QUEUE_TEXT_11="}, {3414, "#PRODUCTION_QUEUE_TEXT_12="},
            {3438, "#PRODUCTION_QUEUE_TEXT_12="}, {3439, "#PRODUCTION_QUEUE_TEXT_13="},
            {3434, "#COUNTRY_DATA_TEXT_32="},     {3435, "#UNIT_BUILD_TEXT_9="},
            {1, "#OK="}};
}

}  // namespace

PRODUCTION_QUEUE_DIALOG::PRODUCTION_QUEUE_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context, {dialog_template_133(), "production_queue_dialog", "#PRODUCTION_QUEUE=", label_table()}) {
    // Each value, level, day and year edit box is paired with the spinner beside it.
    for (int i = 0; i < 3; ++i) {
        pair_spinner(value_edits[i], value_bars[i]);
        pair_spinner(level_edits[i], level_bars[i]);
    }
    pair_spinner(day_edit, day_bar);
    pair_spinner(year_edit, year_bar);
    // Any notification of a control runs its branch, whatever its code.
    on_notify(country_list, [this](int) { country_selected(); });
    on_notify(unit_combo, [this](int) { unit_type_selected(); });
    on_notify(name_list, [this](int) { name_selected(); });
    on_notify(month_combo, [this](int) { month_chosen(); });
    on_notify(day_edit, [this](int) { day_typed(); });
    on_notify(year_edit, [this](int) { year_typed(); });
    on_notify(max_research_check, [this](int) { max_research_checked(); });
    on_notify(add_button, [this](int) { add_entry(); });
    on_notify(remove_button, [this](int) { remove_entries(); });
}

// Throws a Failure when the campaign has no country array, no such index or an empty slot for the
// current country.
model::COUNTRY& PRODUCTION_QUEUE_DIALOG::country() const {
    const model::Ref<model::CAMPAIGN> c = campaign();
    const auto& countries = c->country_array();
    if (!countries || !countries->valid_index(current_country_) || !countries->item(current_country_))
        throw support::Failure("the campaign holds no country " + std::to_string(current_country_));
    return *countries->item(current_country_);
}

model::SORTED_TWO_WAY_LIST<model::Ref<model::PRODUCTION_STRUCT>>& PRODUCTION_QUEUE_DIALOG::current_production_list()
    const {
    const auto& list = country().production_list();
    if (!list) throw support::Failure("a country has no production list");
    return *list;
}

// --- set-up -------------------------------------------------------------

void PRODUCTION_QUEUE_DIALOG::fill() {
    const model::Ref<model::CAMPAIGN> c = campaign();
    // Both dates are needed: today's date starts the arrival date and the year range, and the end
    // date sets the top of that range.
    if (!c->date() || !c->end_date()) throw support::Failure("the campaign has no dates");
    const model::DATE& today = *c->date();
    // The month names are filled in before the date is shown, so the month combo has lines to
    // select.
    set_month_combo();
    production_date_ = ProductionDates::of(today);
    show_day();
    auto& years = control<ScrollBar>(year_bar);
    // The year spinner runs from today's year to the end date's year, or covers only today's year
    // when the end lies earlier.
    years.set_range(today.year(), std::max(today.year(), c->end_date()->year()));
    years.set_page(1);
    years.set_position(today.year());
    set_country_list();
    // The country the country data dialog shows; its list holds the same
    // countries in the same order.
    int row = current_country_ == 0 ? 0 : country_lines().row_of(current_country_);
    // The row starts at 0 on the first showing and at the current country's row on later ones; a
    // selection in the country data dialog's list overrides both.
    if (parent())
        if (auto* from = dynamic_cast<ListBox*>(parent()->find_control(country_data_list1)))
            if (from->selection() >= 0) row = from->selection();
    auto& countries = control<ListBox>(country_list);
    countries.set_selection(row);
    // opening_ makes country_selected run even when the row's country is already current, so a
    // reopened dialog refills everything.
    opening_ = true;
    notify(countries, 0);
    opening_ = false;
    // Type 0 is selected and notified; unit_type_selected ignores it when type 0 was already the
    // last type chosen.
    control<ComboBox>(unit_combo).set_selection(0);
    notify(control<ComboBox>(unit_combo), 0);
    // The date controls are written from production_date_ once the lists are set up.
    control<EditBox>(day_edit).set_text(std::to_string(production_date_.day()));
    control<ComboBox>(month_combo).set_selection(production_date_.month() - 1);
    control<EditBox>(year_edit).set_text(std::to_string(production_date_.year()));
}

void PRODUCTION_QUEUE_DIALOG::set_country_list() {
    guarded("set_country_list", [&] {
        auto& list = control<ListBox>(country_list);
        list.reset_content();
        // Lines follow country_lines, so country_selected can map row r back to its country with
        // id_of(r).
        for (std::int32_t id : country_lines().ids())
            list.insert(list.count(), text(texts::country_name_keys.at(static_cast<std::size_t>(id))));
    });
}

void PRODUCTION_QUEUE_DIALOG::set_month_combo() {
    guarded("set_month_combo", [&] {
        auto& combo = control<ComboBox>(month_combo);
        combo.reset_content();
        for (const std::string& name : month_names([this](std::string_view key) { return text(key); }))
            combo.insert(combo.count(), name);
    });
}

void PRODUCTION_QUEUE_DIALOG::set_unit_list() {
    guarded("set_unit_list", [&] {
        auto& combo = control<ComboBox>(unit_combo);
        combo.reset_content();
        const auto& build = country().unit_build_info();
        if (!build) throw support::Failure("a country has no unit build information");
        // The counts of every type from one walk of the map.
        const std::array<std::int32_t, 22> counts = game().numbers_of_unit_types(current_country_);
        // Types 0 to partisans are offered in order, so a combo row equals its unit type.
        for (std::int32_t t = 0; t <= last_offered_type; ++t) {
            const std::int32_t limit = decoded_item(build->limit_array(), t, "build limits");
            std::string line = text(texts::unit_type_name_keys.at(static_cast<std::size_t>(t)));
            // A negative limit shows (0); otherwise the line shows the limit less the units of
            // that type on the map, so a limit of 4 with 3 on the map shows (1).
            line += limit < 0 ? " (0)" : " (" + std::to_string(limit - counts[static_cast<std::size_t>(t)]) + ")";
            combo.insert(combo.count(), std::move(line));
        }
    });
}

void PRODUCTION_QUEUE_DIALOG::set_name_list() {
    guarded("set_name_list", [&] {
        auto& list = control<ListBox>(name_list);
        list.reset_content();
        // name_data_list_ runs parallel to the list: entry n holds line n's position.
        name_data_list_.clear();
        const std::int32_t t = control<ComboBox>(unit_combo).selection();
        // With no type selected, the name list stays empty.
        if (t < 0) return;
        const auto& build = country().unit_build_info();
        if (!build) throw support::Failure("a country has no unit build information");
        for (NameLine& line : free_name_lines(game(), *build, current_country_, t)) {
            list.insert(list.count(), std::move(line.text));
            name_data_list_.push_back(line.position);
        }
    });
}

void PRODUCTION_QUEUE_DIALOG::set_production_list() {
    guarded("set_production_list", [&] {
        auto& list = control<ListBox>(queue_list);
        list.reset_content();
        std::vector<std::string> types;
        for (std::string_view key : texts::unit_type_name_keys) types.push_back(text(key));
        const std::vector<std::string> months = month_names([this](std::string_view key) { return text(key); });
        // Without a main window the setting is 0, which gives month-first dates.
        const double setting =
            main_window() ? main_window()->settings().setting_value("#INTERNATIONAL_DATE_FORMAT=") : 0.0;
        // Line k stands for entry k + 1, an empty one too.
        for (const auto& entry : std::as_const(current_production_list()).items())
            list.insert(list.count(), entry ? production_line(*entry, types, months, setting) : std::string());
    });
}

void PRODUCTION_QUEUE_DIALOG::set_unit_level_scroll_bars() {
    guarded("set_unit_level_scroll_bars", [&] {
        // Nothing is set without a prepared unit.
        if (!unit_) return;
        const auto rows = unit_levels(*campaign(), *unit_);
        const std::int32_t levels[3] = {unit_->level_1(), unit_->level_2(), unit_->level_3()};
        for (int n = 0; n < 3; ++n) {
            const auto& row = rows[static_cast<std::size_t>(n)];
            // Only the level rows that unit_levels returns are shown; the others stay hidden as
            // prepare_unit left them.
            if (!row) continue;
            show_row(level_edits, level_bars, level_labels, n, true);
            auto& bar = control<ScrollBar>(level_bars[n]);
            // A level spinner runs from 0 to the researched level, and its label shows the
            // technology's name followed by that level, for example "(3)".
            bar.set_range(0, row->researched);
            bar.set_page(1);
            bar.set_position(levels[n]);
            control<EditBox>(level_edits[n]).set_text(std::to_string(levels[n]));
            control<Control>(level_labels[n])
                .set_text(text(texts::technology_name_keys.at(static_cast<std::size_t>(row->technology))) + " (" +
                          std::to_string(row->researched) + ")");
        }
    });
}

// --- selection ----------------------------------------------------------

void PRODUCTION_QUEUE_DIALOG::first_free_name() {
    set_name_list();
    auto& names = control<ListBox>(name_list);
    if (names.count() > 0) names.set_selection(0);
    // The name list is notified even when it is empty, so name_selected decides whether a unit can
    // be prepared.
    notify(names, 0);
}

void PRODUCTION_QUEUE_DIALOG::country_selected() {
    // A row outside the list has no id and is ignored. The current country is ignored too, unless
    // the dialog is opening.
    const std::optional<std::int32_t> id = country_lines().id_of(control<ListBox>(country_list).selection());
    if (!id || (*id == current_country_ && !opening_)) return;
    opening_ = false;
    current_country_ = *id;
    const model::COUNTRY& k = country();
    // An alignment outside the name table shows as empty text in the status line.
    const auto alignment = static_cast<std::size_t>(k.alignment());
    control<Control>(status_label)
        .set_text(ADD_UNIT_DIALOG::status_line(
            k, text("#ANNEXED="), text("#SURRENDERED="),
            alignment < texts::alignment_name_keys.size() ? text(texts::alignment_name_keys[alignment]) : std::string()));
    // The prepared unit, the level rows and the Max Research box are reset before the new
    // country's types are listed.
    unit_ = {};
    enable_level_rows();
    control<CheckBox>(max_research_check).set_checked(false);
    set_unit_list();
    auto& combo = control<ComboBox>(unit_combo);
    // The type chosen last is selected again. unit_type_selected ignores it as unchanged, so the
    // name list is refreshed by the first_free_name call below.
    combo.set_selection(last_selected_unit_);
    notify(combo, 0);
    first_free_name();
    set_production_list();
}

void PRODUCTION_QUEUE_DIALOG::unit_type_selected() {
    const int t = control<ComboBox>(unit_combo).selection();
    // A type that is already chosen is ignored, which keeps the prepared unit and its settings.
    if (t < 0 || t == last_selected_unit_) return;
    last_selected_unit_ = t;
    enable_level_rows();
    control<CheckBox>(max_research_check).set_checked(false);
    unit_ = {};
    first_free_name();
}

void PRODUCTION_QUEUE_DIALOG::name_selected() {
    const std::int32_t t = control<ComboBox>(unit_combo).selection();
    if (t < 0 || current_country_ == 0) return;
    const int line = control<ListBox>(name_list).selection();
    // The same line again is ignored, but only while a unit is prepared.
    if (unit_ && line == last_selected_name_) return;
    last_selected_name_ = line;
    const model::COUNTRY& k = country();
    const auto& build = k.unit_build_info();
    if (!build) throw support::Failure("a country has no unit build information");
    // choose_unit_name fills choice_ from the chosen line. When the choice has nothing available,
    // the unit rows are hidden instead of a unit being prepared.
    choose_unit_name(game(), *build, current_country_, t, name_data_list_, line, choice_);
    if (choice_.available > 0) prepare_unit(t);
    else hide_unit_rows();
}

// --- the prepared unit --------------------------------------------------

void PRODUCTION_QUEUE_DIALOG::show_row(const int (&edits)[3], const int (&bars)[3], const int (&labels)[3], int row,
                                       bool shown) {
    for (int id : {edits[row], bars[row], labels[row]}) control<Control>(id).show(shown);
}

// Undoes the disabling that Max Research applies to the level rows.
void PRODUCTION_QUEUE_DIALOG::enable_level_rows() {
    for (int n = 0; n < 3; ++n)
        for (int id : {level_edits[n], level_bars[n], level_labels[n]}) control<Control>(id).enable(true);
}

void PRODUCTION_QUEUE_DIALOG::hide_unit_rows() {
    // Drops the prepared unit and hides every value row, every level row and the Max Research box.
    unit_ = {};
    enable_level_rows();
    for (int n = 0; n < 3; ++n) {
        show_row(level_edits, level_bars, level_labels, n, false);
        show_row(value_edits, value_bars, value_labels, n, false);
    }
    auto& box = control<CheckBox>(max_research_check);
    box.set_checked(false);
    box.show(false);
}

void PRODUCTION_QUEUE_DIALOG::prepare_unit(std::int32_t t) {
    const model::COUNTRY& k = country();
    ToolWindowHost* tools = context().tools;
    // Without a tool window host, the prototype list is a null reference.
    const model::Ref<ToolWindowHost::PrototypeList> prototypes =
        tools ? tools->unit_sprite_data_list() : model::Ref<ToolWindowHost::PrototypeList>();
    unit_ = prepare_queued_unit(game(), prototypes.get(), k, {current_country_, t, choice_.name, choice_.rating});
    // When no unit can be made, all unit rows are hidden.
    if (!unit_) {
        hide_unit_rows();
        return;
    }
    const std::int32_t type = unit_->id();
    // The prototype's index is kept so that each change of the first level can derive the sprite
    // index from it again.
    prototype_index_ = unit_->index();
    unit_->set_index(level_sprite_index(prototype_index_, type, unit_->level_1()));
    const bool is_carrier = type == carrier;
    // Level rows are hidden here and shown again by set_unit_level_scroll_bars only where
    // unit_levels gives a row.
    for (int n = 0; n < 3; ++n) show_row(level_edits, level_bars, level_labels, n, false);
    // The Max Research box is hidden for HQ and partisans.
    control<Control>(max_research_check).show(type != hq && type != partisans);
    const std::string strength_text = text("#PRODUCTION_QUEUE_TEXT_11=");
    // A carrier uses all three value rows: carrier strength, aircraft strength and experience. Any
    // other unit uses row 0 for strength and row 1 for experience, with row 2 hidden.
    if (is_carrier) {
        control<Control>(value_labels[0])
            .set_text(strength_text + " (" + text(texts::unit_type_name_keys[carrier]) + ")");
        control<Control>(value_labels[1]).set_text(strength_text + " (" + text("#PROPERTIES_TEXT_6=") + ")");
    } else {
        control<Control>(value_labels[0]).set_text(strength_text);
        control<Control>(value_labels[1]).set_text(text("#PRODUCTION_QUEUE_TEXT_12="));
    }
    show_row(value_edits, value_bars, value_labels, 0, true);
    show_row(value_edits, value_bars, value_labels, 1, true);
    show_row(value_edits, value_bars, value_labels, 2, is_carrier);
    const auto set_row = [this](int row, int top, int position, const std::string& shown) {
        auto& bar = control<ScrollBar>(value_bars[row]);
        bar.set_range(0, top);
        bar.set_page(1);
        bar.set_position(position);
        control<EditBox>(value_edits[row]).set_text(shown);
    };
    set_row(0, strength_top, unit_->strength(), std::to_string(unit_->strength()));
    const std::string experience = experience_text(unit_->experience());
    if (auto* c = dynamic_cast<model::CARRIER*>(unit_.get()); is_carrier && c) {
        set_row(1, strength_top, c->carrier_strength(), std::to_string(c->carrier_strength()));
        // The experience spinner runs from 0 to 500 hundredths, that is 0.0 to 5.0.
        set_row(2, experience_top, 0, experience);
    } else {
        set_row(1, experience_top, 0, experience);
    }
    set_unit_level_scroll_bars();
    // Notifying the check box lets max_research_checked apply its state to the level rows just
    // shown.
    notify(control<CheckBox>(max_research_check), 0);
}

void PRODUCTION_QUEUE_DIALOG::max_research_checked() {
    const bool on = control<CheckBox>(max_research_check).checked();
    for (int n = 0; n < 3; ++n) {
        // Hidden level rows are left alone.
        if (!control<Control>(level_edits[n]).visible()) continue;
        if (on) {
            // Turning the box on sets each visible level to 0 in the box, the spinner and the
            // unit. Turning it off restores none of them.
            control<EditBox>(level_edits[n]).set_text("0");
            control<ScrollBar>(level_bars[n]).set_position(0);
            if (unit_) {
                if (n == 0) unit_->set_level_1(0);
                else if (n == 1) unit_->set_level_2(0);
                else unit_->set_level_3(0);
                // The sprite follows the first level back to its first.
                if (n == 0) unit_->set_index(level_sprite_index(prototype_index_, unit_->id(), 0));
            }
        }
        // Level rows are disabled while the box is on and enabled again when it is off.
        for (int id : {level_edits[n], level_bars[n], level_labels[n]}) control<Control>(id).enable(!on);
    }
}

// --- spinners -----------------------------------------------------------

void PRODUCTION_QUEUE_DIALOG::after_scroll(ScrollBar& bar, int code) {
    const int id = bar.id();
    // The day and year spinners take every scroll code through ordinary_step, and the day box then
    // shows the new day.
    if (id == day_bar) {
        bar.set_position(ordinary_step(bar, code));
        control<EditBox>(day_edit).set_text(std::to_string(bar.position()));
        return;
    }
    if (id == year_bar) {
        bar.set_position(ordinary_step(bar, code));
        // The year edit's notification takes the year and bounds the day.
        control<EditBox>(year_edit).set_text(std::to_string(bar.position()));
        return;
    }
    // The unit's spinners act only while a unit is prepared.
    if (!unit_) return;
    const bool is_carrier = unit_->id() == carrier;
    for (int n = 0; n < 3; ++n) {
        if (id == level_bars[n]) return level_scrolled(n, bar, code);
        if (id != value_bars[n]) continue;
        // Experience sits in row 2 for a carrier and in row 1 for any other type; the remaining
        // value rows are strengths.
        const bool experience_row = n == 2 || (n == 1 && !is_carrier);
        if (experience_row) experience_scrolled(n, bar, code);
        else value_scrolled(n, bar, code);
        return;
    }
}

void PRODUCTION_QUEUE_DIALOG::value_scrolled(int row, ScrollBar& bar, int code) {
    // Only the arrows move a strength spinner, one point at a time.
    bar.set_position(arrow_step(bar, code, 1));
    auto& edit = control<EditBox>(value_edits[row]);
    edit.set_text(std::to_string(bar.position()));
    // The value is read back from the box text just written. Row 0 sets the unit's strength, and
    // the other strength row sets a carrier's aircraft strength.
    const std::int32_t value = whole_or_zero(edit.text());
    if (row == 0) unit_->set_strength(value);
    else if (auto* c = dynamic_cast<model::CARRIER*>(unit_.get())) c->set_carrier_strength(value);
}

void PRODUCTION_QUEUE_DIALOG::experience_scrolled(int row, ScrollBar& bar, int code) {
    // Experience moves 10 hundredths per arrow: position 150 shows "1.5" and sets an experience of
    // 1.5.
    bar.set_position(arrow_step(bar, code, experience_step));
    control<EditBox>(value_edits[row]).set_text(one_decimal(bar.position()));
    const float experience = static_cast<float>(bar.position()) / 100.0f;
    // Each whole point of experience allows one more point of strength; a
    // strength above the new limit comes down to it, shown and stored.
    const int limit = strength_limit(experience);
    const int strength_rows = unit_->id() == carrier ? 2 : 1;
    set_queued_experience(*unit_, experience);
    for (int n = 0; n < strength_rows; ++n) {
        auto& strength_bar = control<ScrollBar>(value_bars[n]);
        // After the range changes, each strength box is rewritten from its spinner's position.
        strength_bar.set_range(0, limit);
        control<EditBox>(value_edits[n]).set_text(std::to_string(strength_bar.position()));
    }
}

void PRODUCTION_QUEUE_DIALOG::level_scrolled(int row, ScrollBar& bar, int code) {
    bar.set_position(arrow_step(bar, code, 1));
    auto& edit = control<EditBox>(level_edits[row]);
    edit.set_text(std::to_string(bar.position()));
    const std::int32_t level = whole_or_zero(edit.text());
    // The first level also picks the unit's sprite, starting from the kept prototype index.
    if (row == 0) {
        unit_->set_level_1(level);
        unit_->set_index(level_sprite_index(prototype_index_, unit_->id(), level));
    } else if (row == 1) {
        unit_->set_level_2(level);
    } else {
        unit_->set_level_3(level);
    }
}

// --- the arrival date ---------------------------------------------------

void PRODUCTION_QUEUE_DIALOG::show_day() {
    auto& bar = control<ScrollBar>(day_bar);
    // The day spinner's top follows the month: 28, 29, 30 or 31, as last_day gives it.
    bar.set_range(1, production_date_.last_day());
    bar.set_page(1);
    bar.set_position(production_date_.day());
    auto& edit = control<EditBox>(day_edit);
    const std::string shown = std::to_string(production_date_.day());
    // The box is rewritten only when its text differs.
    if (edit.text() != shown) edit.set_text(shown);
}

void PRODUCTION_QUEUE_DIALOG::day_typed() {
    const std::optional<std::int32_t> day = Spinners::whole_number(control<EditBox>(day_edit).text());
    auto& bar = control<ScrollBar>(day_bar);
    // A day outside the month is not taken; the text stays.
    if (!day || *day < bar.minimum() || *day > bar.maximum()) return;
    // The spinner moves only when the date takes the day.
    if (production_date_.set_day(*day)) bar.set_position(*day);
}

void PRODUCTION_QUEUE_DIALOG::year_typed() {
    const std::optional<std::int32_t> year = Spinners::whole_number(control<EditBox>(year_edit).text());
    auto& bar = control<ScrollBar>(year_bar);
    // A year outside the spinner's range is not taken, and its text stays.
    if (!year || *year < bar.minimum() || *year > bar.maximum()) return;
    bar.set_position(*year);
    // The date takes the year and bounds the day, and show_day moves the day spinner to match: 29
    // February 1940 becomes 28 February 1941.
    production_date_.set_year(*year);
    show_day();
}

void PRODUCTION_QUEUE_DIALOG::month_chosen() {
    const int m = control<ComboBox>(month_combo).selection();
    if (m < 0) return;
    production_date_.set_month(m + 1);
    show_day();
}

// --- the queue ----------------------------------------------------------

void PRODUCTION_QUEUE_DIALOG::add_entry() {
    // Nothing is added without a prepared unit.
    if (!unit_) return;
    const model::Ref<model::PRODUCTION_STRUCT> entry = queue_entry(
        game(), country(), unit_, production_date_.date(), control<CheckBox>(max_research_check).checked());
    // The entry goes into the country's list through extend, and the lists are then refreshed for
    // its unit type.
    current_production_list().extend(entry);
    queue_changed(entry->unit()->id());
}

void PRODUCTION_QUEUE_DIALOG::remove_entries() {
    const std::vector<int> lines = control<ListBox>(queue_list).selected_positions();
    if (lines.empty()) return;
    auto& list = current_production_list();
    // Each removal moves the later entries up by one.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int32_t position = lines[i] + 1 - static_cast<std::int32_t>(i);
        // A position outside the list is skipped.
        if (position >= 1 && position <= list.count()) list.remove_i_th(position);
    }
    queue_changed(last_selected_unit_);
}

void PRODUCTION_QUEUE_DIALOG::queue_changed(int unit_type) {
    // After a change, the type counts, the queue and the free names are all listed anew.
    set_unit_list();
    set_production_list();
    // The type is reselected directly; first_free_name then lists its free names, with no unit
    // prepared.
    control<ComboBox>(unit_combo).set_selection(unit_type);
    unit_ = {};
    first_free_name();
}

}  // namespace dialogs
