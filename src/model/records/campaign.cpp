/*
 * Builds a new CAMPAIGN and works out its season. make keeps the country array, maps, dates,
 * strings and centre position it is handed, then derives the season from the date. It then gives
 * every rule record, event list, stamp table and variable table a fresh default. season_of maps a
 * month and day to a season number. set_season applies it to the held date through assign, and
 * does nothing when there is no date. type_info describes every attribute of CAMPAIGN_ATTRIBUTES
 * once, on the first call.
 */
#include "model/records/campaign.hpp"

namespace model {

std::int32_t CAMPAIGN::season_of(std::int32_t m, std::int32_t d) {
    // Each boundary falls on the 20th, which stays with the earlier season. 20 March gives 4 and
    // 21 March gives 1; 20 December gives 3, and 21 December to the year's end falls through to 4.
    // Months outside 1 to 12 are not rejected: 0 gives 4, and 13 falls through to 4.
    if (m < 3 || (m == 3 && d <= 20)) return 4;
    if (m < 6 || (m == 6 && d <= 20)) return 1;
    if (m < 9 || (m == 9 && d <= 20)) return 2;
    if (m < 12 || (m == 12 && d <= 20)) return 3;
    return 4;
}

void CAMPAIGN::set_season() {
    // Without a date nothing is assigned, and season keeps its value, which is zero on a fresh
    // record.
    if (date_) assign(season_, season_of(date_->month(), date_->day()));
}

Ref<CAMPAIGN> CAMPAIGN::make(Ref<ARRAY<Ref<COUNTRY>>> country_array, Ref<MAP<Ref<GAME_OBJECT>>> tile_map,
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
                             Ref<STRING_8> author, Ref<MAP_POSITION> center_position) {
    // Each Ref argument is moved in as given, null included; make checks none of them.
    auto r = make_ref<CAMPAIGN>();
    r->country_array_ = std::move(country_array);
    r->tile_map_ = std::move(tile_map);
    r->river_map_ = std::move(river_map);
    r->terrain_map_ = std::move(terrain_map);
    r->road_map_ = std::move(road_map);
    r->rail_map_ = std::move(rail_map);
    r->resource_map_ = std::move(resource_map);
    r->symbol_map_ = std::move(symbol_map);
    r->unit_map_ = std::move(unit_map);
    r->naval_map_ = std::move(naval_map);
    r->raider_map_ = std::move(raider_map);
    r->intelligence_map_ = std::move(intelligence_map);
    r->text_map_ = std::move(text_map);
    r->weather_map_ = std::move(weather_map);
    r->control_map_ = std::move(control_map);
    r->fog_of_war_map_ = std::move(fog_of_war_map);
    r->ai_fog_of_war_map_ = std::move(ai_fog_of_war_map);
    r->resource_fog_of_war_map_ = std::move(resource_fog_of_war_map);
    r->ai_resource_fog_of_war_map_ = std::move(ai_resource_fog_of_war_map);
    r->plan_map_ = std::move(plan_map);
    r->waypoint_map_ = std::move(waypoint_map);
    r->date_ = std::move(date);
    // This must come after the date is stored. Called earlier, date_ would still be empty and
    // season would stay zero.
    r->set_season();
    r->start_date_ = std::move(start_date);
    r->end_date_ = std::move(end_date);
    r->name_ = std::move(name);
    r->description_ = std::move(description);
    r->author_ = std::move(author);
    r->center_position_ = std::move(center_position);
    // From here on every rule record and list is made fresh, so make sets every Ref member, and
    // only arguments passed as null stay null. make does not touch the bool options, which keep
    // their declared defaults.
    r->weather_zone_list_ = LINKED_LIST<Ref<WEATHER>>::make();
    r->economy_ = ECONOMY::make();
    r->terrain_defence_list_ = LINKED_LIST<Ref<TERRAIN_STRUCT>>::make();
    r->resource_list_ = LINKED_LIST<Ref<RESOURCE_STRUCT>>::make();
    r->movement_cost_list_ = LINKED_LIST<std::int32_t>::make();
    r->combat_list_ = LINKED_LIST<float>::make();
    r->damage_list_ = LINKED_LIST<Ref<DAMAGE_STRUCT>>::make();
    r->reinforce_reformation_list_ = LINKED_LIST<Ref<REINFORCE_REFORMATION_STRUCT>>::make();
    r->morale_ = MORALE::make();
    // The count check relies on the list being new and empty. Counts 0 through 16 each add one
    // entry, stopping at 17. Each entry is its own KRO_COLOR_REF copied from black's item, not the
    // shared black record.
    r->text_color_list_ = LINKED_LIST<Ref<KRO_COLOR_REF>>::make();
    // Seventeen separate black colours.
    const auto black = KRO_COLOR_REF::make(0);
    while (r->text_color_list_->count() <= 16) r->text_color_list_->extend(KRO_COLOR_REF::make(black->item()));
    // The general master list comes first, then one master list for each plan kind, in the order
    // of PLAN_EVENT ids 0 to 7.
    r->master_plan_event_list_ = LINKED_LIST<Ref<PLAN_EVENT>>::make();
    r->master_garrison_event_list_ = LINKED_LIST<Ref<PLAN_EVENT>>::make();
    r->master_fortification_event_list_ = LINKED_LIST<Ref<PLAN_EVENT>>::make();
    r->master_offensive_event_list_ = LINKED_LIST<Ref<PLAN_EVENT>>::make();
    r->master_amphibious_event_list_ = LINKED_LIST<Ref<PLAN_EVENT>>::make();
    r->master_transport_event_list_ = LINKED_LIST<Ref<PLAN_EVENT>>::make();
    r->master_amphibious_minor_event_list_ = LINKED_LIST<Ref<PLAN_EVENT>>::make();
    r->master_transport_minor_event_list_ = LINKED_LIST<Ref<PLAN_EVENT>>::make();
    r->master_fleet_event_list_ = LINKED_LIST<Ref<PLAN_EVENT>>::make();
    r->master_purchase_event_list_ = LINKED_LIST<Ref<PURCHASE_EVENT>>::make();
    r->master_diplomacy_event_list_ = LINKED_LIST<Ref<DIPLOMACY_EVENT>>::make();
    r->master_research_event_list_ = LINKED_LIST<Ref<RESEARCH_EVENT>>::make();
    // Working event lists, kept apart from the master lists above.
    r->plan_event_list_ = LINKED_LIST<Ref<PLAN_EVENT>>::make();
    r->purchase_event_list_ = LINKED_LIST<Ref<PURCHASE_EVENT>>::make();
    r->diplomacy_event_list_ = LINKED_LIST<Ref<DIPLOMACY_EVENT>>::make();
    r->research_event_list_ = LINKED_LIST<Ref<RESEARCH_EVENT>>::make();
    r->loop_list_ = LINKED_LIST<Ref<LOOP_CIRCUIT>>::make();
    r->convoy_event_list_ = LINKED_LIST<Ref<CONVOY_EVENT>>::make();
    r->resource_event_list_ = LINKED_LIST<Ref<RESOURCE_EVENT>>::make();
    r->supply_event_list_ = LINKED_LIST<Ref<SUPPLY_EVENT>>::make();
    r->strength_event_list_ = LINKED_LIST<Ref<STRENGTH_EVENT>>::make();
    r->unit_event_list_ = LINKED_LIST<Ref<UNIT_EVENT>>::make();
    r->free_unit_event_list_ = LINKED_LIST<Ref<FREE_UNIT_EVENT>>::make();
    r->partisan_event_list_ = LINKED_LIST<Ref<PARTISAN_EVENT>>::make();
    r->surrender_1_event_list_ = LINKED_LIST<Ref<SURRENDER_1_EVENT>>::make();
    r->surrender_2_event_list_ = LINKED_LIST<Ref<SURRENDER_2_EVENT>>::make();
    r->annexation_event_list_ = LINKED_LIST<Ref<ANNEXATION_EVENT>>::make();
    r->territory_event_list_ = LINKED_LIST<Ref<TERRITORY_EVENT>>::make();
    r->war_entry_event_list_ = LINKED_LIST<Ref<WAR_ENTRY_EVENT>>::make();
    r->mobilization_1_event_list_ = LINKED_LIST<Ref<MOBILIZATION_1_EVENT>>::make();
    r->mobilization_2_event_list_ = LINKED_LIST<Ref<MOBILIZATION_2_EVENT>>::make();
    r->mobilization_3_event_list_ = LINKED_LIST<Ref<MOBILIZATION_3_EVENT>>::make();
    r->belligerence_event_list_ = LINKED_LIST<Ref<BELLIGERENCE_EVENT>>::make();
    r->loop_event_list_ = LINKED_LIST<Ref<LOOP_EVENT>>::make();
    r->victory_event_list_ = LINKED_LIST<Ref<VICTORY_EVENT>>::make();
    r->popup_event_list_ = LINKED_LIST<Ref<POPUP_EVENT>>::make();
    r->decision_event_list_ = LINKED_LIST<Ref<DECISION_EVENT>>::make();
    // The bounds follow the header: 0 to 10 gives eleven AI stamps, and 0 to 19 gives twenty event
    // stamps.
    r->ai_script_stamp_array_ = ARRAY<std::int32_t>::make(0, 10);
    r->event_script_stamp_array_ = ARRAY<std::int32_t>::make(0, 19);
    r->axis_exclusion_position_list_ = LINKED_LIST<Ref<MAP_POSITION>>::make();
    // Only the two exclusion position lists get compare_objects; every other list keeps the
    // behaviour it had from make.
    r->axis_exclusion_position_list_->compare_objects();
    r->allied_exclusion_position_list_ = LINKED_LIST<Ref<MAP_POSITION>>::make();
    r->allied_exclusion_position_list_->compare_objects();
    // These two tables start at index 1, covering 1 to 10 and 1 to 1000, so index 0 lies outside
    // them.
    r->global_variables_array_ = ARRAY<std::int32_t>::make(1, 10);
    r->decision_variables_array_ = ARRAY<std::int32_t>::make(1, 1000);
    return r;
}

const TypeInfo& CAMPAIGN::type_info() {
    // Describes every attribute in CAMPAIGN_ATTRIBUTES through one RecordBuilder, built once, on
    // the first call.
    static const TypeInfo& info =
        keep_type(RecordBuilder<CAMPAIGN>("CAMPAIGN") MODEL_DESCRIBE(CAMPAIGN_ATTRIBUTES).build());
    return info;
}

}  // namespace model
