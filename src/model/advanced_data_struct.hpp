// ADVANCED_DATA_STRUCT: the campaign's option switches and supply minimums, as exported.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

// Holds twenty-three on/off switches and five whole-number settings (the countdown start and four
// supply minimums), each with its own getter and setter. No value here is tied to another: turning
// transports off, for example, leaves amphibious_transports as it was.
class ADVANCED_DATA_STRUCT : public Object {
    MODEL_RECORD(ADVANCED_DATA_STRUCT)
public:
    // Default construction leaves every switch false and every number zero, from the field
    // initialisers. make takes all twenty-eight values by position, in an order unlike the fields'
    // own: the supply minimums sit between rail_operational_movement and transports, and
    // randomized_tiles comes before rail_resource_supply. Most neighbouring arguments are plain
    // bools, so a swapped pair still compiles; check each argument against its name.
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

    // Plain reads of the stored fields; no value is derived, checked or defaulted on the way out.
    bool objectives() const { return objectives_; }
    bool borders() const { return borders_; }
    bool show_convoy_map() const { return show_convoy_map_; }
    bool show_war_map() const { return show_war_map_; }
    bool show_countdown() const { return show_countdown_; }
    bool research() const { return research_; }
    bool diplomacy() const { return diplomacy_; }
    bool purchases() const { return purchases_; }
    bool reinforcement() const { return reinforcement_; }
    bool elite_reinforcement() const { return elite_reinforcement_; }
    bool upgrades() const { return upgrades_; }
    bool operational_movement_land() const { return operational_movement_land_; }
    bool operational_movement_air() const { return operational_movement_air_; }
    bool rail_operational_movement() const { return rail_operational_movement_; }
    bool transports() const { return transports_; }
    bool amphibious_transports() const { return amphibious_transports_; }
    bool disbanding() const { return disbanding_; }
    bool rebasing() const { return rebasing_; }
    bool consumable_diplomacy_chits() const { return consumable_diplomacy_chits_; }
    bool consumable_research_chits() const { return consumable_research_chits_; }
    bool unit_placement_variation() const { return unit_placement_variation_; }
    bool rail_resource_supply() const { return rail_resource_supply_; }
    bool randomized_tiles() const { return randomized_tiles_; }
    // The countdown start and the supply minimums are signed 32-bit values with no range kept
    // here. A zero or negative value is stored and returned as given, and nothing compares a
    // connection minimum with the plain minimum of the same arm.
    std::int32_t countdown_start() const { return countdown_start_; }
    std::int32_t min_land_operational_supply() const { return min_land_operational_supply_; }
    std::int32_t min_land_connection_operational_supply() const { return min_land_connection_operational_supply_; }
    std::int32_t min_air_operational_supply() const { return min_air_operational_supply_; }
    std::int32_t min_air_connection_operational_supply() const { return min_air_connection_operational_supply_; }

    // Every setter passes through assign instead of writing its field directly. A new setter
    // should do the same, so that a change to it is handled like a change to any of its
    // neighbours.
    void set_objectives(bool v) { assign(objectives_, v); }
    void set_borders(bool v) { assign(borders_, v); }
    void set_show_convoy_map(bool v) { assign(show_convoy_map_, v); }
    void set_show_war_map(bool v) { assign(show_war_map_, v); }
    void set_show_countdown(bool v) { assign(show_countdown_, v); }
    void set_research(bool v) { assign(research_, v); }
    void set_diplomacy(bool v) { assign(diplomacy_, v); }
    void set_purchases(bool v) { assign(purchases_, v); }
    void set_reinforcement(bool v) { assign(reinforcement_, v); }
    void set_elite_reinforcement(bool v) { assign(elite_reinforcement_, v); }
    void set_upgrades(bool v) { assign(upgrades_, v); }
    void set_operational_movement_land(bool v) { assign(operational_movement_land_, v); }
    void set_operational_movement_air(bool v) { assign(operational_movement_air_, v); }
    void set_rail_operational_movement(bool v) { assign(rail_operational_movement_, v); }
    void set_transports(bool v) { assign(transports_, v); }
    void set_amphibious_transports(bool v) { assign(amphibious_transports_, v); }
    void set_disbanding(bool v) { assign(disbanding_, v); }
    void set_rebasing(bool v) { assign(rebasing_, v); }
    void set_consumable_diplomacy_chits(bool v) { assign(consumable_diplomacy_chits_, v); }
    void set_consumable_research_chits(bool v) { assign(consumable_research_chits_, v); }
    void set_unit_placement_variation(bool v) { assign(unit_placement_variation_, v); }
    void set_rail_resource_supply(bool v) { assign(rail_resource_supply_, v); }
    void set_randomized_tiles(bool v) { assign(randomized_tiles_, v); }
    void set_countdown_start(std::int32_t v) { assign(countdown_start_, v); }
    void set_min_land_operational_supply(std::int32_t v) { assign(min_land_operational_supply_, v); }
    // Split over three lines only for length; it works like the one-line setters around it.
    void set_min_land_connection_operational_supply(std::int32_t v) {
        assign(min_land_connection_operational_supply_, v);
    }
    void set_min_air_operational_supply(std::int32_t v) { assign(min_air_operational_supply_, v); }
    void set_min_air_connection_operational_supply(std::int32_t v) {
        assign(min_air_connection_operational_supply_, v);
    }

private:
    // Booleans first, integers last, each false or zero until set. This order does not follow
    // make's argument order, so match by name, not by position, when copying values between the
    // two.
    bool objectives_ = false;
    bool borders_ = false;
    bool show_convoy_map_ = false;
    bool show_war_map_ = false;
    bool show_countdown_ = false;
    bool research_ = false;
    bool diplomacy_ = false;
    bool purchases_ = false;
    bool reinforcement_ = false;
    bool elite_reinforcement_ = false;
    bool upgrades_ = false;
    bool operational_movement_land_ = false;
    bool operational_movement_air_ = false;
    bool rail_operational_movement_ = false;
    bool transports_ = false;
    bool amphibious_transports_ = false;
    bool disbanding_ = false;
    bool rebasing_ = false;
    bool consumable_diplomacy_chits_ = false;
    bool consumable_research_chits_ = false;
    bool unit_placement_variation_ = false;
    bool rail_resource_supply_ = false;
    bool randomized_tiles_ = false;
    // The countdown start defaults to 0 like the rest, so a record that was never filled in reads
    // as a countdown of zero with every supply minimum at zero.
    std::int32_t countdown_start_ = 0;
    std::int32_t min_land_operational_supply_ = 0;
    std::int32_t min_land_connection_operational_supply_ = 0;
    std::int32_t min_air_operational_supply_ = 0;
    std::int32_t min_air_connection_operational_supply_ = 0;
};

}  // namespace model
