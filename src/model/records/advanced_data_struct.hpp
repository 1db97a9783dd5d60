// ADVANCED_DATA_STRUCT: the campaign's option switches and supply minimums, as exported.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/records/campaign_options.hpp"

// The campaign's list, each default zero; the last two switches stored the
// other way round.
#define ADVANCED_DATA_STRUCT_ATTRIBUTES(A)            \
    CAMPAIGN_OPTION_ATTRIBUTES(A, MODEL_DEFAULT_ZERO) \
    A(bool, rail_resource_supply, false, rw)          \
    A(bool, randomized_tiles, false, rw)

namespace model {

class ADVANCED_DATA_STRUCT : public Object {
    MODEL_RECORD(ADVANCED_DATA_STRUCT)
public:
    ADVANCED_DATA_STRUCT() = default;
    // Takes the two chit switches in the reverse of their stored order.
    static Ref<ADVANCED_DATA_STRUCT> make(
        std::int32_t countdown_start, bool objectives, bool borders, bool show_convoy_map, bool show_war_map,
        bool show_countdown, bool research, bool diplomacy, bool purchases, bool reinforcement,
        bool elite_reinforcement, bool upgrades, bool operational_movement_land, bool operational_movement_air,
        bool rail_operational_movement, std::int32_t min_land_operational_supply,
        std::int32_t min_land_connection_operational_supply, std::int32_t min_air_operational_supply,
        std::int32_t min_air_connection_operational_supply, bool transports, bool amphibious_transports,
        bool disbanding, bool rebasing, bool consumable_research_chits, bool consumable_diplomacy_chits,
        bool unit_placement_variation, bool randomized_tiles, bool rail_resource_supply);

    MODEL_ACCESSORS(ADVANCED_DATA_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(ADVANCED_DATA_STRUCT_ATTRIBUTES)
};

}  // namespace model
