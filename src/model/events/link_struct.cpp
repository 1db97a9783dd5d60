/*
 * Builds the LINK_STRUCT descriptor once, on the first call, from its header's attribute list.
 */
#include "model/events/link_struct.hpp"

namespace model {

const TypeInfo& LINK_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<LINK_STRUCT>("LINK_STRUCT") MODEL_DESCRIBE(LINK_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
