// PLAN_EVENT: one block of the eight military plan scripts (garrison 0,
// fortification 1, offensive 2, amphibious 3, transport 4, amphibious minor 5,
// transport minor 6, fleet 7). initial_size, turns_passed and the four ratios
// belong to the game's running of a plan: this program never writes them.
#pragma once

#include <cstdint>

#include "model/date.hpp"
#include "model/game_event.hpp"
#include "model/linked_list.hpp"
#include "model/map_position.hpp"
#include "model/mobilization_2_condition_event_struct.hpp"
#include "model/tactical_condition_event_struct.hpp"
#include "model/type_info.hpp"

namespace model {

// A GAME_EVENT with what a plan block needs: goal and friendly position lists, a date, tactical
// conditions, activation and cancellation condition lists, and integer and float parameters.
// CAMPAIGN keeps these records in a general master list, in one master list per plan kind, in its
// working plan_event_list and in its plan_map.
class PLAN_EVENT : public GAME_EVENT {
    MODEL_RECORD(PLAN_EVENT)
public:
    // Leaves every Ref empty and every number zero, as the member initializers below give; make
    // builds a filled record.
    PLAN_EVENT() = default;
    // AI records keep empty image and sound strings (two distinct ones) and ai 0.
    static Ref<PLAN_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                std::int32_t trigger, bool flag, std::int32_t type, std::int32_t country_id,
                                std::int32_t level, std::int32_t id, std::int32_t size, std::int32_t build_length,
                                std::int32_t length, std::int32_t edge_id,
                                Ref<LINKED_LIST<Ref<MAP_POSITION>>> goal_position_list, Ref<DATE> date,
                                std::int32_t steal, Ref<LINKED_LIST<Ref<MAP_POSITION>>> friendly_position_list,
                                Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> tactical_condition_list,
                                Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> activate_list,
                                Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> cancel_list,
                                Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    // Each getter returns a reference to the member itself. The reference is valid only while this
    // record lives, and it shows later changes made through the setters.
    const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& goal_position_list() const { return goal_position_list_; }
    const Ref<DATE>& date() const { return date_; }
    const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& friendly_position_list() const { return friendly_position_list_; }
    const Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>& activate_list() const { return activate_list_; }
    const Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>& cancel_list() const { return cancel_list_; }
    const Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>>& tactical_condition_list() const {
        return tactical_condition_list_;
    }
    std::int32_t country_id() const { return country_id_; }
    // The plan kind, 0 to 7.
    std::int32_t id() const { return id_; }
    std::int32_t steal() const { return steal_; }
    std::int32_t size() const { return size_; }
    // This class has no setter for this field, for turns_passed or for the four ratios below. On a
    // default-constructed record they read zero.
    std::int32_t initial_size() const { return initial_size_; }
    std::int32_t build_length() const { return build_length_; }
    std::int32_t length() const { return length_; }
    std::int32_t edge_id() const { return edge_id_; }
    std::int32_t turns_passed() const { return turns_passed_; }
    float start_ratio() const { return start_ratio_; }
    float cancel_ratio() const { return cancel_ratio_; }
    float tactical_defence() const { return tactical_defence_; }
    float tactical_threat() const { return tactical_threat_; }

    // Every setter stores through assign instead of writing the member directly, so all changes
    // after construction take one common path. Setting a list replaces the whole Ref; it does not
    // merge with the old list.
    void set_goal_position_list(Ref<LINKED_LIST<Ref<MAP_POSITION>>> v) { assign(goal_position_list_, std::move(v)); }
    void set_date(Ref<DATE> v) { assign(date_, std::move(v)); }
    void set_friendly_position_list(Ref<LINKED_LIST<Ref<MAP_POSITION>>> v) {
        assign(friendly_position_list_, std::move(v));
    }
    void set_activate_list(Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> v) {
        assign(activate_list_, std::move(v));
    }
    void set_cancel_list(Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> v) {
        assign(cancel_list_, std::move(v));
    }
    void set_tactical_condition_list(Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> v) {
        assign(tactical_condition_list_, std::move(v));
    }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    // Stores the value as given. Keeping id within the kinds 0 to 7 is left to the caller.
    void set_id(std::int32_t v) { assign(id_, v); }
    void set_steal(std::int32_t v) { assign(steal_, v); }
    void set_size(std::int32_t v) { assign(size_, v); }
    void set_build_length(std::int32_t v) { assign(build_length_, v); }
    void set_length(std::int32_t v) { assign(length_, v); }
    void set_edge_id(std::int32_t v) { assign(edge_id_, v); }

private:
    // The six Ref members start empty, so a default-constructed record has no lists and no date
    // until make or the setters supply them.
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> goal_position_list_;
    Ref<DATE> date_;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> friendly_position_list_;
    Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> activate_list_;
    Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> cancel_list_;
    Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> tactical_condition_list_;
    // Every integer starts at zero, which for id is the garrison kind.
    std::int32_t country_id_ = 0;
    std::int32_t id_ = 0;
    std::int32_t steal_ = 0;
    std::int32_t size_ = 0;
    std::int32_t initial_size_ = 0;
    std::int32_t build_length_ = 0;
    std::int32_t length_ = 0;
    std::int32_t edge_id_ = 0;
    std::int32_t turns_passed_ = 0;
    float start_ratio_ = 0.0f;
    float cancel_ratio_ = 0.0f;
    float tactical_defence_ = 0.0f;
    float tactical_threat_ = 0.0f;
};

}  // namespace model
