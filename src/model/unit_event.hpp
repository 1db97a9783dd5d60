// UNIT_EVENT: one block of the unit event script, with the complete units it places.
#pragma once

#include <cstdint>

#include "model/date.hpp"
#include "model/game_event.hpp"
#include "model/linked_list.hpp"
#include "model/map_position.hpp"
#include "model/type_info.hpp"
#include "model/unit.hpp"
#include "model/variable_condition_event_struct.hpp"

namespace model {

// A GAME_EVENT that also carries its own date, a failsafe date, a map position, a list of variable
// conditions, the units it places, a country id and a full research flag.
class UNIT_EVENT : public GAME_EVENT {
    MODEL_RECORD(UNIT_EVENT)
public:
    UNIT_EVENT() = default;
    // The arguments country_id to unit_list match this class's fields; the leading arguments, list
    // to level, and the closing global_variable and link are the same ones VICTORY_EVENT::make
    // takes.
    static Ref<UNIT_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                bool full_research, Ref<DATE> date, Ref<DATE> failsafe_date,
                                Ref<MAP_POSITION> map_position,
                                Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
                                Ref<LINKED_LIST<Ref<UNIT>>> unit_list, Ref<GLOBAL_VARIABLE_STRUCT> global_variable,
                                Ref<LINK_STRUCT> link);

    const Ref<DATE>& date() const { return date_; }
    const Ref<DATE>& failsafe_date() const { return failsafe_date_; }
    const Ref<MAP_POSITION>& map_position() const { return map_position_; }
    const Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>& variable_condition_list() const {
        return variable_condition_list_;
    }
    // The placed units sit in one linked list reached through a Ref; the getter hands back that
    // Ref as it is, so changes through it change this event's list.
    const Ref<LINKED_LIST<Ref<UNIT>>>& unit_list() const { return unit_list_; }
    bool full_research() const { return full_research_; }
    std::int32_t country_id() const { return country_id_; }

    // Each setter hands its value to the inherited assign instead of writing the field; Ref values
    // are taken by value and moved in.
    void set_date(Ref<DATE> v) { assign(date_, std::move(v)); }
    void set_failsafe_date(Ref<DATE> v) { assign(failsafe_date_, std::move(v)); }
    void set_map_position(Ref<MAP_POSITION> v) { assign(map_position_, std::move(v)); }
    void set_variable_condition_list(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> v) {
        assign(variable_condition_list_, std::move(v));
    }
    void set_unit_list(Ref<LINKED_LIST<Ref<UNIT>>> v) { assign(unit_list_, std::move(v)); }
    void set_full_research(bool v) { assign(full_research_, v); }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }

private:
    // These Ref fields have no initializer, so they hold a default Ref until make or a setter
    // fills them.
    Ref<DATE> date_;
    Ref<DATE> failsafe_date_;
    Ref<MAP_POSITION> map_position_;
    Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list_;
    Ref<LINKED_LIST<Ref<UNIT>>> unit_list_;
    // An event made by the default constructor keeps false and 0 here until make or the setters
    // change them.
    bool full_research_ = false;
    std::int32_t country_id_ = 0;
};

}  // namespace model
