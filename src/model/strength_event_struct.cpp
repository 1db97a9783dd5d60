/*
 * Provides STRENGTH_EVENT_STRUCT's all-fields factory and its descriptor, registered once through
 * keep_type. In layout order the map_position reference comes first, and the six INTEGER_32 fields
 * keep the order listed here because the stable sort leaves equal ranks as given.
 */
#include "model/strength_event_struct.hpp"

namespace model {

// Takes the tile by value and moves it into the record; nothing checks that a min is at most its
// max for distance or strength loss.
Ref<STRENGTH_EVENT_STRUCT> STRENGTH_EVENT_STRUCT::make(Ref<MAP_POSITION> map_position, std::int32_t min_distance,
                                                       std::int32_t max_distance, std::int32_t min_strength_loss,
                                                       std::int32_t max_strength_loss, std::int32_t alignment,
                                                       std::int32_t country_id) {
    auto r = make_ref<STRENGTH_EVENT_STRUCT>();
    r->map_position_ = std::move(map_position);
    r->min_distance_ = min_distance;
    r->max_distance_ = max_distance;
    r->min_strength_loss_ = min_strength_loss;
    r->max_strength_loss_ = max_strength_loss;
    r->alignment_ = alignment;
    r->country_id_ = country_id;
    return r;
}

const TypeInfo& STRENGTH_EVENT_STRUCT::type_info() {
    // The names given here are the ones TypeInfo::attribute looks up.
    static const TypeInfo& info =
        keep_type(RecordBuilder<STRENGTH_EVENT_STRUCT>("STRENGTH_EVENT_STRUCT")
                      .attribute<&STRENGTH_EVENT_STRUCT::map_position_>("map_position")
                      .attribute<&STRENGTH_EVENT_STRUCT::min_distance_>("min_distance")
                      .attribute<&STRENGTH_EVENT_STRUCT::max_distance_>("max_distance")
                      .attribute<&STRENGTH_EVENT_STRUCT::min_strength_loss_>("min_strength_loss")
                      .attribute<&STRENGTH_EVENT_STRUCT::max_strength_loss_>("max_strength_loss")
                      .attribute<&STRENGTH_EVENT_STRUCT::alignment_>("alignment")
                      .attribute<&STRENGTH_EVENT_STRUCT::country_id_>("country_id")
                      .build());
    return info;
}

}  // namespace model
