/*
 * Builds the descriptor of the v[min,max] record once, on the first call, from the same attribute
 * list the header uses for its fields.
 */
#include "model/events/global_variable_struct.hpp"

namespace model {

const TypeInfo& GLOBAL_VARIABLE_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<GLOBAL_VARIABLE_STRUCT>("GLOBAL_VARIABLE_STRUCT")
                                                MODEL_DESCRIBE(GLOBAL_VARIABLE_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
