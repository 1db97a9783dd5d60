/*
 * Supplies FLAGS_DATA_STRUCT's type description, built once on first call from
 * FLAGS_DATA_STRUCT_ATTRIBUTES.
 */
#include "model/records/flags_data_struct.hpp"

namespace model {

const TypeInfo& FLAGS_DATA_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(
        RecordBuilder<FLAGS_DATA_STRUCT>("FLAGS_DATA_STRUCT") MODEL_DESCRIBE(FLAGS_DATA_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
