// The weather zone the select weather zone dialog gives the selected tiles.
#pragma once

#include <cstdint>

#include "document/document.hpp"
#include "model/records/campaign.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"

namespace document {

// Gives every selected position of the weather map the zone number,
// unchecked (the weather check resets a number out of range later).
void write_weather_zone(model::CAMPAIGN& campaign,
                        const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection, std::int32_t zone);

// The same on the open campaign, as one edit: one undo step, recorded also
// when no tile is selected.
void set_weather_map_data(Document& document, const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection,
                          std::int32_t zone);

}  // namespace document
