/*
 * Builds SUPPLY_EVENT_STRUCT records from a tile and a min and max pair, plus the descriptor, made
 * once and registered through keep_type, with the map_position reference placed before min and
 * max.
 */
#include "model/supply_event_struct.hpp"

namespace model {

// min and max are stored as given, with no check of their order.
Ref<SUPPLY_EVENT_STRUCT> SUPPLY_EVENT_STRUCT::make(Ref<MAP_POSITION> map_position, std::int32_t min, std::int32_t max) {
    auto r = make_ref<SUPPLY_EVENT_STRUCT>();
    r->map_position_ = std::move(map_position);
    r->min_ = min;
    r->max_ = max;
    return r;
}

const TypeInfo& SUPPLY_EVENT_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<SUPPLY_EVENT_STRUCT>("SUPPLY_EVENT_STRUCT")
                                                .attribute<&SUPPLY_EVENT_STRUCT::map_position_>("map_position")
                                                .attribute<&SUPPLY_EVENT_STRUCT::min_>("min")
                                                .attribute<&SUPPLY_EVENT_STRUCT::max_>("max")
                                                .build());
    return info;
}

}  // namespace model
