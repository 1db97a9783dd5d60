/*
 * Builds HQS_DATA_STRUCT records from their one flag and describes the type to the type registry,
 * with its single field named "attachable_minors".
 */
#include "model/hqs_data_struct.hpp"

namespace model {

Ref<HQS_DATA_STRUCT> HQS_DATA_STRUCT::make(bool attachable_minors) {
    auto r = make_ref<HQS_DATA_STRUCT>();
    // Set directly; the class offers no setter for it.
    r->attachable_minors_ = attachable_minors;
    return r;
}

const TypeInfo& HQS_DATA_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<HQS_DATA_STRUCT>("HQS_DATA_STRUCT")
                                                .attribute<&HQS_DATA_STRUCT::attachable_minors_>("attachable_minors")
                                                .build());
    return info;
}

}  // namespace model
