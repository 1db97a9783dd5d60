// The map shift of the countries' position lists: the capitals, the
// industrial and supply centres and the initial units of every country
// follow the tiles the layer shift moves. Positions change in place; nothing
// is added to or removed from a list, and the units of the initial-unit
// entries are not touched.
//
// The supply centres move too: left behind, they would name other tiles
// than the capitals and industrial centres they were set with.
#pragma once

#include <cstdint>

#include "campaign_files/map_layer_shift.hpp"
#include "model/records/campaign.hpp"

namespace campaign_files {

// In a capitals or centre list, of the elements naming one moved tile only
// the first in list order moves; a second one at the same place stays. Every
// initial-unit entry on a moved tile moves.
void shift_capitals_list(model::CAMPAIGN& campaign, const MapShift& shift);
void shift_industrial_centers_list(model::CAMPAIGN& campaign, const MapShift& shift);
void shift_supply_centers_list(model::CAMPAIGN& campaign, const MapShift& shift);
void shift_initial_units_list(model::CAMPAIGN& campaign, const MapShift& shift);

// All four, in that order, for every country 1 to 65.
void shift_position_lists(model::CAMPAIGN& campaign, const MapShift& shift);

}  // namespace campaign_files
