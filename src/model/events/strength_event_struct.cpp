/*
 * Describes STRENGTH_EVENT_STRUCT from its attribute rows alone; it calls no inherit, so no base
 * attributes are listed.
 */
#include "model/events/strength_event_struct.hpp"

namespace model {

const TypeInfo& STRENGTH_EVENT_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<STRENGTH_EVENT_STRUCT>("STRENGTH_EVENT_STRUCT")
                                                MODEL_DESCRIBE(STRENGTH_EVENT_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
