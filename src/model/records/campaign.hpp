// CAMPAIGN: the root record of one campaign. It is the unit of saving and
// loading, and the graph the change journal tracks for undo and redo and for
// the test whether the campaign changed since it was saved (journal.hpp).
#pragma once

#include <cstdint>
#include <string>

#include "model/events/annexation_event.hpp"
#include "model/containers/array.hpp"
#include "model/attributes.hpp"
#include "model/events/belligerence_event.hpp"
#include "model/records/campaign_options.hpp"
#include "model/events/convoy_event.hpp"
#include "model/records/country.hpp"
#include "model/records/damage_struct.hpp"
#include "model/containers/date.hpp"
#include "model/events/decision_event.hpp"
#include "model/events/diplomacy_event.hpp"
#include "model/records/economy.hpp"
#include "model/events/free_unit_event.hpp"
#include "model/records/game_object.hpp"
#include "model/records/kro_color_ref.hpp"
#include "model/containers/linked_list.hpp"
#include "model/events/loop_circuit.hpp"
#include "model/events/loop_event.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_position.hpp"
#include "model/records/map_text.hpp"
#include "model/events/mobilization_1_event.hpp"
#include "model/events/mobilization_2_event.hpp"
#include "model/events/mobilization_3_event.hpp"
#include "model/records/morale.hpp"
#include "model/events/partisan_event.hpp"
#include "model/events/plan_event.hpp"
#include "model/events/popup_event.hpp"
#include "model/events/purchase_event.hpp"
#include "model/records/reinforce_reformation_struct.hpp"
#include "model/events/research_event.hpp"
#include "model/events/resource_event.hpp"
#include "model/records/resource_struct.hpp"
#include "model/events/strength_event.hpp"
#include "model/containers/string_8.hpp"
#include "model/events/supply_event.hpp"
#include "model/events/surrender_1_event.hpp"
#include "model/events/surrender_2_event.hpp"
#include "model/records/terrain_struct.hpp"
#include "model/events/territory_event.hpp"
#include "model/events/unit_event.hpp"
#include "model/events/victory_event.hpp"
#include "model/events/war_entry_event.hpp"
#include "model/records/weather.hpp"

// This is the single list every CAMPAIGN member comes from. The header expands it into fields and
// accessors, and campaign.cpp expands it into the type description, so one new line reaches all
// three. make is written by hand and needs its own parameter or default for a new member. Each Ref
// defaults to nullptr, but make replaces every one. Each line's last entry is rw, ro, text or
// none; season alone is none, and name, description and author alone are text. The order differs
// from make's parameters (rail before road, resource fog before AI fog), which does not matter
// because make assigns by name.
#define CAMPAIGN_ATTRIBUTES(A)                                                                      \
    /* Countries 1 to 65; the sea (0) has no record. */                                             \
    A(Ref<ARRAY<Ref<COUNTRY>>>, country_array, nullptr, ro)                                         \
    A(Ref<MAP<Ref<GAME_OBJECT>>>, tile_map, nullptr, rw)                                            \
    A(Ref<MAP<Ref<GAME_OBJECT>>>, river_map, nullptr, rw)                                           \
    A(Ref<MAP<Ref<GAME_OBJECT>>>, terrain_map, nullptr, rw)                                         \
    A(Ref<MAP<Ref<GAME_OBJECT>>>, rail_map, nullptr, rw)                                            \
    A(Ref<MAP<Ref<GAME_OBJECT>>>, road_map, nullptr, rw)                                            \
    A(Ref<MAP<Ref<GAME_OBJECT>>>, resource_map, nullptr, rw)                                        \
    A(Ref<MAP<Ref<GAME_OBJECT>>>, symbol_map, nullptr, rw)                                          \
    A(Ref<MAP<Ref<GAME_OBJECT>>>, unit_map, nullptr, rw)                                            \
    A(Ref<MAP<Ref<GAME_OBJECT>>>, naval_map, nullptr, ro)                                           \
    A(Ref<MAP<Ref<GAME_OBJECT>>>, raider_map, nullptr, ro)                                          \
    A(Ref<MAP<Ref<GAME_OBJECT>>>, intelligence_map, nullptr, ro)                                    \
    A(Ref<MAP<Ref<MAP_TEXT>>>, text_map, nullptr, rw)                                               \
    A(Ref<MAP<std::int32_t>>, weather_map, nullptr, rw)                                             \
    A(Ref<MAP<std::int32_t>>, control_map, nullptr, ro)                                             \
    A(Ref<MAP<std::int32_t>>, fog_of_war_map, nullptr, ro)                                          \
    A(Ref<MAP<std::int32_t>>, resource_fog_of_war_map, nullptr, ro)                                 \
    A(Ref<MAP<std::int32_t>>, ai_fog_of_war_map, nullptr, ro)                                       \
    A(Ref<MAP<std::int32_t>>, ai_resource_fog_of_war_map, nullptr, ro)                              \
    A(Ref<MAP<Ref<PLAN_EVENT>>>, plan_map, nullptr, ro)                                             \
    A(Ref<MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>>, waypoint_map, nullptr, ro)                     \
    A(Ref<DATE>, date, nullptr, rw)                                                                 \
    A(Ref<DATE>, start_date, nullptr, rw)                                                           \
    A(Ref<DATE>, end_date, nullptr, rw)                                                             \
    A(Ref<STRING_8>, name, nullptr, text)                                                           \
    A(Ref<STRING_8>, description, nullptr, text)                                                    \
    A(Ref<STRING_8>, author, nullptr, text)                                                         \
    A(Ref<MAP_POSITION>, center_position, nullptr, rw)                                              \
    A(Ref<LINKED_LIST<Ref<WEATHER>>>, weather_zone_list, nullptr, rw)                               \
    A(Ref<ECONOMY>, economy, nullptr, rw)                                                           \
    A(Ref<LINKED_LIST<Ref<TERRAIN_STRUCT>>>, terrain_defence_list, nullptr, rw)                     \
    A(Ref<LINKED_LIST<Ref<RESOURCE_STRUCT>>>, resource_list, nullptr, rw)                           \
    A(Ref<LINKED_LIST<std::int32_t>>, movement_cost_list, nullptr, rw)                              \
    A(Ref<LINKED_LIST<float>>, combat_list, nullptr, rw)                                            \
    A(Ref<LINKED_LIST<Ref<DAMAGE_STRUCT>>>, damage_list, nullptr, rw)                               \
    A(Ref<LINKED_LIST<Ref<REINFORCE_REFORMATION_STRUCT>>>, reinforce_reformation_list, nullptr, rw) \
    A(Ref<MORALE>, morale, nullptr, rw)                                                             \
    A(Ref<LINKED_LIST<Ref<KRO_COLOR_REF>>>, text_color_list, nullptr, rw)                           \
    A(Ref<LINKED_LIST<Ref<PLAN_EVENT>>>, master_plan_event_list, nullptr, ro)                       \
    A(Ref<LINKED_LIST<Ref<PLAN_EVENT>>>, master_garrison_event_list, nullptr, ro)                   \
    A(Ref<LINKED_LIST<Ref<PLAN_EVENT>>>, master_fortification_event_list, nullptr, ro)              \
    A(Ref<LINKED_LIST<Ref<PLAN_EVENT>>>, master_offensive_event_list, nullptr, ro)                  \
    A(Ref<LINKED_LIST<Ref<PLAN_EVENT>>>, master_amphibious_event_list, nullptr, ro)                 \
    A(Ref<LINKED_LIST<Ref<PLAN_EVENT>>>, master_transport_event_list, nullptr, ro)                  \
    A(Ref<LINKED_LIST<Ref<PLAN_EVENT>>>, master_amphibious_minor_event_list, nullptr, ro)           \
    A(Ref<LINKED_LIST<Ref<PLAN_EVENT>>>, master_transport_minor_event_list, nullptr, ro)            \
    A(Ref<LINKED_LIST<Ref<PLAN_EVENT>>>, master_fleet_event_list, nullptr, ro)                      \
    A(Ref<LINKED_LIST<Ref<PURCHASE_EVENT>>>, master_purchase_event_list, nullptr, ro)               \
    A(Ref<LINKED_LIST<Ref<DIPLOMACY_EVENT>>>, master_diplomacy_event_list, nullptr, ro)             \
    A(Ref<LINKED_LIST<Ref<RESEARCH_EVENT>>>, master_research_event_list, nullptr, ro)               \
    A(Ref<LINKED_LIST<Ref<PLAN_EVENT>>>, plan_event_list, nullptr, ro)                              \
    A(Ref<LINKED_LIST<Ref<PURCHASE_EVENT>>>, purchase_event_list, nullptr, ro)                      \
    A(Ref<LINKED_LIST<Ref<DIPLOMACY_EVENT>>>, diplomacy_event_list, nullptr, ro)                    \
    A(Ref<LINKED_LIST<Ref<RESEARCH_EVENT>>>, research_event_list, nullptr, ro)                      \
    A(Ref<LINKED_LIST<Ref<LOOP_CIRCUIT>>>, loop_list, nullptr, ro)                                  \
    A(Ref<LINKED_LIST<Ref<CONVOY_EVENT>>>, convoy_event_list, nullptr, ro)                          \
    A(Ref<LINKED_LIST<Ref<RESOURCE_EVENT>>>, resource_event_list, nullptr, ro)                      \
    A(Ref<LINKED_LIST<Ref<SUPPLY_EVENT>>>, supply_event_list, nullptr, ro)                          \
    A(Ref<LINKED_LIST<Ref<STRENGTH_EVENT>>>, strength_event_list, nullptr, ro)                      \
    A(Ref<LINKED_LIST<Ref<UNIT_EVENT>>>, unit_event_list, nullptr, ro)                              \
    A(Ref<LINKED_LIST<Ref<FREE_UNIT_EVENT>>>, free_unit_event_list, nullptr, ro)                    \
    A(Ref<LINKED_LIST<Ref<PARTISAN_EVENT>>>, partisan_event_list, nullptr, ro)                      \
    A(Ref<LINKED_LIST<Ref<SURRENDER_1_EVENT>>>, surrender_1_event_list, nullptr, ro)                \
    A(Ref<LINKED_LIST<Ref<SURRENDER_2_EVENT>>>, surrender_2_event_list, nullptr, ro)                \
    A(Ref<LINKED_LIST<Ref<ANNEXATION_EVENT>>>, annexation_event_list, nullptr, ro)                  \
    A(Ref<LINKED_LIST<Ref<TERRITORY_EVENT>>>, territory_event_list, nullptr, ro)                    \
    A(Ref<LINKED_LIST<Ref<WAR_ENTRY_EVENT>>>, war_entry_event_list, nullptr, ro)                    \
    A(Ref<LINKED_LIST<Ref<MOBILIZATION_1_EVENT>>>, mobilization_1_event_list, nullptr, ro)          \
    A(Ref<LINKED_LIST<Ref<MOBILIZATION_2_EVENT>>>, mobilization_2_event_list, nullptr, ro)          \
    A(Ref<LINKED_LIST<Ref<MOBILIZATION_3_EVENT>>>, mobilization_3_event_list, nullptr, ro)          \
    A(Ref<LINKED_LIST<Ref<BELLIGERENCE_EVENT>>>, belligerence_event_list, nullptr, ro)              \
    A(Ref<LINKED_LIST<Ref<LOOP_EVENT>>>, loop_event_list, nullptr, ro)                              \
    A(Ref<LINKED_LIST<Ref<VICTORY_EVENT>>>, victory_event_list, nullptr, ro)                        \
    A(Ref<LINKED_LIST<Ref<POPUP_EVENT>>>, popup_event_list, nullptr, ro)                            \
    A(Ref<LINKED_LIST<Ref<DECISION_EVENT>>>, decision_event_list, nullptr, ro)                      \
    /* One stamp per AI script kind, 0 to 10. */                                                    \
    A(Ref<ARRAY<std::int32_t>>, ai_script_stamp_array, nullptr, ro)                                 \
    /* One stamp per event script kind, 0 to 19. */                                                 \
    A(Ref<ARRAY<std::int32_t>>, event_script_stamp_array, nullptr, ro)                              \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, axis_exclusion_position_list, nullptr, rw)               \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, allied_exclusion_position_list, nullptr, rw)             \
    /* Variables 1 to 10. */                                                                        \
    A(Ref<ARRAY<std::int32_t>>, global_variables_array, nullptr, ro)                                \
    /* Variables 1 to 1000. */                                                                      \
    A(Ref<ARRAY<std::int32_t>>, decision_variables_array, nullptr, ro)                              \
    A(std::int32_t, season, 0, none)                                                                \
    CAMPAIGN_OPTION_ATTRIBUTES(A, MODEL_DEFAULT_AS_GIVEN)                                           \
    A(bool, randomized_tiles, true, rw)                                                             \
    A(bool, rail_resource_supply, false, rw)                                                        \
    A(bool, railheads, false, rw)                                                                   \
    A(bool, home_builds, false, rw)                                                                 \
    A(bool, axis_turn, false, rw)                                                                   \
    A(bool, axis_started, false, rw)                                                                \
    A(bool, game_over, false, ro)                                                                   \
    A(bool, c, false, rw)                                                                           \
    A(bool, t, false, rw)                                                                           \
    A(bool, d, false, rw)                                                                           \
    A(bool, scenario, false, rw)

namespace model {

// The root record that owns a whole campaign: the country array, the layered maps, the plan and
// waypoint maps, the dates and texts, the rule records, the master and working event lists, the
// script stamps and the variable tables. Nothing is built lazily. After make every list and table
// exists, while maps, dates or strings passed in as null stay null. The season member is derived
// from the date, not taken from an argument.
class CAMPAIGN : public Object {
    MODEL_RECORD(CAMPAIGN)
public:
    // Leaves every Ref null, season zero and the flags at the attribute list's defaults. A
    // default-constructed CAMPAIGN has none of the lists and tables that make builds.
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

    // make does not set the option flags, so they keep the list's defaults:
    // CAMPAIGN_OPTION_ATTRIBUTES with MODEL_DEFAULT_AS_GIVEN, and the flags after it false except
    // randomized_tiles, which is true. ADVANCED_DATA_STRUCT uses the same option list but with
    // MODEL_DEFAULT_ZERO, defaults randomized_tiles to false and lists rail_resource_supply first.
    // Code that copies between the two must therefore match fields by name, not by position. In
    // this class only set_season writes season.
    MODEL_ACCESSORS(CAMPAIGN_ATTRIBUTES)
    std::int32_t season() const { return season_; }

    // The season of `date`: 1 spring (from 21 March), 2 summer (21 June), 3 fall
    // (21 September), 4 winter (21 December). Derived only when the campaign is
    // made: a later change of the date leaves it.
    void set_season();
    // Static, so it needs no campaign, and it takes any month and day with no range check.
    // Examples: 15 April gives 1, 20 June gives 1, 21 June gives 2, 20 December gives 3 and 1
    // January gives 4. A caller that changes the date afterwards calls set_season to keep season
    // in step.
    static std::int32_t season_of(std::int32_t month, std::int32_t day);

private:
    // The members follow the order of the attribute list, each initialized to the default given
    // there; make then overwrites every Ref.
    MODEL_FIELDS(CAMPAIGN_ATTRIBUTES)
};

}  // namespace model
