/*
 * Builds RESOURCE_EVENT records and their descriptor. make forwards every GAME_EVENT argument,
 * including image, sound and ai, to make_game_event. It then stores the country, the date and both
 * condition lists as given, with no null checks.
 */
#include "model/events/resource_event.hpp"

namespace model {

Ref<RESOURCE_EVENT> RESOURCE_EVENT::make(
    Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup, Ref<STRING_8> image,
    Ref<STRING_8> sound, std::int32_t trigger, bool flag, std::int32_t type, std::int32_t ai, std::int32_t level,
    std::int32_t country_id, Ref<DATE> date,
    Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
    Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> condition_position_list,
    Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link) {
    auto r = make_ref<RESOURCE_EVENT>();
    r->make_game_event(std::move(list), std::move(name), std::move(popup), std::move(image), std::move(sound), trigger,
                       flag, type, ai, level, std::move(global_variable), std::move(link));
    r->country_id_ = country_id;
    r->date_ = std::move(date);
    r->variable_condition_list_ = std::move(variable_condition_list);
    r->condition_position_list_ = std::move(condition_position_list);
    return r;
}

const TypeInfo& RESOURCE_EVENT::type_info() {
    // The function-local static is initialized on the first call only, once even with concurrent
    // callers, so later calls return the same descriptor, which inherits GAME_EVENT's.
    static const TypeInfo& info =
        keep_type(RecordBuilder<RESOURCE_EVENT>("RESOURCE_EVENT")
                      .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(RESOURCE_EVENT_ATTRIBUTES)
                      .build());
    return info;
}

}  // namespace model
