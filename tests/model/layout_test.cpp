// The stored class names, attribute names, attribute types and their order
// are part of the file format: a reader maps attributes by them. Each row
// below is written from the record's field table, independently of the code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/all_types.hpp"
#include "model/type_info.hpp"

using namespace model;

namespace {

using Names = std::vector<std::string>;

// "name:TYPE" for each name.
Names typed(std::initializer_list<const char*> names, const std::string& type) {
    // Builds expected entries in the same "name:TYPE" form that layout_of produces, so a row
    // compares to a registered type with plain vector equality. The order of the initializer list
    // is kept, which matters because attribute order is part of the format. For example,
    // typed({"a", "b"}, "DATE") yields {"a:DATE", "b:DATE"}.
    Names out;
    // The type text is appended verbatim with nothing trimmed or normalised. Container types must
    // therefore be spelled exactly as the registry's full_name spells them, spaces and brackets
    // included, as in "LINKED_LIST [MAP_POSITION]".
    for (const char* n : names) out.push_back(std::string(n) + ":" + type);
    return out;
}
// These are shorthands for the four basic stored types, so the rows read like field declarations
// grouped by type. For example, I({"x", "y"}) gives {"x:INTEGER_32", "y:INTEGER_32"}.
Names I(std::initializer_list<const char*> names) { return typed(names, "INTEGER_32"); }
Names B(std::initializer_list<const char*> names) { return typed(names, "BOOLEAN"); }
Names R(std::initializer_list<const char*> names) { return typed(names, "REAL_32"); }
Names S(std::initializer_list<const char*> names) { return typed(names, "STRING_8"); }

// Concatenation keeps left-then-right order, so a chain a + b + c lists a's entries first, then
// b's, then c's. The left operand is taken by value, so a chain grows one vector while the right
// operand is only read. Every row and layout helper is assembled with this operator.
Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Walks t.attributes in stored order and pairs each name with its slot's static type full_name. A
// field with the right name but a different container or element type therefore fails the
// comparison. Because subclass rows such as TRANSPORT expect UNIT's fields too, the list must hold
// inherited attributes as well, with the subclass's own fields placed inside the type groups.
Names layout_of(const TypeInfo& t) {
    Names out;
    for (const Attribute& a : t.attributes) out.push_back(a.name + ":" + a.slot.static_type().full_name);
    return out;
}

// One expectation pairs the class name to look up in the registry with that record's complete
// stored attribute list, inherited fields included.
struct Row {
    const char* class_name;
    Names expected;
};

// These hold shared spellings for the two container types that recur most in the rows. A typo here
// would break every row that uses them at once rather than just one.
const char* const positions = "LINKED_LIST [MAP_POSITION]";
const char* const int_array = "ARRAY [INTEGER_32]";

// The common head of every unit kind: references, booleans, integers, reals,
// with the kind's own additions at the end of each group.
Names unit_layout(const Names& refs, const Names& booleans, const Names& integers) {
    // Every unit kind has the same group order. First come kills, battle_honours,
    // combat_target_info and name_e, then the kind's references. Next are asleep and the kind's
    // booleans, then the fifteen shared integers and the kind's integers, and last the two reals.
    // With empty arguments UNIT has 3+1+1+15+2 = 22 entries. TRANSPORT adds unit:UNIT after name_e
    // and moved after asleep, which gives 24.
    return typed({"kills"}, "KILLS_STRUCT") + typed({"battle_honours"}, "LINKED_LIST [STRING_8]") +
           typed({"combat_target_info"}, "COMBAT_TARGET_STRUCT") + S({"name_e"}) + refs + B({"asleep"}) + booleans +
           I({"type_id", "index", "id", "country_id", "control_id", "edge_id", "strength_e", "action_points_e",
              "strikes_e", "supply_e", "level_1_e", "level_2_e", "level_3_e", "exceeded_builds_e", "cost_e"}) +
           integers + R({"experience_e", "morale_e"});
}

// Every script record: the common fields of GAME_EVENT first in each type
// group, then the kind's own.
Names event_layout(const Names& refs, const Names& booleans, const Names& integers, const Names& reals = {},
                   const char* trigger = "trigger") {
    // Every event has the same head. References are list, the four strings, global_variable and
    // link, followed by the kind's references. Booleans are flag, then the kind's own. Integers
    // are trigger, type, ai and level, then the kind's own, and reals come last. The trigger
    // parameter renames only the first integer: CONVOY_EVENT passes "country_id_trigger". A kind
    // with no additions has 7+1+4 = 12 entries, so FREE_UNIT_EVENT has 16.
    return typed({"list"}, "LINKED_LIST [ANY]") + S({"name", "popup", "image", "sound"}) +
           typed({"global_variable"}, "GLOBAL_VARIABLE_STRUCT") + typed({"link"}, "LINK_STRUCT") + refs +
           B({"flag"}) + booleans + I({trigger, "type", "ai", "level"}) + integers + reals;
}

// These build recurring event field types. The ones taking names return one entry per name, while
// vces and tces always produce their single fixed-name entry.
Names positions_named(std::initializer_list<const char*> names) { return typed(names, "LINKED_LIST [MAP_POSITION]"); }
Names date(std::initializer_list<const char*> names) { return typed(names, "DATE"); }
Names position(std::initializer_list<const char*> names) { return typed(names, "MAP_POSITION"); }
Names vces() { return typed({"variable_condition_list"}, "LINKED_LIST [VARIABLE_CONDITION_EVENT_STRUCT]"); }
// This takes names because one list type is stored under different names. Plan, purchase, research
// and diplomacy events use activate_list and cancel_list, while RESOURCE_EVENT uses
// condition_position_list.
Names m2ces(std::initializer_list<const char*> names) {
    return typed(names, "LINKED_LIST [MOBILIZATION_2_CONDITION_EVENT_STRUCT]");
}
Names tces() { return typed({"tactical_condition_list"}, "LINKED_LIST [TACTICAL_CONDITION_EVENT_STRUCT]"); }
// The map helpers serve CAMPAIGN's two map groups. There are eleven maps of GAME_OBJECT and six
// maps of INTEGER_32, with text_map, plan_map and waypoint_map spelled out separately between and
// after them.
Names object_map(std::initializer_list<const char*> names) { return typed(names, "MAP [GAME_OBJECT]"); }
Names integer_map(std::initializer_list<const char*> names) { return typed(names, "MAP [INTEGER_32]"); }

// This builds the whole table on each call. Each row is checked on its own through find_type, so
// rows need not follow inheritance or dependency order.
std::vector<Row> rows() {
    // These are shared by every LAND_UNIT descendant. hq_position follows the unit references,
    // unloaded follows asleep, and entrenchment_e and hq_rating_e follow the unit integers. Each
    // land kind then appends its own fields after these within each group; for example, ENGINEERS
    // puts fortification_start_date after hq_position and fortification_edge_id after hq_rating_e.
    const Names land_refs = typed({"hq_position"}, "MAP_POSITION");
    const Names land_ints = I({"entrenchment_e", "hq_rating_e"});
    // Subclass fields are merged into the parent's type groups rather than appended at the end.
    // FORTIFICATION places destroy_on_overrun between RESOURCE's string and integer groups. Order
    // is fixed per record and cannot be copied from a similar row: ADVANCED_DATA_STRUCT lists
    // rail_resource_supply before randomized_tiles, while CAMPAIGN lists them the other way round.
    return {
        {"TILE", I({"type_id", "index", "movement_cost", "country_id", "control_id", "edge_id"})},
        {"TERRAIN", S({"name"}) + I({"type_id", "index", "movement_cost", "id", "edge_id"})},
        {"RESOURCE", S({"name"}) + I({"type_id", "index", "movement_cost", "id", "edge_id", "strength_e", "level_e"})},
        {"FORTIFICATION", S({"name"}) + B({"destroy_on_overrun"}) +
                              I({"type_id", "index", "movement_cost", "id", "edge_id", "strength_e", "level_e"})},
        {"UNIT", unit_layout({}, {}, {})},
        {"TRANSPORT", unit_layout(typed({"unit"}, "UNIT"), B({"moved"}), {})},
        {"CARRIER", unit_layout({}, {}, I({"mode", "cap_mode", "carrier_strength_e"}))},
        {"SUB", unit_layout({}, {}, I({"mode"}))},
        {"LAND_UNIT", unit_layout(land_refs, B({"unloaded"}), land_ints)},
        {"ENGINEERS", unit_layout(land_refs + typed({"fortification_start_date"}, "DATE"), B({"unloaded"}),
                                  land_ints + I({"fortification_edge_id"}))},
        {"PARATROOPS", unit_layout(land_refs, B({"unloaded", "prepared"}), land_ints)},
        {"HQ", unit_layout(land_refs + typed({"attached_unit_list", "attachment_range_list"}, positions),
                           B({"unloaded"}), land_ints + I({"mode"}))},
        {"AIR_FLEET", unit_layout(land_refs, B({"unloaded"}), land_ints + I({"mode"}))},

        {"KILLS_STRUCT", I({"hq_kills", "corps_kills", "army_kills", "tank_kills", "engineers_kills",
                            "paratroops_kills", "partisans_kills", "rocket_detachment_kills", "air_fleet_kills",
                            "strategic_bombers_kills", "battleship_kills", "cruiser_kills", "carrier_kills",
                            "sub_kills", "amphibious_transport_kills", "transport_kills"})},
        {"COMBAT_TARGET_STRUCT",
         I({"tt_e", "sl_e", "sn_e", "rm_e", "ap_e", "sr_e", "srk_e", "opr_e", "de_e", "dm_e", "spla_e", "spld_e",
            "spna_e", "spnd_e"}) +
             R({"o", "d", "sa_e", "ta_e", "aa_e", "ba_e", "na_e", "ca_e", "ua_e", "ra_e", "sd_e", "td_e", "ad_e",
                "bd_e", "nd_e", "cd_e", "ud_e"})},
        {"UNIT_BUILD_STRUCT", typed({"limit_array", "cost_array", "delay_array"}, int_array) +
                                  typed({"name_array"}, "ARRAY [SORTED_TWO_WAY_LIST [STRING_8]]") +
                                  typed({"hq_list"}, "SORTED_TWO_WAY_LIST [HQ_STRUCT]")},
        {"HQ_STRUCT", S({"name"}) + I({"rating"})},
        {"PRODUCTION_STRUCT", typed({"unit"}, "UNIT") + typed({"date"}, "DATE") +
                                  typed({"destination_position"}, "MAP_POSITION") + B({"max_research"})},

        {"RESEARCH", typed({"cost_array", "level_array", "max_level_array", "chit_array", "max_chits_array"},
                           int_array) +
                         typed({"combat_target_values_increment_array"}, "ARRAY [REAL_32]") +
                         typed({"increment_array", "progression_array"}, int_array) +
                         typed({"upgrade_list"}, "LINKED_LIST [ARRAY [INTEGER_32]]") + B({"upgradeable_minors"}) +
                         I({"max_mpp", "initial_dive", "raid_multiplier", "initial_bombardment",
                            "artillery_accuracy_loss", "rockets_accuracy_loss", "relative_cost"})},
        {"DIPLOMACY", typed({"chit_array"}, int_array) +
                          I({"max_chits", "minor_friendly_cost", "minor_enemy_cost", "major_friendly_cost",
                             "major_enemy_cost", "influence", "effect_min", "effect_max", "bonus", "bonus_min",
                             "bonus_max"})},
        {"LOSSES_STRUCT",
         typed({"unit_losses_array"}, int_array) +
             typed({"mpp_collected_list", "mpp_units_spent_list", "mpp_reinforcements_spent_list",
                    "mpp_upgrades_spent_list", "mpp_units_lost_list", "mpp_convoy_losses_list",
                    "mpp_convoy_gains_list", "mpp_naval_losses_list", "mpp_sub_losses_list",
                    "mpp_resource_losses_list", "mpp_bomber_losses_list", "mpp_research_spent_list",
                    "mpp_diplomacy_spent_list", "mpp_plunder_list"},
                   "LINKED_LIST [INTEGER_32]")},
        {"BELLIGERENCE_STRUCT", I({"id", "belligerence"})},
        {"MPP_TURNS_STRUCT", S({"string"}) + I({"mpp", "turns"})},

        {"ECONOMY", B({"seasonal", "alternate", "collect", "normalized"}) +
                        I({"turn_length", "spring_length", "summer_length", "fall_length", "winter_length",
                           "normalization_period"})},
        {"MORALE", I({"liberation_land_min_bonus", "liberation_land_max_bonus", "liberation_land_min_loss",
                      "liberation_land_max_loss", "surrender_land_min_bonus", "surrender_land_max_bonus",
                      "surrender_land_min_loss", "surrender_land_max_loss", "liberation_naval_min_bonus",
                      "liberation_naval_max_bonus", "liberation_naval_min_loss", "liberation_naval_max_loss",
                      "surrender_naval_min_bonus", "surrender_naval_max_bonus", "surrender_naval_min_loss",
                      "surrender_naval_max_loss", "operational_min_loss", "operational_max_loss",
                      "initial_morale"})},
        {"TERRAIN_STRUCT", I({"tdb_e", "sdb_e", "adb_e", "bdb_e", "ndb_e", "cdb_e", "udb_e", "me_e"})},
        {"RESOURCE_STRUCT", I({"value_e", "max_strength_e"})},
        {"DAMAGE_STRUCT", I({"trigger_e", "min_strength_loss_e", "max_strength_loss_e"})},
        {"REINFORCE_REFORMATION_STRUCT", B({"reformable"}) + I({"reinforce_cost_e", "elite_reinforce_cost_e",
                                                                "min_supply_e", "reformation_cost_e",
                                                                "reformation_delay_e"})},

        {"COUNTRY",
         typed({"belligerence_list"}, "LINKED_LIST [BELLIGERENCE_STRUCT]") +
             typed({"mpp_turns_list"}, "LINKED_LIST [MPP_TURNS_STRUCT]") + typed({"losses"}, "LOSSES_STRUCT") +
             typed({"unit_build_info"}, "UNIT_BUILD_STRUCT") + typed({"research"}, "RESEARCH") +
             typed({"diplomacy"}, "DIPLOMACY") + typed({"combat_target_info"}, "ARRAY [COMBAT_TARGET_STRUCT]") +
             typed({"capitals_list", "industrial_centers_list", "supply_centers_list"}, positions) +
             typed({"initial_units_list"}, "LINKED_LIST [DATA_MAP_ENTRY]") +
             typed({"production_list"}, "SORTED_TWO_WAY_LIST [PRODUCTION_STRUCT]") +
             B({"surrendered", "surrendered_once", "prepared_for_war", "annexed", "cooperative", "independent",
                "mirrored_units", "attachable_minors"}) +
             I({"id", "parent_id", "allied_parent_id", "axis_parent_id", "occupier_id", "alignment", "build_flag",
                "scorched_earth_flag", "aircraft_operation_flag", "cooperative_flag", "mpp_e",
                "industrial_modifier_e", "mobilization_e", "max_occupational_efficiency_e", "build_penalty_e",
                "fortification_delay_e", "paratroops_supply_e", "max_hq_attachments_e",
                "max_hq_attachment_range_e"})},
        {"WEATHER", S({"name"}) +
                        typed({"primary_seasonal_array", "secondary_seasonal_array", "sea_seasonal_array"},
                              "ARRAY [ARRAY [INTEGER_32]]") +
                        typed({"adjacent_zone_list"}, "LINKED_LIST [INTEGER_32]") +
                        I({"zone", "primary", "secondary", "sea"})},

        {"GLOBAL_VARIABLE_STRUCT", I({"v", "min", "max"})},
        {"LINK_STRUCT", I({"decision", "flag"})},
        {"VARIABLE_CONDITION_EVENT_STRUCT", B({"flag"}) + I({"country_id", "alignment", "mobilization"})},
        {"MOBILIZATION_2_CONDITION_EVENT_STRUCT",
         position({"map_position"}) +
             I({"min_distance", "max_distance", "min_units", "max_units", "alignment", "country_id"})},
        {"STRENGTH_EVENT_STRUCT",
         position({"map_position"}) + I({"min_distance", "max_distance", "min_strength_loss", "max_strength_loss",
                                         "alignment", "country_id"})},
        {"TACTICAL_CONDITION_EVENT_STRUCT", position({"map_position"}) + I({"id"})},
        {"MOBILIZATION_EVENT_STRUCT", I({"min", "max", "alignment"})},
        {"MOBILIZATION_1_CONDITION_EVENT_STRUCT", I({"country_id", "political_event", "alignment"})},
        {"SOURCE_EVENT_STRUCT", position({"map_position"}) + I({"unit_id"})},
        {"SUPPLY_EVENT_STRUCT", position({"map_position"}) + I({"min", "max"})},

        {"PLAN_EVENT", event_layout(positions_named({"goal_position_list"}) + date({"date"}) +
                                        positions_named({"friendly_position_list"}) +
                                        m2ces({"activate_list", "cancel_list"}) + tces(),
                                    {},
                                    I({"country_id", "id", "steal", "size", "initial_size", "build_length", "length",
                                       "edge_id", "turns_passed"}),
                                    R({"start_ratio", "cancel_ratio", "tactical_defence", "tactical_threat"}))},
        {"PURCHASE_EVENT", event_layout(typed({"unit_array"}, "ARRAY [ARRAY [INTEGER_32]]") + date({"date"}) +
                                            position({"map_position"}) + positions_named({"friendly_position_list"}) +
                                            tces() + m2ces({"activate_list", "cancel_list"}),
                                        {}, I({"country_id"}))},
        {"RESEARCH_EVENT", event_layout(typed({"research_array"}, "ARRAY [ARRAY [INTEGER_32]]") + date({"date"}) +
                                            positions_named({"friendly_position_list"}) + tces() +
                                            m2ces({"activate_list", "cancel_list"}),
                                        {}, I({"country_id"}))},
        {"DIPLOMACY_EVENT", event_layout(date({"date"}) + positions_named({"friendly_position_list"}) + tces() +
                                             m2ces({"activate_list", "cancel_list"}),
                                         {}, I({"country_id", "diplomacy_id"}))},

        {"ANNEXATION_EVENT", event_layout(date({"date"}), {}, I({"country_id", "transfer_id"}))},
        {"BELLIGERENCE_EVENT", event_layout(date({"date", "failsafe_date"}) + vces() +
                                                positions_named({"belligerence_condition_list"}),
                                            {}, I({"country_id", "belligerence_id"}))},
        {"CONVOY_EVENT", event_layout(position({"source_position", "destination_position"}) +
                                          typed({"season_decrease_array"}, int_array),
                                      {},
                                      I({"country_id", "transfer_id", "transfer_id_trigger", "percentage",
                                         "max_percentage"}),
                                      {}, "country_id_trigger")},
        {"DECISION_EVENT", event_layout(S({"ai_response_popup", "mpp_text"}) + date({"date"}) +
                                            position({"map_position"}) + vces(),
                                        B({"display_first"}),
                                        I({"country_id", "ai_response", "decision", "mpp", "mpp_turns"}))},
        {"FREE_UNIT_EVENT",
         event_layout({}, {}, I({"country_id", "transfer_id", "land_percentage", "naval_percentage"}))},
        {"LOOP_EVENT", event_layout(positions_named({"finish_list"}) + position({"map_position"}), {},
                                    I({"country_id", "delay", "failed_delay"}))},
        {"MOBILIZATION_1_EVENT", event_layout(typed({"mobilization"}, "MOBILIZATION_EVENT_STRUCT") +
                                                  typed({"condition"}, "MOBILIZATION_1_CONDITION_EVENT_STRUCT"),
                                              {}, I({"country_id"}))},
        {"MOBILIZATION_2_EVENT",
         event_layout(date({"date"}) + typed({"mobilization"}, "MOBILIZATION_EVENT_STRUCT") + vces(), {},
                      I({"country_id"}))},
        {"MOBILIZATION_3_EVENT",
         event_layout(date({"date"}) + typed({"mobilization"}, "MOBILIZATION_EVENT_STRUCT"), {}, I({"country_id"}))},
        {"PARTISAN_EVENT",
         event_layout({}, B({"add_unit", "restricted"}), I({"country_id", "partisan_flag", "range"}))},
        {"POPUP_EVENT", event_layout(date({"date"}) + vces(), B({"display_first"}), I({"country_id"}))},
        {"RESOURCE_EVENT",
         event_layout(vces() + m2ces({"condition_position_list"}) + date({"date"}), {}, I({"country_id"}))},
        {"STRENGTH_EVENT", event_layout(date({"date"}) + vces(), {}, I({"country_id", "season_flag"}))},
        {"SUPPLY_EVENT", event_layout(typed({"source_list"}, "LINKED_LIST [SOURCE_EVENT_STRUCT]") + date({"date"}) +
                                          vces(),
                                      {}, I({"country_id", "flag_id", "season_flag"}))},
        {"SURRENDER_1_EVENT", event_layout({}, {}, I({"country_id", "transfer_id", "surrendered_to"}))},
        {"SURRENDER_2_EVENT", event_layout(date({"date"}) + vces(), {}, I({"country_id", "transfer_id"}))},
        {"TERRITORY_EVENT", event_layout(date({"date"}), {}, I({"country_id", "transfer_id"}))},
        {"UNIT_EVENT", event_layout(date({"date", "failsafe_date"}) + position({"map_position"}) + vces() +
                                        typed({"unit_list"}, "LINKED_LIST [UNIT]"),
                                    B({"full_research"}), I({"country_id"}))},
        {"VICTORY_EVENT", event_layout(date({"date"}), {}, I({"alignment"}))},
        {"WAR_ENTRY_EVENT", event_layout(date({"date"}), {}, I({"country_id", "alignment"}))},
        {"LOOP_STRUCT", typed({"unit"}, "UNIT") + typed({"plan"}, "PLAN_EVENT") + positions_named({"waypoint_list"}) +
                            I({"turns_passed"})},
        {"LOOP_CIRCUIT", typed({"unit_list"}, "LINKED_LIST [LOOP_STRUCT]") + typed({"loop_event"}, "LOOP_EVENT") +
                             positions_named({"start_list", "finish_list"}) + I({"delay", "failed_delay"})},

        {"FLAGS_DATA_STRUCT", I({"alignment", "parent_id", "allied_parent_id", "axis_parent_id", "build_flag",
                                 "scorched_earth_flag", "aircraft_operation_flag"})},
        {"MOBILIZATION_DATA_STRUCT", I({"mobilization_e"})},
        {"BELLIGERENCE_DATA_STRUCT", typed({"belligerence"}, "LINKED_LIST [BELLIGERENCE_STRUCT]")},
        {"STATUS_DATA_STRUCT", B({"surrendered", "surrendered_once", "prepared_for_war", "annexed", "cooperative"}) +
                                   I({"occupier_id", "cooperative_flag"})},
        {"ORIENTATION_DATA_STRUCT", B({"mirrored_units"})},
        {"HQS_DATA_STRUCT", B({"attachable_minors"})},
        {"MODIFIERS_DATA_STRUCT",
         I({"mpp_e", "industrial_modifier_e", "max_occupational_efficiency_e", "build_penalty_e",
            "fortification_delay_e", "paratroops_supply_e", "max_hq_attachments_e", "max_hq_attachment_range_e"})},
        {"CAMPAIGN_DATA_STRUCT", date({"date", "end_date"}) + S({"description", "author"}) +
                                     position({"center_position"}) + B({"axis_turn", "scenario"})},
        {"ADVANCED_DATA_STRUCT",
         B({"objectives", "borders", "show_convoy_map", "show_war_map", "show_countdown", "research", "diplomacy",
            "purchases", "reinforcement", "elite_reinforcement", "upgrades", "operational_movement_land",
            "operational_movement_air", "rail_operational_movement", "transports", "amphibious_transports",
            "disbanding", "rebasing", "consumable_diplomacy_chits", "consumable_research_chits",
            "unit_placement_variation", "rail_resource_supply", "randomized_tiles"}) +
             I({"countdown_start", "min_land_operational_supply", "min_land_connection_operational_supply",
                "min_air_operational_supply", "min_air_connection_operational_supply"})},

        {"CAMPAIGN",
         typed({"country_array"}, "ARRAY [COUNTRY]") +
             object_map({"tile_map", "river_map", "terrain_map", "rail_map", "road_map", "resource_map", "symbol_map",
                         "unit_map", "naval_map", "raider_map", "intelligence_map"}) +
             typed({"text_map"}, "MAP [MAP_TEXT]") +
             integer_map({"weather_map", "control_map", "fog_of_war_map", "resource_fog_of_war_map",
                          "ai_fog_of_war_map", "ai_resource_fog_of_war_map"}) +
             typed({"plan_map"}, "MAP [PLAN_EVENT]") + typed({"waypoint_map"}, "MAP [LINKED_LIST [MAP_POSITION]]") +
             date({"date", "start_date", "end_date"}) + S({"name", "description", "author"}) +
             position({"center_position"}) + typed({"weather_zone_list"}, "LINKED_LIST [WEATHER]") +
             typed({"economy"}, "ECONOMY") + typed({"terrain_defence_list"}, "LINKED_LIST [TERRAIN_STRUCT]") +
             typed({"resource_list"}, "LINKED_LIST [RESOURCE_STRUCT]") +
             typed({"movement_cost_list"}, "LINKED_LIST [INTEGER_32]") +
             typed({"combat_list"}, "LINKED_LIST [REAL_32]") + typed({"damage_list"}, "LINKED_LIST [DAMAGE_STRUCT]") +
             typed({"reinforce_reformation_list"}, "LINKED_LIST [REINFORCE_REFORMATION_STRUCT]") +
             typed({"morale"}, "MORALE") + typed({"text_color_list"}, "LINKED_LIST [KRO_COLOR_REF]") +
             typed({"master_plan_event_list", "master_garrison_event_list", "master_fortification_event_list",
                    "master_offensive_event_list", "master_amphibious_event_list", "master_transport_event_list",
                    "master_amphibious_minor_event_list", "master_transport_minor_event_list",
                    "master_fleet_event_list"},
                   "LINKED_LIST [PLAN_EVENT]") +
             typed({"master_purchase_event_list"}, "LINKED_LIST [PURCHASE_EVENT]") +
             typed({"master_diplomacy_event_list"}, "LINKED_LIST [DIPLOMACY_EVENT]") +
             typed({"master_research_event_list"}, "LINKED_LIST [RESEARCH_EVENT]") +
             typed({"plan_event_list"}, "LINKED_LIST [PLAN_EVENT]") +
             typed({"purchase_event_list"}, "LINKED_LIST [PURCHASE_EVENT]") +
             typed({"diplomacy_event_list"}, "LINKED_LIST [DIPLOMACY_EVENT]") +
             typed({"research_event_list"}, "LINKED_LIST [RESEARCH_EVENT]") +
             typed({"loop_list"}, "LINKED_LIST [LOOP_CIRCUIT]") +
             typed({"convoy_event_list"}, "LINKED_LIST [CONVOY_EVENT]") +
             typed({"resource_event_list"}, "LINKED_LIST [RESOURCE_EVENT]") +
             typed({"supply_event_list"}, "LINKED_LIST [SUPPLY_EVENT]") +
             typed({"strength_event_list"}, "LINKED_LIST [STRENGTH_EVENT]") +
             typed({"unit_event_list"}, "LINKED_LIST [UNIT_EVENT]") +
             typed({"free_unit_event_list"}, "LINKED_LIST [FREE_UNIT_EVENT]") +
             typed({"partisan_event_list"}, "LINKED_LIST [PARTISAN_EVENT]") +
             typed({"surrender_1_event_list"}, "LINKED_LIST [SURRENDER_1_EVENT]") +
             typed({"surrender_2_event_list"}, "LINKED_LIST [SURRENDER_2_EVENT]") +
             typed({"annexation_event_list"}, "LINKED_LIST [ANNEXATION_EVENT]") +
             typed({"territory_event_list"}, "LINKED_LIST [TERRITORY_EVENT]") +
             typed({"war_entry_event_list"}, "LINKED_LIST [WAR_ENTRY_EVENT]") +
             typed({"mobilization_1_event_list"}, "LINKED_LIST [MOBILIZATION_1_EVENT]") +
             typed({"mobilization_2_event_list"}, "LINKED_LIST [MOBILIZATION_2_EVENT]") +
             typed({"mobilization_3_event_list"}, "LINKED_LIST [MOBILIZATION_3_EVENT]") +
             typed({"belligerence_event_list"}, "LINKED_LIST [BELLIGERENCE_EVENT]") +
             typed({"loop_event_list"}, "LINKED_LIST [LOOP_EVENT]") +
             typed({"victory_event_list"}, "LINKED_LIST [VICTORY_EVENT]") +
             typed({"popup_event_list"}, "LINKED_LIST [POPUP_EVENT]") +
             typed({"decision_event_list"}, "LINKED_LIST [DECISION_EVENT]") +
             typed({"ai_script_stamp_array", "event_script_stamp_array"}, int_array) +
             positions_named({"axis_exclusion_position_list", "allied_exclusion_position_list"}) +
             typed({"global_variables_array", "decision_variables_array"}, int_array) +
             B({"objectives", "borders", "show_convoy_map", "show_war_map", "show_countdown", "research", "diplomacy",
                "purchases", "reinforcement", "elite_reinforcement", "upgrades", "operational_movement_land",
                "operational_movement_air", "rail_operational_movement", "transports", "amphibious_transports",
                "disbanding", "rebasing", "consumable_diplomacy_chits", "consumable_research_chits",
                "unit_placement_variation", "randomized_tiles", "rail_resource_supply", "railheads", "home_builds",
                "axis_turn", "axis_started", "game_over", "c", "t", "d", "scenario"}) +
             I({"season", "countdown_start", "min_land_operational_supply", "min_land_connection_operational_supply",
                "min_air_operational_supply", "min_air_connection_operational_supply"})},
    };
}

}  // namespace

// For each row, the type must be registered under exactly that name, report the same class_name
// back, and yield the exact name:type list in order. Calling register_all_types at the start keeps
// the test independent of whether another test filled the registry first.
TEST(Layout, EveryRecordHasItsStoredAttributesInOrder) {
    register_all_types();
    for (const Row& row : rows()) {
        const TypeInfo* t = find_type(row.class_name);
        // ASSERT ends the test at the first unregistered class, because the next lines dereference
        // t. Rows after that one go unchecked in that run.
        ASSERT_NE(t, nullptr) << row.class_name << " is not registered";
        EXPECT_EQ(t->class_name, row.class_name);
        // Streaming the class name labels a failure, since the printed difference of two long
        // vectors does not say which row it came from.
        EXPECT_EQ(layout_of(*t), row.expected) << row.class_name;
    }
}

// Each listed child must have the expected direct parent and conform to GAME_OBJECT, which may
// take several steps. For example, FORTIFICATION reaches GAME_OBJECT through RESOURCE, TERRAIN and
// MAP_OBJECT, four parent links.
TEST(Layout, ClassTreeAndAbstractClasses) {
    register_all_types();
    // Holds a local pair of child and expected direct parent names. The pairs cover the map object
    // and unit branches of the tree.
    struct Parent {
        const char* child;
        const char* parent;
    };
    for (Parent p : {Parent{"MAP_OBJECT", "GAME_OBJECT"}, Parent{"TILE", "MAP_OBJECT"}, Parent{"TERRAIN", "MAP_OBJECT"},
                     Parent{"RESOURCE", "TERRAIN"}, Parent{"FORTIFICATION", "RESOURCE"}, Parent{"UNIT", "GAME_OBJECT"},
                     Parent{"TRANSPORT", "UNIT"}, Parent{"CARRIER", "UNIT"}, Parent{"SUB", "UNIT"},
                     Parent{"LAND_UNIT", "UNIT"}, Parent{"ENGINEERS", "LAND_UNIT"}, Parent{"PARATROOPS", "LAND_UNIT"},
                     Parent{"HQ", "LAND_UNIT"}, Parent{"AIR_FLEET", "LAND_UNIT"}}) {
        const TypeInfo* t = find_type(p.child);
        ASSERT_NE(t, nullptr) << p.child;
        // parent is checked before its class_name is read. A root type, whose parent is null,
        // would otherwise crash the test instead of failing it.
        ASSERT_NE(t->parent, nullptr) << p.child;
        EXPECT_EQ(t->parent->class_name, p.parent) << p.child;
        // find_type("GAME_OBJECT") is dereferenced without a check, so that type must be
        // registered for this line to run.
        EXPECT_TRUE(t->conforms_to(*find_type("GAME_OBJECT"))) << p.child;
    }
    // deferred marks the abstract bases. MAP_OBJECT and GAME_EVENT have no row in the layout
    // table, so this is the only check made on them here.
    EXPECT_TRUE(find_type("MAP_OBJECT")->deferred);
    EXPECT_TRUE(find_type("GAME_EVENT")->deferred);
    // All 24 script event kinds must name GAME_EVENT as their direct parent, rather than merely
    // conforming to it.
    for (const char* kind : {"PLAN_EVENT", "PURCHASE_EVENT", "RESEARCH_EVENT", "DIPLOMACY_EVENT", "ANNEXATION_EVENT",
                             "BELLIGERENCE_EVENT", "CONVOY_EVENT", "DECISION_EVENT", "FREE_UNIT_EVENT", "LOOP_EVENT",
                             "MOBILIZATION_1_EVENT", "MOBILIZATION_2_EVENT", "MOBILIZATION_3_EVENT", "PARTISAN_EVENT",
                             "POPUP_EVENT", "RESOURCE_EVENT", "STRENGTH_EVENT", "SUPPLY_EVENT", "SURRENDER_1_EVENT",
                             "SURRENDER_2_EVENT", "TERRITORY_EVENT", "UNIT_EVENT", "VICTORY_EVENT", "WAR_ENTRY_EVENT"}) {
        const TypeInfo* t = find_type(kind);
        ASSERT_NE(t, nullptr) << kind;
        // This compares TypeInfo pointers, not names, so each event's parent must be the same
        // object that find_type returns for GAME_EVENT.
        EXPECT_EQ(t->parent, find_type("GAME_EVENT")) << kind;
    }
    // The count matches the 119 entries of the CAMPAIGN row above. A mismatch here shows up as a
    // single number rather than a long vector difference.
    EXPECT_EQ(find_type("CAMPAIGN")->attributes.size(), 119u);
    // An abstract type has no factory, so create stays null for MAP_OBJECT. Concrete types that
    // are also parents, such as UNIT and LAND_UNIT, still need one, as do plain records like
    // TERRAIN_STRUCT.
    EXPECT_EQ(find_type("MAP_OBJECT")->create, nullptr);
    for (const char* concrete : {"TILE", "UNIT", "LAND_UNIT", "HQ", "COUNTRY", "WEATHER", "TERRAIN_STRUCT"})
        EXPECT_NE(find_type(concrete)->create, nullptr) << concrete;
}

// Record types and containers conform to ANY, while the basic INTEGER_32 does not. Unrelated
// records do not conform to each other, so conformance follows the parent chain and does not treat
// everything as ANY.
TEST(Layout, EveryObjectConformsToAny) {
    register_all_types();
    const TypeInfo* any = find_type("ANY");
    // The lookup is asserted once here, so the conforms_to calls below can dereference any safely.
    ASSERT_NE(any, nullptr);
    EXPECT_TRUE(find_type("COUNTRY")->conforms_to(*any));
    // A container instance counts as an object, so a LINKED_LIST [MAP_POSITION] can sit wherever
    // ANY is expected, as in the LINKED_LIST [ANY] list of every event.
    EXPECT_TRUE(find_type("LINKED_LIST [MAP_POSITION]")->conforms_to(*any));
    EXPECT_FALSE(find_type("INTEGER_32")->conforms_to(*any));
    // COUNTRY and UNIT both descend from GAME_OBJECT, but neither lies on the other's parent
    // chain, so this must be false.
    EXPECT_FALSE(find_type("COUNTRY")->conforms_to(*find_type("UNIT")));
    // The registry knows the containers of the exported parts and of the campaign.
    for (const char* name : {"LINKED_LIST [FLAGS_DATA_STRUCT]", "LINKED_LIST [MODIFIERS_DATA_STRUCT]",
                             "LINKED_LIST [HQS_DATA_STRUCT]", "MAP [PLAN_EVENT]", "LINKED_LIST [ANY]",
                             "ARRAY [ARRAY [INTEGER_32]]", "ARRAY [SORTED_TWO_WAY_LIST [STRING_8]]",
                             "STRENGTH_EVENT_STRUCT", "ADVANCED_DATA_STRUCT", "LOOP_STRUCT"})
        EXPECT_NE(find_type(name), nullptr) << name;
}
