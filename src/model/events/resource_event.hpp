// RESOURCE_EVENT: one block of the resource event script.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/events/game_event.hpp"
#include "model/containers/linked_list.hpp"
#include "model/events/mobilization_2_condition_event_struct.hpp"
#include "model/events/variable_condition_event_struct.hpp"

// One row per resource attribute: type, name, initial value and rw. The same list is expanded for
// the accessors, the fields (country_id_ and the others that make assigns) and the descriptor, so
// a new row must also be set in make if make should fill it.
#define RESOURCE_EVENT_ATTRIBUTES(A)                                                                      \
    A(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>, variable_condition_list, nullptr, rw)       \
    A(Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>, condition_position_list, nullptr, rw) \
    A(Ref<DATE>, date, nullptr, rw)                                                                       \
    A(std::int32_t, country_id, 0, rw)

namespace model {

class RESOURCE_EVENT : public GAME_EVENT {
    MODEL_RECORD(RESOURCE_EVENT)
public:
    RESOURCE_EVENT() = default;
    // Arguments follow the GAME_EVENT order first, then country_id, date and the two lists, which
    // differs from the row order; global_variable and link come last.
    static Ref<RESOURCE_EVENT> make(
        Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup, Ref<STRING_8> image,
        Ref<STRING_8> sound, std::int32_t trigger, bool flag, std::int32_t type, std::int32_t ai, std::int32_t level,
        std::int32_t country_id, Ref<DATE> date,
        Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
        Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> condition_position_list,
        Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(RESOURCE_EVENT_ATTRIBUTES)

private:
    MODEL_FIELDS(RESOURCE_EVENT_ATTRIBUTES)
};

}  // namespace model
