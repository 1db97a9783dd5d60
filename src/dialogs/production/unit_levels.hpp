// The level rows a queued unit shows: for each of its three levels, the
// technology that bounds it (engine::level_technology, the table by which the
// engine prices the levels and the research check lowers them) and how far
// its research country has researched it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/records/campaign.hpp"
#include "model/records/unit.hpp"

namespace dialogs {

// The country whose research bounds a unit's levels: its own, except for a
// minor at full mobilisation whose research lets minors upgrade, which
// follows its parent.
std::int32_t research_country_id(const model::CAMPAIGN& campaign, std::int32_t country_id);

struct LevelRow {
    std::int32_t technology = 0;
    // The research country's level of that technology: the row's top.
    std::int32_t researched = 0;
};

// Row N (0 to 2) of the unit's level N + 1: none when the type has no such
// level or its technology is not researched (level 0 or less) in the
// research country. An amphibious transport's values follow its country's
// research, never its levels, so it has no row, nor has a transport.
std::array<std::optional<LevelRow>, 3> unit_levels(const model::CAMPAIGN& campaign, const model::UNIT& unit);

}  // namespace dialogs
