// LOOP_CIRCUIT: the game's record of a running loop event. This program never
// makes one; such records travel with the campaign's graph.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/linked_list.hpp"
#include "model/events/loop_event.hpp"
#include "model/events/loop_struct.hpp"
#include "model/records/map_position.hpp"

#define LOOP_CIRCUIT_ATTRIBUTES(A)                                     \
    A(Ref<LINKED_LIST<Ref<LOOP_STRUCT>>>, unit_list, nullptr, ro)      \
    A(Ref<LOOP_EVENT>, loop_event, nullptr, none)                      \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, start_list, nullptr, none)  \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, finish_list, nullptr, none) \
    A(std::int32_t, delay, 0, none)                                    \
    A(std::int32_t, failed_delay, 0, none)

namespace model {

class LOOP_CIRCUIT : public Object {
    MODEL_RECORD(LOOP_CIRCUIT)
public:
    LOOP_CIRCUIT() = default;

    MODEL_ACCESSORS(LOOP_CIRCUIT_ATTRIBUTES)

private:
    MODEL_FIELDS(LOOP_CIRCUIT_ATTRIBUTES)
};

}  // namespace model
