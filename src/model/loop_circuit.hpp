// LOOP_CIRCUIT: the game's record of a running loop event. This program never
// makes one; such records travel with the campaign's graph.
#pragma once

#include <cstdint>

#include "model/linked_list.hpp"
#include "model/loop_event.hpp"
#include "model/loop_struct.hpp"
#include "model/map_position.hpp"
#include "model/type_info.hpp"

namespace model {

class LOOP_CIRCUIT : public Object {
    MODEL_RECORD(LOOP_CIRCUIT)
public:
    LOOP_CIRCUIT() = default;

    const Ref<LINKED_LIST<Ref<LOOP_STRUCT>>>& unit_list() const { return unit_list_; }

private:
    Ref<LINKED_LIST<Ref<LOOP_STRUCT>>> unit_list_;
    Ref<LOOP_EVENT> loop_event_;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> start_list_;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> finish_list_;
    std::int32_t delay_ = 0;
    std::int32_t failed_delay_ = 0;
};

}  // namespace model
