// Values held by the objects on the map brought back into line with the
// campaign's rule tables and research: terrain movement costs, unit
// experience and resource levels. Each walks the map once and only ever
// copies a table value or lowers a value to its bound.
#pragma once

#include "engine/game.hpp"

namespace campaign_files {

// Every terrain object of id 1 to 10 takes its id's entry of the movement
// cost table.
void verify_integrity_of_movement_cost_values(engine::GAME& game);
// No unit on the map has more experience than the combat table's maximum.
void verify_integrity_of_combat_values(engine::GAME& game);
// No resource's level is above the anti-aircraft radar research of the
// country that controls its tile (a tile controlled by the sea is skipped).
void verify_integrity_of_resource_research_values(engine::GAME& game);

}  // namespace campaign_files
