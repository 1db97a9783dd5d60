// MOBILIZATION_2_EVENT: one block of the second mobilization event script.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/events/game_event.hpp"
#include "model/containers/linked_list.hpp"
#include "model/events/mobilization_event_struct.hpp"
#include "model/events/variable_condition_event_struct.hpp"

// Unlike the first mobilization record, this one keeps its conditions as a list of
// VARIABLE_CONDITION_EVENT_STRUCT records and also keeps a date. Each Ref starts as null.
#define MOBILIZATION_2_EVENT_ATTRIBUTES(A)                                                          \
    A(Ref<DATE>, date, nullptr, rw)                                                                 \
    A(Ref<MOBILIZATION_EVENT_STRUCT>, mobilization, nullptr, rw)                                    \
    A(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>, variable_condition_list, nullptr, rw) \
    A(std::int32_t, country_id, 0, rw)

namespace model {

// Like the other script records, it carries the GAME_EVENT fields through inheritance and adds
// four of its own.
class MOBILIZATION_2_EVENT : public GAME_EVENT {
    MODEL_RECORD(MOBILIZATION_2_EVENT)
public:
    MOBILIZATION_2_EVENT() = default;
    // Parameters run: the GAME_EVENT values, country_id, date, mobilization, the condition list,
    // then global_variable and link. This differs from the attribute list, which starts with date.
    static Ref<MOBILIZATION_2_EVENT> make(
        Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup, Ref<STRING_8> image,
        Ref<STRING_8> sound, std::int32_t trigger, bool flag, std::int32_t type, std::int32_t ai, std::int32_t level,
        std::int32_t country_id, Ref<DATE> date, Ref<MOBILIZATION_EVENT_STRUCT> mobilization,
        Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
        Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(MOBILIZATION_2_EVENT_ATTRIBUTES)

private:
    MODEL_FIELDS(MOBILIZATION_2_EVENT_ATTRIBUTES)
};

}  // namespace model
