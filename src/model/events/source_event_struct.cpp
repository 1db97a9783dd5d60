/*
 * Describes SOURCE_EVENT_STRUCT to the type system; with no inherit call the descriptor holds only
 * its two rows.
 */
#include "model/events/source_event_struct.hpp"

namespace model {

const TypeInfo& SOURCE_EVENT_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<SOURCE_EVENT_STRUCT>("SOURCE_EVENT_STRUCT")
                                                MODEL_DESCRIBE(SOURCE_EVENT_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
