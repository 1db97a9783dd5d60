// Giving the selected tiles a new owner and controller. A capital on a
// selected tile becomes the new owner's capital and centres when the owner
// has none; otherwise it shows the picture of a secondary capital. The unit
// map and every country's centre lists are then repaired.
#pragma once

#include <cstdint>
#include <functional>

#include "model/records/campaign.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"

namespace document {

// The repairs that follow an assignment: units that may no longer stand on
// their tiles leave them, centre-list entries that no longer qualify are
// dropped, for every country. The window runs the repair table's
// owner-and-controller kind here; an empty function repairs nothing.
using OwnerControllerRepairs = std::function<void()>;

// The picture a capital takes when its country has another first capital.
inline constexpr std::int32_t secondary_capital_cell_offset = 3;

// Every position of `selection`, in list order, gets `owner` and
// `controller`; then the repairs run, once. Each
// repairs the whole campaign, so on a campaign that was in repair before the
// call one pass after the last tile leaves what a pass after each tile
// would: between two tiles a repair could only drop units and list entries
// at the tiles just given, and the capital step of a later tile reads only
// the new owner's lists, whose entries at its own tiles the list repairs
// keep.
//
// Capitals: a capital on a position given to a country without capitals
// becomes its capital; a country's empty industrial and supply centre lists
// take it too. A capital given to a country whose first capital is another
// position shows the secondary capital's picture (the primary picture less
// three cells), set once: a capital that shows it already keeps it.
void set_owner_controller(model::CAMPAIGN& campaign,
                          const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection, std::int32_t owner,
                          std::int32_t controller, const OwnerControllerRepairs& repairs);

}  // namespace document
