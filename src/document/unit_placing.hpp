// The rules of units on the map that placing, removing and moving share:
// whether a unit may stand on a tile, and the initial-units lists that keep,
// for the countries that need them, the units placed on the map.
#pragma once

#include <cstdint>

#include "engine/game.hpp"
#include "model/records/campaign.hpp"
#include "model/records/map_position.hpp"
#include "model/records/unit.hpp"

namespace document {

// A unit may go onto the land tile as far as sides go: the tile's side is
// the unit's, or the unit's controller is at war with the tile's, or the
// tile's owner is a minor the unit's country may fight; and on land of a
// surrendered country, its occupier is fully mobilised or controls the unit.
bool may_enter_land(const model::UNIT& unit, const model::TILE& tile, const model::CAMPAIGN& campaign,
                    const engine::GAME& game);

// The unit may stand at the position: a land or air unit on land it may
// enter, a naval unit on water it may sail (a port only of its side); never a
// unit of a surrendered or annexed country.
bool unit_may_stand(const model::UNIT& unit, const model::MAP_POSITION& position, const model::CAMPAIGN& campaign,
                    const engine::GAME& game);

// A unit that may stand at a position may also be moved there; a move onto
// the water minds only a port of the resources there, where a placement is
// refused by any resource but a port.
bool unit_may_move_to(const model::UNIT& unit, const model::MAP_POSITION& position, const model::CAMPAIGN& campaign,
                      const engine::GAME& game);

// A land unit dropped on the water at (x, y) may board a transport there: a
// unit of a major or fully mobilised country, of a kind that embarks (HQ
// to tank group but rockets, and partisans), onto open water or a port of
// its own country or of a fully mobilised ally.
bool may_embark(const model::UNIT& unit, const model::TILE& tile, const model::CAMPAIGN& campaign, std::int32_t x,
                std::int32_t y);
// A transport dropped on land at (x, y) may put its load ashore there.
bool may_land(const model::UNIT& unit, const model::TILE& tile, const model::CAMPAIGN& campaign,
              const engine::GAME& game, std::int32_t x, std::int32_t y);

// The country keeps its units placed on the map in its initial-units list:
// a neutral-aligned country, and a minor country not fully mobilised.
bool keeps_initial_units(const model::COUNTRY& country);

// The unit was placed at (x, y): its country's list, when it keeps one,
// refers to the unit object itself there.
void record_initial_unit(model::CAMPAIGN& campaign, const model::Ref<model::UNIT>& unit, std::int32_t x,
                         std::int32_t y);
// The unit left (x, y): its own entry goes from its country's list, the one
// holding that very object, or else the first at (x, y) of its type and name.
// Other units of the same type and name keep theirs.
void forget_initial_unit(model::CAMPAIGN& campaign, const model::UNIT& unit, std::int32_t x, std::int32_t y);
// A unit removed by a stroke: its own entry goes when its country is
// neutral-aligned or a minor, whatever the minor's mobilisation.
void forget_stroke_removed_unit(model::CAMPAIGN& campaign, const model::UNIT& unit, std::int32_t x, std::int32_t y);
// The same removal from the country's list, whatever the country keeps.
void remove_initial_unit_entry(const model::COUNTRY& country, const model::UNIT& unit, std::int32_t x,
                               std::int32_t y);

}  // namespace document
