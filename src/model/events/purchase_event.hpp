// PURCHASE_EVENT: one block of the purchase AI script.
#pragma once

#include <cstdint>

#include "model/containers/array.hpp"
#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/events/game_event.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/events/mobilization_2_condition_event_struct.hpp"
#include "model/events/tactical_condition_event_struct.hpp"

// The Ref fields start as null and country_id as 0. Unlike PLAN_EVENT, this record has a single
// map_position and no id, size, lengths or game-run fields, but it keeps the same friendly
// position list and three condition lists. Going by the note below, unit_array holds 19 inner
// arrays of 5 values each, 95 in all, indexed first by unit type and then by value index.
#define PURCHASE_EVENT_ATTRIBUTES(A)                                                                \
    /* Per unit type 0 to 18, the purchase values indexed 0 to 4. */                                \
    A(Ref<ARRAY<Ref<ARRAY<std::int32_t>>>>, unit_array, nullptr, rw)                                \
    A(Ref<DATE>, date, nullptr, rw)                                                                 \
    A(Ref<MAP_POSITION>, map_position, nullptr, rw)                                                 \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, friendly_position_list, nullptr, rw)                     \
    A(Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>>, tactical_condition_list, nullptr, rw) \
    A(Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>, activate_list, nullptr, rw)     \
    A(Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>, cancel_list, nullptr, rw)       \
    A(std::int32_t, country_id, 0, rw)

namespace model {

// A purchase block. Like PLAN_EVENT's, its make takes no image, sound or ai, and puts country_id
// before level; unit_array, date and map_position follow level.
class PURCHASE_EVENT : public GAME_EVENT {
    MODEL_RECORD(PURCHASE_EVENT)
public:
    PURCHASE_EVENT() = default;
    // AI records keep empty image and sound strings (two distinct ones) and ai 0.
    static Ref<PURCHASE_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                    std::int32_t trigger, bool flag, std::int32_t type, std::int32_t country_id,
                                    std::int32_t level, Ref<ARRAY<Ref<ARRAY<std::int32_t>>>> unit_array, Ref<DATE> date,
                                    Ref<MAP_POSITION> map_position,
                                    Ref<LINKED_LIST<Ref<MAP_POSITION>>> friendly_position_list,
                                    Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> tactical_condition_list,
                                    Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> activate_list,
                                    Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> cancel_list,
                                    Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    // Expands the same list as MODEL_FIELDS below, so each of the eight own fields has its
    // accessors.
    MODEL_ACCESSORS(PURCHASE_EVENT_ATTRIBUTES)

private:
    // Together with the 12 inherited GAME_EVENT fields, a purchase record holds 20 fields.
    MODEL_FIELDS(PURCHASE_EVENT_ATTRIBUTES)
};

}  // namespace model
