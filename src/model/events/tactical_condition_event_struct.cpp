/*
 * Describes TACTICAL_CONDITION_EVENT_STRUCT as its tile and id rows only, building the descriptor
 * the first time it is asked for.
 */
#include "model/events/tactical_condition_event_struct.hpp"

namespace model {

const TypeInfo& TACTICAL_CONDITION_EVENT_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<TACTICAL_CONDITION_EVENT_STRUCT>("TACTICAL_CONDITION_EVENT_STRUCT")
                      MODEL_DESCRIBE(TACTICAL_CONDITION_EVENT_STRUCT_ATTRIBUTES)
                          .build());
    return info;
}

}  // namespace model
