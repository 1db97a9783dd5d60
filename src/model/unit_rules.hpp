// Rules of unit kinds that several parts of the editor apply, each written
// once: which pictures follow the first level (the research check that
// lowers a level, the properties dialog's and the production queue's level
// spinners) and which kinds a transport carries (the move that embarks a
// unit, the check at the door).
#pragma once

#include <cstdint>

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

}  // namespace model
