// MOBILIZATION_2_EVENT: one block of the second mobilization event script.
#pragma once

#include <cstdint>

#include "model/date.hpp"
#include "model/game_event.hpp"
#include "model/linked_list.hpp"
#include "model/mobilization_event_struct.hpp"
#include "model/type_info.hpp"
#include "model/variable_condition_event_struct.hpp"

namespace model {

// Adds a date, a mobilization range and a list of variable conditions to GAME_EVENT; all three are
// references and are null after default construction.
class MOBILIZATION_2_EVENT : public GAME_EVENT {
    MODEL_RECORD(MOBILIZATION_2_EVENT)
public:
    MOBILIZATION_2_EVENT() = default;
    static Ref<MOBILIZATION_2_EVENT> make(
        Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup, Ref<STRING_8> image,
        Ref<STRING_8> sound, std::int32_t trigger, bool flag, std::int32_t type, std::int32_t ai, std::int32_t level,
        std::int32_t country_id, Ref<DATE> date, Ref<MOBILIZATION_EVENT_STRUCT> mobilization,
        Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
        Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    const Ref<DATE>& date() const { return date_; }
    const Ref<MOBILIZATION_EVENT_STRUCT>& mobilization() const { return mobilization_; }
    // Returns the list reference; adding or removing entries goes through the list's own
    // operations, which record those edits themselves, not through this event.
    const Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>& variable_condition_list() const {
        return variable_condition_list_;
    }
    std::int32_t country_id() const { return country_id_; }

    // Replacing the date compares by object identity, like the other reference setters.
    void set_date(Ref<DATE> v) { assign(date_, std::move(v)); }
    void set_mobilization(Ref<MOBILIZATION_EVENT_STRUCT> v) { assign(mobilization_, std::move(v)); }
    // Puts a whole list in place: the event then refers to that list object, and any other holder
    // of it sees the same entries. Replacing it records one change.
    void set_variable_condition_list(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> v) {
        assign(variable_condition_list_, std::move(v));
    }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }

private:
    Ref<DATE> date_;
    Ref<MOBILIZATION_EVENT_STRUCT> mobilization_;
    Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list_;
    std::int32_t country_id_ = 0;
};

}  // namespace model
