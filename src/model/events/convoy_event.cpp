/*
 * Builds convoy events on the GAME_EVENT part, then fills the convoy's own fields. type_info()
 * describes the inherited attributes and renames the shared trigger slot to country_id_trigger.
 */
#include "model/events/convoy_event.hpp"

namespace model {

Ref<CONVOY_EVENT> CONVOY_EVENT::make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                     Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t country_id_trigger,
                                     std::int32_t transfer_id_trigger, bool flag, std::int32_t type, std::int32_t ai,
                                     std::int32_t level, std::int32_t country_id, std::int32_t transfer_id,
                                     Ref<MAP_POSITION> source_position, Ref<MAP_POSITION> destination_position,
                                     std::int32_t percentage, std::int32_t max_percentage,
                                     Ref<ARRAY<std::int32_t>> season_decrease_array,
                                     Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link) {
    auto r = make_ref<CONVOY_EVENT>();
    // country_id_trigger is passed as the common trigger argument. transfer_id_trigger is not part
    // of GAME_EVENT and is set below.
    r->make_game_event(std::move(list), std::move(name), std::move(popup), std::move(image), std::move(sound),
                       country_id_trigger, flag, type, ai, level, std::move(global_variable), std::move(link));
    // The convoy's own fields are written straight to the members after the common part.
    r->transfer_id_trigger_ = transfer_id_trigger;
    r->country_id_ = country_id;
    r->transfer_id_ = transfer_id;
    r->source_position_ = std::move(source_position);
    r->destination_position_ = std::move(destination_position);
    r->percentage_ = percentage;
    r->max_percentage_ = max_percentage;
    r->season_decrease_array_ = std::move(season_decrease_array);
    return r;
}

const TypeInfo& CONVOY_EVENT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<CONVOY_EVENT>("CONVOY_EVENT")
                      .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(CONVOY_EVENT_ATTRIBUTES)
                      .rename("trigger", "country_id_trigger")
                      .build());
    return info;
}

}  // namespace model
