// The rule tables a new campaign copies as a whole.
#pragma once

#include <cstdint>

#include "model/records/damage_struct.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/reinforce_reformation_struct.hpp"
#include "model/records/resource_struct.hpp"
#include "model/records/terrain_struct.hpp"

namespace tools {

// 20 kinds of ground: clear, terrain ids 0 to 10, resources 0 to 7.
model::Ref<model::GAME_LIST<model::Ref<model::TERRAIN_STRUCT>>> terrain_defence_table();
// 7 resource kinds: port, oil, mine, village, city, capital, fortress.
model::Ref<model::GAME_LIST<model::Ref<model::RESOURCE_STRUCT>>> resource_table();
// 22 values: terrain ids 1 to 10, three penalties, six weather costs, three
// percentages.
model::Ref<model::GAME_LIST<std::int32_t>> movement_cost_table();
// The movement cost of terrain id 0 to 12 as the map's terrain objects carry it.
std::int32_t terrain_movement_cost(std::int32_t terrain_id);
// 18 values: eleven experience allotments, seven general values.
model::Ref<model::GAME_LIST<float>> combat_table();
// 7 naval unit types: battleship, cruiser, destroyer, carrier, sub,
// transport, amphibious transport.
model::Ref<model::GAME_LIST<model::Ref<model::DAMAGE_STRUCT>>> damage_table();
// 20 unit types, 0 to 19.
model::Ref<model::GAME_LIST<model::Ref<model::REINFORCE_REFORMATION_STRUCT>>> reinforce_reformation_table();

}  // namespace tools
