// What removing a weather zone does to the rest of the campaign: a zone's
// number is its position in the zone list, so the tiles and the links of
// every zone after it move down by one, and what named the removed zone
// names none.
#pragma once

#include <cstdint>

#include "model/records/campaign.hpp"

namespace dialogs {

// The weather map renumbered for the removal of zone `zone` (from 1), of
// `zone_count` zones before the removal, over a map of the given size: its
// tiles get 0 and the tiles of each later zone k get k - 1. The odd columns
// of the last row are no tiles of the staggered map and keep what they
// hold; numbers beyond the count are left as they are.
void update_weather_map(model::CAMPAIGN& campaign, std::int32_t zone, std::int32_t zone_count, std::int32_t width,
                        std::int32_t height);

// Zone `zone` taken out of the zone list, with the weather map renumbered
// and every remaining zone's adjacent zones kept on the same zones: links to
// it are dropped and links above it lowered by one.
void remove_weather_zone(model::CAMPAIGN& campaign, std::int32_t zone, std::int32_t width, std::int32_t height);

// The two halves of the removal, for a caller that redraws the map between
// them: the weather map renumbered (false, and nothing done, without a zone
// list or a zone `zone`), then the zone taken out of the list and the links
// kept.
bool renumber_weather_map_for_removal(model::CAMPAIGN& campaign, std::int32_t zone, std::int32_t width,
                                      std::int32_t height);
void drop_weather_zone(model::CAMPAIGN& campaign, std::int32_t zone);

}  // namespace dialogs
