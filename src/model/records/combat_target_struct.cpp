/*
 * Supplies COMBAT_TARGET_STRUCT's type description, built once from the same attribute list its
 * header turns into fields and accessors.
 */
#include "model/records/combat_target_struct.hpp"

namespace model {

const TypeInfo& COMBAT_TARGET_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<COMBAT_TARGET_STRUCT>("COMBAT_TARGET_STRUCT")
                                                MODEL_DESCRIBE(COMBAT_TARGET_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
