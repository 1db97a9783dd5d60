// DIPLOMACY_EVENT: one block of the diplomacy AI script.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/events/game_event.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/events/mobilization_2_condition_event_struct.hpp"
#include "model/events/tactical_condition_event_struct.hpp"

// activate_list and cancel_list share one element type. A deep copy keeps an item the two lists
// share as one shared copy.
#define DIPLOMACY_EVENT_ATTRIBUTES(A)                                                               \
    A(Ref<DATE>, date, nullptr, rw)                                                                 \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, friendly_position_list, nullptr, rw)                     \
    A(Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>>, tactical_condition_list, nullptr, rw) \
    A(Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>, activate_list, nullptr, rw)     \
    A(Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>, cancel_list, nullptr, rw)       \
    A(std::int32_t, country_id, 0, rw)                                                              \
    A(std::int32_t, diplomacy_id, 0, rw)

namespace model {

// Extends GAME_EVENT with a date, a position list, three condition lists and two ids.
class DIPLOMACY_EVENT : public GAME_EVENT {
    MODEL_RECORD(DIPLOMACY_EVENT)
public:
    // Leaves the own references null and the ids 0.
    DIPLOMACY_EVENT() = default;
    // AI records keep empty image and sound strings (two distinct ones) and ai 0.
    static Ref<DIPLOMACY_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                     std::int32_t trigger, bool flag, std::int32_t type, std::int32_t country_id,
                                     std::int32_t level, std::int32_t diplomacy_id, Ref<DATE> date,
                                     Ref<LINKED_LIST<Ref<MAP_POSITION>>> friendly_position_list,
                                     Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> tactical_condition_list,
                                     Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> activate_list,
                                     Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> cancel_list,
                                     Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(DIPLOMACY_EVENT_ATTRIBUTES)

private:
    MODEL_FIELDS(DIPLOMACY_EVENT_ATTRIBUTES)
};

}  // namespace model
