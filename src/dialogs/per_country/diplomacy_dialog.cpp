/*
 * Builds the diplomacy dialog for template 128 and the plain functions it runs on a major's
 * DIPLOMACY record. A table of twelve rows ties each edit box and bar to a getter and a setter,
 * but row 0 reaches the chit-array entry for the country chosen in the country list. table() hands
 * the framework lambdas that read through shown_value, write through set_row_value, check each
 * arrow click with diplomacy_arrow and copy groups with copy_diplomacy_group. Records are fetched
 * through diplomacy_of, which gives a major without a record a new one; diplomacy_lines only
 * borrows a fresh record and leaves the campaign unchanged. After each notification and each
 * showing, show_lines rewrites the five derived lines.
 */
#include "dialogs/per_country/diplomacy_dialog.hpp"

#include <algorithm>
#include <limits>

#include "dialogs/framework/dialog_form.hpp"
#include "dialogs/framework/rule_fields.hpp"
#include "model/deep.hpp"
#include "platform/codes.hpp"
#include "platform/static_controls.hpp"
#include "support/failure.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

namespace {

using model::DIPLOMACY;
namespace sc = platform::scroll_code;

// The name of an id in a key table, or the empty text for an id outside it.
template <std::size_t N>
std::string name_in(const std::array<std::string_view, N>& keys, std::int32_t id, const TextOf& text) {
    // Negative ids and ids at or past N both yield the empty text. For example, with 3 keys, id 3
    // gives an empty string instead of reading past the array.
    if (id < 0 || std::size_t(id) >= N) return {};
    return text(keys[std::size_t(id)]);
}

// Template 128, in template (and tab) order.
platform::DialogTemplate diplomacy_template() {
    using namespace platform;
    // The value boxes are read-only, so a value changes through the bar placed right of its box.
    const std::uint32_t value_box = control_style::border | control_style::read_only | control_style::digits_only |
                                    control_style::horizontal_scroll;
    const std::uint32_t list = control_style::border | control_style::vertical_scroll;
    // Each value row pairs an edit box with a bar directly to its right (box at x 144, 24 wide,
    // bar at 168). Marks 3046 to 3049 are single-space texts beside the range boxes, and 3018
    // starts empty for the remaining-chits line.
    return form_template(
        128, "Diplomacy", 454, 401,
        {
            group_box(3002, "Select Country", 12, 180, 114, 192),
            list_box(3044, 24, 198, 90, 162, list),
            group_box(3001, "Select Major", 12, 6, 114, 168),
            list_box(3043, 24, 24, 90, 138, list),
            group_box(3003, "Diplomatic Status", 132, 180, 312, 192),
            static_text(3004, "Alignment:", 144, 198, 246, 12),
            static_text(3005, "Activation %:", 144, 209, 246, 12),
            edit_box(3019, 144, 233, 24, 12, value_box),
            scroll_bar(3031, 168, 233, 12, 12),
            static_text(3006, "Diplomatic Chits Assigned (% Net Effect)", 186, 233, 204, 8),
            group_box(3007, "General", 132, 6, 312, 168),
            edit_box(3020, 144, 24, 24, 12, value_box),
            scroll_bar(3032, 168, 24, 12, 12),
            static_text(3008, "Max Diplomatic Chits", 186, 24, 246, 18),
            edit_box(3021, 144, 42, 24, 12, value_box),
            scroll_bar(3033, 168, 42, 12, 12),
            static_text(3009, "Influence Friendly Cost MPP (Minor)", 186, 43, 246, 18),
            edit_box(3022, 144, 60, 24, 12, value_box),
            scroll_bar(3034, 168, 60, 12, 12),
            static_text(3010, "Influence Enemy or Neutral Cost MPP (Minor)", 186, 60, 246, 18),
            edit_box(3023, 144, 78, 24, 12, value_box),
            scroll_bar(3035, 168, 78, 12, 12),
            static_text(3011, "Influence Friendly Cost MPP (Major)", 186, 78, 246, 18),
            edit_box(3024, 144, 96, 24, 12, value_box),
            scroll_bar(3036, 168, 96, 12, 12),
            static_text(3012, "Influence Enemy or Neutral Cost (Major)", 186, 96, 246, 17),
            edit_box(3025, 144, 132, 24, 12, value_box),
            scroll_bar(3037, 168, 132, 12, 12),
            static_text(3013, "Influence % (Per Chit)", 186, 132, 150, 18),
            edit_box(3026, 336, 132, 18, 12, value_box),
            scroll_bar(3038, 354, 132, 12, 12),
            static_text(3014, " ->", 378, 132, 12, 12),
            edit_box(3027, 402, 132, 18, 12, value_box),
            scroll_bar(3039, 420, 132, 12, 12),
            edit_box(3028, 144, 150, 24, 12, value_box),
            scroll_bar(3040, 168, 150, 12, 12),
            static_text(3015, "Minor Influence Bonus % (Per Hit)", 186, 151, 150, 17),
            edit_box(3029, 336, 151, 18, 12, value_box),
            scroll_bar(3041, 354, 151, 12, 12),
            static_text(3016, " ->", 378, 150, 12, 12),
            edit_box(3030, 402, 151, 18, 12, value_box),
            scroll_bar(3042, 420, 151, 12, 12),
            push_button(1, "OK", 394, 379, 50, 14, control_style::default_button),
            static_text(3017, "Effect Range (%)", 336, 120, 96, 8),
            static_text(3018, "", 144, 252, 246, 8),
            push_button(4714, "Apply Data", 292, 379, 96, 14),
            push_button(4713, "Restore Defaults", 190, 379, 96, 14),
            static_text(3045, "*Custom Values", 12, 379, 113, 14),
            static_text(3046, " ", 366, 132, 8, 12),
            static_text(3047, " ", 432, 132, 8, 12),
            static_text(3048, " ", 366, 150, 8, 12),
            static_text(3049, " ", 432, 150, 8, 12),
        });
}

}  // namespace

const std::array<DiplomacyRow, diplomacy_rows::count>& diplomacy_rows::rows() {
    // Each entry holds: edit box, bar, mark control, maximum, arrow step, default, getter, setter.
    // Row 0 has no getter or setter and a maximum of 0, because row_value, set_row_value and
    // row_maximum send it to the chit array and max_chits instead. The four cost rows step by 25
    // up to 1000.
    static const std::array<DiplomacyRow, count> table = {{
        {3019, 3031, 0, 0, 1, 0, nullptr, nullptr},
        {3020, 3032, 3008, 100, 1, 5, &DIPLOMACY::max_chits, &DIPLOMACY::set_max_chits},
        {3021, 3033, 3009, 1000, 25, 75, &DIPLOMACY::minor_friendly_cost, &DIPLOMACY::set_minor_friendly_cost},
        {3022, 3034, 3010, 1000, 25, 75, &DIPLOMACY::minor_enemy_cost, &DIPLOMACY::set_minor_enemy_cost},
        {3023, 3035, 3011, 1000, 25, 150, &DIPLOMACY::major_friendly_cost, &DIPLOMACY::set_major_friendly_cost},
        {3024, 3036, 3012, 1000, 25, 150, &DIPLOMACY::major_enemy_cost, &DIPLOMACY::set_major_enemy_cost},
        {3025, 3037, 3013, 100, 1, 5, &DIPLOMACY::influence, &DIPLOMACY::set_influence},
        {3026, 3038, 3046, 100, 1, 7, &DIPLOMACY::effect_min, &DIPLOMACY::set_effect_min},
        {3027, 3039, 3047, 100, 1, 10, &DIPLOMACY::effect_max, &DIPLOMACY::set_effect_max},
        {3028, 3040, 3015, 100, 1, 10, &DIPLOMACY::bonus, &DIPLOMACY::set_bonus},
        {3029, 3041, 3048, 100, 1, 20, &DIPLOMACY::bonus_min, &DIPLOMACY::set_bonus_min},
        {3030, 3042, 3049, 100, 1, 30, &DIPLOMACY::bonus_max, &DIPLOMACY::set_bonus_max},
    }};
    return table;
}

std::int32_t chits_toward(const DIPLOMACY& record, std::int32_t country) {
    // The record may hold no chit array at all. In that case the country counts 0 chits, the same
    // as an id outside the array's index range.
    const auto& chits = record.chit_array();
    return chits && chits->valid_index(country) ? chits->item(country) : 0;
}

std::int64_t chits_in_all(const DIPLOMACY& record) {
    std::int64_t total = 0;
    // Countries 1 to 65 match the range set_chits_toward creates. Summing in 64 bits keeps 65
    // values near the int32 limit from overflowing.
    for (std::int32_t id = 1; id <= 65; ++id) total += chits_toward(record, id);
    return total;
}

void set_chits_toward(DIPLOMACY& record, std::int32_t country, std::int32_t chits) {
    // The array is created on the first write, indexed 1 to 65.
    if (!record.chit_array()) record.set_chit_array(model::ARRAY<std::int32_t>::make(1, 65));
    auto& array = *record.chit_array();
    // Inside the range, the value is stored only when it differs. Outside the range it goes
    // through force instead of put, so the country still gets its entry.
    if (array.valid_index(country)) {
        if (array.item(country) != chits) array.put(chits, country);
    } else {
        array.force(chits, country);
    }
}

std::int32_t row_value(const DIPLOMACY& record, std::size_t row, std::int32_t country) {
    // Row 0 needs the country because chits are kept per country. Every other row is one scalar of
    // the record, reached through the row's member-function pointer. rows().at throws
    // std::out_of_range for a row of 12 or more.
    if (row == diplomacy_rows::chits) return chits_toward(record, country);
    return (record.*diplomacy_rows::rows().at(row).get)();
}

void set_row_value(DIPLOMACY& record, std::size_t row, std::int32_t country, std::int32_t value) {
    if (row == diplomacy_rows::chits) return set_chits_toward(record, country, value);
    const DiplomacyRow& r = diplomacy_rows::rows().at(row);
    // As with chits, the setter runs only when the value actually changes.
    if ((record.*r.get)() != value) (record.*r.set)(value);
}

std::int32_t row_maximum(const DIPLOMACY& record, std::size_t row) {
    // A negative max_chits gives a range of 0 to 0, not an inverted one.
    if (row == diplomacy_rows::chits) return record.max_chits() < 0 ? 0 : record.max_chits();
    return diplomacy_rows::rows().at(row).maximum;
}

DiplomacyArrow diplomacy_arrow(const DIPLOMACY& record, std::size_t row, const DiplomacyPositions& positions,
                               int code) {
    namespace r = diplomacy_rows;
    using Outcome = DiplomacyArrow::Outcome;
    // positions.at(row) throws for a row of 12 or more before any check runs.
    const std::int32_t position = positions.at(row);
    const std::int32_t maximum = row_maximum(record, row);
    if (code == sc::line_up) {
        // A rise is refused when it would break a limit. One more chit must fit max_chits,
        // counting chits toward all countries, and a range's lower end may not pass its upper
        // end's bar. For example, max_chits 5 with 5 chits assigned gives 6 > 5, so the rise is
        // refused. The chits check reads the record; the range checks read the bars' positions.
        const bool refused = (row == r::chits && chits_in_all(record) + 1 > record.max_chits()) ||
                             (row == r::effect_min && std::int64_t(position) + 1 > positions[r::effect_max]) ||
                             (row == r::bonus_min && std::int64_t(position) + 1 > positions[r::bonus_max]);
        if (refused) return {Outcome::refused, position};
    } else if (code == sc::line_down) {
        // Lowering max_chits below the chits already assigned returns warned, not refused, so the
        // caller shows a box. For example, max_chits 5 with 5 chits assigned gives 4 < 5, which is
        // warned. The upper ends of the ranges may not drop below their lower ends.
        if (row == r::max_chits && std::int64_t(record.max_chits()) - 1 < chits_in_all(record))
            return {Outcome::warned, position};
        const bool refused = (row == r::effect_max && std::int64_t(position) - 1 < positions[r::effect_min]) ||
                             (row == r::bonus_max && std::int64_t(position) - 1 < positions[r::bonus_min]);
        if (refused) return {Outcome::refused, position};
    } else {
        // Any code other than a one-line up or down step is refused, and the position stays as it
        // is.
        return {Outcome::refused, position};
    }
    const std::int32_t step = r::rows().at(row).step;
    // Rows stepping by more than 1 (the four costs, step 25) move through step_to_multiple. The
    // rest move one value per click. Both are given 0 and the row's maximum as bounds.
    if (step > 1) return {Outcome::moved, step_to_multiple(step, 0, maximum, position, code)};
    return {Outcome::moved, step_position(0, maximum, position, code)};
}

DiplomacyLines diplomacy_lines(const model::CAMPAIGN& campaign, std::int32_t major, std::int32_t country,
                               const TextOf& text) {
    const auto& countries = campaign.country_array();
    // Both countries must exist in the campaign. A missing or empty slot throws Failure naming the
    // id.
    auto country_record = [&](std::int32_t id) -> const model::COUNTRY& {
        if (!countries || !countries->valid_index(id) || !countries->item(id))
            throw support::Failure("the campaign holds no country " + std::to_string(id));
        return *countries->item(id);
    };
    const model::COUNTRY& chosen = country_record(country);
    const model::Ref<DIPLOMACY>& kept = country_record(major).diplomacy();
    // A major with no record is shown as if it held a new one. The fresh record is made locally
    // and never stored, so building the lines leaves the campaign unchanged, unlike diplomacy_of.
    const model::Ref<DIPLOMACY> fresh = kept ? model::Ref<DIPLOMACY>{} : DIPLOMACY::make();
    const DIPLOMACY& record = kept ? *kept : *fresh;

    DiplomacyLines lines;
    lines.status = text("#DIPLOMACY_TEXT_3=") + " (" + name_in(texts::country_name_keys, country, text) + ")";
    const std::int32_t alignment = chosen.alignment();
    lines.alignment = text("#DIPLOMACY_TEXT_4=") + ":  " + name_in(texts::alignment_name_keys, alignment, text);
    // Only a minor on a side follows a major; an alignment no side stands
    // for names none.
    if (country >= 8 && country <= 65 && (alignment == 1 || alignment == 2)) {
        // Alignment 1 follows the axis parent and 2 the allied parent. A followed id outside the
        // name table leaves an empty name after the arrow.
        const std::int32_t followed = alignment == 1 ? chosen.axis_parent_id() : chosen.allied_parent_id();
        lines.alignment += " -> " + name_in(texts::country_name_keys, followed, text);
    }
    lines.activation = text("#DIPLOMACY_TEXT_5=") + ":  " + std::to_string(chosen.mobilization()) + "%";
    // The count is chits times influence, widened to 64 bits so the product cannot overflow. For
    // example, 3 chits at influence 5 give 15.
    const std::int64_t net = std::int64_t(chits_toward(record, country)) * record.influence();
    lines.net_effect = text("#DIPLOMACY_TEXT_6=") + " (" + std::to_string(net) + text("#DIPLOMACY_TEXT_7=") + ")";
    // The remaining count goes negative when the record holds more chits than max_chits.
    lines.remaining =
        std::to_string(std::int64_t(record.max_chits()) - chits_in_all(record)) + " " + text("#DIPLOMACY_TEXT_17=");
    return lines;
}

void copy_diplomacy_group(const DIPLOMACY& source, DIPLOMACY& target, std::int32_t group) {
    if (group == general_values_group) {
        // The general group is rows 1 to 11, copied through set_row_value so each setter runs only
        // on a change. The country argument 0 is ignored for these rows.
        for (std::size_t row = diplomacy_rows::max_chits; row < diplomacy_rows::count; ++row)
            set_row_value(target, row, 0, row_value(source, row, 0));
    } else {
        // Any other group replaces the whole chit array. It gets a deep copy, so later edits on
        // one major don't reach the other, or an empty 1-to-65 array when the source has none.
        target.set_chit_array(source.chit_array() ? model::deep_copy(source.chit_array())
                                                  : model::ARRAY<std::int32_t>::make(1, 65));
    }
    // Copying can leave the chits above the limit, for example a default max_chits of 5 copied
    // onto a major with 8 chits assigned. max_chits is then raised to 8, capped at the int32
    // maximum.
    const std::int64_t total = chits_in_all(target);
    if (total > target.max_chits())
        target.set_max_chits(std::int32_t(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max())));
}

// Unlike diplomacy_lines, this stores a new record in the major when it has none. Every read or
// write by the dialog therefore leaves the major with a record.
DIPLOMACY& diplomacy_of(const model::CAMPAIGN& campaign, std::int32_t major) {
    const auto& countries = campaign.country_array();
    if (!countries || !countries->valid_index(major) || !countries->item(major))
        throw support::Failure("the campaign holds no country " + std::to_string(major));
    model::COUNTRY& country = *countries->item(major);
    if (!country.diplomacy()) country.set_diplomacy(DIPLOMACY::make());
    return *country.diplomacy();
}

// --- the dialog ---------------------------------------------------------------

namespace {

// The label keys of rows 1 to 11; the range ends' marks stand alone.
constexpr std::array<const char*, diplomacy_rows::count> row_label_keys = {
    nullptr, "#DIPLOMACY_TEXT_9=", "#DIPLOMACY_TEXT_10=", "#DIPLOMACY_TEXT_11=", "#DIPLOMACY_TEXT_12=",
    "#DIPLOMACY_TEXT_13=", "#DIPLOMACY_TEXT_14=", nullptr, nullptr, "#DIPLOMACY_TEXT_15=", nullptr, nullptr};

}  // namespace

platform::DialogTemplate DIPLOMACY_DIALOG::dialog_template_128() { return diplomacy_template(); }

// The lambdas capture self by reference and call into it only when the framework runs them.
PerCountryTable DIPLOMACY_DIALOG::table(DIPLOMACY_DIALOG& self) {
    PerCountryTable t;
    t.form.dialog_template = dialog_template_128();
    t.form.class_name = "diplomacy_dialog";
    t.form.caption_key = "#DIPLOMACY=";
    t.form.labels = {{3002, "#DIPLOMACY_TEXT_2="}, {3001, "#DIPLOMACY_TEXT_1="}, {3007, "#DIPLOMACY_TEXT_8="},
                     {3017, "#DIPLOMACY_TEXT_16="}, {1, "#OK="},     {apply_id, "#APPLY_DATA="},
                     {restore_id, "#COMBAT_TARGET_TEXT_35="},        {3045, "#COMBAT_TARGET_TEXT_34="}};
    t.countries = PerCountryTable::Countries::majors;
    // The majors list picks the record; the selector list picks the country whose chits row 0
    // edits.
    t.list_id = major_list;
    t.restore_id = restore_id;
    t.apply_id = apply_id;
    t.selector_id = country_list;
    t.selector_names = [&self] {
        std::vector<std::string> names;
        // at() throws for an id past the end of country_name_keys.
        for (std::int32_t id : country_rows().ids()) names.push_back(self.text(texts::country_name_keys.at(std::size_t(id))));
        return names;
    };
    // Rows are handed over in table order, so the framework's row index equals the diplomacy_rows
    // index that read, write and label_of receive.
    for (const DiplomacyRow& row : diplomacy_rows::rows()) {
        t.rows.push_back({row.edit_id, row.bar_id, row.mark_id});
        RowForm form;
        form.maximum = row.maximum;
        form.multiple = row.step;
        t.row_forms.push_back(form);
    }
    // Reading goes through shown_value, which also stores a clamped value, so showing a major can
    // change its record.
    t.read = [&self](std::int32_t major, std::size_t row) { return double(self.shown_value(major, row)); };
    t.write = [&self](std::int32_t major, std::size_t row, double value) {
        // The framework passes the major. The country comes from the selector list and is used
        // only by row 0.
        set_row_value(self.record(major), row, self.current_minor(), static_cast<std::int32_t>(value));
    };
    t.default_of = [](std::int32_t, std::size_t row) -> std::optional<double> {
        // Row 0 reports no default value; every other row gives its table default.
        if (row == diplomacy_rows::chits) return std::nullopt;
        return double(diplomacy_rows::rows().at(row).default_value);
    };
    t.label_of = [&self](std::size_t row) -> std::string {
        const char* key = row_label_keys.at(row);
        // The four range-end rows have no label key and show a single space.
        return key ? self.text(key) : std::string(" ");
    };
    t.step_allowed = [&self](std::size_t row, std::int32_t, int code) { return self.step_allowed(row, code); };
    t.arrow_at_end_writes = true;
    // Group 0 is the general values and group 1 the chits, matching general_values_group and
    // chits_group in copy_diplomacy_group.
    t.group_keys = {"#DIPLOMACY_TEXT_8=", "#DIPLOMACY_TEXT_3="};
    t.copy = [&self](std::int32_t target, const CopySource& source, std::size_t group) {
        // Restoring defaults copies from a record made just for this copy. Otherwise the copy
        // comes from the source major's record, which diplomacy_of creates if it is missing.
        const model::Ref<DIPLOMACY> fresh = source.defaults() ? DIPLOMACY::make() : model::Ref<DIPLOMACY>{};
        const DIPLOMACY& from = fresh ? *fresh : self.record(*source.country);
        copy_diplomacy_group(from, self.record(target), std::int32_t(group));
        return false;
    };
    return t;
}

DIPLOMACY_DIALOG::DIPLOMACY_DIALOG(platform::Window* parent, DialogContext& context)
    : PerCountryTableDialog(parent, context, table(*this)) {}

// The selector's row maps to a country id through the framework's country_of_row.
std::int32_t DIPLOMACY_DIALOG::current_minor() { return country_of_row(selector_row()); }

DIPLOMACY& DIPLOMACY_DIALOG::record(std::int32_t major) { return diplomacy_of(*campaign(), major); }

std::int32_t DIPLOMACY_DIALOG::shown_value(std::int32_t major, std::size_t row) {
    DIPLOMACY& r = record(major);
    const std::int32_t maximum = row_maximum(r, row);
    // The chits' range follows the limit as it stands when they are shown.
    if (row == diplomacy_rows::chits) per_country_table().row_forms[row].maximum = maximum;
    const std::int32_t value = row_value(r, row, current_minor());
    // A value outside 0 to maximum is pulled to the nearer end and stored. For example, 7 chits
    // with max_chits 5 show and store 5.
    const std::int32_t held = std::clamp(value, 0, maximum);
    if (held != value) set_row_value(r, row, current_minor(), held);
    return held;
}

bool DIPLOMACY_DIALOG::step_allowed(std::size_t row, int code) {
    // The range ends that diplomacy_arrow compares come from the bars' current positions, not from
    // the record.
    DiplomacyPositions positions{};
    for (std::size_t k = 0; k < diplomacy_rows::count; ++k)
        positions[k] = control<platform::ScrollBar>(diplomacy_rows::rows()[k].bar_id).position();
    const DiplomacyArrow arrow = diplomacy_arrow(record(current_country()), row, positions, code);
    // This dialog's warning ends without a tab.
    if (arrow.outcome == DiplomacyArrow::Outcome::warned)
        message_box().show(this, text("#WARNING=") + ":  " + text("#DIPLOMACY_WARNING="), text("#EDITOR_TITLE="),
                           0x30);
    // Only moved lets the framework step. Both refusals and the warning block the step, and the
    // position diplomacy_arrow computed is not used here.
    return arrow.outcome == DiplomacyArrow::Outcome::moved;
}

void DIPLOMACY_DIALOG::after_notify(platform::Control& c, int code) {
    PerCountryTableDialog::after_notify(c, code);
    // With no major chosen there is no record to adjust or describe.
    if (current_country() == 0) return;
    // A new limit is the chits' new range; the chits bar keeps the shown
    // count within it.
    if (c.id() == diplomacy_rows::rows()[diplomacy_rows::max_chits].edit_id) {
        const std::int32_t maximum = row_maximum(record(current_country()), diplomacy_rows::chits);
        per_country_table().row_forms[diplomacy_rows::chits].maximum = maximum;
        auto& bar = control<platform::ScrollBar>(diplomacy_rows::rows()[diplomacy_rows::chits].bar_id);
        bar.set_range(0, maximum);
        // The chits bar takes its position from the chits box's text, or 0 when that text is not a
        // whole number.
        bar.set_position(Spinners::whole_number(
                             control<platform::EditBox>(diplomacy_rows::rows()[diplomacy_rows::chits].edit_id).text())
                             .value_or(0));
    }
    show_lines();
}

void DIPLOMACY_DIALOG::show_more() { show_lines(); }

void DIPLOMACY_DIALOG::show_lines() {
    if (current_country() == 0) return;
    // current_country is the major and current_minor the chosen country.
    const DiplomacyLines lines = diplomacy_lines(*campaign(), current_country(), current_minor(),
                                                 [this](std::string_view key) { return text(key); });
    const std::pair<int, const std::string*> shown[] = {{status_group, &lines.status},
                                                        {alignment_line, &lines.alignment},
                                                        {activation_line, &lines.activation},
                                                        {net_effect_line, &lines.net_effect},
                                                        {remaining_line, &lines.remaining}};
    for (const auto& [id, words] : shown) {
        auto& line = control<platform::Control>(id);
        // Text is set only when it differs from what is already shown.
        if (line.text() != *words) line.set_text(*words);
    }
}

}  // namespace dialogs
