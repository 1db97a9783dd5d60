/*
 * Registers MAP_POSITION's type description, built once on first call and kept in a static.
 */
#include "model/records/map_position.hpp"

namespace model {

const TypeInfo& MAP_POSITION::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<MAP_POSITION>("MAP_POSITION") MODEL_DESCRIBE(MAP_POSITION_ATTRIBUTES).build());
    return info;
}

}  // namespace model
