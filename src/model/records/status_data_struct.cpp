/*
 * Registers STATUS_DATA_STRUCT's type description, built once on first call and kept in a static.
 */
#include "model/records/status_data_struct.hpp"

namespace model {

const TypeInfo& STATUS_DATA_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(
        RecordBuilder<STATUS_DATA_STRUCT>("STATUS_DATA_STRUCT") MODEL_DESCRIBE(STATUS_DATA_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
