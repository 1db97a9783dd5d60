// A country keeps the names its units bear, per unit type, and its named
// HQs with their ratings, so that the game can offer names for new units.
// Renaming a unit (the rename dialog, the properties dialog) keeps these
// lists in step through this one routine.
#pragma once

#include <string>

#include "engine/game.hpp"
#include "model/campaign.hpp"
#include "model/country.hpp"
#include "model/unit.hpp"

namespace dialogs {

// Whether a unit may take a new name (a plain name): its own name or an empty
// one always; otherwise none that another unit of its country and type bears,
// and for an HQ none that its country's HQ list holds.
bool unit_name_accepted(const engine::GAME& game, const model::UNIT& unit, const std::string& new_name);

// A typed unit name as it is stored: without "*" (the mark of custom
// entries) and without outer blanks.
std::string cleaned_unit_name(std::string typed);

// The first unit of the country and type on the map, row by row and column
// by column, whose name is `name`; null when none.
model::UNIT* matching_unit_name_on_map(const model::CAMPAIGN& campaign, std::int32_t map_width,
                                       std::int32_t map_height, std::int32_t country_id, std::int32_t unit_id,
                                       const std::string& name);

// The unit of `country` was renamed from `old_name` to `new_name` (plain
// names; the lists hold them encoded):
// - an HQ (unit type 0): every HQ entry of that name and of the unit's
//   rating takes the new name; then a new name that no entry bears yet
//   enters the list with the unit's rating, in rating order;
// - any other unit: the first entry of the old name in the type's name list
//   becomes the new name in place; when there is none, a new name that is
//   not empty enters the list in its order.
// The unit's own name is not changed here.
void keep_unit_name_lists(const engine::GAME& game, model::COUNTRY& country, const model::UNIT& unit,
                          const std::string& old_name, const std::string& new_name);

}  // namespace dialogs
