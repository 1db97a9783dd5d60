// BELLIGERENCE_EVENT: one block of the belligerence event script.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/events/game_event.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/events/variable_condition_event_struct.hpp"

// Expanded by MODEL_ACCESSORS and MODEL_FIELDS below. The four references start null and the two
// ids start at 0.
#define BELLIGERENCE_EVENT_ATTRIBUTES(A)                                                            \
    A(Ref<DATE>, date, nullptr, rw)                                                                 \
    A(Ref<DATE>, failsafe_date, nullptr, rw)                                                        \
    A(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>, variable_condition_list, nullptr, rw) \
    /* Pairs of country ids: x the first, y the second of each condition. */                        \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, belligerence_condition_list, nullptr, rw)                \
    A(std::int32_t, country_id, 0, rw)                                                              \
    A(std::int32_t, belligerence_id, 0, rw)

namespace model {

// Adds two dates and two condition lists to the GAME_EVENT part. The lists are separate objects,
// so a deep copy copies them and their items as well.
class BELLIGERENCE_EVENT : public GAME_EVENT {
    MODEL_RECORD(BELLIGERENCE_EVENT)
public:
    BELLIGERENCE_EVENT() = default;
    // country_id and belligerence_id come right after level and before the dates and lists.
    // Several parameters share a type, so arguments swapped by mistake still compile.
    static Ref<BELLIGERENCE_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                        Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                        std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                        std::int32_t belligerence_id, Ref<DATE> date, Ref<DATE> failsafe_date,
                                        Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
                                        Ref<LINKED_LIST<Ref<MAP_POSITION>>> belligerence_condition_list,
                                        Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(BELLIGERENCE_EVENT_ATTRIBUTES)

private:
    MODEL_FIELDS(BELLIGERENCE_EVENT_ATTRIBUTES)
};

}  // namespace model
