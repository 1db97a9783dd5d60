#include "campaign_files/door_checks.hpp"
#include "campaign_files/value_ranges.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/records/campaign.hpp"
#include "model/records/campaign_data_struct.hpp"
#include "model/records/country.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/records/diplomacy.hpp"
#include "model/records/economy.hpp"
#include "model/containers/date.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/records/flags_data_struct.hpp"
#include "model/ids.hpp"
#include "model/unit_rules.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_position.hpp"
#include "model/records/map_text.hpp"
#include "model/records/mobilization_data_struct.hpp"
#include "model/records/modifiers_data_struct.hpp"
#include "model/records/production_struct.hpp"
#include "model/records/research.hpp"
#include "model/records/status_data_struct.hpp"
#include "model/records/unit.hpp"
#include "model/records/unit_build_struct.hpp"
#include "model/records/weather.hpp"

namespace campaign_files {

using namespace model;

namespace {

enum class Holds {
    integers,          // an integer within low..high
    unit_type,         // a unit type within low..high; the HQ's only in a land unit
    scrambled,         // a scrambled integer whose plain value is within low..high
    real,              // a finite real within low..high
    scrambled_real,    // a scrambled real whose plain value is finite, within low..high
    level_picture,     // a unit's picture number: for a type whose picture
                       // follows its first level, the number less that
                       // level within low..high
    column,            // an integer naming a column of the tile map
    row,               // an integer naming a row of the tile map
    record,            // a reference that is there
    array,             // an ARRAY of exactly the indexes low..high
    filled,            // the same, with every entry there
    filled_lists,      // the same, each entry a list with every entry there
    covering,          // an ARRAY that holds at least the indexes low..high,
                       // each entry there
    arrays,            // a list of at least `count` ARRAYs, each of exactly low..high
    at_least,          // a list of at least `count` entries, each entry there
    entries,           // a list that is there, each entry there: the lists
                       // whose readers take every entry for a record
    values,            // a container whose every integer is within low..high
    scrambled_values,  // the same, each scrambled integer by its plain value
    real_values,       // a container whose every real is finite, within low..high
    map_width,         // a MAP whose width is within low..high
    map_height,        // a MAP whose height is within low..high
    layer,             // a MAP of the tile map's size
    layer_or_none,     // none, or a MAP of the tile map's size
    unit_layer,        // a MAP of the tile map's size whose every cell holds
                       // a unit or nothing
    zones,             // a MAP of the tile map's size whose every value is a
                       // weather zone's number or 0
    date,              // none, or a calendar date
    some_date,         // a calendar date
    unit_of,           // a unit of a country (1 to 65) whose type is within
                       // low..high
    cargo,             // none, or a unit of a country (1 to 65) of a kind a
                       // transport carries
};

struct Row {
    TypeGetter type;
    std::string_view attribute;
    Holds holds;
    std::int32_t low = 0, high = 0;
    std::int32_t count = 0;
    // What the import's own steps answer in a part file (positions filtered
    // to the map, chits widened to every country): asked of a campaign only.
    bool campaign_only = false;
    // A values row for some entries of a list only: the first and last
    // entry it bounds, counted from 1 (0: every entry).
    std::int32_t first_entry = 0, last_entry = 0;
};

bool bounds_entry(const Row& r, std::size_t i) {
    const std::int64_t entry = std::int64_t(i) + 1;
    return r.first_entry == 0 || (entry >= r.first_entry && entry <= r.last_entry);
}

bool integer_row(Holds h) {
    return h == Holds::integers || h == Holds::unit_type || h == Holds::scrambled || h == Holds::level_picture ||
           h == Holds::column || h == Holds::row;
}
bool real_row(Holds h) { return h == Holds::real || h == Holds::scrambled_real; }

template <class T>
const TypeInfo& type_of() {
    return T::type_info();
}

// Country ids: 0 is the sea or "none", 1 to 65 the countries.
constexpr std::int32_t last_country = 65;
// The years a date may take: those the campaign data dialog offers, within
// what the engine's date arithmetic takes.
constexpr std::int32_t first_year = 0, last_year = 9999;
// Sprite numbers: at most the cells of the default sheet the object is drawn
// from (tiles 240, terrain, river, road, rail and symbol pieces at most 336,
// resources 200, units 1890); 0 is a prototype's "no picture".
constexpr std::int32_t tile_cells = 240, terrain_cells = 336, resource_cells = 200, unit_cells = 1890;
// Ids within their tables: terrain 0 to 12, resources (and fortifications) 0 to 7.
constexpr std::int32_t last_terrain = 12, last_resource = 7;
// An edge mask of a river, road, rail, symbol or resource: one bit for each
// of the directions 0 to 7. (A tile's mask also holds its sides' flags.)
constexpr std::int32_t all_directions = 255;
// The rows of the rule tables that their dialogs and the engine read by
// position, as a new campaign holds them.
constexpr std::int32_t movement_costs = 22, combat_values = value_ranges::combat_values, terrain_defences = 20, resource_kinds = 7,
                       naval_damages = 7, reinforcements = 20;
// Values that later arithmetic takes in 32 bits: a base cost (at most what the
// cost dialog offers) times an HQ rating, a cost less an increment of a
// research level, a strength as the number of its picture.
constexpr std::int32_t last_cost = 9995, last_delay = 60, no_limit = -1, last_limit = 255, last_rating = 100,
                       last_strength = 100, last_level = 5, last_increment = 100;
// A map text's pixel offsets from its tile: far beyond any window (a text is
// drawn only where it fits the view), and within what its dialog stores (a
// centred text's offset goes below 0 by half its width).
constexpr std::int32_t last_offset = 32767;
using value_ranges::most_days_per_turn;
using value_ranges::top_experience;
// The properties dialog offers a strength up to the experience + 10.
static_assert(top_experience + 10 <= last_strength);
// The unit types that have name lists: all but the HQ and the transports.
constexpr std::int32_t named_unit_types = model::last_built_type;
// The columns and rows a tile map has at the least.
constexpr std::int32_t fewest_map_tiles = 2;

const std::vector<Row>& rows() {
    using H = Holds;
    static std::vector<Row> table{
        // The campaign itself.
        {&type_of<CAMPAIGN>, "tile_map", H::record},
        // Every reader of the map takes a tile from each of its cells. The
        // view shows the map less half a tile at each edge: a map of one
        // column or one row leaves it nothing to show, and the drawing
        // nothing to copy to the screen.
        {&type_of<CAMPAIGN>, "tile_map", H::at_least, 0, 0, 0},
        {&type_of<CAMPAIGN>, "tile_map", H::map_width, fewest_map_tiles, std::numeric_limits<std::int32_t>::max()},
        {&type_of<CAMPAIGN>, "tile_map", H::map_height, fewest_map_tiles, std::numeric_limits<std::int32_t>::max()},
        {&type_of<CAMPAIGN>, "country_array", H::covering, 1, last_country},
        {&type_of<CAMPAIGN>, "date", H::some_date},
        {&type_of<CAMPAIGN>, "start_date", H::some_date},
        {&type_of<CAMPAIGN>, "end_date", H::some_date},
        {&type_of<CAMPAIGN_DATA_STRUCT>, "date", H::some_date},
        {&type_of<CAMPAIGN_DATA_STRUCT>, "end_date", H::some_date},
        {&type_of<PRODUCTION_STRUCT>, "date", H::date},
        {&type_of<PRODUCTION_STRUCT>, "unit", H::record},
        // A queued unit is counted, costed and named by its country's tables.
        {&type_of<PRODUCTION_STRUCT>, "unit", H::unit_of, 0, UNIT_ID_CONSTANTS::unit_type_count - 1},

        // Countries and their export records.
        {&type_of<COUNTRY>, "alignment", H::integers, 0, 2},
        {&type_of<COUNTRY>, "parent_id", H::integers, 0, last_country},
        {&type_of<COUNTRY>, "allied_parent_id", H::integers, 0, last_country},
        {&type_of<COUNTRY>, "axis_parent_id", H::integers, 0, last_country},
        {&type_of<COUNTRY>, "occupier_id", H::integers, 0, last_country},
        {&type_of<COUNTRY>, "mobilization_e", H::scrambled, 0, 100},
        {&type_of<COUNTRY>, "mpp_e", H::scrambled, 0, 9999},
        {&type_of<COUNTRY>, "industrial_modifier_e", H::scrambled, 0, 1000},
        {&type_of<COUNTRY>, "max_occupational_efficiency_e", H::scrambled, 0, 100},
        {&type_of<COUNTRY>, "build_penalty_e", H::scrambled, 0, 100},
        {&type_of<COUNTRY>, "fortification_delay_e", H::scrambled, 0, 365},
        {&type_of<COUNTRY>, "paratroops_supply_e", H::scrambled, 0, 11},
        {&type_of<COUNTRY>, "max_hq_attachments_e", H::scrambled, 0, 25},
        {&type_of<COUNTRY>, "max_hq_attachment_range_e", H::scrambled, 0, 25},
        {&type_of<COUNTRY>, "research", H::record},
        {&type_of<COUNTRY>, "diplomacy", H::record},
        // The combat values of every unit type and resource, from which the
        // values of the country's units are rebuilt.
        {&type_of<COUNTRY>, "combat_target_info", H::filled, 0, 29},
        {&type_of<FLAGS_DATA_STRUCT>, "alignment", H::integers, 0, 2},
        {&type_of<FLAGS_DATA_STRUCT>, "parent_id", H::integers, 0, last_country},
        {&type_of<FLAGS_DATA_STRUCT>, "allied_parent_id", H::integers, 0, last_country},
        {&type_of<FLAGS_DATA_STRUCT>, "axis_parent_id", H::integers, 0, last_country},
        {&type_of<STATUS_DATA_STRUCT>, "occupier_id", H::integers, 0, last_country},
        {&type_of<MOBILIZATION_DATA_STRUCT>, "mobilization_e", H::scrambled, 0, 100},
        {&type_of<MODIFIERS_DATA_STRUCT>, "mpp_e", H::scrambled, 0, 9999},
        {&type_of<MODIFIERS_DATA_STRUCT>, "industrial_modifier_e", H::scrambled, 0, 1000},
        {&type_of<MODIFIERS_DATA_STRUCT>, "max_occupational_efficiency_e", H::scrambled, 0, 100},
        {&type_of<MODIFIERS_DATA_STRUCT>, "build_penalty_e", H::scrambled, 0, 100},
        {&type_of<MODIFIERS_DATA_STRUCT>, "fortification_delay_e", H::scrambled, 0, 365},
        {&type_of<MODIFIERS_DATA_STRUCT>, "paratroops_supply_e", H::scrambled, 0, 11},
        {&type_of<MODIFIERS_DATA_STRUCT>, "max_hq_attachments_e", H::scrambled, 0, 25},
        {&type_of<MODIFIERS_DATA_STRUCT>, "max_hq_attachment_range_e", H::scrambled, 0, 25},

        // Research and unit build tables: indexed by technology (0 to 17),
        // level (1 to 5) and unit type.
        {&type_of<RESEARCH>, "cost_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "level_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "max_level_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "chit_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "max_chits_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "combat_target_values_increment_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "increment_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "progression_array", H::array, 1, 5},
        // An upgrade entry of three values for every unit type.
        {&type_of<RESEARCH>, "upgrade_list", H::arrays, 1, 3, UNIT_ID_CONSTANTS::unit_type_count},
        {&type_of<UNIT_BUILD_STRUCT>, "limit_array", H::array, 0, model::last_built_type},
        {&type_of<UNIT_BUILD_STRUCT>, "cost_array", H::array, 0, model::last_built_type},
        {&type_of<UNIT_BUILD_STRUCT>, "delay_array", H::array, 0, model::last_delayed_type},

        // Objects on the map.
        {&type_of<TILE>, "country_id", H::integers, 0, last_country},
        {&type_of<TILE>, "control_id", H::integers, 0, last_country},
        {&type_of<TILE>, "index", H::integers, 0, tile_cells},
        {&type_of<TERRAIN>, "index", H::integers, 0, terrain_cells},
        {&type_of<RESOURCE>, "index", H::integers, 0, resource_cells},
        {&type_of<UNIT>, "country_id", H::integers, 0, last_country},
        {&type_of<UNIT>, "control_id", H::integers, 0, last_country},
        // A transport's cargo is counted, costed and named as a unit of its
        // own country, and is of a kind that embarks.
        {&type_of<TRANSPORT>, "unit", H::cargo},
        // An HQ's rating and name list are read from it as a land unit.
        {&type_of<UNIT>, "id", H::unit_type, 0, UNIT_ID_CONSTANTS::unit_type_count - 1},
        {&type_of<UNIT>, "type_id", H::integers, 1, 3},
        // A unit's levels, as the research levels and the level spinners
        // hold them: the picture rule below and the drawing read them.
        {&type_of<UNIT>, "level_1_e", H::scrambled, 0, last_level},
        {&type_of<UNIT>, "level_2_e", H::scrambled, 0, last_level},
        {&type_of<UNIT>, "level_3_e", H::scrambled, 0, last_level},
        {&type_of<UNIT>, "index", H::integers, 0, unit_cells},
        // The picture of a unit whose picture follows its first level is
        // its level-0 picture plus the level: the research check lowers the
        // level and moves the picture down with it, the level spinners move
        // both up to the last level; the level-0 picture and those of the
        // levels after it lie on the sheet.
        {&type_of<UNIT>, "index", H::level_picture, 0, unit_cells - (LEVEL_PICTURE_CONSTANTS::level_pictures - 1)},
        {&type_of<UNIT>, "combat_target_info", H::record},

        // Ids within their tables; edge masks of the eight directions.
        {&type_of<TERRAIN>, "id", H::integers, 0, last_terrain},
        {&type_of<RESOURCE>, "id", H::integers, 0, last_resource},
        {&type_of<TERRAIN>, "edge_id", H::integers, 0, all_directions},

        // Values of units that later arithmetic takes: the strength is the
        // number of its picture, the experience bounds the strength and is
        // cut to a whole number (the properties dialog offers a strength up
        // to the experience + 10, so the most experience there is keeps
        // that within the strength's row), ratings multiply base costs. A
        // value that is not a number would never compare equal to itself.
        {&type_of<UNIT>, "strength_e", H::scrambled, 0, last_strength},
        {&type_of<CARRIER>, "carrier_strength_e", H::scrambled, 0, last_strength},
        {&type_of<UNIT>, "experience_e", H::scrambled_real, 0, top_experience},
        {&type_of<UNIT>, "morale_e", H::scrambled_real, std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int32_t>::max()},
        {&type_of<LAND_UNIT>, "hq_rating_e", H::scrambled, 0, last_rating},

        // Positions on the map: the countries' capitals, industrial and
        // supply centres, the initial units' places and the map's centre.
        // An import keeps only the positions of a part that fall on the map.
        {&type_of<MAP_POSITION>, "x", H::column, 0, 0, 0, true},
        {&type_of<MAP_POSITION>, "y", H::row, 0, 0, 0, true},
        {&type_of<DATA_MAP_ENTRY>, "x", H::column, 0, 0, 0, true},
        {&type_of<DATA_MAP_ENTRY>, "y", H::row, 0, 0, 0, true},
        {&type_of<CAMPAIGN>, "center_position", H::record},

        // Every layer the size of the tile map: those that are drawn and
        // edited are there; the game's own maps may be missing.
        {&type_of<CAMPAIGN>, "river_map", H::layer},
        {&type_of<CAMPAIGN>, "terrain_map", H::layer},
        {&type_of<CAMPAIGN>, "road_map", H::layer},
        {&type_of<CAMPAIGN>, "rail_map", H::layer},
        {&type_of<CAMPAIGN>, "symbol_map", H::layer},
        {&type_of<CAMPAIGN>, "resource_map", H::layer},
        // The initial units' entries and the checks take what a cell of the
        // unit map holds for a unit.
        {&type_of<CAMPAIGN>, "unit_map", H::unit_layer},
        {&type_of<CAMPAIGN>, "text_map", H::layer},
        {&type_of<CAMPAIGN>, "control_map", H::layer},
        {&type_of<CAMPAIGN>, "weather_map", H::zones},
        {&type_of<CAMPAIGN>, "naval_map", H::layer_or_none},
        {&type_of<CAMPAIGN>, "raider_map", H::layer_or_none},
        {&type_of<CAMPAIGN>, "intelligence_map", H::layer_or_none},
        {&type_of<CAMPAIGN>, "fog_of_war_map", H::layer_or_none},
        {&type_of<CAMPAIGN>, "resource_fog_of_war_map", H::layer_or_none},
        {&type_of<CAMPAIGN>, "ai_fog_of_war_map", H::layer_or_none},
        {&type_of<CAMPAIGN>, "ai_resource_fog_of_war_map", H::layer_or_none},
        {&type_of<CAMPAIGN>, "plan_map", H::layer_or_none},
        {&type_of<CAMPAIGN>, "waypoint_map", H::layer_or_none},
        // The zone dialogs and the drawing take each entry for a zone.
        {&type_of<CAMPAIGN>, "weather_zone_list", H::entries},
        // A zone's climate (temperate, frozen, desert) picks the set of
        // pictures its units are drawn from.
        {&type_of<WEATHER>, "zone", H::integers, value_ranges::first_climate, value_ranges::last_climate},

        // The rule tables, read by position: as many rows as a new campaign
        // has, the costs and combat values within their dialogs' ranges
        // (movement costs -1 for impassable to 8, the last three rows
        // percentages).
        {&type_of<CAMPAIGN>, "movement_cost_list", H::at_least, 0, 0, movement_costs},
        {&type_of<CAMPAIGN>, "movement_cost_list", H::values, -1, 100},
        {&type_of<CAMPAIGN>, "combat_list", H::at_least, 0, 0, combat_values},
        {&type_of<CAMPAIGN>, "terrain_defence_list", H::at_least, 0, 0, terrain_defences},
        {&type_of<CAMPAIGN>, "resource_list", H::at_least, 0, 0, resource_kinds},
        {&type_of<CAMPAIGN>, "damage_list", H::at_least, 0, 0, naval_damages},
        {&type_of<CAMPAIGN>, "reinforce_reformation_list", H::at_least, 0, 0, reinforcements},
        {&type_of<CAMPAIGN>, "economy", H::record},
        // Days per turn, the counting of the turns left steps through the
        // calendar by them: at most a year (a step of no days ends the count).
        {&type_of<ECONOMY>, "turn_length", H::integers, std::numeric_limits<std::int32_t>::min(), most_days_per_turn},
        {&type_of<ECONOMY>, "spring_length", H::integers, std::numeric_limits<std::int32_t>::min(), most_days_per_turn},
        {&type_of<ECONOMY>, "summer_length", H::integers, std::numeric_limits<std::int32_t>::min(), most_days_per_turn},
        {&type_of<ECONOMY>, "fall_length", H::integers, std::numeric_limits<std::int32_t>::min(), most_days_per_turn},
        {&type_of<ECONOMY>, "winter_length", H::integers, std::numeric_limits<std::int32_t>::min(), most_days_per_turn},
        {&type_of<CAMPAIGN>, "morale", H::record},
        // The lists and stamps every campaign is made with, which the unit
        // counts, the convoy lists and the script dialogs read.
        {&type_of<CAMPAIGN>, "loop_list", H::record},
        {&type_of<CAMPAIGN>, "convoy_event_list", H::record},
        {&type_of<CAMPAIGN>, "ai_script_stamp_array", H::record},
        {&type_of<CAMPAIGN>, "event_script_stamp_array", H::record},
        // The lists the script kinds empty and fill again on every reload
        // (a Save, a shift that rewrites the scripts): a missing one ends
        // the reload.
        {&type_of<CAMPAIGN>, "master_plan_event_list", H::record},
        {&type_of<CAMPAIGN>, "master_garrison_event_list", H::record},
        {&type_of<CAMPAIGN>, "master_fortification_event_list", H::record},
        {&type_of<CAMPAIGN>, "master_offensive_event_list", H::record},
        {&type_of<CAMPAIGN>, "master_amphibious_event_list", H::record},
        {&type_of<CAMPAIGN>, "master_transport_event_list", H::record},
        {&type_of<CAMPAIGN>, "master_amphibious_minor_event_list", H::record},
        {&type_of<CAMPAIGN>, "master_transport_minor_event_list", H::record},
        {&type_of<CAMPAIGN>, "master_fleet_event_list", H::record},
        {&type_of<CAMPAIGN>, "master_purchase_event_list", H::record},
        {&type_of<CAMPAIGN>, "master_diplomacy_event_list", H::record},
        {&type_of<CAMPAIGN>, "master_research_event_list", H::record},
        {&type_of<CAMPAIGN>, "plan_event_list", H::record},
        {&type_of<CAMPAIGN>, "purchase_event_list", H::record},
        {&type_of<CAMPAIGN>, "diplomacy_event_list", H::record},
        {&type_of<CAMPAIGN>, "research_event_list", H::record},
        {&type_of<CAMPAIGN>, "resource_event_list", H::record},
        {&type_of<CAMPAIGN>, "supply_event_list", H::record},
        {&type_of<CAMPAIGN>, "strength_event_list", H::record},
        {&type_of<CAMPAIGN>, "unit_event_list", H::record},
        {&type_of<CAMPAIGN>, "free_unit_event_list", H::record},
        {&type_of<CAMPAIGN>, "partisan_event_list", H::record},
        {&type_of<CAMPAIGN>, "surrender_1_event_list", H::record},
        {&type_of<CAMPAIGN>, "surrender_2_event_list", H::record},
        {&type_of<CAMPAIGN>, "annexation_event_list", H::record},
        {&type_of<CAMPAIGN>, "territory_event_list", H::record},
        {&type_of<CAMPAIGN>, "war_entry_event_list", H::record},
        {&type_of<CAMPAIGN>, "mobilization_1_event_list", H::record},
        {&type_of<CAMPAIGN>, "mobilization_2_event_list", H::record},
        {&type_of<CAMPAIGN>, "mobilization_3_event_list", H::record},
        {&type_of<CAMPAIGN>, "belligerence_event_list", H::record},
        {&type_of<CAMPAIGN>, "loop_event_list", H::record},
        {&type_of<CAMPAIGN>, "victory_event_list", H::record},
        {&type_of<CAMPAIGN>, "popup_event_list", H::record},
        {&type_of<CAMPAIGN>, "decision_event_list", H::record},

        // A country's build table, its values, and its chits toward every
        // country (an import widens a part's chits to every country itself).
        {&type_of<COUNTRY>, "unit_build_info", H::record},
        // The lists that drawing, placing units, the repairs, supply and
        // resource strengths, the unit counts and the war questions walk,
        // taking each entry for a record.
        {&type_of<COUNTRY>, "capitals_list", H::entries},
        {&type_of<COUNTRY>, "industrial_centers_list", H::entries},
        {&type_of<COUNTRY>, "supply_centers_list", H::entries},
        {&type_of<COUNTRY>, "production_list", H::entries},
        {&type_of<COUNTRY>, "belligerence_list", H::entries},
        // (Its readers pass over an entry without a unit, an empty one too.)
        {&type_of<COUNTRY>, "initial_units_list", H::record},
        {&type_of<UNIT_BUILD_STRUCT>, "limit_array", H::scrambled_values, no_limit, last_limit},
        {&type_of<UNIT_BUILD_STRUCT>, "cost_array", H::scrambled_values, 0, last_cost},
        {&type_of<UNIT_BUILD_STRUCT>, "delay_array", H::scrambled_values, 0, last_delay},
        // A name list for every unit type that has names (1 to 19), and
        // named HQs: the add-unit and build dialogs and the name counts read
        // each list and entry.
        {&type_of<UNIT_BUILD_STRUCT>, "name_array", H::filled_lists, 1, named_unit_types},
        {&type_of<UNIT_BUILD_STRUCT>, "hq_list", H::entries},
        {&type_of<HQ_STRUCT>, "rating", H::scrambled, 0, last_rating},
        {&type_of<DIPLOMACY>, "chit_array", H::covering, 1, last_country, 0, true},
        {&type_of<RESEARCH>, "level_array", H::values, 0, last_level},
        {&type_of<RESEARCH>, "max_level_array", H::values, 0, last_level},
        {&type_of<RESEARCH>, "increment_array", H::values, 0, last_increment},

        // Map texts: what they are drawn with, and where: the offsets are
        // added to a tile's pixel position and the font's size and weight
        // made a font of.
        {&type_of<MAP_TEXT>, "vertical", H::integers, -last_offset, last_offset},
        {&type_of<MAP_TEXT>, "horizontal", H::integers, -last_offset, last_offset},
        {&type_of<MAP_TEXT>, "text", H::record},
        {&type_of<MAP_TEXT>, "font", H::record},
        {&type_of<MAP_TEXT>, "color", H::record},
        {&type_of<MAP_TEXT>, "background", H::record},
    };
    static const bool combat_rows = [] {
        // The combat values within what their dialog offers (the most
        // experience a unit may have bounds the units' experience, which the
        // properties dialog turns into the top of a strength).
        for (std::int32_t i = 1; i <= value_ranges::combat_values; ++i) {
            const value_ranges::Range v = value_ranges::combat_value_ranges[static_cast<std::size_t>(i - 1)];
            table.push_back({&type_of<CAMPAIGN>, "combat_list", H::real_values, v.low, v.high, 0, false, i, i});
        }
        return true;
    }();
    (void)combat_rows;
    return table;
}

// The references the walk follows out of a record: from the campaign to its
// map layers and its countries, from a country to the records that its
// values index and to its queued and initial units, from a queue entry or an
// initial entry to its unit, from a transport to the unit it carries.
// Containers reached are followed whole. Nothing else is: the records of the
// events and plans that the scripts load hold units, dates and ids of their
// own making (an event's unit has no surface), which their kinds check and
// which no code takes for an index of the map or of the countries; a row of
// the table is for the records reached here.
struct Route {
    TypeGetter type;
    std::string_view attribute;
};

const std::vector<Route>& routes() {
    static const std::vector<Route> table{
        {&type_of<CAMPAIGN>, "tile_map"},
        {&type_of<CAMPAIGN>, "terrain_map"},
        {&type_of<CAMPAIGN>, "river_map"},
        {&type_of<CAMPAIGN>, "road_map"},
        {&type_of<CAMPAIGN>, "rail_map"},
        {&type_of<CAMPAIGN>, "symbol_map"},
        {&type_of<CAMPAIGN>, "resource_map"},
        {&type_of<CAMPAIGN>, "unit_map"},
        {&type_of<CAMPAIGN>, "text_map"},
        {&type_of<CAMPAIGN>, "center_position"},
        {&type_of<CAMPAIGN>, "weather_zone_list"},
        {&type_of<CAMPAIGN>, "economy"},
        {&type_of<CAMPAIGN>, "country_array"},
        {&type_of<COUNTRY>, "research"},
        {&type_of<COUNTRY>, "diplomacy"},
        {&type_of<COUNTRY>, "unit_build_info"},
        {&type_of<COUNTRY>, "production_list"},
        {&type_of<COUNTRY>, "initial_units_list"},
        {&type_of<COUNTRY>, "capitals_list"},
        {&type_of<COUNTRY>, "industrial_centers_list"},
        {&type_of<COUNTRY>, "supply_centers_list"},
        {&type_of<UNIT_BUILD_STRUCT>, "hq_list"},
        {&type_of<PRODUCTION_STRUCT>, "unit"},
        {&type_of<DATA_MAP_ENTRY>, "object"},
        {&type_of<TRANSPORT>, "unit"},
    };
    return table;
}

// ---- Looking at one value --------------------------------------------------------

bool calendar_date(const DATE& d) {
    static constexpr std::array<std::int32_t, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::int32_t y = d.year(), m = d.month(), day = d.day();
    if (y < first_year || y > last_year || m < 1 || m > 12 || day < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return day <= days[static_cast<std::size_t>(m - 1)] + (m == 2 && leap ? 1 : 0);
}

std::int32_t integer_attribute(const Object& o, std::string_view name) {
    const Attribute* a = o.type().attribute(name);
    return a && a->slot.code == TypeCode::INTEGER_32 ? *static_cast<const std::int32_t*>(a->address_in(o)) : 0;
}

// An ARRAY and its bounds.
bool array_bounds(const Object* o, std::int32_t& lower, std::int32_t& upper) {
    if (!o || o->type().kind != TypeKind::array) return false;
    lower = integer_attribute(*o, "lower");
    upper = integer_attribute(*o, "upper");
    return true;
}

bool exact_array(const Object* o, std::int32_t low, std::int32_t high) {
    std::int32_t lower = 0, upper = 0;
    return array_bounds(o, lower, upper) && lower == low && upper == high;
}

std::string range(std::int32_t low, std::int32_t high) { return std::to_string(low) + ".." + std::to_string(high); }
std::string range(const Row& r) { return range(r.low, r.high); }

std::string real_text(float v) {
    if (std::isnan(v)) return "not a number";
    if (std::isinf(v)) return v > 0 ? "infinity" : "-infinity";
    std::string t = std::to_string(v);
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

bool real_within(float v, const Row& r) {
    return std::isfinite(v) && v >= static_cast<float>(r.low) && v <= static_cast<float>(r.high);
}

bool map_known(const DoorBounds& b) { return b.map_width >= 0 && b.map_height >= 0; }

// The entries of a container of basic items, each passed to `look` until it
// answers something.
template <class Item, class Look>
std::optional<std::string> each_item(const Object& container, Look look) {
    const TypeInfo& t = container.type();
    Object& c = const_cast<Object&>(container);
    for (std::size_t i = 0, n = t.count(container); i < n; ++i)
        if (std::optional<std::string> what = look(*static_cast<const Item*>(t.element_address(c, i)), i))
            return what;
    return std::nullopt;
}

// A container's position of its i-th entry, as its class counts: an ARRAY
// from its lower index, a MAP by column and row, a list from 1.
std::string entry_name(const Object& container, std::size_t i) {
    const TypeInfo& t = container.type();
    if (t.kind == TypeKind::array) return "entry " + std::to_string(integer_attribute(container, "lower") + std::int64_t(i));
    if (t.kind == TypeKind::map) {
        const std::int64_t w = std::max(integer_attribute(container, "width"), 1);
        return "cell (" + std::to_string(std::int64_t(i) % w) + ", " + std::to_string(std::int64_t(i) / w) + ")";
    }
    return "entry " + std::to_string(i + 1);
}

// What is wrong with a reference's target, or nothing.
std::optional<std::string> wrong_target(const Row& r, const Object* target, const DoorBounds& bounds) {
    switch (r.holds) {
        case Holds::record:
            if (target) return std::nullopt;
            return std::string("is missing");
        case Holds::array:
            if (exact_array(target, r.low, r.high)) return std::nullopt;
            return "is not an array of " + range(r);
        case Holds::filled:
        case Holds::filled_lists: {
            if (!exact_array(target, r.low, r.high)) return "is not an array of " + range(r);
            const TypeInfo& t = target->type();
            Object& array = const_cast<Object&>(*target);
            for (std::size_t i = 0, n = t.count(*target); i < n; ++i) {
                const Object* entry = t.element.is_reference() ? t.element.get_ref(t.element_address(array, i)) : nullptr;
                const std::string name = "entry " + std::to_string(r.low + static_cast<std::int32_t>(i));
                if (!entry) return "has no " + name;
                if (r.holds != Holds::filled_lists) continue;
                if (!entry->type().is_container()) return name + " is no list";
                const TypeInfo& l = entry->type();
                if (!l.element.is_reference()) continue;
                Object& list = const_cast<Object&>(*entry);
                for (std::size_t k = 0, m = l.count(*entry); k < m; ++k)
                    if (!l.element.get_ref(l.element_address(list, k))) return name + " has no " + entry_name(*entry, k);
            }
            return std::nullopt;
        }
        case Holds::covering: {
            std::int32_t lower = 0, upper = 0;
            if (!array_bounds(target, lower, upper) || lower > r.low || upper < r.high)
                return "does not hold the indexes " + range(r);
            const TypeInfo& t = target->type();
            if (!t.element.is_reference()) return std::nullopt;
            Object& array = const_cast<Object&>(*target);
            for (std::int32_t i = r.low; i <= r.high; ++i)
                if (!t.element.get_ref(t.element_address(array, static_cast<std::size_t>(i - lower))))
                    return "has no entry " + std::to_string(i);
            return std::nullopt;
        }
        case Holds::arrays: {
            const std::string what = "does not hold " + std::to_string(r.count) + " arrays of " + range(r);
            if (!target || !target->type().is_container()) return what;
            const TypeInfo& t = target->type();
            const std::size_t n = t.count(*target);
            if (n < static_cast<std::size_t>(r.count) || !t.element.is_reference()) return what;
            Object& list = const_cast<Object&>(*target);
            for (std::size_t i = 0; i < n; ++i)
                if (!exact_array(t.element.get_ref(t.element_address(list, i)), r.low, r.high))
                    return "entry " + std::to_string(i + 1) + " is not an array of " + range(r);
            return std::nullopt;
        }
        case Holds::entries:
            if (!target) return std::string("is missing");
            [[fallthrough]];
        case Holds::at_least: {
            if (!target || !target->type().is_container())
                return "does not hold " + std::to_string(r.count) + " entries";
            const TypeInfo& t = target->type();
            const std::size_t n = t.count(*target);
            if (n < static_cast<std::size_t>(r.count))
                return "holds " + std::to_string(n) + " entries, fewer than " + std::to_string(r.count);
            if (!t.element.is_reference()) return std::nullopt;
            Object& list = const_cast<Object&>(*target);
            for (std::size_t i = 0; i < n; ++i)
                if (!t.element.get_ref(t.element_address(list, i))) return "has no " + entry_name(*target, i);
            return std::nullopt;
        }
        case Holds::values:
        case Holds::scrambled_values: {
            // Shape is another row's question; here only the values.
            if (!target || !target->type().is_container() || target->type().element.code != TypeCode::INTEGER_32)
                return std::nullopt;
            const bool scrambled = r.holds == Holds::scrambled_values;
            return each_item<std::int32_t>(*target, [&](std::int32_t v, std::size_t i) -> std::optional<std::string> {
                if (scrambled) v = E::decoded_integer(v);
                if (!bounds_entry(r, i) || (v >= r.low && v <= r.high)) return std::nullopt;
                return entry_name(*target, i) + " holds " + std::to_string(v) + ", outside " + range(r);
            });
        }
        case Holds::real_values:
            if (!target || !target->type().is_container() || target->type().element.code != TypeCode::REAL_32)
                return std::nullopt;
            return each_item<float>(*target, [&](float v, std::size_t i) -> std::optional<std::string> {
                if (!bounds_entry(r, i) || real_within(v, r)) return std::nullopt;
                return entry_name(*target, i) + " holds " + real_text(v) + ", outside " + range(r);
            });
        case Holds::map_width:
        case Holds::map_height: {
            if (!target || target->type().kind != TypeKind::map) return std::string("is not a map");
            const bool width = r.holds == Holds::map_width;
            const std::int32_t n = integer_attribute(*target, width ? "width" : "height");
            if (n >= r.low && n <= r.high) return std::nullopt;
            return "is a map of " + std::string(width ? "width " : "height ") + std::to_string(n) + ", outside " + range(r);
        }
        case Holds::layer:
        case Holds::layer_or_none:
        case Holds::unit_layer:
        case Holds::zones: {
            if (!target) {
                if (r.holds == Holds::layer_or_none) return std::nullopt;
                return std::string("is missing");
            }
            if (target->type().kind != TypeKind::map) return std::string("is not a map");
            if (!map_known(bounds)) return std::nullopt;
            const std::int32_t w = integer_attribute(*target, "width"), h = integer_attribute(*target, "height");
            if (w != bounds.map_width || h != bounds.map_height)
                return "is a map of " + std::to_string(w) + " by " + std::to_string(h) + ", not of the tile map's " +
                       std::to_string(bounds.map_width) + " by " + std::to_string(bounds.map_height);
            if (r.holds == Holds::unit_layer && target->type().element.is_reference()) {
                const TypeInfo& t = target->type();
                Object& map = const_cast<Object&>(*target);
                for (std::size_t i = 0, n = t.count(*target); i < n; ++i) {
                    const Object* o = t.element.get_ref(t.element_address(map, i));
                    if (o && !dynamic_cast<const UNIT*>(o))
                        return entry_name(*target, i) + " holds a " + o->type().class_name + ", not a unit";
                }
                return std::nullopt;
            }
            if (r.holds != Holds::zones || target->type().element.code != TypeCode::INTEGER_32) return std::nullopt;
            const std::int32_t zones = bounds.weather_zones;
            return each_item<std::int32_t>(*target, [&](std::int32_t v, std::size_t i) -> std::optional<std::string> {
                if (v >= 0 && v <= zones) return std::nullopt;
                return entry_name(*target, i) + " holds " + std::to_string(v) + ", outside " + range(0, zones) +
                       " (the weather zones)";
            });
        }
        case Holds::date:
        case Holds::some_date: {
            if (!target) {
                if (r.holds == Holds::date) return std::nullopt;
                return std::string("is missing");
            }
            const auto* d = dynamic_cast<const DATE*>(target);
            if (d && calendar_date(*d)) return std::nullopt;
            const std::int32_t c = d ? d->ordered_compact_date() : 0;
            return "holds " + std::to_string(c >> 16) + "-" + std::to_string((c >> 8) & 0xFF) + "-" +
                   std::to_string(c & 0xFF) + ", not a calendar date of the years " + std::to_string(first_year) +
                   " to " + std::to_string(last_year);
        }
        case Holds::unit_of:
        case Holds::cargo: {
            const auto* u = dynamic_cast<const UNIT*>(target);
            if (!target) return std::nullopt;
            if (!u) return "holds a " + target->type().class_name + ", not a unit";
            // Values outside every unit's range are the unit's own rows' to name.
            if (u->country_id() == 0) return std::string("holds a unit whose country_id is 0, of no country");
            const bool some_type = u->id() >= 0 && u->id() < UNIT_ID_CONSTANTS::unit_type_count;
            if (!some_type) return std::nullopt;
            if (r.holds == Holds::cargo && !carried_by_transports(u->id()))
                return "holds a unit whose id is " + std::to_string(u->id()) + ", a kind no transport carries";
            if (r.holds == Holds::unit_of && (u->id() < r.low || u->id() > r.high))
                return "holds a unit whose id is " + std::to_string(u->id()) + ", outside " + range(r);
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// What is wrong with the attribute's value, or nothing.
std::optional<std::string> wrong(const Row& r, const Attribute& a, const Object& o, const DoorBounds& bounds) {
    const void* at = a.address_in(o);
    if (r.holds == Holds::level_picture) {
        const std::int32_t v = *static_cast<const std::int32_t*>(at);
        const auto* u = dynamic_cast<const UNIT*>(&o);
        if (!u || !picture_follows_level_1(u->id())) return std::nullopt;
        const std::int32_t level = u->level_1();
        const std::int64_t first = std::int64_t(v) - level;
        if (first >= r.low && first <= r.high) return std::nullopt;
        return "holds " + std::to_string(v) + " with level_1 " + std::to_string(level) + ": its level-0 picture " +
               std::to_string(first) + " lies outside " + range(r) + " (the picture follows the first level)";
    }
    if (integer_row(r.holds)) {
        std::int32_t v = *static_cast<const std::int32_t*>(at);
        std::int32_t low = r.low, high = r.high;
        if (r.holds == Holds::scrambled) v = E::decoded_integer(v);
        if (r.holds == Holds::column || r.holds == Holds::row) {
            if (!map_known(bounds)) return std::nullopt;
            high = (r.holds == Holds::column ? bounds.map_width : bounds.map_height) - 1;
        }
        if (v >= low && v <= high) {
            if (r.holds != Holds::unit_type || v != UNIT_ID_CONSTANTS::hq || dynamic_cast<const LAND_UNIT*>(&o))
                return std::nullopt;
            return "holds " + std::to_string(v) + " (an HQ) in a " + o.type().class_name + ", which is no land unit";
        }
        return "holds " + std::to_string(v) + ", outside " + range(low, high) +
               (r.holds == Holds::column ? " (the map's columns)" : r.holds == Holds::row ? " (the map's rows)" : "");
    }
    if (real_row(r.holds)) {
        float v = *static_cast<const float*>(at);
        if (r.holds == Holds::scrambled_real) v = E::decoded_real(v);
        if (real_within(v, r)) return std::nullopt;
        return "holds " + real_text(v) + ", outside " + range(r);
    }
    return wrong_target(r, a.slot.get_ref(at), bounds);
}

// ---- The rows of a type ----------------------------------------------------------

struct Resolved {
    const Row* row;
    const Attribute* attribute;
    const TypeInfo* owner;
};

// What the walk needs of a type, worked out once per type: the rows that
// apply to its objects (rows of its class and of the classes it inherits
// from), the references it follows out of them, and whether it follows
// none, in which case the walk looks at its objects without marking them.
struct TypeFacts {
    std::vector<Resolved> rows;
    std::vector<const Attribute*> followed;
    bool leaf = false;
};

const Attribute& row_attribute(const Row& r, const TypeInfo& owner) {
    const Attribute* a = owner.attribute(r.attribute);
    const TypeCode code = integer_row(r.holds) ? TypeCode::INTEGER_32
                          : real_row(r.holds)  ? TypeCode::REAL_32
                                               : TypeCode::REFERENCE;
    // A row that does not fit its class is the table's own fault.
    if (!a || a->slot.code != code)
        throw std::logic_error("door check: no attribute " + std::string(r.attribute) + " of " + owner.class_name);
    return *a;
}

const TypeFacts& facts_of(const TypeInfo& t) {
    static std::unordered_map<const TypeInfo*, TypeFacts> known;
    auto it = known.find(&t);
    if (it != known.end()) return it->second;
    TypeFacts facts;
    if (t.kind == TypeKind::record) {
        for (const Row& r : rows()) {
            const TypeInfo& owner = r.type();
            if (!t.conforms_to(owner)) continue;
            facts.rows.push_back({&r, &row_attribute(r, owner), &owner});
        }
        for (const Route& r : routes()) {
            const TypeInfo& owner = r.type();
            if (!t.conforms_to(owner)) continue;
            const Attribute* a = owner.attribute(r.attribute);
            if (!a || !a->slot.is_reference())
                throw std::logic_error("door check: no reference " + std::string(r.attribute) + " of " +
                                       owner.class_name);
            facts.followed.push_back(a);
        }
        facts.leaf = facts.followed.empty();
    } else {
        facts.leaf = !(t.is_container() && t.element.is_reference());
    }
    return known.emplace(&t, std::move(facts)).first->second;
}

bool asked(const Row& r, const DoorBounds& bounds) { return !(bounds.part && r.campaign_only); }

DoorFault named_fault(const TypeInfo& owner, const Row& r, const std::string& what) {
    std::string field = owner.class_name + "." + std::string(r.attribute);
    return DoorFault{field, field + " " + what};
}

std::optional<DoorFault> fault_of(const Object& o, const TypeFacts& facts, const DoorBounds& bounds) {
    for (const Resolved& r : facts.rows)
        if (asked(*r.row, bounds))
            if (std::optional<std::string> what = wrong(*r.row, *r.attribute, o, bounds))
                return named_fault(*r.owner, *r.row, *what);
    return std::nullopt;
}

}  // namespace

DoorBounds door_bounds(const CAMPAIGN& campaign) {
    DoorBounds b;
    if (const auto& tiles = campaign.tile_map()) {
        b.map_width = tiles->width();
        b.map_height = tiles->height();
    }
    b.weather_zones = campaign.weather_zone_list() ? campaign.weather_zone_list()->count() : 0;
    return b;
}

namespace {

// Two layers of a campaign that are one map: every step that moves the
// layers one by one (a shift, a resize) would move that map twice, and the
// tile map would lose its tiles. The editor makes each layer a map of its
// own.
std::optional<DoorFault> shared_layer(const CAMPAIGN& campaign) {
    std::vector<std::pair<const Object*, const Attribute*>> layers;
    const TypeInfo& t = campaign.type();
    for (const Attribute& a : t.attributes) {
        if (!a.slot.is_reference() || a.slot.static_type().kind != TypeKind::map) continue;
        const Object* map = a.slot.get_ref(a.address_in(campaign));
        if (!map) continue;
        for (const auto& [other, name] : layers)
            if (other == map) {
                const std::string field = t.class_name + "." + a.name;
                return DoorFault{field, field + " is the map that " + t.class_name + "." + name->name +
                                            " holds, not a layer of its own"};
            }
        layers.push_back({map, &a});
    }
    return std::nullopt;
}

// A country whose id is not its place in the country array: the dialogs
// and the engine look a country up again by its id, and would find another
// country, or none.
std::optional<DoorFault> misplaced_country(const CAMPAIGN& campaign) {
    const auto& countries = campaign.country_array();
    if (!countries) return std::nullopt;
    for (std::int32_t i = countries->lower(); i <= countries->upper(); ++i) {
        const Ref<COUNTRY>& c = countries->item(i);
        if (!c || c->id() == i) continue;
        const std::string field = COUNTRY::type_info().class_name + ".id";
        return DoorFault{field, field + " of " + CAMPAIGN::type_info().class_name + ".country_array entry " +
                                    std::to_string(i) + " holds " + std::to_string(c->id()) + ", not " +
                                    std::to_string(i) + ", its place in the array"};
    }
    return std::nullopt;
}

}  // namespace

std::optional<DoorFault> door_fault(const Object& root) {
    if (const auto* campaign = dynamic_cast<const CAMPAIGN*>(&root)) {
        if (std::optional<DoorFault> shared = shared_layer(*campaign)) return shared;
        if (std::optional<DoorFault> fault = door_fault(root, door_bounds(*campaign))) return fault;
        return misplaced_country(*campaign);
    }
    return door_fault(root, DoorBounds{});
}

// Every object that the routes reach from root once, until the first fault.
std::optional<DoorFault> door_fault(const Object& root, const DoorBounds& bounds) {
    WalkMarks marks;
    std::vector<const Object*> pending{&root};
    marks.mark(&root, 1);
    std::optional<DoorFault> fault;
    const auto reach = [&](const Object* target) {
        if (fault || !target || target->walk_mark != 0) return;
        const TypeFacts& facts = facts_of(target->type());
        if (facts.leaf) {
            // Looked at again where it is shared: cheaper than a mark.
            fault = fault_of(*target, facts, bounds);
            return;
        }
        marks.mark(target, 1);
        pending.push_back(target);
    };
    while (!pending.empty() && !fault) {
        const Object& o = *pending.back();
        pending.pop_back();
        const TypeFacts& facts = facts_of(o.type());
        fault = fault_of(o, facts, bounds);
        for (const Attribute* a : facts.followed) reach(a->slot.get_ref(a->address_in(o)));
        const TypeInfo& t = o.type();
        if (t.is_container() && t.element.is_reference()) {
            Object& container = const_cast<Object&>(o);
            for (std::size_t i = 0, n = t.count(o); i < n && !fault; ++i)
                reach(t.element.get_ref(t.element_address(container, i)));
        }
    }
    return fault;
}

std::optional<DoorFault> door_fault_as(const Object& root, const DoorBounds& bounds, const TypeInfo& holder,
                                       std::string_view attribute, bool each_entry) {
    for (const Row& r : rows()) {
        const TypeInfo& owner = r.type();
        if (r.attribute != attribute || !holder.conforms_to(owner) || !asked(r, bounds)) continue;
        row_attribute(r, owner);
        if (integer_row(r.holds) || real_row(r.holds)) continue;
        if (!each_entry) {
            if (std::optional<std::string> what = wrong_target(r, &root, bounds)) return named_fault(owner, r, *what);
            continue;
        }
        const TypeInfo& t = root.type();
        if (!t.is_container() || !t.element.is_reference()) continue;
        Object& list = const_cast<Object&>(root);
        for (std::size_t i = 0, n = t.count(root); i < n; ++i)
            if (std::optional<std::string> what = wrong_target(r, t.element.get_ref(t.element_address(list, i)), bounds))
                return named_fault(owner, r, "of country " + std::to_string(i + 1) + " " + *what);
    }
    return door_fault(root, bounds);
}

std::optional<DoorRange> door_range(const TypeInfo& owner, std::string_view attribute, const DoorBounds& bounds,
                                    std::int32_t entry) {
    for (const Row& r : rows()) {
        if (r.attribute != attribute || !owner.conforms_to(r.type())) continue;
        if (entry >= 1 && !bounds_entry(r, static_cast<std::size_t>(entry - 1))) continue;
        switch (r.holds) {
            case Holds::integers:
            case Holds::unit_type:
            case Holds::real:
            case Holds::values:
            case Holds::real_values:
                return DoorRange{r.low, r.high, false};
            case Holds::scrambled:
            case Holds::scrambled_real:
            case Holds::scrambled_values:
                return DoorRange{r.low, r.high, true};
            case Holds::column:
            case Holds::row:
                if (!map_known(bounds)) return std::nullopt;
                return DoorRange{0, (r.holds == Holds::column ? bounds.map_width : bounds.map_height) - 1, false};
            default:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace campaign_files
