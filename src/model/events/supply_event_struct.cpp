/*
 * Describes SUPPLY_EVENT_STRUCT from its three rows, with no inherited attributes, built once on
 * first use.
 */
#include "model/events/supply_event_struct.hpp"

namespace model {

const TypeInfo& SUPPLY_EVENT_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<SUPPLY_EVENT_STRUCT>("SUPPLY_EVENT_STRUCT")
                                                MODEL_DESCRIBE(SUPPLY_EVENT_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
