// CAMPAIGN: the root record of one campaign. It is the unit of saving and
// loading, and the graph the change journal tracks for undo and redo and for
// the test whether the campaign changed since it was saved (journal.hpp).
#pragma once

#include <cstdint>
#include <string>

#include "model/annexation_event.hpp"
#include "model/array.hpp"
#include "model/belligerence_event.hpp"
#include "model/convoy_event.hpp"
#include "model/country.hpp"
#include "model/damage_struct.hpp"
#include "model/date.hpp"
#include "model/decision_event.hpp"
#include "model/diplomacy_event.hpp"
#include "model/economy.hpp"
#include "model/free_unit_event.hpp"
#include "model/game_object.hpp"
#include "model/kro_color_ref.hpp"
#include "model/linked_list.hpp"
#include "model/loop_circuit.hpp"
#include "model/loop_event.hpp"
#include "model/map.hpp"
#include "model/map_position.hpp"
#include "model/map_text.hpp"
#include "model/mobilization_1_event.hpp"
#include "model/mobilization_2_event.hpp"
#include "model/mobilization_3_event.hpp"
#include "model/morale.hpp"
#include "model/partisan_event.hpp"
#include "model/plan_event.hpp"
#include "model/popup_event.hpp"
#include "model/purchase_event.hpp"
#include "model/reinforce_reformation_struct.hpp"
#include "model/research_event.hpp"
#include "model/resource_event.hpp"
#include "model/resource_struct.hpp"
#include "model/strength_event.hpp"
#include "model/string_8.hpp"
#include "model/supply_event.hpp"
#include "model/surrender_1_event.hpp"
#include "model/surrender_2_event.hpp"
#include "model/terrain_struct.hpp"
#include "model/territory_event.hpp"
#include "model/type_info.hpp"
#include "model/unit_event.hpp"
#include "model/victory_event.hpp"
#include "model/war_entry_event.hpp"
#include "model/weather.hpp"

namespace model {

// Every accessor and field here is written out by hand rather than generated from an attribute
// list. Every setter still goes through Object::assign, as a generated setter does, so its change
// is recorded for the journal that tracks this graph. Writing a field directly skips that
// recording, which suits only a record that is still being made.
class CAMPAIGN : public Object {
    MODEL_RECORD(CAMPAIGN)
public:
    // Runs no code of its own. Ref fields start default-constructed and the flags and numbers take
    // the defaults declared below. Because set_season is not called, unlike in make, season stays
    // 0.
    CAMPAIGN() = default;
    // Keeps the country array, the maps, dates, strings and position it is given
    // (the maps all of one size, the countries indexed 1 to 65), derives the season
    // from the date and builds every rule record, list and table with its default.
    static Ref<CAMPAIGN> make(Ref<ARRAY<Ref<COUNTRY>>> country_array, Ref<MAP<Ref<GAME_OBJECT>>> tile_map,
                              Ref<MAP<Ref<GAME_OBJECT>>> river_map, Ref<MAP<Ref<GAME_OBJECT>>> terrain_map,
                              Ref<MAP<Ref<GAME_OBJECT>>> road_map, Ref<MAP<Ref<GAME_OBJECT>>> rail_map,
                              Ref<MAP<Ref<GAME_OBJECT>>> resource_map, Ref<MAP<Ref<GAME_OBJECT>>> symbol_map,
                              Ref<MAP<Ref<GAME_OBJECT>>> unit_map, Ref<MAP<Ref<GAME_OBJECT>>> naval_map,
                              Ref<MAP<Ref<GAME_OBJECT>>> raider_map, Ref<MAP<Ref<GAME_OBJECT>>> intelligence_map,
                              Ref<MAP<Ref<MAP_TEXT>>> text_map, Ref<MAP<std::int32_t>> weather_map,
                              Ref<MAP<std::int32_t>> control_map, Ref<MAP<std::int32_t>> fog_of_war_map,
                              Ref<MAP<std::int32_t>> ai_fog_of_war_map, Ref<MAP<std::int32_t>> resource_fog_of_war_map,
                              Ref<MAP<std::int32_t>> ai_resource_fog_of_war_map, Ref<MAP<Ref<PLAN_EVENT>>> plan_map,
                              Ref<MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>> waypoint_map, Ref<DATE> date,
                              Ref<DATE> start_date, Ref<DATE> end_date, Ref<STRING_8> name, Ref<STRING_8> description,
                              Ref<STRING_8> author, Ref<MAP_POSITION> center_position);

    // Countries 1 to 65; the sea (0) has no record.
    const Ref<ARRAY<Ref<COUNTRY>>>& country_array() const { return country_array_; }
    // Every map getter returns a reference to the field itself. That reference is valid while this
    // campaign lives, and it shows the new map once the matching setter has run.
    const Ref<MAP<Ref<GAME_OBJECT>>>& tile_map() const { return tile_map_; }
    const Ref<MAP<Ref<GAME_OBJECT>>>& river_map() const { return river_map_; }
    const Ref<MAP<Ref<GAME_OBJECT>>>& terrain_map() const { return terrain_map_; }
    // The getters and fields list rail before road, while make takes road_map before rail_map.
    // Match make's arguments to its parameter names, not to this order.
    const Ref<MAP<Ref<GAME_OBJECT>>>& rail_map() const { return rail_map_; }
    const Ref<MAP<Ref<GAME_OBJECT>>>& road_map() const { return road_map_; }
    const Ref<MAP<Ref<GAME_OBJECT>>>& resource_map() const { return resource_map_; }
    const Ref<MAP<Ref<GAME_OBJECT>>>& symbol_map() const { return symbol_map_; }
    const Ref<MAP<Ref<GAME_OBJECT>>>& unit_map() const { return unit_map_; }
    // naval_map, raider_map and intelligence_map have no setters, unlike the GAME_OBJECT maps
    // above them. Outside code can read these three but cannot replace them after make.
    const Ref<MAP<Ref<GAME_OBJECT>>>& naval_map() const { return naval_map_; }
    const Ref<MAP<Ref<GAME_OBJECT>>>& raider_map() const { return raider_map_; }
    const Ref<MAP<Ref<GAME_OBJECT>>>& intelligence_map() const { return intelligence_map_; }
    const Ref<MAP<Ref<MAP_TEXT>>>& text_map() const { return text_map_; }
    // weather_map has a setter (set_weather_map). The control, fog-of-war, plan and waypoint maps
    // below it have none, so they keep the references make stored.
    const Ref<MAP<std::int32_t>>& weather_map() const { return weather_map_; }
    const Ref<MAP<std::int32_t>>& control_map() const { return control_map_; }
    // Here resource_fog_of_war_map comes before ai_fog_of_war_map, in both the getters and the
    // fields. make's parameters put ai_fog_of_war_map first, so pass arguments by make's own
    // parameter names.
    const Ref<MAP<std::int32_t>>& fog_of_war_map() const { return fog_of_war_map_; }
    const Ref<MAP<std::int32_t>>& resource_fog_of_war_map() const { return resource_fog_of_war_map_; }
    const Ref<MAP<std::int32_t>>& ai_fog_of_war_map() const { return ai_fog_of_war_map_; }
    const Ref<MAP<std::int32_t>>& ai_resource_fog_of_war_map() const { return ai_resource_fog_of_war_map_; }
    const Ref<MAP<Ref<PLAN_EVENT>>>& plan_map() const { return plan_map_; }
    const Ref<MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>>& waypoint_map() const { return waypoint_map_; }
    // date_ affects season only through set_season. Replacing the date with set_date leaves
    // season() unchanged until set_season runs again.
    const Ref<DATE>& date() const { return date_; }
    // start_date and end_date have setters too. Those setters check no order against each other or
    // against date_.
    const Ref<DATE>& start_date() const { return start_date_; }
    const Ref<DATE>& end_date() const { return end_date_; }
    // name() gives the text read through text_of from the STRING_8 that name_string() returns. The
    // same pairing holds for description and author.
    const std::string& name() const { return text_of(name_); }
    const Ref<STRING_8>& name_string() const { return name_; }
    const std::string& description() const { return text_of(description_); }
    const Ref<STRING_8>& description_string() const { return description_; }
    const std::string& author() const { return text_of(author_); }
    const Ref<STRING_8>& author_string() const { return author_; }
    const Ref<MAP_POSITION>& center_position() const { return center_position_; }
    // The rule records and lists from here through text_color_list all have setters, and make
    // gives each one its default. A setter replaces the whole list or record reference at once.
    const Ref<LINKED_LIST<Ref<WEATHER>>>& weather_zone_list() const { return weather_zone_list_; }
    const Ref<ECONOMY>& economy() const { return economy_; }
    const Ref<LINKED_LIST<Ref<TERRAIN_STRUCT>>>& terrain_defence_list() const { return terrain_defence_list_; }
    const Ref<LINKED_LIST<Ref<RESOURCE_STRUCT>>>& resource_list() const { return resource_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& movement_cost_list() const { return movement_cost_list_; }
    const Ref<LINKED_LIST<float>>& combat_list() const { return combat_list_; }
    const Ref<LINKED_LIST<Ref<DAMAGE_STRUCT>>>& damage_list() const { return damage_list_; }
    const Ref<LINKED_LIST<Ref<REINFORCE_REFORMATION_STRUCT>>>& reinforce_reformation_list() const {
        return reinforce_reformation_list_;
    }
    const Ref<MORALE>& morale() const { return morale_; }
    const Ref<LINKED_LIST<Ref<KRO_COLOR_REF>>>& text_color_list() const { return text_color_list_; }
    // From the master plan list through decision_event_list, no list has a setter. Each of these
    // list references stays the one make built, and outside code can only reach its contents
    // through the getter.
    const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& master_plan_event_list() const { return master_plan_event_list_; }
    const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& master_garrison_event_list() const { return master_garrison_event_list_; }
    const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& master_fortification_event_list() const {
        return master_fortification_event_list_;
    }
    const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& master_offensive_event_list() const {
        return master_offensive_event_list_;
    }
    const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& master_amphibious_event_list() const {
        return master_amphibious_event_list_;
    }
    const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& master_transport_event_list() const {
        return master_transport_event_list_;
    }
    const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& master_amphibious_minor_event_list() const {
        return master_amphibious_minor_event_list_;
    }
    const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& master_transport_minor_event_list() const {
        return master_transport_minor_event_list_;
    }
    const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& master_fleet_event_list() const { return master_fleet_event_list_; }
    const Ref<LINKED_LIST<Ref<PURCHASE_EVENT>>>& master_purchase_event_list() const {
        return master_purchase_event_list_;
    }
    const Ref<LINKED_LIST<Ref<DIPLOMACY_EVENT>>>& master_diplomacy_event_list() const {
        return master_diplomacy_event_list_;
    }
    const Ref<LINKED_LIST<Ref<RESEARCH_EVENT>>>& master_research_event_list() const {
        return master_research_event_list_;
    }
    const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& plan_event_list() const { return plan_event_list_; }
    const Ref<LINKED_LIST<Ref<PURCHASE_EVENT>>>& purchase_event_list() const { return purchase_event_list_; }
    const Ref<LINKED_LIST<Ref<DIPLOMACY_EVENT>>>& diplomacy_event_list() const { return diplomacy_event_list_; }
    const Ref<LINKED_LIST<Ref<RESEARCH_EVENT>>>& research_event_list() const { return research_event_list_; }
    const Ref<LINKED_LIST<Ref<LOOP_CIRCUIT>>>& loop_list() const { return loop_list_; }
    const Ref<LINKED_LIST<Ref<CONVOY_EVENT>>>& convoy_event_list() const { return convoy_event_list_; }
    const Ref<LINKED_LIST<Ref<RESOURCE_EVENT>>>& resource_event_list() const { return resource_event_list_; }
    const Ref<LINKED_LIST<Ref<SUPPLY_EVENT>>>& supply_event_list() const { return supply_event_list_; }
    const Ref<LINKED_LIST<Ref<STRENGTH_EVENT>>>& strength_event_list() const { return strength_event_list_; }
    const Ref<LINKED_LIST<Ref<UNIT_EVENT>>>& unit_event_list() const { return unit_event_list_; }
    const Ref<LINKED_LIST<Ref<FREE_UNIT_EVENT>>>& free_unit_event_list() const { return free_unit_event_list_; }
    const Ref<LINKED_LIST<Ref<PARTISAN_EVENT>>>& partisan_event_list() const { return partisan_event_list_; }
    const Ref<LINKED_LIST<Ref<SURRENDER_1_EVENT>>>& surrender_1_event_list() const { return surrender_1_event_list_; }
    const Ref<LINKED_LIST<Ref<SURRENDER_2_EVENT>>>& surrender_2_event_list() const { return surrender_2_event_list_; }
    const Ref<LINKED_LIST<Ref<ANNEXATION_EVENT>>>& annexation_event_list() const { return annexation_event_list_; }
    const Ref<LINKED_LIST<Ref<TERRITORY_EVENT>>>& territory_event_list() const { return territory_event_list_; }
    const Ref<LINKED_LIST<Ref<WAR_ENTRY_EVENT>>>& war_entry_event_list() const { return war_entry_event_list_; }
    const Ref<LINKED_LIST<Ref<MOBILIZATION_1_EVENT>>>& mobilization_1_event_list() const {
        return mobilization_1_event_list_;
    }
    const Ref<LINKED_LIST<Ref<MOBILIZATION_2_EVENT>>>& mobilization_2_event_list() const {
        return mobilization_2_event_list_;
    }
    const Ref<LINKED_LIST<Ref<MOBILIZATION_3_EVENT>>>& mobilization_3_event_list() const {
        return mobilization_3_event_list_;
    }
    const Ref<LINKED_LIST<Ref<BELLIGERENCE_EVENT>>>& belligerence_event_list() const {
        return belligerence_event_list_;
    }
    const Ref<LINKED_LIST<Ref<LOOP_EVENT>>>& loop_event_list() const { return loop_event_list_; }
    const Ref<LINKED_LIST<Ref<VICTORY_EVENT>>>& victory_event_list() const { return victory_event_list_; }
    const Ref<LINKED_LIST<Ref<POPUP_EVENT>>>& popup_event_list() const { return popup_event_list_; }
    const Ref<LINKED_LIST<Ref<DECISION_EVENT>>>& decision_event_list() const { return decision_event_list_; }
    // One stamp per AI script kind, 0 to 10.
    const Ref<ARRAY<std::int32_t>>& ai_script_stamp_array() const { return ai_script_stamp_array_; }
    // One stamp per event script kind, 0 to 19.
    const Ref<ARRAY<std::int32_t>>& event_script_stamp_array() const { return event_script_stamp_array_; }
    // The two exclusion position lists are the only lists in this last group with setters. The
    // stamp arrays and the two variables arrays have none.
    const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& axis_exclusion_position_list() const {
        return axis_exclusion_position_list_;
    }
    const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& allied_exclusion_position_list() const {
        return allied_exclusion_position_list_;
    }
    // Variables 1 to 10.
    const Ref<ARRAY<std::int32_t>>& global_variables_array() const { return global_variables_array_; }
    // Variables 1 to 1000.
    const Ref<ARRAY<std::int32_t>>& decision_variables_array() const { return decision_variables_array_; }
    // Each flag getter returns its stored bool as is. Every flag except game_over has a setter
    // below.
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
    bool randomized_tiles() const { return randomized_tiles_; }
    bool rail_resource_supply() const { return rail_resource_supply_; }
    bool railheads() const { return railheads_; }
    bool home_builds() const { return home_builds_; }
    bool axis_turn() const { return axis_turn_; }
    bool axis_started() const { return axis_started_; }
    // No setter exists for this flag. Through this class's public interface it therefore keeps the
    // false it was constructed with.
    bool game_over() const { return game_over_; }
    bool c() const { return c_; }
    bool t() const { return t_; }
    bool d() const { return d_; }
    bool scenario() const { return scenario_; }
    // Returns the stored season_, not a value computed from date(). A campaign that never ran
    // set_season, such as one from the default constructor, reports 0, which lies outside the
    // seasons 1 to 4.
    std::int32_t season() const { return season_; }
    // countdown_start and the four supply minimums each have a setter. season is the only number
    // without one.
    std::int32_t countdown_start() const { return countdown_start_; }
    std::int32_t min_land_operational_supply() const { return min_land_operational_supply_; }
    std::int32_t min_land_connection_operational_supply() const { return min_land_connection_operational_supply_; }
    std::int32_t min_air_operational_supply() const { return min_air_operational_supply_; }
    std::int32_t min_air_connection_operational_supply() const { return min_air_connection_operational_supply_; }

    // Each setter passes the new value to Object::assign instead of writing the field, so the
    // change is recorded. A map setter swaps the map reference as a whole.
    void set_tile_map(Ref<MAP<Ref<GAME_OBJECT>>> v) { assign(tile_map_, std::move(v)); }
    void set_river_map(Ref<MAP<Ref<GAME_OBJECT>>> v) { assign(river_map_, std::move(v)); }
    void set_terrain_map(Ref<MAP<Ref<GAME_OBJECT>>> v) { assign(terrain_map_, std::move(v)); }
    void set_rail_map(Ref<MAP<Ref<GAME_OBJECT>>> v) { assign(rail_map_, std::move(v)); }
    void set_road_map(Ref<MAP<Ref<GAME_OBJECT>>> v) { assign(road_map_, std::move(v)); }
    void set_resource_map(Ref<MAP<Ref<GAME_OBJECT>>> v) { assign(resource_map_, std::move(v)); }
    void set_symbol_map(Ref<MAP<Ref<GAME_OBJECT>>> v) { assign(symbol_map_, std::move(v)); }
    void set_unit_map(Ref<MAP<Ref<GAME_OBJECT>>> v) { assign(unit_map_, std::move(v)); }
    void set_text_map(Ref<MAP<Ref<MAP_TEXT>>> v) { assign(text_map_, std::move(v)); }
    void set_weather_map(Ref<MAP<std::int32_t>> v) { assign(weather_map_, std::move(v)); }
    void set_date(Ref<DATE> v) { assign(date_, std::move(v)); }
    void set_start_date(Ref<DATE> v) { assign(start_date_, std::move(v)); }
    void set_end_date(Ref<DATE> v) { assign(end_date_, std::move(v)); }
    // set_name wraps the text in a new STRING_8 through STRING_8::make on every call, so records
    // still holding the old object keep their text. set_name_string instead stores the given
    // object itself, so it ends up shared with whoever else holds it. The same holds for
    // description and author.
    void set_name(std::string v) { assign(name_, STRING_8::make(std::move(v))); }
    void set_name_string(Ref<STRING_8> v) { assign(name_, std::move(v)); }
    void set_description(std::string v) { assign(description_, STRING_8::make(std::move(v))); }
    void set_description_string(Ref<STRING_8> v) { assign(description_, std::move(v)); }
    void set_author(std::string v) { assign(author_, STRING_8::make(std::move(v))); }
    void set_author_string(Ref<STRING_8> v) { assign(author_, std::move(v)); }
    // Replaces the position record as a whole. The position make received is dropped from this
    // field.
    void set_center_position(Ref<MAP_POSITION> v) { assign(center_position_, std::move(v)); }
    // Each rule setter from here through set_text_color_list stores the new list or record as
    // given, with no merge into the one it replaces.
    void set_weather_zone_list(Ref<LINKED_LIST<Ref<WEATHER>>> v) { assign(weather_zone_list_, std::move(v)); }
    void set_economy(Ref<ECONOMY> v) { assign(economy_, std::move(v)); }
    void set_terrain_defence_list(Ref<LINKED_LIST<Ref<TERRAIN_STRUCT>>> v) {
        assign(terrain_defence_list_, std::move(v));
    }
    void set_resource_list(Ref<LINKED_LIST<Ref<RESOURCE_STRUCT>>> v) { assign(resource_list_, std::move(v)); }
    void set_movement_cost_list(Ref<LINKED_LIST<std::int32_t>> v) { assign(movement_cost_list_, std::move(v)); }
    void set_combat_list(Ref<LINKED_LIST<float>> v) { assign(combat_list_, std::move(v)); }
    void set_damage_list(Ref<LINKED_LIST<Ref<DAMAGE_STRUCT>>> v) { assign(damage_list_, std::move(v)); }
    void set_reinforce_reformation_list(Ref<LINKED_LIST<Ref<REINFORCE_REFORMATION_STRUCT>>> v) {
        assign(reinforce_reformation_list_, std::move(v));
    }
    void set_morale(Ref<MORALE> v) { assign(morale_, std::move(v)); }
    void set_text_color_list(Ref<LINKED_LIST<Ref<KRO_COLOR_REF>>> v) { assign(text_color_list_, std::move(v)); }
    // These two exclusion lists are set independently of each other. Neither setter reads or
    // changes the other list.
    void set_axis_exclusion_position_list(Ref<LINKED_LIST<Ref<MAP_POSITION>>> v) {
        assign(axis_exclusion_position_list_, std::move(v));
    }
    void set_allied_exclusion_position_list(Ref<LINKED_LIST<Ref<MAP_POSITION>>> v) {
        assign(allied_exclusion_position_list_, std::move(v));
    }
    // Flag setters take the bool by value and hand it to assign like every other setter. Each one
    // changes only its own flag.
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
    void set_randomized_tiles(bool v) { assign(randomized_tiles_, v); }
    void set_rail_resource_supply(bool v) { assign(rail_resource_supply_, v); }
    void set_railheads(bool v) { assign(railheads_, v); }
    void set_home_builds(bool v) { assign(home_builds_, v); }
    // axis_turn and axis_started are separate fields, and neither setter changes the other.
    void set_axis_turn(bool v) { assign(axis_turn_, v); }
    void set_axis_started(bool v) { assign(axis_started_, v); }
    void set_c(bool v) { assign(c_, v); }
    void set_t(bool v) { assign(t_, v); }
    void set_d(bool v) { assign(d_, v); }
    void set_scenario(bool v) { assign(scenario_, v); }
    // countdown_start and the supply minimums are stored as given. These setters themselves check
    // no range, so zero or negative values reach assign unchanged.
    void set_countdown_start(std::int32_t v) { assign(countdown_start_, v); }
    void set_min_land_operational_supply(std::int32_t v) { assign(min_land_operational_supply_, v); }
    void set_min_land_connection_operational_supply(std::int32_t v) {
        assign(min_land_connection_operational_supply_, v);
    }
    void set_min_air_operational_supply(std::int32_t v) { assign(min_air_operational_supply_, v); }
    void set_min_air_connection_operational_supply(std::int32_t v) {
        assign(min_air_connection_operational_supply_, v);
    }

    // The season of `date`: 1 spring (from 21 March), 2 summer (21 June), 3 fall
    // (21 September), 4 winter (21 December). Derived only when the campaign is
    // made: a later change of the date leaves it.
    void set_season();
    // Static and given the month and day as plain numbers, so it can classify a date without a
    // campaign or a DATE record.
    static std::int32_t season_of(std::int32_t month, std::int32_t day);

private:
    // Filled only by make; the class declares no setter for it.
    Ref<ARRAY<Ref<COUNTRY>>> country_array_;
    Ref<MAP<Ref<GAME_OBJECT>>> tile_map_;
    Ref<MAP<Ref<GAME_OBJECT>>> river_map_;
    Ref<MAP<Ref<GAME_OBJECT>>> terrain_map_;
    // Declared rail before road, the reverse of make's parameter order.
    Ref<MAP<Ref<GAME_OBJECT>>> rail_map_;
    Ref<MAP<Ref<GAME_OBJECT>>> road_map_;
    Ref<MAP<Ref<GAME_OBJECT>>> resource_map_;
    Ref<MAP<Ref<GAME_OBJECT>>> symbol_map_;
    Ref<MAP<Ref<GAME_OBJECT>>> unit_map_;
    Ref<MAP<Ref<GAME_OBJECT>>> naval_map_;
    Ref<MAP<Ref<GAME_OBJECT>>> raider_map_;
    Ref<MAP<Ref<GAME_OBJECT>>> intelligence_map_;
    Ref<MAP<Ref<MAP_TEXT>>> text_map_;
    // The six int32 maps from here on; only weather_map_ among them has a setter.
    Ref<MAP<std::int32_t>> weather_map_;
    Ref<MAP<std::int32_t>> control_map_;
    Ref<MAP<std::int32_t>> fog_of_war_map_;
    // Declared resource fog before ai fog, the reverse of make's parameter order.
    Ref<MAP<std::int32_t>> resource_fog_of_war_map_;
    Ref<MAP<std::int32_t>> ai_fog_of_war_map_;
    Ref<MAP<std::int32_t>> ai_resource_fog_of_war_map_;
    Ref<MAP<Ref<PLAN_EVENT>>> plan_map_;
    Ref<MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>> waypoint_map_;
    // Three separate DATE records; date_ is the one season is derived from.
    Ref<DATE> date_;
    Ref<DATE> start_date_;
    Ref<DATE> end_date_;
    // Held as shared STRING_8 references, which the text getters read through text_of.
    Ref<STRING_8> name_;
    Ref<STRING_8> description_;
    Ref<STRING_8> author_;
    Ref<MAP_POSITION> center_position_;
    // The rule records and lists that make builds with their defaults begin here.
    Ref<LINKED_LIST<Ref<WEATHER>>> weather_zone_list_;
    Ref<ECONOMY> economy_;
    Ref<LINKED_LIST<Ref<TERRAIN_STRUCT>>> terrain_defence_list_;
    Ref<LINKED_LIST<Ref<RESOURCE_STRUCT>>> resource_list_;
    Ref<LINKED_LIST<std::int32_t>> movement_cost_list_;
    Ref<LINKED_LIST<float>> combat_list_;
    Ref<LINKED_LIST<Ref<DAMAGE_STRUCT>>> damage_list_;
    Ref<LINKED_LIST<Ref<REINFORCE_REFORMATION_STRUCT>>> reinforce_reformation_list_;
    Ref<MORALE> morale_;
    Ref<LINKED_LIST<Ref<KRO_COLOR_REF>>> text_color_list_;
    // The master lists and the event lists after them are reachable only through their getters.
    Ref<LINKED_LIST<Ref<PLAN_EVENT>>> master_plan_event_list_;
    Ref<LINKED_LIST<Ref<PLAN_EVENT>>> master_garrison_event_list_;
    Ref<LINKED_LIST<Ref<PLAN_EVENT>>> master_fortification_event_list_;
    Ref<LINKED_LIST<Ref<PLAN_EVENT>>> master_offensive_event_list_;
    Ref<LINKED_LIST<Ref<PLAN_EVENT>>> master_amphibious_event_list_;
    Ref<LINKED_LIST<Ref<PLAN_EVENT>>> master_transport_event_list_;
    Ref<LINKED_LIST<Ref<PLAN_EVENT>>> master_amphibious_minor_event_list_;
    Ref<LINKED_LIST<Ref<PLAN_EVENT>>> master_transport_minor_event_list_;
    Ref<LINKED_LIST<Ref<PLAN_EVENT>>> master_fleet_event_list_;
    Ref<LINKED_LIST<Ref<PURCHASE_EVENT>>> master_purchase_event_list_;
    Ref<LINKED_LIST<Ref<DIPLOMACY_EVENT>>> master_diplomacy_event_list_;
    Ref<LINKED_LIST<Ref<RESEARCH_EVENT>>> master_research_event_list_;
    Ref<LINKED_LIST<Ref<PLAN_EVENT>>> plan_event_list_;
    Ref<LINKED_LIST<Ref<PURCHASE_EVENT>>> purchase_event_list_;
    Ref<LINKED_LIST<Ref<DIPLOMACY_EVENT>>> diplomacy_event_list_;
    Ref<LINKED_LIST<Ref<RESEARCH_EVENT>>> research_event_list_;
    Ref<LINKED_LIST<Ref<LOOP_CIRCUIT>>> loop_list_;
    Ref<LINKED_LIST<Ref<CONVOY_EVENT>>> convoy_event_list_;
    Ref<LINKED_LIST<Ref<RESOURCE_EVENT>>> resource_event_list_;
    Ref<LINKED_LIST<Ref<SUPPLY_EVENT>>> supply_event_list_;
    Ref<LINKED_LIST<Ref<STRENGTH_EVENT>>> strength_event_list_;
    Ref<LINKED_LIST<Ref<UNIT_EVENT>>> unit_event_list_;
    Ref<LINKED_LIST<Ref<FREE_UNIT_EVENT>>> free_unit_event_list_;
    Ref<LINKED_LIST<Ref<PARTISAN_EVENT>>> partisan_event_list_;
    Ref<LINKED_LIST<Ref<SURRENDER_1_EVENT>>> surrender_1_event_list_;
    Ref<LINKED_LIST<Ref<SURRENDER_2_EVENT>>> surrender_2_event_list_;
    Ref<LINKED_LIST<Ref<ANNEXATION_EVENT>>> annexation_event_list_;
    Ref<LINKED_LIST<Ref<TERRITORY_EVENT>>> territory_event_list_;
    Ref<LINKED_LIST<Ref<WAR_ENTRY_EVENT>>> war_entry_event_list_;
    Ref<LINKED_LIST<Ref<MOBILIZATION_1_EVENT>>> mobilization_1_event_list_;
    Ref<LINKED_LIST<Ref<MOBILIZATION_2_EVENT>>> mobilization_2_event_list_;
    Ref<LINKED_LIST<Ref<MOBILIZATION_3_EVENT>>> mobilization_3_event_list_;
    Ref<LINKED_LIST<Ref<BELLIGERENCE_EVENT>>> belligerence_event_list_;
    Ref<LINKED_LIST<Ref<LOOP_EVENT>>> loop_event_list_;
    Ref<LINKED_LIST<Ref<VICTORY_EVENT>>> victory_event_list_;
    Ref<LINKED_LIST<Ref<POPUP_EVENT>>> popup_event_list_;
    Ref<LINKED_LIST<Ref<DECISION_EVENT>>> decision_event_list_;
    // Neither stamp array has a setter, and neither do the two variables arrays.
    Ref<ARRAY<std::int32_t>> ai_script_stamp_array_;
    Ref<ARRAY<std::int32_t>> event_script_stamp_array_;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> axis_exclusion_position_list_;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> allied_exclusion_position_list_;
    Ref<ARRAY<std::int32_t>> global_variables_array_;
    Ref<ARRAY<std::int32_t>> decision_variables_array_;
    // Defaults after construction: objectives_ starts false. From borders_ to randomized_tiles_
    // every flag starts true except show_countdown_. Every flag from rail_resource_supply_ to
    // scenario_ starts false.
    bool objectives_ = false;
    bool borders_ = true;
    bool show_convoy_map_ = true;
    bool show_war_map_ = true;
    bool show_countdown_ = false;
    bool research_ = true;
    bool diplomacy_ = true;
    bool purchases_ = true;
    bool reinforcement_ = true;
    bool elite_reinforcement_ = true;
    bool upgrades_ = true;
    bool operational_movement_land_ = true;
    bool operational_movement_air_ = true;
    bool rail_operational_movement_ = true;
    bool transports_ = true;
    bool amphibious_transports_ = true;
    bool disbanding_ = true;
    bool rebasing_ = true;
    bool consumable_diplomacy_chits_ = true;
    bool consumable_research_chits_ = true;
    bool unit_placement_variation_ = true;
    bool randomized_tiles_ = true;
    bool rail_resource_supply_ = false;
    bool railheads_ = false;
    bool home_builds_ = false;
    bool axis_turn_ = false;
    bool axis_started_ = false;
    // Starts false and has a getter only.
    bool game_over_ = false;
    bool c_ = false;
    bool t_ = false;
    bool d_ = false;
    bool scenario_ = false;
    // 0 until set_season runs; make runs it, the default constructor does not.
    std::int32_t season_ = 0;
    // Default 10, changed only through set_countdown_start.
    std::int32_t countdown_start_ = 10;
    // Defaults 5, 5, 3 and 5 in declaration order, so the air operational minimum starts lower
    // than the other three.
    std::int32_t min_land_operational_supply_ = 5;
    std::int32_t min_land_connection_operational_supply_ = 5;
    std::int32_t min_air_operational_supply_ = 3;
    std::int32_t min_air_connection_operational_supply_ = 5;
};

}  // namespace model
