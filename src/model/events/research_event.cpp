/*
 * Builds RESEARCH_EVENT records and describes them to the type system. make first fills the
 * GAME_EVENT part through make_game_event, then stores the research fields directly. It takes no
 * image, sound or ai, so it supplies empty image and sound strings and an ai of 0 itself.
 * type_info builds the descriptor once, chaining GAME_EVENT's descriptor before the research rows.
 */
#include "model/events/research_event.hpp"

namespace model {

Ref<RESEARCH_EVENT> RESEARCH_EVENT::make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                         std::int32_t trigger, bool flag, std::int32_t type, std::int32_t country_id,
                                         std::int32_t level, Ref<ARRAY<Ref<ARRAY<std::int32_t>>>> research_array,
                                         Ref<DATE> date, Ref<LINKED_LIST<Ref<MAP_POSITION>>> friendly_position_list,
                                         Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> tactical_condition_list,
                                         Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> activate_list,
                                         Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> cancel_list,
                                         Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link) {
    auto r = make_ref<RESEARCH_EVENT>();
    // Image and sound are each built from empty text and ai is fixed at 0, so a research record
    // never carries caller values for those three.
    r->make_game_event(std::move(list), std::move(name), std::move(popup), STRING_8::make(""), STRING_8::make(""),
                       trigger, flag, type, 0, level, std::move(global_variable), std::move(link));
    // The research members are written directly rather than through any assign-based setter, and
    // each argument is stored as passed with no null check.
    r->country_id_ = country_id;
    r->research_array_ = std::move(research_array);
    r->date_ = std::move(date);
    r->friendly_position_list_ = std::move(friendly_position_list);
    r->tactical_condition_list_ = std::move(tactical_condition_list);
    r->activate_list_ = std::move(activate_list);
    r->cancel_list_ = std::move(cancel_list);
    return r;
}

const TypeInfo& RESEARCH_EVENT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<RESEARCH_EVENT>("RESEARCH_EVENT")
                      .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(RESEARCH_EVENT_ATTRIBUTES)
                      .build());
    return info;
}

}  // namespace model
