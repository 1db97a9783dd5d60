// STRENGTH_EVENT_STRUCT: one "#MAP_POSITION=" value of a strength block: a tile, a range
// of distance, a range of strength loss, an alignment and an aligned country.
#pragma once

#include <cstdint>

#include "model/map_position.hpp"
#include "model/type_info.hpp"

namespace model {

// A tile with two ranges, distance and strength loss, plus an alignment and a country id; each
// range is two separate fields, with no check that min does not exceed max.
class STRENGTH_EVENT_STRUCT : public Object {
    MODEL_RECORD(STRENGTH_EVENT_STRUCT)
public:
    STRENGTH_EVENT_STRUCT() = default;
    // Argument order follows the field order: tile, distance min and max, strength loss min and
    // max, alignment, country.
    static Ref<STRENGTH_EVENT_STRUCT> make(Ref<MAP_POSITION> map_position, std::int32_t min_distance,
                                           std::int32_t max_distance, std::int32_t min_strength_loss,
                                           std::int32_t max_strength_loss, std::int32_t alignment,
                                           std::int32_t country_id);

    // Returns the held Ref by const reference; it is null on a default-constructed record.
    const Ref<MAP_POSITION>& map_position() const { return map_position_; }
    std::int32_t min_distance() const { return min_distance_; }
    std::int32_t max_distance() const { return max_distance_; }
    std::int32_t min_strength_loss() const { return min_strength_loss_; }
    std::int32_t max_strength_loss() const { return max_strength_loss_; }
    std::int32_t alignment() const { return alignment_; }
    std::int32_t country_id() const { return country_id_; }

    // Each setter changes one field through assign; changing min_distance leaves max_distance as
    // it was, so callers keep each pair in order themselves.
    void set_map_position(Ref<MAP_POSITION> v) { assign(map_position_, std::move(v)); }
    void set_min_distance(std::int32_t v) { assign(min_distance_, v); }
    void set_max_distance(std::int32_t v) { assign(max_distance_, v); }
    void set_min_strength_loss(std::int32_t v) { assign(min_strength_loss_, v); }
    void set_max_strength_loss(std::int32_t v) { assign(max_strength_loss_, v); }
    void set_alignment(std::int32_t v) { assign(alignment_, v); }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }

private:
    Ref<MAP_POSITION> map_position_;
    // Every integer field defaults to 0.
    std::int32_t min_distance_ = 0;
    std::int32_t max_distance_ = 0;
    std::int32_t min_strength_loss_ = 0;
    std::int32_t max_strength_loss_ = 0;
    std::int32_t alignment_ = 0;
    std::int32_t country_id_ = 0;
};

}  // namespace model
