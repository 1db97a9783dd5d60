/*
 * Supplies CAMPAIGN_DATA_STRUCT's type description, built once on first call from the attribute
 * list that also yields its fields, accessors and make.
 */
#include "model/records/campaign_data_struct.hpp"

namespace model {

const TypeInfo& CAMPAIGN_DATA_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<CAMPAIGN_DATA_STRUCT>("CAMPAIGN_DATA_STRUCT")
                                                MODEL_DESCRIBE(CAMPAIGN_DATA_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
