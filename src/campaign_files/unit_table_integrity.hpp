// The units of the campaign brought back in line with their countries'
// per-type unit tables, and the tables with the units: costs from the base
// costs, build limits and name lists, and each unit's own combat target
// record.
#pragma once

#include <cstdint>

#include "campaign_files/unit_rebuilds.hpp"
#include "engine/game.hpp"
#include "model/records/unit.hpp"

namespace campaign_files {

// Every unit's cost from its country's base cost: the map's units (for a
// loaded transport the unit it carries) with the production-technology
// reduction, and the queued units as `settle_unit_cost` gives them.
void verify_integrity_of_unit_cost_values(engine::GAME& game);
// The same with the rebuild memo of the checks it runs among.
void verify_integrity_of_unit_cost_values_sharing(engine::GAME& game, UnitRebuilds& rebuilds);
// Build limits raised to the units that exist; every named unit filed in
// its country's name lists.
void verify_integrity_of_unit_build_info(engine::GAME& game);
// Every unit gets its own copy of its country's combat target record for its
// type, with the two averages recomputed.
void verify_integrity_of_unit_combat_target_info(engine::GAME& game);

// What the country data dialog runs after it closes, in this order: unit
// costs, unit combat targets, resource research values, unit research
// values. The result is the four checks' run one after another; the checks
// share their rebuild memo, and a unit whose own combat target record the
// research check would rebuild to what it holds keeps that record.
void verify_integrity_after_country_data(engine::GAME& game);

// The cost of a queued unit (and, in the research check, of a unit on the
// map), settled the same way whichever check runs last and however often:
// derived afresh from its base cost, with the production-technology
// reduction taken once. HQs and partisans start from their table cost. A
// transport has no base cost in the tables; its cost is kept as it is. The
// unit's research values are rebuilt from its levels on the way.
void settle_unit_cost(const engine::GAME& game, UnitRebuilds& rebuilds, model::UNIT& unit);

// The decoded base cost of `type` in the unit table of `country_id`.
std::int32_t base_cost(const model::CAMPAIGN& campaign, std::int32_t country_id, std::int32_t type);
// HQs and partisans take their cost from the table alone, not from research:
// an HQ its base cost plus five per cent of base times rating, partisans their
// base cost.
bool costed_from_table(std::int32_t type);
void set_cost_from_table(model::UNIT& unit, std::int32_t base);
// The cost `set_cost_from_table` gives the unit.
std::int32_t table_cost(const model::UNIT& unit, std::int32_t base);

}  // namespace campaign_files
