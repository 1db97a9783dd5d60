// Id numberings of the campaign and their validity tests. Every number here is
// written into campaign files as a plain integer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace model {

// Countries: 0 the sea, 1 to 6 the major powers, 7 neutral, 8 to 65 minors.
namespace COUNTRY_ID_CONSTANTS {
constexpr std::int32_t sea = 0;
constexpr std::int32_t uk = 1;
constexpr std::int32_t china = 2;
constexpr std::int32_t usa = 3;
constexpr std::int32_t ussr = 4;
constexpr std::int32_t germany = 5;
constexpr std::int32_t japan = 6;
constexpr std::int32_t neutral = 7;
constexpr std::int32_t first_minor = 8;
constexpr std::int32_t last_country = 65;
constexpr std::int32_t country_count = 65;  // records for ids 1 to 65
}  // namespace COUNTRY_ID_CONSTANTS

namespace POLITICAL_ALIGNMENT_CONSTANTS {
constexpr std::int32_t neutral = 0;
constexpr std::int32_t axis = 1;
constexpr std::int32_t allied = 2;
}  // namespace POLITICAL_ALIGNMENT_CONSTANTS

namespace UNIT_ID_CONSTANTS {
constexpr std::int32_t hq = 0;
constexpr std::int32_t corps = 1;
constexpr std::int32_t army = 2;
constexpr std::int32_t commando = 3;
constexpr std::int32_t engineers = 4;
constexpr std::int32_t paratroops = 5;
constexpr std::int32_t anti_tank = 6;
constexpr std::int32_t anti_air = 7;
constexpr std::int32_t artillery = 8;
constexpr std::int32_t rockets = 9;
constexpr std::int32_t tank_group = 10;
constexpr std::int32_t air_fleet = 11;
constexpr std::int32_t tactical_bombers = 12;
constexpr std::int32_t strategic_bombers = 13;
constexpr std::int32_t battleship = 14;
constexpr std::int32_t cruiser = 15;
constexpr std::int32_t destroyer = 16;
constexpr std::int32_t carrier = 17;
constexpr std::int32_t sub = 18;
constexpr std::int32_t partisans = 19;
constexpr std::int32_t transport = 20;
constexpr std::int32_t amphibious_transport = 21;
constexpr std::int32_t unit_type_count = 22;
}  // namespace UNIT_ID_CONSTANTS

namespace TECHNOLOGY_ID_CONSTANTS {
constexpr std::int32_t infantry_weapons = 0;
constexpr std::int32_t heavy_tanks = 1;
constexpr std::int32_t jets = 2;
constexpr std::int32_t heavy_bombers = 3;
constexpr std::int32_t gun_laying_radar = 4;
constexpr std::int32_t long_range_aircraft = 5;
constexpr std::int32_t advanced_subs = 6;
constexpr std::int32_t artillery_weapons = 7;
constexpr std::int32_t rocket_weapons = 8;
constexpr std::int32_t anti_tank_weapons = 9;
constexpr std::int32_t motorization = 10;
constexpr std::int32_t anti_submarine_warfare = 11;
constexpr std::int32_t anti_aircraft_radar = 12;
constexpr std::int32_t amphibious_warfare = 13;
constexpr std::int32_t intelligence = 14;
constexpr std::int32_t infrastructure = 15;
constexpr std::int32_t production_technology = 16;
constexpr std::int32_t industrial_technology = 17;
constexpr std::int32_t technology_count = 18;
}  // namespace TECHNOLOGY_ID_CONSTANTS

namespace TERRAIN_ID_CONSTANTS {
constexpr std::int32_t river = 0;
constexpr std::int32_t forest = 1;
constexpr std::int32_t marsh = 2;
constexpr std::int32_t field = 3;
constexpr std::int32_t bocage = 4;
constexpr std::int32_t hill = 5;
constexpr std::int32_t mountain = 6;
constexpr std::int32_t oasis = 7;
constexpr std::int32_t desert = 8;
constexpr std::int32_t jungle = 9;
constexpr std::int32_t depression = 10;
constexpr std::int32_t road = 11;
constexpr std::int32_t rail = 12;
constexpr std::int32_t terrain_count = 13;
}  // namespace TERRAIN_ID_CONSTANTS

namespace RESOURCE_ID_CONSTANTS {
constexpr std::int32_t port = 0;
constexpr std::int32_t oil = 1;
constexpr std::int32_t mine = 2;
constexpr std::int32_t village = 3;
constexpr std::int32_t city = 4;
constexpr std::int32_t capital = 5;
constexpr std::int32_t fortification = 6;
constexpr std::int32_t fortress = 7;
constexpr std::int32_t resource_count = 8;
}  // namespace RESOURCE_ID_CONSTANTS

// Surface types of tiles and placed objects; there is no surface type 0.
namespace SURFACE_ID_CONSTANTS {
constexpr std::int32_t land = 1;
constexpr std::int32_t water = 2;
constexpr std::int32_t land_and_water = 3;
}  // namespace SURFACE_ID_CONSTANTS

namespace LEVEL_ID_CONSTANTS {
constexpr std::int32_t first_level = 0;
constexpr std::int32_t last_level = 4;
}
namespace TACTICAL_ID_CONSTANTS {
constexpr std::int32_t first_tactical = 0;
constexpr std::int32_t last_tactical = 3;
}
namespace STEAL_ID_CONSTANTS {
constexpr std::int32_t first_steal = 0;
constexpr std::int32_t last_steal = 4;
}

// Validity tests; a negative value is never valid.
constexpr bool valid_country_id(std::int32_t v) { return v >= 0 && v <= 65; }
constexpr bool valid_major_id(std::int32_t v) { return v >= 1 && v <= 6; }
constexpr bool valid_minor_id(std::int32_t v) { return v >= 8 && v <= 65; }
constexpr bool valid_alignment(std::int32_t v) { return v >= 0 && v <= 2; }
constexpr bool valid_unit_id(std::int32_t v) { return v >= 0 && v <= 21; }
constexpr bool valid_land_unit_id(std::int32_t v) { return (v >= 0 && v <= 13) || v == 19; }
constexpr bool valid_level_id(std::int32_t v) { return v >= 0 && v <= 4; }
constexpr bool valid_tactical_id(std::int32_t v) { return v >= 0 && v <= 3; }
constexpr bool valid_steal_id(std::int32_t v) { return v >= 0 && v <= 4; }
constexpr bool valid_technology_id(std::int32_t v) { return v >= 0 && v <= 17; }
constexpr bool valid_terrain_id(std::int32_t v) { return v >= 0 && v <= 12; }
constexpr bool valid_resource_id(std::int32_t v) { return v >= 0 && v <= 7; }
constexpr bool valid_surface_type(std::int32_t v) { return v >= 1 && v <= 3; }
constexpr bool valid_direction(std::int32_t v) { return v >= 0 && v <= 7; }

// The fixed English unit-type names, indexed by unit type 0 to 21.
const std::array<std::string, 22>& unit_names();

namespace DIRECTION_CONSTANTS {
constexpr std::int32_t north = 0;
constexpr std::int32_t north_east = 1;
constexpr std::int32_t east = 2;
constexpr std::int32_t south_east = 3;
constexpr std::int32_t south = 4;
constexpr std::int32_t south_west = 5;
constexpr std::int32_t west = 6;
constexpr std::int32_t north_west = 7;
}  // namespace DIRECTION_CONSTANTS

// Compass names, direction i at index i. The English set is the default; a
// user of the directions may supply its own (the main window supplies the
// localised names).
using DirectionNames = std::array<std::string, 8>;
const DirectionNames& english_direction_names();

// The names of the directions set in the edge mask (bit i for direction i),
// in direction order, joined by " + ". Bits above bit 7 are ignored.
std::string joined_direction_names(std::int32_t mask, const DirectionNames& names = english_direction_names());

// Tile geometry.
namespace TILE_CONSTANTS {
constexpr std::int32_t half_tile_width = 64;      // pixels between neighbouring tile columns
constexpr std::int32_t half_tile_height = 32;     // pixels by which odd columns lie lower
constexpr std::int32_t half_mini_tile_width = 2;  // pixels between neighbouring mini-map columns
constexpr std::int32_t tile_width = 128;
constexpr std::int32_t tile_height = 64;
}  // namespace TILE_CONSTANTS

}  // namespace model
