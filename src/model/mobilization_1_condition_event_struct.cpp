/*
 * Builds MOBILIZATION_1_CONDITION_EVENT_STRUCT records and describes their type. make writes the
 * three integers of a new record directly rather than through the setters, so building one records
 * no change and does not advance the edit revision. type_info lists the same three fields under
 * their stored names.
 */
#include "model/mobilization_1_condition_event_struct.hpp"

namespace model {

Ref<MOBILIZATION_1_CONDITION_EVENT_STRUCT> MOBILIZATION_1_CONDITION_EVENT_STRUCT::make(std::int32_t country_id,
                                                                                       std::int32_t political_event,
                                                                                       std::int32_t alignment) {
    auto r = make_ref<MOBILIZATION_1_CONDITION_EVENT_STRUCT>();
    r->country_id_ = country_id;
    r->political_event_ = political_event;
    r->alignment_ = alignment;
    return r;
}

const TypeInfo& MOBILIZATION_1_CONDITION_EVENT_STRUCT::type_info() {
    // Built once, on the first call, as a function-local static; every later call returns the
    // TypeInfo that keep_type gave back then.
    static const TypeInfo& info =
        keep_type(RecordBuilder<MOBILIZATION_1_CONDITION_EVENT_STRUCT>("MOBILIZATION_1_CONDITION_EVENT_STRUCT")
                      .attribute<&MOBILIZATION_1_CONDITION_EVENT_STRUCT::country_id_>("country_id")
                      .attribute<&MOBILIZATION_1_CONDITION_EVENT_STRUCT::political_event_>("political_event")
                      .attribute<&MOBILIZATION_1_CONDITION_EVENT_STRUCT::alignment_>("alignment")
                      .build());
    return info;
}

}  // namespace model
