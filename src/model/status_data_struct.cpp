/*
 * Creates STATUS_DATA_STRUCT records with every field set at once and describes the record for the
 * store. The descriptor lists the five BOOLEAN flags before the two INTEGER_32 fields, which is
 * also the order sort_into_layout_order produces, since BOOLEAN ranks ahead of INTEGER_32.
 */
#include "model/status_data_struct.hpp"

namespace model {

// The parameters put the two integers first, unlike the stored order, so match arguments by name
// rather than by position.
Ref<STATUS_DATA_STRUCT> STATUS_DATA_STRUCT::make(std::int32_t occupier_id, std::int32_t cooperative_flag,
                                                 bool surrendered, bool surrendered_once, bool prepared_for_war,
                                                 bool annexed, bool cooperative) {
    auto r = make_ref<STATUS_DATA_STRUCT>();
    r->occupier_id_ = occupier_id;
    r->cooperative_flag_ = cooperative_flag;
    r->surrendered_ = surrendered;
    r->surrendered_once_ = surrendered_once;
    r->prepared_for_war_ = prepared_for_war;
    r->annexed_ = annexed;
    r->cooperative_ = cooperative;
    return r;
}

const TypeInfo& STATUS_DATA_STRUCT::type_info() {
    // Built on the first call only; later calls return the same kept descriptor.
    static const TypeInfo& info = keep_type(RecordBuilder<STATUS_DATA_STRUCT>("STATUS_DATA_STRUCT")
                                                .attribute<&STATUS_DATA_STRUCT::surrendered_>("surrendered")
                                                .attribute<&STATUS_DATA_STRUCT::surrendered_once_>("surrendered_once")
                                                .attribute<&STATUS_DATA_STRUCT::prepared_for_war_>("prepared_for_war")
                                                .attribute<&STATUS_DATA_STRUCT::annexed_>("annexed")
                                                .attribute<&STATUS_DATA_STRUCT::cooperative_>("cooperative")
                                                .attribute<&STATUS_DATA_STRUCT::occupier_id_>("occupier_id")
                                                .attribute<&STATUS_DATA_STRUCT::cooperative_flag_>("cooperative_flag")
                                                .build());
    return info;
}

}  // namespace model
