/*
 * Supplies KILLS_STRUCT's type description, built once from KILLS_STRUCT_ATTRIBUTES.
 */
#include "model/records/kills_struct.hpp"

namespace model {

const TypeInfo& KILLS_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<KILLS_STRUCT>("KILLS_STRUCT") MODEL_DESCRIBE(KILLS_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
