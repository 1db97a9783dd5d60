/*
 * Builds the exported copy of the campaign's option switches and supply minimums. make copies each
 * argument into the field of the same name on a fresh record. type_info describes the fields from
 * ADVANCED_DATA_STRUCT_ATTRIBUTES, the same list the header expands into fields and accessors.
 * make is written out by hand, so an attribute added to that list also needs a parameter and an
 * assignment here.
 */
#include "model/records/advanced_data_struct.hpp"

namespace model {

Ref<ADVANCED_DATA_STRUCT> ADVANCED_DATA_STRUCT::make(
    std::int32_t countdown_start, bool objectives, bool borders, bool show_convoy_map, bool show_war_map,
    bool show_countdown, bool research, bool diplomacy, bool purchases, bool reinforcement, bool elite_reinforcement,
    bool upgrades, bool operational_movement_land, bool operational_movement_air, bool rail_operational_movement,
    std::int32_t min_land_operational_supply, std::int32_t min_land_connection_operational_supply,
    std::int32_t min_air_operational_supply, std::int32_t min_air_connection_operational_supply, bool transports,
    bool amphibious_transports, bool disbanding, bool rebasing, bool consumable_research_chits,
    bool consumable_diplomacy_chits, bool unit_placement_variation, bool randomized_tiles, bool rail_resource_supply) {
    auto r = make_ref<ADVANCED_DATA_STRUCT>();
    r->countdown_start_ = countdown_start;
    r->objectives_ = objectives;
    r->borders_ = borders;
    r->show_convoy_map_ = show_convoy_map;
    r->show_war_map_ = show_war_map;
    r->show_countdown_ = show_countdown;
    r->research_ = research;
    r->diplomacy_ = diplomacy;
    r->purchases_ = purchases;
    r->reinforcement_ = reinforcement;
    r->elite_reinforcement_ = elite_reinforcement;
    r->upgrades_ = upgrades;
    r->operational_movement_land_ = operational_movement_land;
    r->operational_movement_air_ = operational_movement_air;
    r->rail_operational_movement_ = rail_operational_movement;
    // The four supply minimums are copied as given, with no range check.
    r->min_land_operational_supply_ = min_land_operational_supply;
    r->min_land_connection_operational_supply_ = min_land_connection_operational_supply;
    r->min_air_operational_supply_ = min_air_operational_supply;
    r->min_air_connection_operational_supply_ = min_air_connection_operational_supply;
    r->transports_ = transports;
    r->amphibious_transports_ = amphibious_transports;
    r->disbanding_ = disbanding;
    r->rebasing_ = rebasing;
    r->consumable_research_chits_ = consumable_research_chits;
    r->consumable_diplomacy_chits_ = consumable_diplomacy_chits;
    r->unit_placement_variation_ = unit_placement_variation;
    // make takes randomized_tiles before rail_resource_supply, the reverse of the attribute list.
    // Each value goes to its field by name, so values stay matched to their names. A caller that
    // follows the attribute list's order instead would swap the two.
    r->randomized_tiles_ = randomized_tiles;
    r->rail_resource_supply_ = rail_resource_supply;
    return r;
}

const TypeInfo& ADVANCED_DATA_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<ADVANCED_DATA_STRUCT>("ADVANCED_DATA_STRUCT")
                                                MODEL_DESCRIBE(ADVANCED_DATA_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
