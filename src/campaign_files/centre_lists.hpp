// The capitals, industrial-centre and supply-centre lists of the countries,
// kept in step with the resource map and the tiles' owners.
#pragma once

#include <cstdint>

#include "model/records/campaign.hpp"

namespace campaign_files {

// Each appends, in map order, every capital of the map that is not in the
// owner's list yet. All three add capitals only. A capital on a tile of an
// owner without a record (the sea) is skipped.
void set_capitals_list(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height);
void set_industrial_centers_list(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height);
void set_supply_centers_list(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height);

// Each prunes its list of every country: the head must be a capital (or the
// whole list goes); the others villages, cities, capitals and, with
// objectives on, fortresses on land the country owns.
void verify_integrity_of_capitals_list(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height);
void verify_integrity_of_industrial_centers_list(model::CAMPAIGN& campaign, std::int32_t map_width,
                                                 std::int32_t map_height);
void verify_integrity_of_supply_centers_list(model::CAMPAIGN& campaign, std::int32_t map_width,
                                             std::int32_t map_height);

// The first country in map order that owns land and has neither a capital
// nor been annexed, or 0. The sea (0) and the neutral country (7) never fail.
std::int32_t country_capitals_verified(const model::CAMPAIGN& campaign, std::int32_t map_width,
                                       std::int32_t map_height);

}  // namespace campaign_files
