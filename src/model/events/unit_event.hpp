// UNIT_EVENT: one block of the unit event script, with the complete units it places.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/events/game_event.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/records/unit.hpp"
#include "model/events/variable_condition_event_struct.hpp"

// Unit rows: a date, a failsafe date, a tile, the variable conditions, the units and a
// full-research flag for a country. Reference rows start null, full_research false and country_id
// 0.
#define UNIT_EVENT_ATTRIBUTES(A)                                                                    \
    A(Ref<DATE>, date, nullptr, rw)                                                                 \
    A(Ref<DATE>, failsafe_date, nullptr, rw)                                                        \
    A(Ref<MAP_POSITION>, map_position, nullptr, rw)                                                 \
    A(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>, variable_condition_list, nullptr, rw) \
    A(Ref<LINKED_LIST<Ref<UNIT>>>, unit_list, nullptr, rw)                                          \
    A(bool, full_research, false, rw)                                                               \
    A(std::int32_t, country_id, 0, rw)

namespace model {

class UNIT_EVENT : public GAME_EVENT {
    MODEL_RECORD(UNIT_EVENT)
public:
    UNIT_EVENT() = default;
    // Parameters put country_id and full_research before the two dates, the tile and both lists,
    // not in row order, and end with global_variable and link. date and failsafe_date are separate
    // DATE arguments, either of which may be null.
    static Ref<UNIT_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                bool full_research, Ref<DATE> date, Ref<DATE> failsafe_date,
                                Ref<MAP_POSITION> map_position,
                                Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
                                Ref<LINKED_LIST<Ref<UNIT>>> unit_list, Ref<GLOBAL_VARIABLE_STRUCT> global_variable,
                                Ref<LINK_STRUCT> link);

    // Getters and setters for each row come from this expansion.
    MODEL_ACCESSORS(UNIT_EVENT_ATTRIBUTES)

private:
    // Generated from the rows; make writes these directly rather than through the accessors.
    MODEL_FIELDS(UNIT_EVENT_ATTRIBUTES)
};

}  // namespace model
