/*
 * Builds a BELLIGERENCE_DATA_STRUCT around a list it is given and describes the record's single
 * stored attribute, belligerence, to the type registry.
 */
#include "model/belligerence_data_struct.hpp"

namespace model {

Ref<BELLIGERENCE_DATA_STRUCT> BELLIGERENCE_DATA_STRUCT::make(Ref<LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>> belligerence) {
    auto r = make_ref<BELLIGERENCE_DATA_STRUCT>();
    // Written directly rather than through assign, because a record that did not exist yet has no
    // change to record.
    r->belligerence_ = std::move(belligerence);
    return r;
}

const TypeInfo& BELLIGERENCE_DATA_STRUCT::type_info() {
    // A function-local static, so the description is built and kept on the first call only, and
    // every later call returns that same TypeInfo.
    static const TypeInfo& info = keep_type(RecordBuilder<BELLIGERENCE_DATA_STRUCT>("BELLIGERENCE_DATA_STRUCT")
                                                .attribute<&BELLIGERENCE_DATA_STRUCT::belligerence_>("belligerence")
                                                .build());
    return info;
}

}  // namespace model
