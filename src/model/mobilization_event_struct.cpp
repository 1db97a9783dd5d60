/*
 * Builds MOBILIZATION_EVENT_STRUCT records and describes their type. make writes min, max and
 * alignment straight into a new record, and type_info lists them under the names min, max and
 * alignment.
 */
#include "model/mobilization_event_struct.hpp"

namespace model {

Ref<MOBILIZATION_EVENT_STRUCT> MOBILIZATION_EVENT_STRUCT::make(std::int32_t min, std::int32_t max,
                                                               std::int32_t alignment) {
    auto r = make_ref<MOBILIZATION_EVENT_STRUCT>();
    r->min_ = min;
    r->max_ = max;
    r->alignment_ = alignment;
    return r;
}

// A function-local static, built on the first call and shared by all later ones.
const TypeInfo& MOBILIZATION_EVENT_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<MOBILIZATION_EVENT_STRUCT>("MOBILIZATION_EVENT_STRUCT")
                                                .attribute<&MOBILIZATION_EVENT_STRUCT::min_>("min")
                                                .attribute<&MOBILIZATION_EVENT_STRUCT::max_>("max")
                                                .attribute<&MOBILIZATION_EVENT_STRUCT::alignment_>("alignment")
                                                .build());
    return info;
}

}  // namespace model
