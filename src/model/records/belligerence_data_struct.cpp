/*
 * Describes BELLIGERENCE_DATA_STRUCT's one attribute, the belligerence list, through a
 * RecordBuilder that type_info runs once, on the first call.
 */
#include "model/records/belligerence_data_struct.hpp"

namespace model {

const TypeInfo& BELLIGERENCE_DATA_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<BELLIGERENCE_DATA_STRUCT>("BELLIGERENCE_DATA_STRUCT")
                                                MODEL_DESCRIBE(BELLIGERENCE_DATA_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
