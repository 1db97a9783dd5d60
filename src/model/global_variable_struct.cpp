/*
 * Builds GLOBAL_VARIABLE_STRUCT records from a value and its bounds, and describes the three
 * fields v, min and max to the type registry.
 */
#include "model/global_variable_struct.hpp"

namespace model {

Ref<GLOBAL_VARIABLE_STRUCT> GLOBAL_VARIABLE_STRUCT::make(std::int32_t v, std::int32_t min, std::int32_t max) {
    auto r = make_ref<GLOBAL_VARIABLE_STRUCT>();
    // Written directly, not through the setters' assign; make accepts any v, min and max without
    // checking their order.
    r->v_ = v;
    r->min_ = min;
    r->max_ = max;
    return r;
}

const TypeInfo& GLOBAL_VARIABLE_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<GLOBAL_VARIABLE_STRUCT>("GLOBAL_VARIABLE_STRUCT")
                                                .attribute<&GLOBAL_VARIABLE_STRUCT::v_>("v")
                                                .attribute<&GLOBAL_VARIABLE_STRUCT::min_>("min")
                                                .attribute<&GLOBAL_VARIABLE_STRUCT::max_>("max")
                                                .build());
    return info;
}

}  // namespace model
