/*
 * Defines SOURCE_EVENT_STRUCT's factory, which fills a new record's tile reference and unit id
 * directly, and its descriptor, built once and registered with keep_type; the map_position
 * reference sorts ahead of unit_id in layout order.
 */
#include "model/source_event_struct.hpp"

namespace model {

Ref<SOURCE_EVENT_STRUCT> SOURCE_EVENT_STRUCT::make(Ref<MAP_POSITION> map_position, std::int32_t unit_id) {
    auto r = make_ref<SOURCE_EVENT_STRUCT>();
    r->map_position_ = std::move(map_position);
    r->unit_id_ = unit_id;
    return r;
}

const TypeInfo& SOURCE_EVENT_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<SOURCE_EVENT_STRUCT>("SOURCE_EVENT_STRUCT")
                                                .attribute<&SOURCE_EVENT_STRUCT::map_position_>("map_position")
                                                .attribute<&SOURCE_EVENT_STRUCT::unit_id_>("unit_id")
                                                .build());
    return info;
}

}  // namespace model
