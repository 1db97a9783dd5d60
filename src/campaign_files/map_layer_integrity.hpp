// The repairs of the per-tile layers: every river, terrain, road, rail and
// resource entry and every weather number must fit the tile it stands on.
// Each walks the map once (rows outer, columns inner), clears what does not
// fit, and reports nothing. The foot tile of an odd column (its last row,
// half outside the map) is emptied in every layer.
//
// A cell without a TILE (a damaged file) counts as a tile of no surface and
// no owner; an object of another class in a layer counts as nothing. The
// walk covers the part of the layer inside both the map size and the layer.
#pragma once

#include <cstdint>

#include "model/records/campaign.hpp"

namespace engine {
class GAME;
}

namespace campaign_files {

void verify_integrity_of_river_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height);
void verify_integrity_of_terrain_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height);
// A remaining road entry becomes a road (id 11), a rail entry a rail (id 12).
void verify_integrity_of_road_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height);
void verify_integrity_of_rail_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height);
void verify_integrity_of_resource_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height);
// The river, terrain, road, rail or resource repair as the repair table runs
// it: the same result as the walk above, but while the campaign's journal can
// tell what was touched since the layer's last run (kept in the game), only
// the cells whose entry, tile or terrain changed are looked at again.
// Anything it cannot follow (a map replaced or resized, a tile or entry
// changed in place, a record that no longer reaches back) walks the whole
// layer.
enum class MapLayer : std::uint8_t { river, terrain, road, rail, resource };
void verify_integrity_of_map_layer(engine::GAME& game, MapLayer layer, std::int32_t map_width,
                                   std::int32_t map_height);

// A zone number above the number of weather zones becomes 0; a negative one
// is left as it is (drawing and status text read it as no zone).
void verify_integrity_of_weather_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height);
// The same repair as the repair table runs it: while the campaign's journal
// can tell what was touched since the last run (kept in the game), only the
// weather cells touched since are looked at again; another number of zones,
// map or map size walks the whole layer.
void repair_weather_map(engine::GAME& game, std::int32_t map_width, std::int32_t map_height);

}  // namespace campaign_files
