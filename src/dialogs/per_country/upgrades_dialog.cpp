/*
 * Edits the upgrade entries of each major country's research record, one entry per target. The
 * targets are unit types 1 to 18 followed by the resource targets, and each entry is an integer
 * array whose items 1 to 3 back the rows the target uses. The target table maps each target number
 * to up to three technologies, which decide the visible rows and their labels, and to the caption
 * of the value frame. The shared per-country table reads through entry, writes through
 * entry_to_write and compares with default_entry, whose default tables are fetched once per fill;
 * copies move whole entries, one target per group.
 */
#include "dialogs/per_country/upgrades_dialog.hpp"

#include "dialogs/per_country/advanced_research_dialog.hpp"
#include "dialogs/per_country/research_dialog.hpp"
#include "model/records/country.hpp"
#include "model/deep.hpp"
#include "platform/list_box.hpp"
#include "platform/static_controls.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;
using model::ARRAY;
using model::Ref;

namespace {

using Entries = model::LINKED_LIST<Ref<ARRAY<std::int32_t>>>;

constexpr const char* unit_frame = "#UPGRADES_TEXT_3=";
constexpr const char* resource_frame = "#UPGRADES_TEXT_4=";

// A value of an entry, 0 where the entry has none.
std::int32_t value_in(const Ref<ARRAY<std::int32_t>>& a, std::int32_t k) {
    return a && a->valid_index(k) ? a->item(k) : 0;
}

// Fresh entry used to fill gaps in a country's list and to stand in for a source that has no
// entry.
Ref<ARRAY<std::int32_t>> zero_entry() { return ARRAY<std::int32_t>::make(1, 3); }

}  // namespace

// Target numbers start at 1 and follow the selector's names. at() throws for a number outside 1 to
// target_count, so a 0 (no selection) must be caught before the call.
const UPGRADES_DIALOG::Target& UPGRADES_DIALOG::target(int number) {
    // Each target holds up to three technology numbers, -1 where a row is unused, and the key of
    // the frame caption. Target 6, {9, 10, -1}, shows two rows, labeled with technologies 9 and
    // 10.
    static const std::array<Target, target_count> targets = {{
        {{0, 9, 10}, unit_frame},   {{0, 9, 10}, unit_frame},   {{0, 9, 10}, unit_frame},  {{0, 9, 10}, unit_frame},
        {{5, 0, 9}, unit_frame},    {{9, 10, -1}, unit_frame},  {{12, 10, -1}, unit_frame}, {{7, 10, -1}, unit_frame},
        {{8, 10, -1}, unit_frame},  {{1, 10, -1}, unit_frame},  {{2, 5, -1}, unit_frame},  {{9, 5, 4}, unit_frame},
        {{3, 5, -1}, unit_frame},   {{4, 11, -1}, unit_frame},  {{4, 11, -1}, unit_frame}, {{4, 11, -1}, unit_frame},
        {{2, 4, 5}, unit_frame},    {{6, -1, -1}, unit_frame},  {{12, -1, -1}, resource_frame},
        {{12, -1, -1}, resource_frame}, {{12, -1, -1}, resource_frame}, {{12, -1, -1}, resource_frame},
        {{12, -1, -1}, resource_frame}, {{12, -1, -1}, resource_frame}, {{12, -1, -1}, resource_frame},
        {{12, -1, -1}, resource_frame},
    }};
    return targets.at(std::size_t(number - 1));
}

DialogTemplate UPGRADES_DIALOG::dialog_template_142() {
    const std::uint32_t list_style = control_style::border | control_style::vertical_scroll;
    std::vector<ControlTemplate> controls;
    const int ys[row_count] = {24, 42, 60, 108, 126, 145};
    for (int k = 1; k <= row_count; ++k)
        controls.push_back(scroll_bar(bar_id(k), 288, ys[k - 1], 12, 12, k > 3 ? control_style::hidden : 0));
    controls.push_back(push_button(1, "OK", 448, 258, 50, 14, control_style::default_button));
    for (int k = 1; k <= row_count; ++k)
        controls.push_back(edit_box(edit_id(k), 264, ys[k - 1], 24, 12,
                                    control_style::border | control_style::read_only | control_style::digits_only |
                                        control_style::right_aligned | (k > 3 ? control_style::hidden : 0)));
    controls.push_back(group_box(4301, "Select Country", 12, 6, 114, 246));
    controls.push_back(group_box(4302, "Select Target", 132, 6, 114, 246));
    controls.push_back(group_box(value_frame, "Set Relative Cost (%)", 252, 6, 246, 246));
    controls.push_back(group_box(4319, "Set Max Levels", 252, 90, 246, 162, control_style::hidden));
    controls.push_back(list_box(country_list, 24, 24, 90, 216, list_style));
    controls.push_back(list_box(target_list, 144, 24, 90, 216, list_style | control_style::horizontal_scroll));
    for (int k = 1; k <= row_count; ++k)
        controls.push_back(static_text(label_id(k), "Research Item", 306, ys[k - 1], 186, 12,
                                       k > 3 ? control_style::hidden : 0));
    controls.push_back(static_text(4307, "*Custom Values", 12, 258, 198, 14));
    controls.push_back(push_button(restore_id, "Restore Defaults", 246, 258, 96, 14));
    controls.push_back(push_button(apply_id, "Apply Changes", 348, 258, 96, 14));
    return form_template(template_id, "Upgrades", 508, 281, std::move(controls));
}

PerCountryTable UPGRADES_DIALOG::table() {
    PerCountryTable t;
    t.form.dialog_template = dialog_template_142();
    t.form.class_name = "upgrades_dialog";
    t.form.caption_key = "#UPGRADES=";
    t.form.labels = {{4301, "#UPGRADES_TEXT_1="}, {4302, "#UPGRADES_TEXT_2="}, {value_frame, unit_frame},
                     {4319, "#UPGRADES_TEXT_5="}, {4307, "#UPGRADES_TEXT_6="}, {restore_id, "#COMBAT_TARGET_TEXT_35="},
                     {apply_id, "#APPLY_DATA="},  {1, "#OK="}};
    // Only the majors are listed.
    t.countries = PerCountryTable::Countries::majors;
    t.opener_list_id = ADVANCED_RESEARCH_DIALOG::list_id;
    t.list_id = country_list;
    t.restore_id = restore_id;
    t.apply_id = apply_id;
    for (int k = 1; k <= row_count; ++k) {
        t.rows.push_back({edit_id(k), bar_id(k), label_id(k)});
        // All rows share one row form.
        t.row_forms.push_back({0, 20, 5, 1});
    }
    t.selector_id = target_list;
    const auto target_names = [this] {
        std::vector<std::string> names;
        // Unit type keys 1 to 18, then the resource keys: the same order as the target table, so
        // selector row r is target r + 1 and copy group g is target g + 1.
        for (std::size_t i = 1; i <= 18; ++i) names.push_back(text(texts::unit_type_name_keys.at(i)));
        for (std::string_view key : texts::resource_name_keys) names.push_back(text(key));
        return names;
    };
    t.selector_names = target_names;
    t.group_names = target_names;
    t.restore_preselects_selector = true;
    // Only rows 0 to 2 can be in use, and only for a selected target that names a technology
    // there; n is below 1 when nothing is selected.
    t.row_in_use = [this](std::size_t k) {
        const int n = target_number();
        return k < 3 && n >= 1 && target(n).technologies[k] >= 0;
    };
    t.label_of = [this](std::size_t k) {
        return text(texts::technology_name_keys.at(std::size_t(target(target_number()).technologies[k])));
    };
    t.read = [this](std::int32_t country, std::size_t k) {
        // Row k reads item k + 1 of the entry; a missing list, entry or item reads as 0.
        return double(value_in(entry(country, target_number()), std::int32_t(k) + 1));
    };
    t.write = [this](std::int32_t country, std::size_t k, double v) {
        // An entry of another shape is widened to hold the row's item.
        entry_to_write(country, target_number()).force(static_cast<std::int32_t>(v), std::int32_t(k) + 1);
    };
    // There is no default when the default tables, the entry or its item k + 1 is missing.
    t.default_of = [this](std::int32_t, std::size_t k) -> std::optional<double> {
        const Ref<ARRAY<std::int32_t>> d = default_entry(target_number());
        if (!d || !d->valid_index(std::int32_t(k) + 1)) return std::nullopt;
        return double(d->item(std::int32_t(k) + 1));
    };
    // Every arrow rewrites its box, a step or not.
    t.arrow_at_end_writes = true;
    t.every_code_writes = true;
    t.copy = [this](std::int32_t to, const CopySource& source, std::size_t group) {
        const int n = int(group) + 1;
        // Group g copies target g + 1, either from the defaults or from the source country.
        const Ref<ARRAY<std::int32_t>> from = source.defaults() ? default_entry(n) : entry(*source.country, n);
        // A defaults copy with no default entry leaves the target as it is.
        if (source.defaults() && !from) return false;
        // Whole entries, the values beyond the target's rows included; a
        // source list that does not reach the target gives zeros.
        Ref<ARRAY<std::int32_t>> copy = from ? model::deep_copy(from) : zero_entry();
        // Grows the target's list so that index n exists before put_i_th replaces it.
        entry_to_write(to, n);
        research(to).upgrade_list()->put_i_th(std::move(copy), n);
        // Reports no change in either case.
        return false;
    };
    return t;
}

UPGRADES_DIALOG::UPGRADES_DIALOG(Window* parent, DialogContext& context)
    : PerCountryTableDialog(parent, context, table()) {}

// Selector row plus one; callers treat a result below 1 as no target.
int UPGRADES_DIALOG::target_number() { return selector_row() + 1; }

model::RESEARCH& UPGRADES_DIALOG::research(std::int32_t country) { return research_of(*this, country); }

Ref<ARRAY<std::int32_t>> UPGRADES_DIALOG::entry(std::int32_t country, int t) {
    const auto& list = research(country).upgrade_list();
    // Empty when the country has no list or the list does not reach target t.
    if (!list || t < 1 || t > list->count()) return {};
    return list->i_th(t);
}

ARRAY<std::int32_t>& UPGRADES_DIALOG::entry_to_write(std::int32_t country, int t) {
    model::RESEARCH& r = research(country);
    if (!r.upgrade_list()) r.set_upgrade_list(Entries::make());
    const auto& list = r.upgrade_list();
    while (list->count() < entries || list->count() < t) list->extend(zero_entry());
    if (!list->i_th(t)) list->put_i_th(zero_entry(), t);
    return *list->i_th(t);
}

Ref<ARRAY<std::int32_t>> UPGRADES_DIALOG::default_entry(int t) {
    if (!context().defaults) return {};
    // Default tables are fetched at first use and kept until the next fill.
    if (!defaults_) defaults_ = context().defaults->default_tables();
    const auto& list = defaults_->upgrade_list;
    if (!list || t < 1 || t > list->count()) return {};
    return list->i_th(t);
}

void UPGRADES_DIALOG::fill() {
    // Dropped so that the next use fetches the defaults again.
    defaults_.reset();
    PerCountryTableDialog::fill();
}

void UPGRADES_DIALOG::show_more() {
    const int n = target_number();
    if (n < 1) return;
    auto& frame = control<Control>(value_frame);
    const std::string caption = text(target(n).frame_key);
    // The caption switches between the unit and resource texts by target, and is set only when it
    // differs.
    if (frame.text() != caption) frame.set_text(caption);
}

}  // namespace dialogs
