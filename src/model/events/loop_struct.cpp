/*
 * Builds the LOOP_STRUCT descriptor once, on the first call, without inheriting the GAME_EVENT
 * fields.
 */
#include "model/events/loop_struct.hpp"

namespace model {

const TypeInfo& LOOP_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<LOOP_STRUCT>("LOOP_STRUCT") MODEL_DESCRIBE(LOOP_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
