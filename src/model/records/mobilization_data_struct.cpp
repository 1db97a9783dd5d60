/*
 * Makes mobilization records with the given value encoded, and registers the record's type
 * description once.
 */
#include "model/records/mobilization_data_struct.hpp"

namespace model {

Ref<MOBILIZATION_DATA_STRUCT> MOBILIZATION_DATA_STRUCT::make(std::int32_t mobilization) {
    auto r = make_ref<MOBILIZATION_DATA_STRUCT>();
    // Written straight to the encoded field with no range check, unlike MODIFIERS_DATA_STRUCT's
    // capped set_mpp.
    r->mobilization_e_ = E::encoded_integer(mobilization);
    return r;
}

const TypeInfo& MOBILIZATION_DATA_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<MOBILIZATION_DATA_STRUCT>("MOBILIZATION_DATA_STRUCT")
                                                MODEL_DESCRIBE(MOBILIZATION_DATA_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
