// LOOP_STRUCT: the game's record of a unit running a loop. This program never
// makes one; such records travel with the campaign's graph.
#pragma once

#include <cstdint>

#include "model/linked_list.hpp"
#include "model/map_position.hpp"
#include "model/plan_event.hpp"
#include "model/type_info.hpp"
#include "model/unit.hpp"

namespace model {

class LOOP_STRUCT : public Object {
    MODEL_RECORD(LOOP_STRUCT)
public:
    LOOP_STRUCT() = default;

    const Ref<UNIT>& unit() const { return unit_; }

private:
    Ref<UNIT> unit_;
    Ref<PLAN_EVENT> plan_;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> waypoint_list_;
    std::int32_t turns_passed_ = 0;
};

}  // namespace model
