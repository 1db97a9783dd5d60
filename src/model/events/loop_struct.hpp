// LOOP_STRUCT: the game's record of a unit running a loop. This program never
// makes one; such records travel with the campaign's graph.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/events/plan_event.hpp"
#include "model/records/unit.hpp"

#define LOOP_STRUCT_ATTRIBUTES(A)                                        \
    A(Ref<UNIT>, unit, nullptr, ro)                                      \
    A(Ref<PLAN_EVENT>, plan, nullptr, none)                              \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, waypoint_list, nullptr, none) \
    A(std::int32_t, turns_passed, 0, none)

namespace model {

class LOOP_STRUCT : public Object {
    MODEL_RECORD(LOOP_STRUCT)
public:
    LOOP_STRUCT() = default;

    MODEL_ACCESSORS(LOOP_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(LOOP_STRUCT_ATTRIBUTES)
};

}  // namespace model
