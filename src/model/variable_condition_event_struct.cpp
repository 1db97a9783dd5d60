/*
 * Builds VARIABLE_CONDITION_EVENT_STRUCT records and describes their fields to the type system.
 * make fills a fresh record field by field, and type_info registers one named attribute per field,
 * built once on the first call.
 */
#include "model/variable_condition_event_struct.hpp"

namespace model {

Ref<VARIABLE_CONDITION_EVENT_STRUCT> VARIABLE_CONDITION_EVENT_STRUCT::make(std::int32_t country_id,
                                                                           std::int32_t alignment,
                                                                           std::int32_t mobilization, bool flag) {
    // The record starts default-built; the four fields are then written directly rather than
    // through the assign setters.
    auto r = make_ref<VARIABLE_CONDITION_EVENT_STRUCT>();
    r->country_id_ = country_id;
    r->alignment_ = alignment;
    r->mobilization_ = mobilization;
    r->flag_ = flag;
    return r;
}

const TypeInfo& VARIABLE_CONDITION_EVENT_STRUCT::type_info() {
    // The static local is built once, on the first call; the attributes are listed flag first, not
    // in make's argument order.
    static const TypeInfo& info =
        keep_type(RecordBuilder<VARIABLE_CONDITION_EVENT_STRUCT>("VARIABLE_CONDITION_EVENT_STRUCT")
                      .attribute<&VARIABLE_CONDITION_EVENT_STRUCT::flag_>("flag")
                      .attribute<&VARIABLE_CONDITION_EVENT_STRUCT::country_id_>("country_id")
                      .attribute<&VARIABLE_CONDITION_EVENT_STRUCT::alignment_>("alignment")
                      .attribute<&VARIABLE_CONDITION_EVENT_STRUCT::mobilization_>("mobilization")
                      .build());
    return info;
}

}  // namespace model
