/*
 * Registers MAP_EDGE's type description, built once on first call and kept in a static.
 */
#include "model/records/map_edge.hpp"

namespace model {

const TypeInfo& MAP_EDGE::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<MAP_EDGE>("MAP_EDGE") MODEL_DESCRIBE(MAP_EDGE_ATTRIBUTES).build());
    return info;
}

}  // namespace model
