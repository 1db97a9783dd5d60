/*
 * Edits the open campaign's start and end dates, which side moves first, the map position the view
 * opens on, the description, author and scenario flag, and opens the advanced options window on
 * request. Every handler stores into the campaign as soon as its control changes. Each of the six
 * number fields pairs an edit box with a scroll bar whose range is that field's valid range. The
 * day boxes follow a day rule that clamps the day to its month and year; writing_day_ and
 * day_before_typing_ keep that rule from fighting the user's typing. On closing, rules require the
 * end date not to precede the start, and every number box to hold an in-range value or the stored
 * one.
 */
#include "dialogs/campaign/campaign_data_dialog.hpp"

#include <algorithm>

#include "dialogs/campaign/advanced_dialog.hpp"
#include "dialogs/framework/rule_fields.hpp"
#include "dialogs/production/production_line.hpp"
#include "model/containers/date.hpp"
#include "platform/buttons.hpp"
#include "platform/combo_box.hpp"
#include "platform/static_controls.hpp"

namespace dialogs {

using namespace platform;

// Applies the Gregorian leap rule: 1900 gives February 28 days, 2000 gives 29. Any month number
// outside 1 to 12 falls to the default of 31.
std::int32_t days_in_month(std::int32_t year, std::int32_t month) {
    switch (month) {
        case 4: case 6: case 9: case 11: return 30;
        case 2: {
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            return leap ? 29 : 28;
        }
        default: return 31;
    }
}

// Clamps a day to its month: day 31 in February 1941 gives {28, 28}, and day 15 in April gives
// {15, 30}. The second value becomes the day bar's top.
DayRule day_rule(std::int32_t day, std::int32_t month, std::int32_t year) {
    const std::int32_t last = days_in_month(year, month);
    return {std::min(day, last), last};
}

// Returns the text as a whole number within minimum..maximum inclusive, or nothing if it does not
// parse or lies outside. Callers pass their bar's current range.
std::optional<std::int32_t> accepted_number(const std::string& text, std::int32_t minimum, std::int32_t maximum) {
    const std::optional<std::int32_t> v = Spinners::whole_number(text);
    if (!v || *v < minimum || *v > maximum) return std::nullopt;
    return v;
}

namespace {

// Per number field: the group and label that name it in a refusal.
const char* const field_group_keys[6] = {"#CAMPAIGN_DATA_TEXT_1=", "#CAMPAIGN_DATA_TEXT_1=", "#CAMPAIGN_DATA_TEXT_5=",
                                         "#CAMPAIGN_DATA_TEXT_5=", "#CAMPAIGN_DATA_TEXT_10=", "#CAMPAIGN_DATA_TEXT_10="};
// Indexed like edits_ and bars_: start day, start year, end day, end year, X, Y. Day and year
// share their label in both date groups, so the group key is what tells them apart in a message.
const char* const field_label_keys[6] = {"#CAMPAIGN_DATA_TEXT_2=", "#CAMPAIGN_DATA_TEXT_4=", "#CAMPAIGN_DATA_TEXT_2=",
                                         "#CAMPAIGN_DATA_TEXT_4=", "#CAMPAIGN_DATA_TEXT_11=", "#CAMPAIGN_DATA_TEXT_12="};

}  // namespace

// The two date groups are built in one loop, 150 units apart; in group g, field 2g is the day and
// 2g+1 the year. Unlike the advanced window, these number boxes are typed into, so their handlers
// must cope with partial text.
DialogTemplate CAMPAIGN_DATA_DIALOG::dialog_template_113() {
    const std::uint32_t number = control_style::digits_only | control_style::right_aligned;
    std::vector<ControlTemplate> controls;
    // The two date groups side by side: day, month and year in a row each.
    const int date_groups[2] = {1600, 1604};
    const int day_labels[2] = {1601, 1605}, month_labels[2] = {1602, 1606}, year_labels[2] = {1603, 1607};
    const int months[2] = {start_month_id, end_month_id};
    const char* const group_captions[2] = {"Start Date", "End Date"};
    for (int g = 0; g < 2; ++g) {
        const int x = 7 + 150 * g;
        controls.push_back(group_box(date_groups[g], group_captions[g], x, 7, 143, 64));
        controls.push_back(static_text(day_labels[g], "Day:", x + 7, 22, 30, 10));
        controls.push_back(edit_box(edit_ids[2 * g], x + 40, 20, 30, 12, number));
        controls.push_back(scroll_bar(bar_ids[2 * g], x + 70, 20, 12, 12));
        controls.push_back(static_text(month_labels[g], "Month:", x + 7, 38, 30, 10));
        controls.push_back(combo_box(months[g], x + 40, 36, 90, 120));
        controls.push_back(static_text(year_labels[g], "Year:", x + 7, 54, 30, 10));
        controls.push_back(edit_box(edit_ids[2 * g + 1], x + 40, 52, 30, 12, number));
        controls.push_back(scroll_bar(bar_ids[2 * g + 1], x + 70, 52, 12, 12));
    }
    controls.push_back(group_box(1609, "Who Starts?", 7, 76, 143, 40));
    controls.push_back(radio_button(axis_id, "Axis", 14, 90, 60, 10, control_style::group));
    controls.push_back(radio_button(allies_id, "Allies", 80, 90, 60, 10));
    controls.push_back(group_box(1610, "Initial Map Centered Position", 157, 76, 143, 40));
    controls.push_back(static_text(1611, "X:", 164, 92, 12, 10));
    controls.push_back(edit_box(edit_ids[4], 178, 90, 30, 12, number));
    controls.push_back(scroll_bar(bar_ids[4], 208, 90, 12, 12));
    controls.push_back(static_text(1612, "Y:", 228, 92, 12, 10));
    controls.push_back(edit_box(edit_ids[5], 242, 90, 30, 12, number));
    controls.push_back(scroll_bar(bar_ids[5], 272, 90, 12, 12));
    controls.push_back(group_box(1608, "Description", 7, 121, 293, 30));
    controls.push_back(edit_box(description_id, 14, 133, 279, 12, control_style::horizontal_scroll));
    controls.push_back(group_box(1632, "Author", 7, 156, 230, 30));
    controls.push_back(edit_box(author_id, 14, 168, 216, 12, control_style::horizontal_scroll));
    controls.push_back(check_box(scenario_id, "Scenario?", 244, 168, 56, 10));
    controls.push_back(push_button(advanced_id, "Advanced", 7, 194, 60, 14));
    controls.push_back(push_button(1, "OK", 250, 194, 50, 14, control_style::default_button));
    return form_template(template_id, "Campaign Data", 307, 215, std::move(controls));
}

namespace {

// The day, month and year labels reuse texts 2, 3 and 4 in both date groups.
FormDescription campaign_data_form() {
    FormDescription f;
    f.dialog_template = CAMPAIGN_DATA_DIALOG::dialog_template_113();
    f.class_name = "campaign_data_dialog";
    f.caption_key = "#CAMPAIGN_DATA=";
    f.labels = {{1, "#OK="},
                {CAMPAIGN_DATA_DIALOG::advanced_id, "#CAMPAIGN_DATA_TEXT_14="},
                {1600, "#CAMPAIGN_DATA_TEXT_1="},
                {1601, "#CAMPAIGN_DATA_TEXT_2="},
                {1602, "#CAMPAIGN_DATA_TEXT_3="},
                {1603, "#CAMPAIGN_DATA_TEXT_4="},
                {1604, "#CAMPAIGN_DATA_TEXT_5="},
                {1605, "#CAMPAIGN_DATA_TEXT_2="},
                {1606, "#CAMPAIGN_DATA_TEXT_3="},
                {1607, "#CAMPAIGN_DATA_TEXT_4="},
                {1609, "#CAMPAIGN_DATA_TEXT_6="},
                {CAMPAIGN_DATA_DIALOG::axis_id, "#CAMPAIGN_DATA_TEXT_7="},
                {CAMPAIGN_DATA_DIALOG::allies_id, "#CAMPAIGN_DATA_TEXT_8="},
                {1610, "#CAMPAIGN_DATA_TEXT_10="},
                {1611, "#CAMPAIGN_DATA_TEXT_11="},
                {1612, "#CAMPAIGN_DATA_TEXT_12="},
                {1608, "#CAMPAIGN_DATA_TEXT_9="},
                {CAMPAIGN_DATA_DIALOG::scenario_id, "#CAMPAIGN_DATA_TEXT_13="}};
    return f;
}

}  // namespace

// Wires every control straight to the campaign: a change is stored at once, with no copy kept to
// apply on OK.
CAMPAIGN_DATA_DIALOG::CAMPAIGN_DATA_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context, campaign_data_form()) {
    for (std::size_t k = 0; k < std::size(edit_ids); ++k) pair_spinner(edit_ids[k], bar_ids[k]);

    add_check(CheckField{scenario_id, [this] { return campaign()->scenario(); },
                         [this](bool v) { campaign()->set_scenario(v); }});
    on_notify(start_month_id, [this](int) { month_chosen(Which::start); });
    on_notify(end_month_id, [this](int) { month_chosen(Which::end); });
    on_notify(edit_ids[0], [this](int) { day_typed(Which::start); });
    on_notify(edit_ids[1], [this](int code) { year_notified(Which::start, code); });
    on_notify(edit_ids[2], [this](int) { day_typed(Which::end); });
    on_notify(edit_ids[3], [this](int code) { year_notified(Which::end, code); });
    on_notify(edit_ids[4], [this](int) { center_typed(4); });
    on_notify(edit_ids[5], [this](int) { center_typed(5); });
    on_notify(description_id, [this](int) { campaign()->set_description(description_.text()); });
    on_notify(author_id, [this](int) { campaign()->set_author(author_.text()); });
    // The Axis/Allies pair sets both the side to move and the side that started, so this window
    // never lets those two flags differ.
    on_notify(axis_id, [this](int) {
        campaign()->set_axis_turn(true);
        campaign()->set_axis_started(true);
    });
    on_notify(allies_id, [this](int) {
        campaign()->set_axis_turn(false);
        campaign()->set_axis_started(false);
    });
    on_notify(advanced_id, [this](int) { advanced_dialog().activate(); });

    // The dates first, as every way of closing asks; then no half-typed
    // number may be taken for the stored one on OK.
    add_rule({[this] { return dates_in_order(); }, "#CAMPAIGN_DATA_WARNING=", edit_ids[2], {}}, {{}, true});
    // Adds one rule per number field. On failure the focus goes to that box, and the message names
    // its group and label and the bar's range.
    for (int k = 0; k < 6; ++k) {
        ValidationRule typed;
        // A box that shows the stored value passes, even outside its
        // spinner's range: it was shown, not typed.
        typed.passes = [this, k] {
            const auto& bar = *bars_[k];
            const std::string& text = edits_[k]->text();
            return accepted_number(text, bar.minimum(), bar.maximum()).has_value() ||
                   text == std::to_string(stored_value(k));
        };
        typed.focus_id = edit_ids[k];
        add_rule(std::move(typed), {[this, k] { return field_words(k); }, false});
    }
}

CAMPAIGN_DATA_DIALOG::~CAMPAIGN_DATA_DIALOG() = default;

// Created the first time it is asked for, as a child of this window, and owned by advanced_. Later
// calls reuse it, so it keeps its state between showings.
ADVANCED_DIALOG& CAMPAIGN_DATA_DIALOG::advanced_dialog() {
    if (!advanced_) advanced_ = std::make_unique<ADVANCED_DIALOG>(this, context());
    return *advanced_;
}

std::vector<std::string> CAMPAIGN_DATA_DIALOG::month_names() const {
    return dialogs::month_names([this](std::string_view key) { return text(key); });
}

// Joins the group text, the label text and the bar's range, read when the message is built. A
// start day bar over February 1941 ends the message with "1 - 28".
std::string CAMPAIGN_DATA_DIALOG::field_words(int k) const {
    const auto& bar = *bars_[k];
    return text(field_group_keys[k]) + " " + text(field_label_keys[k]) + " " + std::to_string(bar.minimum()) + " - " +
           std::to_string(bar.maximum());
}

// Returns the campaign's own DATE, so a write through it changes the campaign.
model::DATE& CAMPAIGN_DATA_DIALOG::date_of(Which which) const {
    return which == Which::start ? *campaign()->date() : *campaign()->end_date();
}

// Runs before the fields are filled. It ends any year typing in progress, refills the month lists,
// and sets each bar's range and position from the stored values. The day bars run to the days of
// the stored month, the center bars to the map's extent minus one.
void CAMPAIGN_DATA_DIALOG::before_fields() {
    old_center_position_ = campaign()->center_position();
    day_before_typing_[0].reset();
    day_before_typing_[1].reset();
    set_month_combos();
    description_.limit_text(90);
    author_.limit_text(50);
    // The six bars, from the campaign (the bar holds a value outside its
    // range at the nearer end).
    const model::CAMPAIGN& c = *campaign();
    const std::int32_t values[6] = {c.date()->day(),     c.date()->year(),           c.end_date()->day(),
                                    c.end_date()->year(), c.center_position()->x(), c.center_position()->y()};
    const std::pair<std::int32_t, std::int32_t> ranges[6] = {
        {1, days_in_month(c.date()->year(), c.date()->month())},
        {0, 9999},
        {1, days_in_month(c.end_date()->year(), c.end_date()->month())},
        {0, 9999},
        {0, context().map.map_width() - 1},
        {0, context().map.map_height() - 1}};
    for (int k = 0; k < 6; ++k) {
        auto& bar = *bars_[k];
        bar.set_range(ranges[k].first, ranges[k].second);
        bar.set_page(1);
        bar.set_position(values[k]);
    }
}

// Each combo is cleared before it is refilled, so repeated showings do not add the names twice.
void CAMPAIGN_DATA_DIALOG::set_month_combos() {
    guarded("set_month_combos", [&] {
        const std::vector<std::string> names = month_names();
        for (ComboBox* month : {&start_month_, &end_month_}) {
            ComboBox& combo = *month;
            combo.reset_content();
            for (const std::string& name : names) combo.add(name);
        }
    });
}

void CAMPAIGN_DATA_DIALOG::fill() { show_previously_entered_info(); }

void CAMPAIGN_DATA_DIALOG::show_previously_entered_info() {
    guarded("show_previously_entered_info", [&] {
        const model::CAMPAIGN& c = *campaign();
        // Copies: writing a box stores through the campaign's records.
        const std::int32_t values[6] = {c.date()->day(),     c.date()->year(),           c.end_date()->day(),
                                        c.end_date()->year(), c.center_position()->x(), c.center_position()->y()};
        const std::int32_t months[2] = {c.date()->month(), c.end_date()->month()};
        const std::string description = c.description(), author = c.author();
        const bool axis = c.axis_turn();
        for (int k = 0; k < 6; ++k) edits_[k]->set_text(std::to_string(values[k]));
        // The combo index is the month minus one: January sits at index 0.
        start_month_.set_selection(months[0] - 1);
        end_month_.set_selection(months[1] - 1);
        description_.set_text(description);
        author_.set_text(author);
        // Both radios are set from the one stored flag, so exactly one side shows as checked.
        axis_.set_checked(axis);
        allies_.set_checked(!axis);
    });
}

void CAMPAIGN_DATA_DIALOG::store_date(Which which, std::int32_t year, std::int32_t month, std::int32_t day) {
    date_of(which).set_date(year, month, day);
    // The start date is the whole of the current date, never a mix of an
    // older one and the part just stored.
    if (which == Which::start) campaign()->start_date()->set_date(year, month, day);
}

// Applies the day rule to the day box of the chosen date (field 0 or 2) and returns the clamped
// day for the caller to store. Example: with 31 January stored, choosing February 1941 makes the
// bar 1..28, rewrites the box to 28 and returns 28. The box is rewritten only when the stored or
// shown day differs, and writing_day_ makes day_typed ignore that write.
std::int32_t CAMPAIGN_DATA_DIALOG::run_day_rule(Which which, std::int32_t from_day, std::int32_t month,
                                               std::int32_t year) {
    const int k = which == Which::start ? 0 : 2;
    const DayRule rule = day_rule(from_day, month, year);
    auto& bar = *bars_[k];
    bar.set_range(1, rule.last_day);
    if (date_of(which).day() != rule.day || edits_[k]->text() != std::to_string(rule.day)) {
        bar.set_position(rule.day);
        writing_day_ = true;
        edits_[k]->set_text(std::to_string(rule.day));
        writing_day_ = false;
    }
    return rule.day;
}

// A selection below zero means no month is chosen, and nothing changes. Otherwise the date is
// stored at once with the clamped day.
void CAMPAIGN_DATA_DIALOG::month_chosen(Which which) {
    const int selected = (which == Which::start ? start_month_ : end_month_).selection();
    if (selected < 0) return;
    // Choosing a month ends any year typing, so the next year typed starts the rule from the day
    // now shown.
    day_before_typing_[int(which)].reset();
    const model::DATE& d = date_of(which);
    const std::int32_t year = d.year();
    store_date(which, year, selected + 1, run_day_rule(which, d.day(), selected + 1, year));
}

void CAMPAIGN_DATA_DIALOG::day_typed(Which which) {
    // The day rule writes the day and stores it with the month or year.
    if (writing_day_) return;
    const int k = which == Which::start ? 0 : 2;
    day_before_typing_[int(which)].reset();
    auto& bar = *bars_[k];
    const auto v = accepted_number(edits_[k]->text(), bar.minimum(), bar.maximum());
    // A day that does not parse or is out of range stays in the box unstored. The closing rule
    // then refuses it unless it matches the stored day.
    if (!v) return;
    const model::DATE& d = date_of(which);
    store_date(which, d.year(), d.month(), *v);
    bar.set_position(*v);
}

// Example: with 29 February 1940 stored, the year is typed as 1, 19, 194, 1944. The first three
// years show day 28, but the origin stays 29, so 1944, a leap year, stores 29 February again.
void CAMPAIGN_DATA_DIALOG::year_typed(Which which) {
    const int k = which == Which::start ? 1 : 3;
    auto& bar = *bars_[k];
    const auto v = accepted_number(edits_[k]->text(), bar.minimum(), bar.maximum());
    if (!v) return;
    const model::DATE& d = date_of(which);
    // While a year is typed digit by digit, the day rule starts from the
    // day as it was before the typing began, so passing through a year of
    // shorter months loses nothing.
    std::optional<std::int32_t>& origin = day_before_typing_[int(which)];
    if (!origin) origin = d.day();
    const std::int32_t month = d.month();
    store_date(which, *v, month, run_day_rule(which, *origin, month, *v));
    bar.set_position(*v);
}

// The year's typing ends when its box loses the focus: a later typing starts
// the day rule from the day then shown.
void CAMPAIGN_DATA_DIALOG::year_notified(Which which, int code) {
    year_typed(which);
    if (code == platform::notification::edit_kill_focus) day_before_typing_[int(which)].reset();
}

// Gives the campaign's value for field k in the order of edits_; any k above 4 reads the Y
// coordinate.
std::int32_t CAMPAIGN_DATA_DIALOG::stored_value(int k) const {
    switch (k) {
        case 0: return date_of(Which::start).day();
        case 1: return date_of(Which::start).year();
        case 2: return date_of(Which::end).day();
        case 3: return date_of(Which::end).year();
        case 4: return campaign()->center_position()->x();
        default: return campaign()->center_position()->y();
    }
}

void CAMPAIGN_DATA_DIALOG::year_stepped(Which which, std::int32_t year) {
    // A step is no typing: the day rule starts from the day as it is.
    day_before_typing_[int(which)].reset();
    const model::DATE& d = date_of(which);
    const std::int32_t month = d.month();
    store_date(which, year, month, run_day_rule(which, d.day(), month, year));
}

// Field 4 changes X and field 5 changes Y, keeping the other coordinate. A new MAP_POSITION
// replaces the stored one.
void CAMPAIGN_DATA_DIALOG::center_typed(int k) {
    auto& bar = *bars_[k];
    const auto v = accepted_number(edits_[k]->text(), bar.minimum(), bar.maximum());
    if (!v) return;
    const model::MAP_POSITION& now = *campaign()->center_position();
    campaign()->set_center_position(k == 4 ? model::MAP_POSITION::make(*v, now.y()) : model::MAP_POSITION::make(now.x(), *v));
    bar.set_position(*v);
}

// For a year bar, year_stepped stores the date before the box is rewritten, so the day rule runs
// from the day as stored. For the other bars, writing the box's text runs its handler, which
// stores the value.
void CAMPAIGN_DATA_DIALOG::after_scroll(ScrollBar& bar, int code) {
    for (int k = 0; k < 6; ++k) {
        if (bar_ids[k] != bar.id()) continue;
        const std::int32_t position = step_position(bar.minimum(), bar.maximum(), bar.position(), code);
        if (k == 1) year_stepped(Which::start, position);
        if (k == 3) year_stepped(Which::end, position);
        bar.set_position(position);
        edits_[k]->set_text(std::to_string(position));
        return;
    }
}

// Equal dates pass; only an end date earlier than the start fails.
bool CAMPAIGN_DATA_DIALOG::dates_in_order() const {
    return !campaign()->end_date()->is_less(*campaign()->date());
}

// Keeps the countdown start within the turns the dates now leave: 20 with 12 remaining becomes 12,
// while 8 stays 8. OK and cancel both run it, since date changes are already stored either way.
void CAMPAIGN_DATA_DIALOG::lower_countdown_start() {
    const std::int32_t remaining = game().turns_remaining();
    if (campaign()->countdown_start() > remaining) campaign()->set_countdown_start(remaining);
}

void CAMPAIGN_DATA_DIALOG::apply() { lower_countdown_start(); }

void CAMPAIGN_DATA_DIALOG::cancelled() { lower_countdown_start(); }

}  // namespace dialogs
