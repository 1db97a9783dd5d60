// A country keeps the names its units bear, per unit type, and its named
// HQs with their ratings, so that the game can offer names for new units.
// Renaming a unit (the rename dialog, the properties dialog) keeps these
// lists in step through this one routine. The add unit and production queue
// dialogs offer the free names of a type and take the chosen one through the
// routines here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "model/records/campaign.hpp"
#include "model/records/country.hpp"
#include "model/records/unit.hpp"
#include "model/records/unit_build_struct.hpp"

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

// One line of a list of free unit names: the text shown ("Smith(5)" for an
// HQ of rating 5, the plain name otherwise) and the 1-based position of the
// name in the type's name list or in the HQ list.
struct NameLine {
    std::string text;
    std::int32_t position = 0;
};

// The names of a unit type (the HQ list for type 0) that no unit of the
// country and type bears, in list order. The names in use are found in one
// walk of the map, not one per name.
std::vector<NameLine> free_name_lines(const engine::GAME& game, const model::UNIT_BUILD_STRUCT& build,
                                      std::int32_t country_id, std::int32_t unit_type);

// The rating of an HQ that takes no name from the list.
inline constexpr std::int32_t rating_without_name = 3;

// What a dialog that offers free names holds of the designer's choice.
struct UnitNameChoice {
    std::string name;
    std::int32_t rating = rating_without_name;
    // How many more units of the type the country may have (its build limit
    // less the units of the type on the map); below 1 none may be made.
    std::int32_t available = 0;
};

// The choice after line `line` (0-based) of a list made by free_name_lines
// was selected; `positions` holds the lines' positions. No line (or one out
// of the list) gives an empty name and rating 3; an HQ line gives the HQ's
// name and rating; a line of another type gives its name and keeps the
// rating the choice had. A failure when the country has no build limit for
// the type.
void choose_unit_name(const engine::GAME& game, const model::UNIT_BUILD_STRUCT& build, std::int32_t country_id,
                      std::int32_t unit_type, const std::vector<std::int32_t>& positions, int line,
                      UnitNameChoice& choice);

}  // namespace dialogs
