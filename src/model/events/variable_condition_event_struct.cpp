/*
 * Describes VARIABLE_CONDITION_EVENT_STRUCT from its four rows; with no inherit call, no base
 * attributes appear in the descriptor.
 */
#include "model/events/variable_condition_event_struct.hpp"

namespace model {

const TypeInfo& VARIABLE_CONDITION_EVENT_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<VARIABLE_CONDITION_EVENT_STRUCT>("VARIABLE_CONDITION_EVENT_STRUCT")
                      MODEL_DESCRIBE(VARIABLE_CONDITION_EVENT_STRUCT_ATTRIBUTES)
                          .build());
    return info;
}

}  // namespace model
