// Keeps every unit within the research of the country whose technology it
// uses: a level above that research is lowered to it (never raised), for
// five unit types the counter picture follows the first level, and the
// engine then rebuilds the unit's research values and cost.
#pragma once

#include <cstdint>

#include "engine/game.hpp"
#include "model/records/unit.hpp"

namespace campaign_files {

// The units of the unit map (transports skipped), then the production
// queues of countries 1 to 65.
void verify_integrity_of_unit_research_values(engine::GAME& game);

// The country whose research bounds the levels of a unit of `country_id`.
std::int32_t research_country_of(const model::CAMPAIGN& campaign, std::int32_t country_id);

}  // namespace campaign_files
