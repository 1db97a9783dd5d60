// MOBILIZATION_1_EVENT: one block of the first mobilization event script.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/events/game_event.hpp"
#include "model/events/mobilization_1_condition_event_struct.hpp"
#include "model/events/mobilization_event_struct.hpp"

// The Ref fields start as null and country_id as 0 until make sets them. The condition is a
// MOBILIZATION_1_CONDITION_EVENT_STRUCT, not the tile-based condition record used by the plan and
// purchase scripts.
#define MOBILIZATION_1_EVENT_ATTRIBUTES(A)                                \
    A(Ref<MOBILIZATION_EVENT_STRUCT>, mobilization, nullptr, rw)          \
    A(Ref<MOBILIZATION_1_CONDITION_EVENT_STRUCT>, condition, nullptr, rw) \
    A(std::int32_t, country_id, 0, rw)

namespace model {

// Shares MOBILIZATION_EVENT_STRUCT with MOBILIZATION_2_EVENT; the two differ in how they hold
// their conditions.
class MOBILIZATION_1_EVENT : public GAME_EVENT {
    MODEL_RECORD(MOBILIZATION_1_EVENT)
public:
    MOBILIZATION_1_EVENT() = default;
    // Takes the GAME_EVENT values, then country_id, mobilization and condition, then
    // global_variable and link. make sets every field from these arguments.
    static Ref<MOBILIZATION_1_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                          Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                          std::int32_t type, std::int32_t ai, std::int32_t level,
                                          std::int32_t country_id, Ref<MOBILIZATION_EVENT_STRUCT> mobilization,
                                          Ref<MOBILIZATION_1_CONDITION_EVENT_STRUCT> condition,
                                          Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(MOBILIZATION_1_EVENT_ATTRIBUTES)

private:
    MODEL_FIELDS(MOBILIZATION_1_EVENT_ATTRIBUTES)
};

}  // namespace model
