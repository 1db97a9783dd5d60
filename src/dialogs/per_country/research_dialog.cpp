/*
 * Builds the research dialog (template 125): eighteen technologies by five columns (level, max
 * level, chits, max chits, cost), plus a maximum research MPP row and a current-MPP box showing
 * the chits' total cost. Slots are numbered from 1, five per technology; column_of and
 * technology_of turn a slot into its array and index, and the framework's zero-based row k is slot
 * k + 1. Reads and writes go to the chosen major's RESEARCH record, and rises that would overspend
 * max_mpp are refused with a warning. Restore Defaults and Apply Data copy one technology's five
 * values or the MPP budget, and Advanced opens a child dialog made on first use.
 */
#include "dialogs/per_country/research_dialog.hpp"

#include "dialogs/per_country/advanced_research_dialog.hpp"
#include "model/records/country.hpp"
#include "platform/codes.hpp"
#include "platform/static_controls.hpp"
#include "support/failure.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;
using model::RESEARCH;

namespace {

const char* const technology_captions[RESEARCH_DIALOG::technology_count] = {
    "Infantry Weapons", "Heavy Tanks",  "Jet Aircraft",   "Heavy Bombers",          "Gun Laying Radar",
    "Long Range Aircraft", "Advanced Subs", "Artillery",  "Rockets",                "Anti-Tank Weapons",
    "Motorization",     "Anti-Submarine Warfare", "Anti-Aircraft Radar", "Amphibious Warfare", "Intelligence",
    "Infrastructure",   "Production Technology",  "Industrial Technology"};

constexpr int chits_column = 3, cost_column = 5;

// Slot 1 is technology 0, column 1. For example, slot 13 gives column (12 % 5) + 1 = 3, the chits,
// of technology 12 / 5 = 2.
int column_of(int slot) { return (slot - 1) % 5 + 1; }
int technology_of(int slot) { return (slot - 1) / 5; }

// The array of a column of the grid.
const model::Ref<model::ARRAY<std::int32_t>>& column_array(const RESEARCH& r, int column) {
    // Any column outside 1 to 4 falls through to the cost array, which is column 5.
    switch (column) {
        case 1: return r.level_array();
        case 2: return r.max_level_array();
        case 3: return r.chit_array();
        case 4: return r.max_chits_array();
        default: return r.cost_array();
    }
}

std::int32_t value_at(const RESEARCH& r, int slot) {
    // The max MPP slot is a scalar of the record, not a grid cell.
    if (slot == RESEARCH_DIALOG::max_mpp_slot) return r.max_mpp();
    return column_array(r, column_of(slot))->item(technology_of(slot));
}

}  // namespace

RESEARCH& research_of(PerCountryTableDialog& dialog, std::int32_t country) {
    // Throws Failure when the country has no research record; nothing is created.
    const auto& r = dialog.country_record(country).research();
    if (!r) throw support::Failure("country " + std::to_string(country) + " has no research record");
    return *r;
}

std::function<bool(std::int32_t, const CopySource&, std::size_t)> research_copy(
    PerCountryTableDialog& dialog, void (*copy_group)(RESEARCH&, const RESEARCH&, std::size_t)) {
    // The lambda keeps the dialog by reference and looks records up only when a copy runs. A
    // defaults copy reads from a new record made for that one copy.
    return [&dialog, copy_group](std::int32_t target, const CopySource& source, std::size_t group) {
        RESEARCH& to = research_of(dialog, target);
        if (source.defaults()) copy_group(to, *RESEARCH::make(), group);
        else copy_group(to, research_of(dialog, *source.country), group);
        return false;
    };
}

DialogTemplate RESEARCH_DIALOG::dialog_template_125() {
    const std::uint32_t value_style =
        control_style::border | control_style::read_only | control_style::digits_only | control_style::right_aligned |
        control_style::horizontal_scroll;
    std::vector<ControlTemplate> controls;
    // Bars cover slots 1 to max_mpp_slot. The edit loop below runs on to slot_count, so slots past
    // max_mpp_slot get a box but no bar.
    for (int p = 1; p <= max_mpp_slot; ++p) {
        int x = 162, y = 252;
        if (p <= 90) {
            const int t = technology_of(p), j = column_of(p);
            // Technologies 0 to 8 fill the left half. Technologies 9 to 17 fill the right half,
            // shifted 258 to the right and starting again at the top row.
            const bool right = t >= 9;
            // Columns 1 to 4 sit 30 apart from x 138, each bar 18 right of its box, and the cost
            // bar follows its wider box at 282. For example, slot 48 (technology 9, column 3) puts
            // its bar at 258 + 138 + 60 + 18 = 474, y 24.
            x = (right ? 258 : 0) + (j < 5 ? 138 + 30 * (j - 1) + 18 : 258 + 24);
            y = 24 + 24 * (right ? t - 9 : t);
        }
        controls.push_back(scroll_bar(bar_id(p), x, y, 12, 12));
    }
    controls.push_back(push_button(1, "OK", 600, 282, 50, 14, control_style::default_button));
    for (int p = 1; p <= slot_count; ++p) {
        int x = 138, y = 252, w = 24;
        if (p <= 90) {
            const int t = technology_of(p), j = column_of(p);
            const bool right = t >= 9;
            x = (right ? 258 : 0) + (j < 5 ? 138 + 30 * (j - 1) : 258);
            y = 24 + 24 * (right ? t - 9 : t);
            w = j < 5 ? 18 : 24;
        } else if (p == current_mpp_slot) {
            x = 396;
        }
        controls.push_back(edit_box(edit_id(p), x, y, w, 12, value_style));
    }
    controls.push_back(group_box(2601, "Select Country", 12, 6, 114, 234));
    controls.push_back(group_box(2602, "Set Values - Level / Max Level / Chits Assigned / Max Chits Assignable / Cost",
                                 132, 6, 516, 234));
    controls.push_back(list_box(list_id, 24, 24, 90, 204, control_style::border | control_style::vertical_scroll));
    for (int t = 0; t < technology_count; ++t) {
        const bool right = t >= 9;
        // Right-half captions start at x 558, and caption 12 is narrower than the rest.
        controls.push_back(static_text(technology_label_id(t), technology_captions[t], right ? 558 : 300,
                                       24 + 24 * (right ? t - 9 : t), t == 12 ? 72 : 84, 18));
    }
    controls.push_back(static_text(2621, "Maximum Research MPP", 180, 252, 192, 12));
    controls.push_back(static_text(2622, "Current Research MPP", 426, 252, 222, 12));
    controls.push_back(push_button(restore_id, "Restore Defaults", 295, 282, 96, 14));
    controls.push_back(push_button(apply_id, "Apply Data", 397, 282, 96, 14));
    controls.push_back(push_button(advanced_id, "Advanced", 498, 282, 97, 14));
    return form_template(template_id, "Research", 658, 305, std::move(controls));
}

RowForm RESEARCH_DIALOG::row_form(int p) {
    if (p == max_mpp_slot) return {0, 10000, 1, 50};
    if (column_of(p) == cost_column) return {0, 1000, 1, 25};
    return {0, 5, 1, 1};
}

bool RESEARCH_DIALOG::raise_refused(const RESEARCH& r, int p) {
    // Only grid slots are checked; the MPP slots are never refused here.
    if (p > 90) return false;
    const int t = technology_of(p);
    const std::int64_t total = r.total_chit_cost();
    const std::int64_t cost = r.cost_array()->item(t);
    // One more chit adds the technology's cost, so it must fit the budget. For example, total 300,
    // cost 100 and max_mpp 350 give 400 > 350, so the rise is refused.
    if (column_of(p) == chits_column) return total + cost > r.max_mpp();
    if (column_of(p) == cost_column) {
        // A full step of 25 per chit must fit the budget, whatever the step
        // then snaps to (a multiple of 25, at most 1000).
        const std::int64_t chits = r.chit_array()->item(t);
        // For example, 2 chits, total 300 and max_mpp 340 give 300 + 50 = 350 > 340, so the rise
        // is refused.
        return total + chits * 25 > r.max_mpp();
    }
    return false;
}

void RESEARCH_DIALOG::copy_group(RESEARCH& target, const RESEARCH& source, std::size_t g) {
    // Groups 0 to 17 are technologies, and each copies all five columns of that technology. Any
    // later group is the max MPP budget, matching the 19 names group_names returns.
    if (g < std::size_t(technology_count)) {
        const auto t = std::int32_t(g);
        for (int column = 1; column <= 5; ++column)
            column_array(target, column)->put(column_array(source, column)->item(t), t);
    } else {
        target.set_max_mpp(source.max_mpp());
    }
    // The budget never stays below what the chits cost.
    const std::int32_t total = target.total_chit_cost();
    // For example, restoring a default max_mpp below a chits cost of 400 leaves max_mpp at 400.
    if (target.max_mpp() < total) target.set_max_mpp(total);
}

PerCountryTable RESEARCH_DIALOG::table() {
    PerCountryTable t;
    t.form.dialog_template = dialog_template_125();
    t.form.class_name = "research_dialog";
    t.form.caption_key = "#RESEARCH=";
    t.form.labels = {{2601, "#RESEARCH_TEXT_1="}, {2602, "#RESEARCH_TEXT_2="},        {2621, "#RESEARCH_TEXT_3="},
                     {2622, "#RESEARCH_TEXT_4="}, {1, "#OK="},                        {restore_id, "#COMBAT_TARGET_TEXT_35="},
                     {apply_id, "#APPLY_DATA="},  {advanced_id, "#CAMPAIGN_DATA_TEXT_14="}};
    for (int k = 0; k < technology_count; ++k)
        t.form.labels.emplace_back(technology_label_id(k), std::string(texts::technology_name_keys[std::size_t(k)]));
    t.countries = PerCountryTable::Countries::majors;
    t.list_id = list_id;
    t.restore_id = restore_id;
    t.apply_id = apply_id;
    for (int p = 1; p <= max_mpp_slot; ++p) {
        t.rows.push_back({edit_id(p), bar_id(p), 0});
        t.row_forms.push_back(row_form(p));
    }
    // The framework's zero-based row k is slot k + 1.
    t.read = [this](std::int32_t country, std::size_t k) { return double(value_at(research(country), int(k) + 1)); };
    t.write = [this](std::int32_t country, std::size_t k, double v) {
        RESEARCH& r = research(country);
        const int p = int(k) + 1;
        const auto value = static_cast<std::int32_t>(v);
        if (p == max_mpp_slot) r.set_max_mpp(value);
        else column_array(r, column_of(p))->put(value, technology_of(p));
    };
    // Every arrow rewrites its box, a step or not.
    t.arrow_at_end_writes = true;
    t.step_allowed = [this](std::size_t k, std::int32_t, int code) {
        // Only rises are checked. Lowering a value, or any other code, is always allowed.
        if (code != scroll_code::line_up || !raise_refused(research(current_country()), int(k) + 1)) return true;
        warn("#RESEARCH_WARNING=");
        return false;
    };
    t.group_names = [this] {
        std::vector<std::string> names;
        for (std::string_view key : texts::technology_name_keys) names.push_back(text(key));
        names.push_back(text("#RESEARCH_TEXT_3="));
        return names;
    };
    t.copy = research_copy(*this, copy_group);
    return t;
}

RESEARCH_DIALOG::RESEARCH_DIALOG(Window* parent, DialogContext& context)
    : PerCountryTableDialog(parent, context, table()) {}

// Defined here, where advanced_research_dialog.hpp is included, so the owned advanced dialog is
// destroyed with its full type known.
RESEARCH_DIALOG::~RESEARCH_DIALOG() = default;

RESEARCH& RESEARCH_DIALOG::research(std::int32_t country) { return research_of(*this, country); }

ADVANCED_RESEARCH_DIALOG& RESEARCH_DIALOG::advanced_research_dialog() {
    // Made on first use and kept, so later clicks activate the same dialog.
    if (!advanced_research_dialog_) advanced_research_dialog_ = std::make_unique<ADVANCED_RESEARCH_DIALOG>(this, context());
    return *advanced_research_dialog_;
}

void RESEARCH_DIALOG::show_more() {
    // The current MPP box shows the assigned chits' total cost, computed from the record.
    control<EditBox>(edit_id(current_mpp_slot)).set_text(std::to_string(research(current_country()).total_chit_cost()));
}

void RESEARCH_DIALOG::after_notify(Control& c, int code) {
    // The Advanced button opens the child dialog and skips the base handling.
    if (c.id() == advanced_id) {
        advanced_research_dialog().activate();
        return;
    }
    PerCountryTableDialog::after_notify(c, code);
}

void RESEARCH_DIALOG::after_scroll(ScrollBar& bar, int code) {
    // The base handles the scroll first, so the total shown afterwards is computed after that
    // handling.
    PerCountryTableDialog::after_scroll(bar, code);
    // Whatever the code, the current research MPP is shown anew.
    if (bar.id() >= bar_id(1) && bar.id() <= bar_id(max_mpp_slot) && current_country() != 0) show_more();
}

}  // namespace dialogs
