// Giving the selected tiles a new owner and controller. A capital on a
// selected tile becomes the new owner's capital and centres when the owner
// has none; otherwise it shows the picture of a secondary capital. As an
// edit of the document, the unit map and every country's centre lists are
// then repaired.
#pragma once

#include <cstdint>

#include "document/document.hpp"
#include "model/records/campaign.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"

namespace document {

// The picture a capital takes when its country has another first capital.
inline constexpr std::int32_t secondary_capital_cell_offset = 3;

// Every position of `selection`, in list order, gets `owner` and
// `controller`.
//
// Capitals: a capital on a position given to a country without capitals
// becomes its capital; a country's empty industrial and supply centre lists
// take it too. A capital given to a country whose first capital is another
// position shows the secondary capital's picture (the primary picture less
// three cells), set once: a capital that shows it already keeps it.
void set_owner_controller(model::CAMPAIGN& campaign,
                          const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection, std::int32_t owner,
                          std::int32_t controller);

// The assignment above as one edit of the document, shown at once: its
// undo point, the assignment, then the repairs (the unit map and every
// country's centre lists), then the listeners hear what changed: the
// selection's tiles and capitals at their places, and whatever else the
// journal tells. The redo point waits for the caller, which
// gives it (`commit_pending_edit`) once what follows the assignment is
// written, so that Redo gives that back too. The repairs run once,
// after the last tile. Each repairs the whole campaign, so on a campaign
// that was in repair before the call one pass after the last tile leaves
// what a pass after each tile would: between two tiles a repair could only
// drop units and list entries at the tiles just given, and the capital step
// of a later tile reads only the new owner's lists, whose entries at its
// own tiles the list repairs keep. `three_d_units` is the counter style
// shown, for the repairs. Nothing happens while no campaign is open.
void set_owner_controller(Document& document, const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection,
                          std::int32_t owner, std::int32_t controller, bool three_d_units);

}  // namespace document
