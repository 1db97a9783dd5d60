/*
 * Fills in the fields that every script block shares, and builds the GAME_EVENT descriptor that
 * each record kind's descriptor inherits.
 */
#include "model/events/game_event.hpp"

namespace model {

void GAME_EVENT::make_game_event(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                 Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                 std::int32_t type, std::int32_t ai, std::int32_t level,
                                 Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link) {
    assign(list_, std::move(list));
    assign(name_, std::move(name));
    assign(popup_, std::move(popup));
    assign(image_, std::move(image));
    assign(sound_, std::move(sound));
    assign(trigger_, trigger);
    assign(flag_, flag);
    assign(type_, type);
    assign(ai_, ai);
    assign(level_, level);
    assign(global_variable_, std::move(global_variable));
    assign(link_, std::move(link));
}

const TypeInfo& GAME_EVENT::type_info() {
    // Built once, on the first call. It is marked deferred, which matches the class's
    // MODEL_DEFERRED_RECORD and protected constructor, so a GAME_EVENT exists only as part of a
    // subclass.
    static const TypeInfo& info =
        keep_type(RecordBuilder<GAME_EVENT>("GAME_EVENT") MODEL_DESCRIBE(GAME_EVENT_ATTRIBUTES).deferred().build());
    return info;
}

}  // namespace model
