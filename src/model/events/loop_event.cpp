/*
 * Builds a loop event block. make fills the shared GAME_EVENT fields first, then the loop's own
 * country, delays, position and finish list. type_info builds the descriptor once, on top of
 * GAME_EVENT's.
 */
#include "model/events/loop_event.hpp"

namespace model {

Ref<LOOP_EVENT> LOOP_EVENT::make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                 Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                 std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                 std::int32_t delay, std::int32_t failed_delay, Ref<MAP_POSITION> map_position,
                                 Ref<LINKED_LIST<Ref<MAP_POSITION>>> finish_list,
                                 Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link) {
    auto r = make_ref<LOOP_EVENT>();
    // Every GAME_EVENT field, including the image, sound and ai the caller supplies, goes through
    // the shared initializer before this record's own fields are set.
    r->make_game_event(std::move(list), std::move(name), std::move(popup), std::move(image), std::move(sound), trigger,
                       flag, type, ai, level, std::move(global_variable), std::move(link));
    r->country_id_ = country_id;
    r->delay_ = delay;
    r->failed_delay_ = failed_delay;
    r->map_position_ = std::move(map_position);
    r->finish_list_ = std::move(finish_list);
    return r;
}

const TypeInfo& LOOP_EVENT::type_info() {
    // Calling GAME_EVENT::type_info here builds the base descriptor first if no earlier call has
    // built it.
    static const TypeInfo& info = keep_type(RecordBuilder<LOOP_EVENT>("LOOP_EVENT")
                                                .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(LOOP_EVENT_ATTRIBUTES)
                                                .build());
    return info;
}

}  // namespace model
