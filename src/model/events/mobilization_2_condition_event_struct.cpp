/*
 * Builds the descriptor for the tile, distance and unit-count condition record once, on the first
 * call, from the header's attribute list.
 */
#include "model/events/mobilization_2_condition_event_struct.hpp"

namespace model {

const TypeInfo& MOBILIZATION_2_CONDITION_EVENT_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<MOBILIZATION_2_CONDITION_EVENT_STRUCT>("MOBILIZATION_2_CONDITION_EVENT_STRUCT")
                      MODEL_DESCRIBE(MOBILIZATION_2_CONDITION_EVENT_STRUCT_ATTRIBUTES)
                          .build());
    return info;
}

}  // namespace model
