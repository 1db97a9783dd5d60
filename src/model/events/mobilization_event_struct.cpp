/*
 * Builds the MOBILIZATION_EVENT_STRUCT descriptor once, on the first call, from the header's min,
 * max and alignment list.
 */
#include "model/events/mobilization_event_struct.hpp"

namespace model {

const TypeInfo& MOBILIZATION_EVENT_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<MOBILIZATION_EVENT_STRUCT>("MOBILIZATION_EVENT_STRUCT")
                                                MODEL_DESCRIBE(MOBILIZATION_EVENT_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
