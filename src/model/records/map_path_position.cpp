/*
 * Registers MAP_PATH_POSITION's type description, built once on first call and kept in a static.
 */
#include "model/records/map_path_position.hpp"

namespace model {

const TypeInfo& MAP_PATH_POSITION::type_info() {
    static const TypeInfo& info = keep_type(
        RecordBuilder<MAP_PATH_POSITION>("MAP_PATH_POSITION") MODEL_DESCRIBE(MAP_PATH_POSITION_ATTRIBUTES).build());
    return info;
}

}  // namespace model
