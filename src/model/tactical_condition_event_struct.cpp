/*
 * Makes TACTICAL_CONDITION_EVENT_STRUCT records from a tile and an id, and builds their descriptor
 * once, registered through keep_type, with the map_position reference ahead of id in layout order.
 */
#include "model/tactical_condition_event_struct.hpp"

namespace model {

Ref<TACTICAL_CONDITION_EVENT_STRUCT> TACTICAL_CONDITION_EVENT_STRUCT::make(Ref<MAP_POSITION> map_position,
                                                                           std::int32_t id) {
    auto r = make_ref<TACTICAL_CONDITION_EVENT_STRUCT>();
    r->map_position_ = std::move(map_position);
    // The id is stored as passed; nothing here holds it to a range.
    r->id_ = id;
    return r;
}

const TypeInfo& TACTICAL_CONDITION_EVENT_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<TACTICAL_CONDITION_EVENT_STRUCT>("TACTICAL_CONDITION_EVENT_STRUCT")
                      .attribute<&TACTICAL_CONDITION_EVENT_STRUCT::map_position_>("map_position")
                      .attribute<&TACTICAL_CONDITION_EVENT_STRUCT::id_>("id")
                      .build());
    return info;
}

}  // namespace model
