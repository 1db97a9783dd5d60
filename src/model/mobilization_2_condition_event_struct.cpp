/*
 * Builds MOBILIZATION_2_CONDITION_EVENT_STRUCT records and registers their stored type. make
 * writes the seven fields of a new record directly, so building one neither records changes nor
 * advances the edit revision. type_info names the same seven fields, in declaration order, for the
 * record's TypeInfo.
 */
#include "model/mobilization_2_condition_event_struct.hpp"

namespace model {

Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT> MOBILIZATION_2_CONDITION_EVENT_STRUCT::make(
    Ref<MAP_POSITION> map_position, std::int32_t min_distance, std::int32_t max_distance, std::int32_t min_units,
    std::int32_t max_units, std::int32_t alignment, std::int32_t country_id) {
    auto r = make_ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>();
    // The reference is moved in, so the record holds the caller's MAP_POSITION object itself; no
    // range is checked here, so min_distance may exceed max_distance and min_units may exceed
    // max_units.
    r->map_position_ = std::move(map_position);
    r->min_distance_ = min_distance;
    r->max_distance_ = max_distance;
    r->min_units_ = min_units;
    r->max_units_ = max_units;
    r->alignment_ = alignment;
    r->country_id_ = country_id;
    return r;
}

// Initialised once, on first use; later calls return the same TypeInfo.
const TypeInfo& MOBILIZATION_2_CONDITION_EVENT_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<MOBILIZATION_2_CONDITION_EVENT_STRUCT>("MOBILIZATION_2_CONDITION_EVENT_STRUCT")
                      .attribute<&MOBILIZATION_2_CONDITION_EVENT_STRUCT::map_position_>("map_position")
                      .attribute<&MOBILIZATION_2_CONDITION_EVENT_STRUCT::min_distance_>("min_distance")
                      .attribute<&MOBILIZATION_2_CONDITION_EVENT_STRUCT::max_distance_>("max_distance")
                      .attribute<&MOBILIZATION_2_CONDITION_EVENT_STRUCT::min_units_>("min_units")
                      .attribute<&MOBILIZATION_2_CONDITION_EVENT_STRUCT::max_units_>("max_units")
                      .attribute<&MOBILIZATION_2_CONDITION_EVENT_STRUCT::alignment_>("alignment")
                      .attribute<&MOBILIZATION_2_CONDITION_EVENT_STRUCT::country_id_>("country_id")
                      .build());
    return info;
}

}  // namespace model
