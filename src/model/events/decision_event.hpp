// DECISION_EVENT: one block of the decision event script.
#pragma once

#include <cstdint>
#include <string>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/events/game_event.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/containers/string_8.hpp"
#include "model/events/variable_condition_event_struct.hpp"

// ai_response_popup and mpp_text have the kind text, where the other entries have rw. The rest
// start null, false or 0.
#define DECISION_EVENT_ATTRIBUTES(A)                                                                \
    A(Ref<STRING_8>, ai_response_popup, nullptr, text)                                              \
    A(Ref<STRING_8>, mpp_text, nullptr, text)                                                       \
    A(Ref<DATE>, date, nullptr, rw)                                                                 \
    A(Ref<MAP_POSITION>, map_position, nullptr, rw)                                                 \
    A(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>, variable_condition_list, nullptr, rw) \
    A(bool, display_first, false, rw)                                                               \
    A(std::int32_t, country_id, 0, rw)                                                              \
    A(std::int32_t, ai_response, 0, rw)                                                             \
    A(std::int32_t, decision, 0, rw)                                                                \
    A(std::int32_t, mpp, 0, rw)                                                                     \
    A(std::int32_t, mpp_turns, 0, rw)

namespace model {

// Extends GAME_EVENT with an AI response, the mpp values, a date, a map position and a condition
// list.
class DECISION_EVENT : public GAME_EVENT {
    MODEL_RECORD(DECISION_EVENT)
public:
    DECISION_EVENT() = default;
    // Common and own values interleave: ai_response_popup follows sound, and display_first sits
    // between flag and type. Many parameters share a type, so arguments swapped by position still
    // compile.
    static Ref<DECISION_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                    Ref<STRING_8> image, Ref<STRING_8> sound, Ref<STRING_8> ai_response_popup,
                                    std::int32_t trigger, bool flag, bool display_first, std::int32_t type,
                                    std::int32_t ai, std::int32_t level, std::int32_t ai_response,
                                    std::int32_t decision, std::int32_t mpp, std::int32_t mpp_turns,
                                    Ref<STRING_8> mpp_text, std::int32_t country_id, Ref<DATE> date,
                                    Ref<MAP_POSITION> map_position,
                                    Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
                                    Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(DECISION_EVENT_ATTRIBUTES)

private:
    MODEL_FIELDS(DECISION_EVENT_ATTRIBUTES)
};

}  // namespace model
