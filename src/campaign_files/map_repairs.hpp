// The repairs a map edit, an import or an Open relies on, and the fixed
// sequences of them that the editing code runs.
#pragma once

#include <cstdint>

#include "campaign_files/centre_lists.hpp"
#include "campaign_files/country_occupier.hpp"
#include "campaign_files/map_layer_integrity.hpp"
#include "campaign_files/tile_variants.hpp"
#include "campaign_files/unit_map_integrity.hpp"
#include "engine/game.hpp"

namespace campaign_files {

// The ten repairs after a change of the map, in their order: river,
// terrain, road, rail and resource layers, unit map, weather layer, then
// the capitals, industrial-centre and supply-centre lists. The result is
// that of running them one after the other.
void full_repair(engine::GAME& game, std::int32_t map_width, std::int32_t map_height);

// The last three of them: the capitals, industrial-centre and supply-centre
// lists.
void centre_repair(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height);

// The repairs choosing an edit layer runs: the five layers and the unit map.
void six_map_checks(engine::GAME& game, std::int32_t map_width, std::int32_t map_height);

}  // namespace campaign_files
