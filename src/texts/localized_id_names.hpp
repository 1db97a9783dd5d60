// The words of the user's language for the small integer ids of a campaign:
// countries, terrain, resources, unit types, technologies, alignments, surface types and
// directions. Each id maps to a localisation key; each call builds a new
// array from the current texts, so a campaign's own texts show at once.
// The orders of these tables differ from the order of the key list: a name is
// always found through its id's key, never by position in the key list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ids.hpp"
#include "texts/localization_text.hpp"

namespace texts {

// Names indexed by id from `lower` to `upper`.
class NameArray {
public:
    NameArray(std::int32_t lower, std::vector<std::string> names) : lower_(lower), names_(std::move(names)) {}

    std::int32_t lower() const { return lower_; }
    std::int32_t upper() const { return lower_ + count() - 1; }
    std::int32_t count() const { return static_cast<std::int32_t>(names_.size()); }
    bool valid_index(std::int32_t id) const { return id >= lower_ && id <= upper(); }

    // The name of the id; the empty text for an id outside the table.
    const std::string& item(std::int32_t id) const;
    const std::string& operator[](std::int32_t id) const { return item(id); }

private:
    std::int32_t lower_;
    std::vector<std::string> names_;
};

// The key of each id, indexed by id (surface types from 1, the others from 0).
inline constexpr std::array<std::string_view, 66> country_name_keys = {
    "#SEA=",          "#UK=",           "#CHINA=",       "#USA=",          "#USSR=",         "#GERMANY=",
    "#JAPAN=",        "#NEUTRAL=",      "#ABYSSINIA=",   "#ALGERIA=",      "#ARGENTINA=",    "#AUSTRALIA=",
    "#BALTIC_STATES=", "#BENELUX=",     "#BRAZIL=",      "#BRUNEI=",       "#BULGARIA=",     "#BURMA=",
    "#CANADA=",       "#CHILE=",        "#COLOMBIA=",    "#DENMARK=",      "#DUTCH_INDIES=", "#EAST_INDIA=",
    "#EGYPT=",        "#FINLAND=",      "#FRANCE=",      "#GREECE=",       "#HUNGARY=",      "#HONG_KONG=",
    "#ICELAND=",      "#INDOCHINA=",    "#IRAQ=",        "#IRELAND=",      "#ITALY=",        "#MANCHURIA=",
    "#MONGOLIA=",     "#NANJING=",      "#MEXICO=",      "#NEW_ZEALAND=",  "#NORWAY=",       "#PERSIA=",
    "#PERU=",         "#POLAND=",       "#POLYNESIA=",   "#PORTUGAL=",     "#RHODESIA=",     "#ROMANIA=",
    "#SAUDI_ARABIA=", "#SINGAPORE=",    "#SOLOMONS=",    "#SOUTH_AFRICA=", "#SPAIN=",        "#SUDAN=",
    "#SWEDEN=",       "#SWITZERLAND=",  "#SYRIA=",       "#THAILAND=",     "#TIBET=",        "#TUNISIA=",
    "#TURKEY=",       "#VENEZUELA=",    "#VICHY_FRANCE=", "#WEST_AFRICA=", "#WEST_INDIA=",   "#YUGOSLAVIA=",
};

inline constexpr std::array<std::string_view, 13> terrain_name_keys = {
    "#RIVER=", "#FOREST=", "#MARSH=",  "#FIELD=",      "#BOCAGE=", "#HILL=", "#MOUNTAIN=",
    "#OASIS=", "#DESERT=", "#JUNGLE=", "#DEPRESSION=", "#ROAD=",   "#RAIL=",
};

inline constexpr std::array<std::string_view, 8> resource_name_keys = {
    "#PORT=", "#OIL=", "#MINE=", "#VILLAGE=", "#CITY=", "#CAPITAL=", "#FORTIFICATION=", "#FORTRESS=",
};

inline constexpr std::array<std::string_view, 22> unit_type_name_keys = {
    "#HQ=",          "#CORPS=",      "#ARMY=",        "#COMMANDO=",          "#ENGINEERS=",         "#PARATROOPS=",
    "#ANTI_TANK=",   "#ANTI_AIR=",   "#ARTILLERY=",   "#ROCKETS=",           "#TANK_GROUP=",        "#AIR_FLEET=",
    "#TACTICAL_BOMBERS=", "#STRATEGIC_BOMBERS=", "#BATTLESHIP=", "#CRUISER=", "#DESTROYER=",        "#CARRIER=",
    "#SUB=",         "#PARTISANS=",  "#TRANSPORT=",   "#AMPHIBIOUS_TRANSPORT=",
};

inline constexpr std::array<std::string_view, 18> technology_name_keys = {
    "#INFANTRY_WEAPONS=",  "#HEAVY_TANKS=",        "#JETS=",          "#HEAVY_BOMBERS=",
    "#GUN_LAYING_RADAR=",  "#LONG_RANGE_AIRCRAFT=", "#ADVANCED_SUBS=", "#ARTILLERY_WEAPONS=",
    "#ROCKET_WEAPONS=",    "#ANTI_TANK_WEAPONS=",  "#MOTORIZATION=",  "#ANTI_SUBMARINE_WARFARE=",
    "#ANTI_AIRCRAFT_RADAR=", "#AMPHIBIOUS_WARFARE=", "#INTELLIGENCE=", "#INFRASTRUCTURE=",
    "#PRODUCTION_TECHNOLOGY=", "#INDUSTRIAL_TECHNOLOGY=",
};

inline constexpr std::array<std::string_view, 3> alignment_name_keys = {"#PA_NEUTRAL=", "#PA_AXIS=", "#PA_ALLIED="};

// Surface types 1 to 3 (element 0 is surface type 1).
inline constexpr std::array<std::string_view, 3> surface_type_name_keys = {"#LAND=", "#WATER=", "#LAND_+_WATER="};

NameArray country_name(const LOCALIZATION_TEXT& texts);       // 0 to 65
NameArray terrain_name(const LOCALIZATION_TEXT& texts);       // 0 to 12
NameArray resource_name(const LOCALIZATION_TEXT& texts);      // 0 to 7
NameArray unit_type_name(const LOCALIZATION_TEXT& texts);     // 0 to 21
NameArray technology_name(const LOCALIZATION_TEXT& texts);    // 0 to 17
NameArray alignment_name(const LOCALIZATION_TEXT& texts);     // 0 to 2
NameArray surface_type_name(const LOCALIZATION_TEXT& texts);  // 1 to 3

// The eight compass names, direction i at index i: the four main directions
// are the texts of "#NORTH=", "#EAST=", "#SOUTH=" and "#WEST="; the others join
// their north or south word and their east or west word with a blank. Give
// them to model::joined_direction_names for localised edge-mask names.
model::DirectionNames direction_names(const LOCALIZATION_TEXT& texts);

}  // namespace texts
