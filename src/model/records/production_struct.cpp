/*
 * Orders production entries by ready date and registers the record's type description.
 */
#include "model/records/production_struct.hpp"

namespace model {

bool PRODUCTION_STRUCT::is_less(const PRODUCTION_STRUCT& other) const {
    // If either date is null, the result is true only when this one is null and the other is not,
    // so two null dates compare equivalent.
    if (!date_ || !other.date_) return !date_ && other.date_;
    return date_->is_less(*other.date_);
}

const TypeInfo& PRODUCTION_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(
        RecordBuilder<PRODUCTION_STRUCT>("PRODUCTION_STRUCT") MODEL_DESCRIBE(PRODUCTION_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
