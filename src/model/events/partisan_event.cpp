/*
 * Builds a partisan block. make fills the GAME_EVENT fields through the shared initializer, then
 * sets the country, partisan_flag, range and the two bools add_unit and restricted. type_info
 * builds the descriptor on top of GAME_EVENT's.
 */
#include "model/events/partisan_event.hpp"

namespace model {

// Each own field is a plain value, so the only Refs make handles are the ones it passes on to the
// shared initializer.
Ref<PARTISAN_EVENT> PARTISAN_EVENT::make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                         Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                         std::int32_t type, std::int32_t ai, std::int32_t level,
                                         std::int32_t country_id, std::int32_t partisan_flag, std::int32_t range,
                                         bool add_unit, bool restricted, Ref<GLOBAL_VARIABLE_STRUCT> global_variable,
                                         Ref<LINK_STRUCT> link) {
    auto r = make_ref<PARTISAN_EVENT>();
    r->make_game_event(std::move(list), std::move(name), std::move(popup), std::move(image), std::move(sound), trigger,
                       flag, type, ai, level, std::move(global_variable), std::move(link));
    r->country_id_ = country_id;
    r->partisan_flag_ = partisan_flag;
    r->range_ = range;
    r->add_unit_ = add_unit;
    r->restricted_ = restricted;
    return r;
}

const TypeInfo& PARTISAN_EVENT::type_info() {
    // Built once, on the first call. The inherit step runs before this record's own attributes are
    // described.
    static const TypeInfo& info =
        keep_type(RecordBuilder<PARTISAN_EVENT>("PARTISAN_EVENT")
                      .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(PARTISAN_EVENT_ATTRIBUTES)
                      .build());
    return info;
}

}  // namespace model
