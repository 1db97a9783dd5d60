// RESEARCH_EVENT: one block of the research AI script.
#pragma once

#include <cstdint>

#include "model/array.hpp"
#include "model/date.hpp"
#include "model/game_event.hpp"
#include "model/linked_list.hpp"
#include "model/map_position.hpp"
#include "model/mobilization_2_condition_event_struct.hpp"
#include "model/tactical_condition_event_struct.hpp"
#include "model/type_info.hpp"

namespace model {

// Adds research-specific data to GAME_EVENT. This class's own fields cover only research_array,
// date, the position list, the three condition lists and country_id; make's other parameters have
// no field here.
class RESEARCH_EVENT : public GAME_EVENT {
    MODEL_RECORD(RESEARCH_EVENT)
public:
    // The default constructor leaves every field of this class at its default; make gives a filled
    // event.
    RESEARCH_EVENT() = default;
    // AI records keep empty image and sound strings (two distinct ones) and ai 0.
    static Ref<RESEARCH_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                    std::int32_t trigger, bool flag, std::int32_t type, std::int32_t country_id,
                                    std::int32_t level, Ref<ARRAY<Ref<ARRAY<std::int32_t>>>> research_array,
                                    Ref<DATE> date, Ref<LINKED_LIST<Ref<MAP_POSITION>>> friendly_position_list,
                                    Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> tactical_condition_list,
                                    Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> activate_list,
                                    Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> cancel_list,
                                    Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    // Per technology 0 to 17.
    const Ref<ARRAY<Ref<ARRAY<std::int32_t>>>>& research_array() const { return research_array_; }
    const Ref<DATE>& date() const { return date_; }
    const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& friendly_position_list() const { return friendly_position_list_; }
    const Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>>& tactical_condition_list() const {
        return tactical_condition_list_;
    }
    // activate_list and cancel_list share one element type, so the list a condition sits in is all
    // that tells activation and cancellation apart.
    const Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>& activate_list() const { return activate_list_; }
    const Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>& cancel_list() const { return cancel_list_; }
    std::int32_t country_id() const { return country_id_; }

    // Every setter replaces the held value through assign, moving its argument in, and none checks
    // the new value.
    void set_research_array(Ref<ARRAY<Ref<ARRAY<std::int32_t>>>> v) { assign(research_array_, std::move(v)); }
    void set_date(Ref<DATE> v) { assign(date_, std::move(v)); }
    void set_friendly_position_list(Ref<LINKED_LIST<Ref<MAP_POSITION>>> v) {
        assign(friendly_position_list_, std::move(v));
    }
    void set_tactical_condition_list(Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> v) {
        assign(tactical_condition_list_, std::move(v));
    }
    void set_activate_list(Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> v) {
        assign(activate_list_, std::move(v));
    }
    void set_cancel_list(Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> v) {
        assign(cancel_list_, std::move(v));
    }
    // country_id is a plain integer, stored without encoding, unlike the encoded fields of the
    // unit and reform records.
    void set_country_id(std::int32_t v) { assign(country_id_, v); }

private:
    // The Ref fields have no initializer, so a default-constructed event holds default Refs until
    // make or the setters fill them; country_id_ starts at 0.
    Ref<ARRAY<Ref<ARRAY<std::int32_t>>>> research_array_;
    Ref<DATE> date_;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> friendly_position_list_;
    Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> tactical_condition_list_;
    Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> activate_list_;
    Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> cancel_list_;
    std::int32_t country_id_ = 0;
};

}  // namespace model
