/*
 * Builds RESOURCE_STRUCT's descriptor once, on the first call, with its two encoded INTEGER_32
 * fields value_e and max_strength_e, and registers it through keep_type.
 */
#include "model/resource_struct.hpp"

namespace model {

const TypeInfo& RESOURCE_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<RESOURCE_STRUCT>("RESOURCE_STRUCT")
                                                .attribute<&RESOURCE_STRUCT::value_e_>("value_e")
                                                .attribute<&RESOURCE_STRUCT::max_strength_e_>("max_strength_e")
                                                .build());
    return info;
}

}  // namespace model
