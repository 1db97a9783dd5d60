/*
 * Builds the TERRAIN_STRUCT type descriptor once from its attribute table and returns that same
 * descriptor on every later call.
 */
#include "model/records/terrain_struct.hpp"

namespace model {

const TypeInfo& TERRAIN_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<TERRAIN_STRUCT>("TERRAIN_STRUCT") MODEL_DESCRIBE(TERRAIN_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
