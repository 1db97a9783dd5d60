/*
 * Makes a BELLIGERENCE_STRUCT from another country's id and a belligerence value, and describes
 * both fields to the type registry, with id first.
 */
#include "model/belligerence_struct.hpp"

namespace model {

Ref<BELLIGERENCE_STRUCT> BELLIGERENCE_STRUCT::make(std::int32_t id, std::int32_t belligerence) {
    auto r = make_ref<BELLIGERENCE_STRUCT>();
    // Both fields are written directly, bypassing assign, because the record is new and has no
    // change to record.
    r->id_ = id;
    r->belligerence_ = belligerence;
    return r;
}

const TypeInfo& BELLIGERENCE_STRUCT::type_info() {
    // The order of the attribute calls is the stored order, so id is written before belligerence.
    static const TypeInfo& info = keep_type(RecordBuilder<BELLIGERENCE_STRUCT>("BELLIGERENCE_STRUCT")
                                                .attribute<&BELLIGERENCE_STRUCT::id_>("id")
                                                .attribute<&BELLIGERENCE_STRUCT::belligerence_>("belligerence")
                                                .build());
    return info;
}

}  // namespace model
