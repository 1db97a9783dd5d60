// A campaign record for the script tests: only its tile and resource layers,
// its countries and its lists are filled.
#pragma once

#include "model/records/campaign.hpp"

namespace scripts::testing {

inline model::Ref<model::CAMPAIGN> small_campaign(model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>> tiles = {},
                                                  model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>> resources = {},
                                                  model::Ref<model::ARRAY<model::Ref<model::COUNTRY>>> countries = {}) {
    return model::CAMPAIGN::make(countries, tiles, nullptr, nullptr, nullptr, nullptr, resources, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, model::DATE::make(1939, 9, 1), model::DATE::make(1939, 9, 1),
                                 model::DATE::make(1945, 5, 8), model::STRING_8::make("Test"),
                                 model::STRING_8::make(""), model::STRING_8::make(""), model::MAP_POSITION::make(0, 0));
}

}  // namespace scripts::testing
