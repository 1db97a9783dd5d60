/*
 * Builds FLAGS_DATA_STRUCT records and describes them by hand rather than through an attribute row
 * macro. make copies all seven integers into a new record. type_info registers each member by
 * pointer-to-member under a name string, so the descriptor reads and writes the same fields that
 * the getters and setters use.
 */
#include "model/flags_data_struct.hpp"

namespace model {

Ref<FLAGS_DATA_STRUCT> FLAGS_DATA_STRUCT::make(std::int32_t alignment, std::int32_t parent_id,
                                               std::int32_t allied_parent_id, std::int32_t axis_parent_id,
                                               std::int32_t build_flag, std::int32_t scorched_earth_flag,
                                               std::int32_t aircraft_operation_flag) {
    auto r = make_ref<FLAGS_DATA_STRUCT>();
    r->alignment_ = alignment;
    r->parent_id_ = parent_id;
    r->allied_parent_id_ = allied_parent_id;
    r->axis_parent_id_ = axis_parent_id;
    r->build_flag_ = build_flag;
    r->scorched_earth_flag_ = scorched_earth_flag;
    r->aircraft_operation_flag_ = aircraft_operation_flag;
    return r;
}

const TypeInfo& FLAGS_DATA_STRUCT::type_info() {
    // The quoted names are what the descriptor exposes. A new field needs its own attribute call
    // here, as well as a member, getter, setter and make parameter in the header.
    static const TypeInfo& info =
        keep_type(RecordBuilder<FLAGS_DATA_STRUCT>("FLAGS_DATA_STRUCT")
                      .attribute<&FLAGS_DATA_STRUCT::alignment_>("alignment")
                      .attribute<&FLAGS_DATA_STRUCT::parent_id_>("parent_id")
                      .attribute<&FLAGS_DATA_STRUCT::allied_parent_id_>("allied_parent_id")
                      .attribute<&FLAGS_DATA_STRUCT::axis_parent_id_>("axis_parent_id")
                      .attribute<&FLAGS_DATA_STRUCT::build_flag_>("build_flag")
                      .attribute<&FLAGS_DATA_STRUCT::scorched_earth_flag_>("scorched_earth_flag")
                      .attribute<&FLAGS_DATA_STRUCT::aircraft_operation_flag_>("aircraft_operation_flag")
                      .build());
    return info;
}

}  // namespace model
