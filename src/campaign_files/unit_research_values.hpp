// Keeps every unit within the research of the country whose technology it
// uses: a level above that research is lowered to it (never raised), for
// five unit types the counter picture follows the first level, and the
// engine then rebuilds the unit's research values and cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "campaign_files/unit_rebuilds.hpp"
#include "engine/game.hpp"
#include "model/records/unit.hpp"

namespace campaign_files {

class UnitChanges;

// The units of the unit map (transports skipped), then the production
// queues of countries 1 to 65.
void verify_integrity_of_unit_research_values(engine::GAME& game);
// The same with the rebuild memo of the checks it runs among, whose outcomes
// stay valid across them.
void verify_integrity_of_unit_research_values_sharing(engine::GAME& game, UnitRebuilds& rebuilds);
// One run of the check over the units of `cells` (map storage indices, in
// order; none: the whole map) and the production queues, as a pass that
// follows the edits gives them; `follower` is that pass's kept work. The
// map's units in `passed_over` are left as they are.
void unit_research_values_run(engine::GAME& game, UnitRebuilds& rebuilds, const std::vector<std::size_t>* cells,
                              const UnitChanges* follower,
                              const std::unordered_set<const model::UNIT*>* passed_over = nullptr);

// Whether the check leaves the unit's levels as they are.
bool levels_within_research(const model::CAMPAIGN& campaign, const model::UNIT& unit);

// The country whose research bounds the levels of a unit of `country_id`.
std::int32_t research_country_of(const model::CAMPAIGN& campaign, std::int32_t country_id);

}  // namespace campaign_files
