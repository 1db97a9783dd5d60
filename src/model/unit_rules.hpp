// Rules of unit kinds that several parts of the editor apply, each written
// once: which pictures follow the first level (the research check that
// lowers a level, the properties dialog's and the production queue's level
// spinners), which kinds a transport carries (the move that embarks a unit,
// the check at the door), which types are transports, which land units take
// their means from the air values, and how a unit of the map and its load
// are counted.
#pragma once

#include <cstdint>
#include <optional>

#include "model/ids.hpp"

namespace model {

// Tank groups, the three air types and carriers carry one picture for each
// level 0 to 5, the level-0 picture first, and every change of the first
// level moves the picture number by as many steps. Every other type keeps
// its picture.
namespace LEVEL_PICTURE_CONSTANTS {
constexpr std::int32_t level_pictures = 6;
}

constexpr bool picture_follows_level_1(std::int32_t unit_type) {
    return (unit_type >= UNIT_ID_CONSTANTS::tank_group && unit_type <= UNIT_ID_CONSTANTS::strategic_bombers) ||
           unit_type == UNIT_ID_CONSTANTS::carrier;
}

// The kinds a transport carries: the HQ, the ground units but rockets, and
// partisans; no rocket, air or naval unit embarks.
constexpr bool carried_by_transports(std::int32_t unit_type) {
    return (unit_type >= UNIT_ID_CONSTANTS::hq && unit_type <= UNIT_ID_CONSTANTS::tank_group &&
            unit_type != UNIT_ID_CONSTANTS::rockets) ||
           unit_type == UNIT_ID_CONSTANTS::partisans;
}

// A country's build entries: limits, costs and name lists run up to the
// partisans (transports have none), delays up to the subs.
constexpr std::int32_t last_built_type = UNIT_ID_CONSTANTS::partisans;
constexpr std::int32_t last_delayed_type = UNIT_ID_CONSTANTS::sub;

// The transport and the amphibious transport: they carry a load, have no
// build entry and keep their own cost.
constexpr bool transport_type(std::int32_t unit_type) {
    return unit_type == UNIT_ID_CONSTANTS::transport || unit_type == UNIT_ID_CONSTANTS::amphibious_transport;
}

// Anti-air and the three air types take their means from the values against
// air and bombers; every other land unit from those against soft and hard
// targets (the engine's rebuild and the averages copied into a unit alike).
constexpr bool means_from_air_values(std::int32_t unit_type) {
    return unit_type == UNIT_ID_CONSTANTS::anti_air ||
           (unit_type >= UNIT_ID_CONSTANTS::air_fleet && unit_type <= UNIT_ID_CONSTANTS::strategic_bombers);
}

// The unit types a unit of the map counts for, by its country (the engine's
// unit counts and name searches, and the build limits that the unit table
// check keeps): a transport with a load for the load's type and, when that
// is another, for its own; a load of the transport's own type counts once;
// an empty transport and any other unit for its own type. Calls
// count(type, of_load) for each, the load first.
template <class Count>
constexpr void counted_types(std::int32_t own_type, std::optional<std::int32_t> load_type, Count&& count) {
    if (load_type) count(*load_type, true);
    if (!load_type || *load_type != own_type) count(own_type, false);
}

}  // namespace model
