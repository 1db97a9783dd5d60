/*
 * Builds WAR_ENTRY_EVENT records, which hold a country, an alignment and a date on top of the
 * GAME_EVENT fields. make fills the common part through make_game_event before setting those
 * three. type_info builds its descriptor once on GAME_EVENT's.
 */
#include "model/events/war_entry_event.hpp"

namespace model {

Ref<WAR_ENTRY_EVENT> WAR_ENTRY_EVENT::make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                           Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                           std::int32_t type, std::int32_t ai, std::int32_t level,
                                           std::int32_t country_id, std::int32_t alignment, Ref<DATE> date,
                                           Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link) {
    auto r = make_ref<WAR_ENTRY_EVENT>();
    r->make_game_event(std::move(list), std::move(name), std::move(popup), std::move(image), std::move(sound), trigger,
                       flag, type, ai, level, std::move(global_variable), std::move(link));
    // The three values go straight into the members as passed, without assign and without range or
    // null checks.
    r->country_id_ = country_id;
    r->alignment_ = alignment;
    r->date_ = std::move(date);
    return r;
}

const TypeInfo& WAR_ENTRY_EVENT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<WAR_ENTRY_EVENT>("WAR_ENTRY_EVENT")
                      .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(WAR_ENTRY_EVENT_ATTRIBUTES)
                      .build());
    return info;
}

}  // namespace model
