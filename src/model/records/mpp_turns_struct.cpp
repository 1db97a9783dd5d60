/*
 * Registers MPP_TURNS_STRUCT's type description, built once on first call and kept in a static.
 */
#include "model/records/mpp_turns_struct.hpp"

namespace model {

const TypeInfo& MPP_TURNS_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(
        RecordBuilder<MPP_TURNS_STRUCT>("MPP_TURNS_STRUCT") MODEL_DESCRIBE(MPP_TURNS_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
