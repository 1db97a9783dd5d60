/*
 * Builds decision events: make() fills the GAME_EVENT part first, then the decision's own fields.
 * type_info() describes the inherited attributes, then DECISION_EVENT_ATTRIBUTES, and renames
 * nothing.
 */
#include "model/events/decision_event.hpp"

namespace model {

Ref<DECISION_EVENT> DECISION_EVENT::make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                         Ref<STRING_8> image, Ref<STRING_8> sound, Ref<STRING_8> ai_response_popup,
                                         std::int32_t trigger, bool flag, bool display_first, std::int32_t type,
                                         std::int32_t ai, std::int32_t level, std::int32_t ai_response,
                                         std::int32_t decision, std::int32_t mpp, std::int32_t mpp_turns,
                                         Ref<STRING_8> mpp_text, std::int32_t country_id, Ref<DATE> date,
                                         Ref<MAP_POSITION> map_position,
                                         Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
                                         Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link) {
    auto r = make_ref<DECISION_EVENT>();
    // Only the parameters common to all events go to make_game_event. display_first,
    // ai_response_popup and the other decision values are stored below.
    r->make_game_event(std::move(list), std::move(name), std::move(popup), std::move(image), std::move(sound), trigger,
                       flag, type, ai, level, std::move(global_variable), std::move(link));
    r->ai_response_popup_ = std::move(ai_response_popup);
    r->display_first_ = display_first;
    r->ai_response_ = ai_response;
    r->decision_ = decision;
    r->mpp_ = mpp;
    r->mpp_turns_ = mpp_turns;
    r->mpp_text_ = std::move(mpp_text);
    r->country_id_ = country_id;
    r->date_ = std::move(date);
    r->map_position_ = std::move(map_position);
    r->variable_condition_list_ = std::move(variable_condition_list);
    return r;
}

const TypeInfo& DECISION_EVENT::type_info() {
    // Unlike CONVOY_EVENT, no attribute is renamed here, so the inherited trigger keeps its name.
    static const TypeInfo& info =
        keep_type(RecordBuilder<DECISION_EVENT>("DECISION_EVENT")
                      .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(DECISION_EVENT_ATTRIBUTES)
                      .build());
    return info;
}

}  // namespace model
