/*
 * Builds VICTORY_EVENT records. make passes the common arguments to make_game_event and then
 * stores an alignment and a date. type_info extends GAME_EVENT's descriptor with those two rows.
 */
#include "model/events/victory_event.hpp"

namespace model {

Ref<VICTORY_EVENT> VICTORY_EVENT::make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                       Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                       std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t alignment,
                                       Ref<DATE> date, Ref<GLOBAL_VARIABLE_STRUCT> global_variable,
                                       Ref<LINK_STRUCT> link) {
    auto r = make_ref<VICTORY_EVENT>();
    r->make_game_event(std::move(list), std::move(name), std::move(popup), std::move(image), std::move(sound), trigger,
                       flag, type, ai, level, std::move(global_variable), std::move(link));
    // No country_id is taken or stored. The alignment is kept as given, unchecked, and a null date
    // stays null.
    r->alignment_ = alignment;
    r->date_ = std::move(date);
    return r;
}

const TypeInfo& VICTORY_EVENT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<VICTORY_EVENT>("VICTORY_EVENT")
                      .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(VICTORY_EVENT_ATTRIBUTES)
                      .build());
    return info;
}

}  // namespace model
