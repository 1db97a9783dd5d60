/*
 * Supplies DAMAGE_STRUCT's type description, built once on first call from
 * DAMAGE_STRUCT_ATTRIBUTES.
 */
#include "model/records/damage_struct.hpp"

namespace model {

const TypeInfo& DAMAGE_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<DAMAGE_STRUCT>("DAMAGE_STRUCT") MODEL_DESCRIBE(DAMAGE_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
