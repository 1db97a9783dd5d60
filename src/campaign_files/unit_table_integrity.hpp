// The units of the campaign brought back in line with their countries'
// per-type unit tables, and the tables with the units: costs from the base
// costs, build limits and name lists, and each unit's own combat target
// record.
#pragma once

#include <cstdint>

#include "engine/game.hpp"
#include "model/unit.hpp"

namespace campaign_files {

// Every unit's cost from its country's base cost: the map's units (for a
// loaded transport the unit it carries) with the production-technology
// reduction, and the queued units as `settle_queued_unit_cost` gives them.
void verify_integrity_of_unit_cost_values(engine::GAME& game);
// Build limits raised to the units that exist; every named unit filed in
// its country's name lists.
void verify_integrity_of_unit_build_info(engine::GAME& game);
// Every unit gets its own copy of its country's combat target record for its
// type, with the two averages recomputed.
void verify_integrity_of_unit_combat_target_info(engine::GAME& game);

// What the country data dialog runs after it closes, in this order: unit
// costs, unit combat targets, resource research values, unit research
// values.
void verify_integrity_after_country_data(engine::GAME& game);

// The cost of a unit waiting in a production queue, settled the same way
// whichever check runs last: derived afresh from its base cost, with the
// production-technology reduction. A transport has no base cost in the
// tables; its own cost stands as its base and is kept. The unit's combat
// target values are rebuilt from its levels on the way.
void settle_queued_unit_cost(const engine::GAME& game, model::UNIT& unit);

}  // namespace campaign_files
