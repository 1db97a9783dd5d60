/*
 * Builds UNIT_EVENT records and their descriptor. make first fills the GAME_EVENT part from the
 * common arguments. It then stores the country, the full-research flag, two dates, one tile, the
 * condition list and the unit list. type_info layers the unit rows on GAME_EVENT's descriptor
 * once.
 */
#include "model/events/unit_event.hpp"

namespace model {

Ref<UNIT_EVENT> UNIT_EVENT::make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                 Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                 std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                 bool full_research, Ref<DATE> date, Ref<DATE> failsafe_date,
                                 Ref<MAP_POSITION> map_position,
                                 Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
                                 Ref<LINKED_LIST<Ref<UNIT>>> unit_list, Ref<GLOBAL_VARIABLE_STRUCT> global_variable,
                                 Ref<LINK_STRUCT> link) {
    auto r = make_ref<UNIT_EVENT>();
    r->make_game_event(std::move(list), std::move(name), std::move(popup), std::move(image), std::move(sound), trigger,
                       flag, type, ai, level, std::move(global_variable), std::move(link));
    r->country_id_ = country_id;
    // Each argument is stored as passed with no checks, so a null date or an empty unit list is
    // kept unchanged.
    r->full_research_ = full_research;
    r->date_ = std::move(date);
    r->failsafe_date_ = std::move(failsafe_date);
    r->map_position_ = std::move(map_position);
    r->variable_condition_list_ = std::move(variable_condition_list);
    // The unit list is kept as the given object, so units added through another holder of the same
    // list appear in this record too.
    r->unit_list_ = std::move(unit_list);
    return r;
}

const TypeInfo& UNIT_EVENT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<UNIT_EVENT>("UNIT_EVENT")
                                                .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(UNIT_EVENT_ATTRIBUTES)
                                                .build());
    return info;
}

}  // namespace model
