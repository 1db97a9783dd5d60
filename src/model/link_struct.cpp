/*
 * Builds LINK_STRUCT records from two integers and registers both fields with the type system.
 */
#include "model/link_struct.hpp"

namespace model {

// Writes the fields directly instead of through set_decision and set_flag, so assign is not called
// during construction.
Ref<LINK_STRUCT> LINK_STRUCT::make(std::int32_t decision, std::int32_t flag) {
    auto r = make_ref<LINK_STRUCT>();
    r->decision_ = decision;
    r->flag_ = flag;
    return r;
}

const TypeInfo& LINK_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<LINK_STRUCT>("LINK_STRUCT")
                                                .attribute<&LINK_STRUCT::decision_>("decision")
                                                .attribute<&LINK_STRUCT::flag_>("flag")
                                                .build());
    return info;
}

}  // namespace model
