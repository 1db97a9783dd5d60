/*
 * Registers ORIENTATION_DATA_STRUCT's type description, built once on first call and kept in a
 * static.
 */
#include "model/records/orientation_data_struct.hpp"

namespace model {

const TypeInfo& ORIENTATION_DATA_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<ORIENTATION_DATA_STRUCT>("ORIENTATION_DATA_STRUCT")
                                                MODEL_DESCRIBE(ORIENTATION_DATA_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
