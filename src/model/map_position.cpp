/*
 * Creates tile positions and registers their x and y fields with the type system.
 */
#include "model/map_position.hpp"

namespace model {

// Stores x and y without bounds checks, so a negative or off-map value is kept as given.
Ref<MAP_POSITION> MAP_POSITION::make(std::int32_t x, std::int32_t y) {
    auto p = make_ref<MAP_POSITION>();
    p->x_ = x;
    p->y_ = y;
    return p;
}

const TypeInfo& MAP_POSITION::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<MAP_POSITION>("MAP_POSITION")
                                                .attribute<&MAP_POSITION::x_>("x")
                                                .attribute<&MAP_POSITION::y_>("y")
                                                .build());
    return info;
}

}  // namespace model
