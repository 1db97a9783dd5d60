/*
 * Supplies HQS_DATA_STRUCT's type description, built once on first call from
 * HQS_DATA_STRUCT_ATTRIBUTES.
 */
#include "model/records/hqs_data_struct.hpp"

namespace model {

const TypeInfo& HQS_DATA_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<HQS_DATA_STRUCT>("HQS_DATA_STRUCT") MODEL_DESCRIBE(HQS_DATA_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
