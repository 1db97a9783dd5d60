/*
 * Builds ORIENTATION_DATA_STRUCT records and describes them to the type registry: make sets the
 * single flag on a fresh record, and type_info exposes it as the mirrored_units attribute.
 */
#include "model/orientation_data_struct.hpp"

namespace model {

Ref<ORIENTATION_DATA_STRUCT> ORIENTATION_DATA_STRUCT::make(bool mirrored_units) {
    auto r = make_ref<ORIENTATION_DATA_STRUCT>();
    r->mirrored_units_ = mirrored_units;
    return r;
}

const TypeInfo& ORIENTATION_DATA_STRUCT::type_info() {
    // A function-local static, so the description is built and kept once, on the first call, and
    // then returned as is.
    static const TypeInfo& info = keep_type(RecordBuilder<ORIENTATION_DATA_STRUCT>("ORIENTATION_DATA_STRUCT")
                                                .attribute<&ORIENTATION_DATA_STRUCT::mirrored_units_>("mirrored_units")
                                                .build());
    return info;
}

}  // namespace model
