/*
 * Registers RESOURCE_STRUCT's type description, built once on first call and kept in a static.
 */
#include "model/records/resource_struct.hpp"

namespace model {

const TypeInfo& RESOURCE_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<RESOURCE_STRUCT>("RESOURCE_STRUCT") MODEL_DESCRIBE(RESOURCE_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
