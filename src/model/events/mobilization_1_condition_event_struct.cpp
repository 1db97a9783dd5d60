/*
 * Builds the descriptor for the first-mobilization condition record once, on the first call, from
 * the header's attribute list; it inherits nothing.
 */
#include "model/events/mobilization_1_condition_event_struct.hpp"

namespace model {

const TypeInfo& MOBILIZATION_1_CONDITION_EVENT_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<MOBILIZATION_1_CONDITION_EVENT_STRUCT>("MOBILIZATION_1_CONDITION_EVENT_STRUCT")
                      MODEL_DESCRIBE(MOBILIZATION_1_CONDITION_EVENT_STRUCT_ATTRIBUTES)
                          .build());
    return info;
}

}  // namespace model
