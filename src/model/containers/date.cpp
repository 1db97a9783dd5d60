/*
 * Creates DATE records from year, month and day or from a packed value, and describes the type
 * from DATE_ATTRIBUTES.
 */
#include "model/containers/date.hpp"

namespace model {

Ref<DATE> DATE::make(std::int32_t year, std::int32_t month, std::int32_t day) {
    // Packs first, so make(1, 2, 3) and make_by_compact_date(66051) give equal records.
    return make_by_compact_date(compact(year, month, day));
}

Ref<DATE> DATE::make_by_compact_date(std::int32_t value) {
    auto d = make_ref<DATE>();
    d->ordered_compact_date_ = value;
    return d;
}

void DATE::set_date(std::int32_t year, std::int32_t month, std::int32_t day) {
    assign(ordered_compact_date_, compact(year, month, day));
}

const TypeInfo& DATE::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<DATE>("DATE") MODEL_DESCRIBE(DATE_ATTRIBUTES).build());
    return info;
}

}  // namespace model
