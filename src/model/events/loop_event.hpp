// LOOP_EVENT: one block of the loop event script.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/events/game_event.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"

// The order here is not make's order: make takes country_id, delay and failed_delay, then
// map_position, then finish_list.
#define LOOP_EVENT_ATTRIBUTES(A)                                     \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, finish_list, nullptr, rw) \
    A(Ref<MAP_POSITION>, map_position, nullptr, rw)                  \
    A(std::int32_t, country_id, 0, rw)                               \
    A(std::int32_t, delay, 0, rw)                                    \
    A(std::int32_t, failed_delay, 0, rw)

namespace model {

// Unlike LOOP_CIRCUIT and LOOP_STRUCT, which the program never makes, this record has a make and
// only read-write fields.
class LOOP_EVENT : public GAME_EVENT {
    MODEL_RECORD(LOOP_EVENT)
public:
    LOOP_EVENT() = default;
    // Returns a new record with every field set from its arguments. The GAME_EVENT values come
    // first, and global_variable and link come last.
    static Ref<LOOP_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                std::int32_t delay, std::int32_t failed_delay, Ref<MAP_POSITION> map_position,
                                Ref<LINKED_LIST<Ref<MAP_POSITION>>> finish_list,
                                Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(LOOP_EVENT_ATTRIBUTES)

private:
    MODEL_FIELDS(LOOP_EVENT_ATTRIBUTES)
};

}  // namespace model
