// SUPPLY_EVENT: one block of the supply event script.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/events/game_event.hpp"
#include "model/containers/linked_list.hpp"
#include "model/events/source_event_struct.hpp"
#include "model/events/variable_condition_event_struct.hpp"

// Rows for the supply attributes. source_list holds one SOURCE_EVENT_STRUCT per source entry and
// variable_condition_list one VARIABLE_CONDITION_EVENT_STRUCT per condition, both null until set;
// the three integers start at 0.
#define SUPPLY_EVENT_ATTRIBUTES(A)                                                                  \
    A(Ref<LINKED_LIST<Ref<SOURCE_EVENT_STRUCT>>>, source_list, nullptr, rw)                         \
    A(Ref<DATE>, date, nullptr, rw)                                                                 \
    A(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>, variable_condition_list, nullptr, rw) \
    A(std::int32_t, country_id, 0, rw)                                                              \
    A(std::int32_t, flag_id, 0, rw)                                                                 \
    A(std::int32_t, season_flag, 0, rw)

namespace model {

class SUPPLY_EVENT : public GAME_EVENT {
    MODEL_RECORD(SUPPLY_EVENT)
public:
    SUPPLY_EVENT() = default;
    // Unlike research, make takes image, sound and ai. Its scalars country_id, flag_id and
    // season_flag come before date and the lists, an order unlike the rows', so callers must
    // follow this signature, with global_variable and link last.
    static Ref<SUPPLY_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                  Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                  std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                  std::int32_t flag_id, std::int32_t season_flag, Ref<DATE> date,
                                  Ref<LINKED_LIST<Ref<SOURCE_EVENT_STRUCT>>> source_list,
                                  Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
                                  Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(SUPPLY_EVENT_ATTRIBUTES)

private:
    // Fields generated from the rows, named with a trailing underscore, which make fills directly.
    MODEL_FIELDS(SUPPLY_EVENT_ATTRIBUTES)
};

}  // namespace model
