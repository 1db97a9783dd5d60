/*
 * Describes BELLIGERENCE_STRUCT's two attributes, the other country's id and the belligerence
 * value, to a RecordBuilder that is built once, on the first call.
 */
#include "model/records/belligerence_struct.hpp"

namespace model {

const TypeInfo& BELLIGERENCE_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<BELLIGERENCE_STRUCT>("BELLIGERENCE_STRUCT")
                                                MODEL_DESCRIBE(BELLIGERENCE_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
