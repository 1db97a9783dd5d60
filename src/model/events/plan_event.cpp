/*
 * Builds a military plan block. make creates an empty record, calls the shared initializer with
 * empty image and sound strings and ai 0, then sets the plan's own numbers, lists and date.
 * type_info builds a descriptor that inherits GAME_EVENT's.
 */
#include "model/events/plan_event.hpp"

namespace model {

// Here country_id comes before level, unlike the loop, mobilization and partisan makes, and date
// sits between goal_position_list and steal. A call that swaps two int32 arguments still compiles,
// so check each argument against this order by name.
Ref<PLAN_EVENT> PLAN_EVENT::make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                 std::int32_t trigger, bool flag, std::int32_t type, std::int32_t country_id,
                                 std::int32_t level, std::int32_t id, std::int32_t size, std::int32_t build_length,
                                 std::int32_t length, std::int32_t edge_id,
                                 Ref<LINKED_LIST<Ref<MAP_POSITION>>> goal_position_list, Ref<DATE> date,
                                 std::int32_t steal, Ref<LINKED_LIST<Ref<MAP_POSITION>>> friendly_position_list,
                                 Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> tactical_condition_list,
                                 Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> activate_list,
                                 Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> cancel_list,
                                 Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link) {
    auto r = make_ref<PLAN_EVENT>();
    r->make_game_event(std::move(list), std::move(name), std::move(popup), STRING_8::make(""), STRING_8::make(""),
                       trigger, flag, type, 0, level, std::move(global_variable), std::move(link));
    r->country_id_ = country_id;
    r->id_ = id;
    r->size_ = size;
    r->build_length_ = build_length;
    r->length_ = length;
    r->edge_id_ = edge_id;
    r->goal_position_list_ = std::move(goal_position_list);
    r->date_ = std::move(date);
    r->steal_ = steal;
    r->friendly_position_list_ = std::move(friendly_position_list);
    r->tactical_condition_list_ = std::move(tactical_condition_list);
    r->activate_list_ = std::move(activate_list);
    // initial_size, turns_passed and the four ratios are never assigned here. A new plan keeps
    // their starting values from the attribute list, 0 for the int and 0.0f for each float.
    r->cancel_list_ = std::move(cancel_list);
    return r;
}

const TypeInfo& PLAN_EVENT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<PLAN_EVENT>("PLAN_EVENT")
                                                .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(PLAN_EVENT_ATTRIBUTES)
                                                .build());
    return info;
}

}  // namespace model
