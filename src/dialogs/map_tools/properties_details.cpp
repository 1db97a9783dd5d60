// The details area of the properties dialog: the standard combat values of
// the object's kind for its country, with the object's own values in
// brackets where they differ, and the unit's cost. The Details button widens
// the dialog to show it and narrows it again.
#include "dialogs/map_tools/properties_dialog.hpp"

#include <array>
#include <cmath>

#include "model/records/country.hpp"
#include "model/e.hpp"
#include "model/records/research.hpp"
#include "support/failure.hpp"

namespace dialogs::properties {

using namespace platform;
namespace U = model::UNIT_ID_CONSTANTS;

namespace {

constexpr int details_button = 2085;

// Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int32_t rounded(double v) { return static_cast<std::int32_t>(std::copysign(std::floor(std::fabs(v) + 0.5), v)); }

// The real and integer values of the details area, in the order of their
// cells.
using RealGet = float (model::COMBAT_TARGET_STRUCT::*)() const;
using IntGet = std::int32_t (model::COMBAT_TARGET_STRUCT::*)() const;
// Indices 0 to 7 are the attack values (cells 30 to 37) and 8 to 14 the defence values (cells 38
// to 44). Index 11, `bd`, lands in cell 30 + 11 = 41.
const std::array<RealGet, 15> real_values = {
    &model::COMBAT_TARGET_STRUCT::sa, &model::COMBAT_TARGET_STRUCT::ta, &model::COMBAT_TARGET_STRUCT::aa,
    &model::COMBAT_TARGET_STRUCT::ba, &model::COMBAT_TARGET_STRUCT::na, &model::COMBAT_TARGET_STRUCT::ca,
    &model::COMBAT_TARGET_STRUCT::ua, &model::COMBAT_TARGET_STRUCT::ra, &model::COMBAT_TARGET_STRUCT::sd,
    &model::COMBAT_TARGET_STRUCT::td, &model::COMBAT_TARGET_STRUCT::ad, &model::COMBAT_TARGET_STRUCT::bd,
    &model::COMBAT_TARGET_STRUCT::nd, &model::COMBAT_TARGET_STRUCT::cd, &model::COMBAT_TARGET_STRUCT::ud};
// Cells 54 to 61 in this order: `ap` is index 2, so it lands in cell 54 + 2 = 56.
const std::array<IntGet, 8> integer_values = {
    &model::COMBAT_TARGET_STRUCT::sl,  &model::COMBAT_TARGET_STRUCT::sn, &model::COMBAT_TARGET_STRUCT::ap,
    &model::COMBAT_TARGET_STRUCT::opr, &model::COMBAT_TARGET_STRUCT::sr, &model::COMBAT_TARGET_STRUCT::srk,
    &model::COMBAT_TARGET_STRUCT::de,  &model::COMBAT_TARGET_STRUCT::dm};
// Value cells: 30 to 44 for the reals, 54 to 61 for the integers, 62 the
// cost.
constexpr int first_real_cell = 30, first_integer_cell = 54, cost_cell = 62;
// These two cells are where bracketed extras are appended: the resource level on bomber defence,
// and the amphibious bonus on action points.
constexpr int bomber_defence_cell = 41, action_points_cell = 56;

}  // namespace

PropertiesDetails::PropertiesDetails(PROPERTIES_DIALOG& dialog, const ShownObject& shown)
    : FormPanel(dialog), dialog_(dialog), shown_(shown) {
    on_notify(details_button, [this](int) { on_details(); });
}

// Hides the attack labels and every "other" label, plus value cells 57 to 61. The `show_` methods
// below turn back on only what the object's kind uses.
void PropertiesDetails::hide_all() {
    for (int n = 15; n <= 22; ++n) dialog_.properties_static(n).show(false);
    for (int n = 45; n <= 53; ++n) dialog_.properties_static(n).show(false);
    for (int n = 57; n <= 61; ++n) dialog_.properties_static(n).show(false);
}

// A resource uses the spotting values only. Their cells are 58 and 59, so labels 49 and 50 (whose
// keys would be 31 and 32) take the texts of labels 45 and 46.
void PropertiesDetails::show_resource_labels() {
    for (int n : {49, 50, 58, 59}) dialog_.properties_static(n).show(true);
    dialog_.properties_static(49).set_text(text("#PROPERTIES_TEXT_27="));
    dialog_.properties_static(50).set_text(text("#PROPERTIES_TEXT_28="));
}

void PropertiesDetails::show_unit_labels() {
    auto show_set_s = [&] {
        for (int n : {53, 45, 46, 47, 49, 50, 51, 52, 58, 59, 60, 61}) dialog_.properties_static(n).show(true);
    };
    auto show_attack_labels = [&] {
        for (int n = 15; n <= 22; ++n) dialog_.properties_static(n).show(true);
    };
    // A carrier and an ordinary unit show the same labels. A transport shows only labels 45 to 47
    // beside the attack labels.
    if (shown_.carrier_unit) {
        show_set_s();
        show_attack_labels();
    } else if (shown_.shows_transport()) {
        for (int n : {45, 46, 47}) dialog_.properties_static(n).show(true);
        show_attack_labels();
    } else {
        show_set_s();
        show_attack_labels();
    }
    // Paratroops also show label 48 and its cell 57, which `hide_all` and the sets above leave
    // hidden. The label gets its own key's text, 30 (45 + 3 → 27 + 3), followed by a space.
    if (shown_.paratroops_unit) {
        dialog_.properties_static(48).show(true);
        dialog_.properties_static(57).show(true);
        dialog_.properties_static(48).set_text(text("#PROPERTIES_TEXT_30=") + " ");
    }
}

// Transports have no cost cell, so no cost is computed for them. For any other unit this must run
// before `set_unit_details_text`, which compares the unit's cost against `original_cost_`.
void PropertiesDetails::compute_original_cost() {
    if (shown_.shows_transport()) return;
    const model::UNIT& unit = *shown_.unit;
    const model::COUNTRY* c = country_or_null(*campaign(), unit.country_id());
    if (!c || !c->unit_build_info() || !c->unit_build_info()->cost_array() ||
        !c->unit_build_info()->cost_array()->valid_index(unit.id()))
        throw support::Failure("the unit's country has no build cost for its type");
    // The stored build cost is encoded and is read back through `E::decoded_integer`, indexed by
    // the unit's type id.
    original_cost_ = model::E::decoded_integer(c->unit_build_info()->cost_array()->item(unit.id()));
    // An HQ adds 5 % per rating point, rounded: base 100 and rating 3 give 100 + 15 = 115.
    if (shown_.land_unit && unit.id() == U::hq)
        original_cost_ += rounded(shown_.land_unit->hq_rating() * 0.05 * original_cost_);
}

void PropertiesDetails::set_resource_details_text() {
    guarded("set_resource_details_text", [&] {
        const model::COUNTRY* owner = country_or_null(*campaign(), shown_.tile->country_id());
        const auto& table = owner ? owner->combat_target_info() : nullptr;
        // A resource's standard values sit in the owner's table 22 entries after index 0, so
        // resource id 3 reads entry 25.
        const std::int32_t entry = 22 + shown_.resource->id();
        // The sea owns no table: its tiles show no standard values.
        if (!table || !table->valid_index(entry) || !table->item(entry)) return;
        const model::COMBAT_TARGET_STRUCT& s = *table->item(entry);
        dialog_.properties_static(58).set_text(integer_text(s.sl()));
        dialog_.properties_static(59).set_text(integer_text(s.sn()));
        // Only the defence reals (indices 8 to 14, cells 38 to 44) are set for a resource,
        // matching the labels it shows.
        for (int i = 8; i < 15; ++i)
            dialog_.properties_static(first_real_cell + i).set_text(real_text((s.*real_values[i])()));
        // A fortified resource shows bomber defence raised by its level in brackets: `bd` 2 and
        // level 3 append [5].
        if (shown_.resource->level() > 0) {
            StaticText& cell = dialog_.properties_static(bomber_defence_cell);
            cell.set_text(cell.text() + "[" + real_text(s.bd() + static_cast<float>(shown_.resource->level())) + "]");
        }
    });
}

// Writes the country's standard values for the unit type into every cell. Each of the unit's own
// values that differs is then appended in brackets, so a cell reads like "4[6]".
void PropertiesDetails::set_unit_details_text() {
    guarded("set_unit_details_text", [&] {
        const model::UNIT& u = *shown_.unit;
        const model::Ref<model::CAMPAIGN> campaign = this->campaign();
        const model::COUNTRY* own = country_or_null(*campaign, u.country_id());
        const auto& table = own ? own->combat_target_info() : nullptr;
        // `table` is non-null only when `own` is, so `own` can be dereferenced safely from here
        // on.
        if (!table || !table->valid_index(u.id()) || !table->item(u.id()))
            throw support::Failure("the unit's country has no standard values for its type");
        const model::COMBAT_TARGET_STRUCT& s = *table->item(u.id());
        if (!u.combat_target_info()) throw support::Failure("the unit has no combat values");
        const model::COMBAT_TARGET_STRUCT& o = *u.combat_target_info();
        auto cell = [this](int n) -> StaticText& { return dialog_.properties_static(n); };
        for (int i = 0; i < 15; ++i) cell(first_real_cell + i).set_text(real_text((s.*real_values[i])()));
        for (int i = 0; i < 8; ++i) cell(first_integer_cell + i).set_text(integer_text((s.*integer_values[i])()));
        if (!shown_.shows_transport()) cell(cost_cell).set_text(integer_text(original_cost_));
        auto append = [&](int n, const std::string& value) {
            StaticText& c = cell(n);
            c.set_text(c.text() + "[" + value + "]");
        };
        for (int i = 0; i < 15; ++i)
            if ((o.*real_values[i])() != (s.*real_values[i])()) append(first_real_cell + i, real_text((o.*real_values[i])()));
        for (int i = 0; i < 8; ++i)
            if ((o.*integer_values[i])() != (s.*integer_values[i])())
                append(first_integer_cell + i, integer_text((o.*integer_values[i])()));
        // An amphibious transport's action points are shown with the amphibious technology bonus:
        // level × increment, added in 64 bits. With `ap` 10, level 2 and increment 3, the appended
        // value is [16]. This can follow a bracket already added because `ap` differs from the
        // standard.
        if (u.id() == U::amphibious_transport && own->research()) {
            constexpr std::int32_t amphibious = model::TECHNOLOGY_ID_CONSTANTS::amphibious_warfare;
            const std::int32_t level = research_level(*campaign, u.country_id(), amphibious);
            const auto& increments = own->research()->increment_array();
            if (level != 0 && increments && increments->valid_index(amphibious))
                append(action_points_cell,
                       integer_text(static_cast<std::int64_t>(o.ap()) +
                                    static_cast<std::int64_t>(level) * increments->item(amphibious)));
        }
        // The unit's actual cost is bracketed only when it differs from the build cost worked out
        // in `compute_original_cost`.
        if (!shown_.shows_transport() && original_cost_ != u.cost()) append(cost_cell, integer_text(u.cost()));
    });
}

// Tile objects have no details. Clearing `details_` makes the following `set_up_width` narrow the
// window.
void PropertiesDetails::close_for_tile_object() {
    details_ = false;
    dialog_.properties_button1.show(false);
}

void PropertiesDetails::show_button() const { dialog_.properties_button1.show(true); }

// Called at the end of `fill`. With details off, the window is narrowed. With details still on,
// the button shows the "close" text instead.
void PropertiesDetails::set_up_width() {
    if (!details_) collapse();
    else dialog_.properties_button1.set_text(text("#PROPERTIES_TEXT_38="));
}

// Narrows the window after OK but leaves `details_` set.
void PropertiesDetails::close_after_ok() {
    if (details_) collapse();
}

// `collapse` and `expand` undo each other for an even width: 800 → 434 → 800. An odd width loses
// one: 801 → 434 → 800.
void PropertiesDetails::collapse() {
    const Rect outer = dialog_.window_rect();
    dialog_.move_window(Rect::from_size(outer.left, outer.top, outer.width() / 2 + 34, outer.height()));
}

void PropertiesDetails::expand() {
    const Rect outer = dialog_.window_rect();
    dialog_.move_window(Rect::from_size(outer.left, outer.top, 2 * outer.width() - 68, outer.height()));
    dialog_.invalidate(true);
}

// Toggles between the two widths and swaps the button text to match the new state.
void PropertiesDetails::on_details() {
    details_ = !details_;
    if (details_) {
        expand();
        dialog_.properties_button1.set_text(text("#PROPERTIES_TEXT_38="));
    } else {
        collapse();
        dialog_.properties_button1.set_text(text("#PROPERTIES_TEXT_37="));
    }
}

}  // namespace dialogs::properties
