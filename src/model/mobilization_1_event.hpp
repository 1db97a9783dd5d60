// MOBILIZATION_1_EVENT: one block of the first mobilization event script.
#pragma once

#include <cstdint>

#include "model/game_event.hpp"
#include "model/mobilization_1_condition_event_struct.hpp"
#include "model/mobilization_event_struct.hpp"
#include "model/type_info.hpp"

namespace model {

// Adds a mobilization range and a condition record to what GAME_EVENT holds; both are references
// that stay null after default construction, so code reading mobilization() or condition() must
// allow for null.
class MOBILIZATION_1_EVENT : public GAME_EVENT {
    MODEL_RECORD(MOBILIZATION_1_EVENT)
public:
    MOBILIZATION_1_EVENT() = default;
    static Ref<MOBILIZATION_1_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                          Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                          std::int32_t type, std::int32_t ai, std::int32_t level,
                                          std::int32_t country_id, Ref<MOBILIZATION_EVENT_STRUCT> mobilization,
                                          Ref<MOBILIZATION_1_CONDITION_EVENT_STRUCT> condition,
                                          Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    const Ref<MOBILIZATION_EVENT_STRUCT>& mobilization() const { return mobilization_; }
    const Ref<MOBILIZATION_1_CONDITION_EVENT_STRUCT>& condition() const { return condition_; }
    std::int32_t country_id() const { return country_id_; }

    // A different object counts as a change even if its values are equal; in a journaled event, a
    // new record that is not yet in the event's journal is entered into it.
    void set_mobilization(Ref<MOBILIZATION_EVENT_STRUCT> v) { assign(mobilization_, std::move(v)); }
    void set_condition(Ref<MOBILIZATION_1_CONDITION_EVENT_STRUCT> v) { assign(condition_, std::move(v)); }
    // MOBILIZATION_2_EVENT and MOBILIZATION_3_EVENT declare their own country_id in the same way.
    void set_country_id(std::int32_t v) { assign(country_id_, v); }

private:
    Ref<MOBILIZATION_EVENT_STRUCT> mobilization_;
    Ref<MOBILIZATION_1_CONDITION_EVENT_STRUCT> condition_;
    std::int32_t country_id_ = 0;
};

}  // namespace model
