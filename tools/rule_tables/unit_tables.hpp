// The per-country unit tables and the upgrade table.
#pragma once

#include <cstdint>

#include "model/containers/array.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/unit_build_struct.hpp"

namespace tools {

inline constexpr std::int32_t country_count = 65;

model::Ref<model::GAME_LIST<model::Ref<model::UNIT_BUILD_STRUCT>>> unit_build_table();
// Entry k: the cost (or delay) array of country k, as the build table holds it.
model::Ref<model::GAME_LIST<model::Ref<model::ARRAY<std::int32_t>>>> unit_cost_table();
model::Ref<model::GAME_LIST<model::Ref<model::ARRAY<std::int32_t>>>> unit_delay_table();
// Entry k: country k's array 0 to 29 (unit types 0 to 21, resources 0 to 7).
model::Ref<model::GAME_LIST<model::Ref<model::ARRAY<model::Ref<model::COMBAT_TARGET_STRUCT>>>>> combat_target_table();
// 26 upgrade targets (unit types 1 to 18, resources 0 to 7), each three values.
model::Ref<model::GAME_LIST<model::Ref<model::ARRAY<std::int32_t>>>> upgrade_table();

}  // namespace tools
