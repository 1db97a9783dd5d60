/*
 * Builds and edits the unit a production queue entry will hold. prepare_queued_unit deep-copies
 * the country's prototype of the chosen type and fills in strength, name, owner, combat values,
 * cost and research values. set_queued_experience and level_sprite_index keep later edits
 * consistent. queue_entry then copies the edited unit and the date again, so the prepared unit can
 * still change without touching queued entries. Cost lookups go through unit_base_cost, which
 * throws a failure when the country has no entry for the type.
 */
#include "dialogs/production/queued_unit.hpp"

#include <algorithm>
#include <cmath>

#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "model/deep.hpp"
#include "model/unit_rules.hpp"
#include "model/e.hpp"
#include "support/failure.hpp"

namespace dialogs {

namespace {

constexpr std::int32_t hq = model::UNIT_ID_CONSTANTS::hq;
constexpr std::int32_t carrier = model::UNIT_ID_CONSTANTS::carrier;
constexpr std::int32_t starting_strength = 10;

}  // namespace

// Country ids 1 to 6 keep their own slot; 0, negative ids and ids above 6 all share slot 7, so
// country 9 uses slot 7.
std::int32_t queue_prototype_slot(std::int32_t country_id) { return country_id >= 1 && country_id <= 6 ? country_id : 7; }

std::int32_t unit_base_cost(const model::COUNTRY& country, std::int32_t unit_type) {
    const auto& build = country.unit_build_info();
    if (!build || !build->cost_array() || !build->cost_array()->valid_index(unit_type))
        throw support::Failure("a country has no build cost for unit type " + std::to_string(unit_type));
    return model::E::decoded_integer(build->cost_array()->item(unit_type));
}

model::Ref<model::UNIT> prepare_queued_unit(const engine::GAME& game, const engine::PrototypeList* prototypes,
                                            const model::COUNTRY& country, const QueuedUnitChoice& choice) {
    const std::int32_t position =
        ADD_UNIT_DIALOG::prototype_position(queue_prototype_slot(choice.country_id), choice.unit_type);
    // Prototype positions are 1-based; a missing list or a position outside 1 to count gives a
    // null unit, which callers must handle.
    if (!prototypes || position < 1 || position > prototypes->count()) return {};
    const model::Ref<model::UNIT> prototype = model::ref_cast<model::UNIT>(prototypes->i_th(position));
    // A damaged prototype list leaves nothing to queue.
    if (!prototype || prototype->id() != choice.unit_type) return {};
    // Editing a copy leaves the shared prototype unchanged.
    const model::Ref<model::UNIT> unit = model::deep_copy(prototype);
    unit->set_strength(starting_strength);
    // A carrier's aircraft strength starts at the same 10 as its own.
    if (auto* c = dynamic_cast<model::CARRIER*>(unit.get())) c->set_carrier_strength(starting_strength);
    unit->set_name(choice.name);
    unit->set_country_id(choice.country_id);
    unit->set_control_id(country.parent_id());
    const auto& targets = country.combat_target_info();
    if (!targets || !targets->valid_index(unit->id()) || !targets->item(unit->id()))
        throw support::Failure("a country has no combat values for unit type " + std::to_string(unit->id()));
    // The country's combat values are deep-copied, so edits to this unit do not alter the
    // country's table.
    unit->set_combat_target_info(model::deep_copy(targets->item(unit->id())));
    ADD_UNIT_DIALOG::set_average_combat_values(*unit, *unit->combat_target_info());
    const std::int32_t base = unit_base_cost(country, unit->id());
    const bool is_hq = unit->id() == hq;
    if (is_hq)
        if (auto* land = dynamic_cast<model::LAND_UNIT*>(unit.get())) land->set_hq_rating(choice.rating);
    // Each rating point adds 5 % of the cost; no production saving here.
    unit->set_cost(ADD_UNIT_DIALOG::unit_cost(base, is_hq, choice.rating, 0, 0));
    // Research values are set last, from the base cost rather than the rating-adjusted one.
    game.set_updated_unit_research_values(*unit, false, false, base);
    return unit;
}

// The fraction is dropped: experience 2.7 gives 2 + 10 = 12.
std::int32_t strength_limit(float experience) { return static_cast<std::int32_t>(experience) + starting_strength; }

void set_queued_experience(model::UNIT& unit, float experience) {
    unit.set_experience(experience);
    const std::int32_t limit = strength_limit(experience);
    // This only ever lowers strength: experience 1.5 gives a limit of 11, so strength 14 becomes
    // 11 and strength 9 stays 9.
    if (unit.strength() > limit) unit.set_strength(limit);
    if (auto* c = dynamic_cast<model::CARRIER*>(&unit))
        if (c->carrier_strength() > limit) c->set_carrier_strength(limit);
}

std::int32_t level_sprite_index(std::int32_t prototype_index, std::int32_t unit_type, std::int32_t level_1) {
    if (!model::picture_follows_level_1(unit_type)) return prototype_index;
    // For example, prototype 40 at level 2 gives sprite 42; a negative level keeps 40, and a level
    // past the last picture uses the last one.
    return prototype_index + std::clamp(level_1, 0, model::LEVEL_PICTURE_CONSTANTS::level_pictures - 1);
}

model::Ref<model::PRODUCTION_STRUCT> queue_entry(const engine::GAME& game, const model::COUNTRY& country,
                                                 const model::Ref<model::UNIT>& unit, const model::Ref<model::DATE>& date,
                                                 bool max_research) {
    if (!unit || !date) throw support::Failure("no unit or date to queue");
    // Queuing a copy leaves the dialog's prepared unit free for further edits and the next entry.
    model::Ref<model::UNIT> copy = model::deep_copy(unit);
    // The saved queue holds the cost and values of the levels it shows.
    game.set_updated_unit_research_values(*copy, false, false, unit_base_cost(country, copy->id()));
    return model::PRODUCTION_STRUCT::make(std::move(copy), model::deep_copy(date), max_research, {});
}

}  // namespace dialogs
