/*
 * Creates path-search nodes and registers their x, y and distance fields.
 */
#include "model/map_path_position.hpp"

namespace model {

// The distance is stored unchecked. A NaN distance compares false both ways under is_less, so
// is_equivalent reports such a node as equivalent to every other.
Ref<MAP_PATH_POSITION> MAP_PATH_POSITION::make(std::int32_t x, std::int32_t y, float distance) {
    auto p = make_ref<MAP_PATH_POSITION>();
    p->x_ = x;
    p->y_ = y;
    p->distance_ = distance;
    return p;
}

const TypeInfo& MAP_PATH_POSITION::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<MAP_PATH_POSITION>("MAP_PATH_POSITION")
                                                .attribute<&MAP_PATH_POSITION::x_>("x")
                                                .attribute<&MAP_PATH_POSITION::y_>("y")
                                                .attribute<&MAP_PATH_POSITION::distance_>("distance")
                                                .build());
    return info;
}

}  // namespace model
