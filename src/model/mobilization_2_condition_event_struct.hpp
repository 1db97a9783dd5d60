// MOBILIZATION_2_CONDITION_EVENT_STRUCT: a tile, a range of distance from it, a range of
// unit counts, an alignment and an aligned country (activation, cancellation and
// condition positions of the scripts).
#pragma once

#include <cstdint>

#include "model/map_position.hpp"
#include "model/type_info.hpp"

namespace model {

// The only record among these conditions that links to another object: map_position is a reference
// and is null after default construction, while the six integers start at 0. The distance bounds
// and the unit bounds are independent fields, so nothing keeps a minimum below its maximum.
class MOBILIZATION_2_CONDITION_EVENT_STRUCT : public Object {
    MODEL_RECORD(MOBILIZATION_2_CONDITION_EVENT_STRUCT)
public:
    MOBILIZATION_2_CONDITION_EVENT_STRUCT() = default;
    static Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT> make(Ref<MAP_POSITION> map_position, std::int32_t min_distance,
                                                           std::int32_t max_distance, std::int32_t min_units,
                                                           std::int32_t max_units, std::int32_t alignment,
                                                           std::int32_t country_id);

    const Ref<MAP_POSITION>& map_position() const { return map_position_; }
    std::int32_t min_distance() const { return min_distance_; }
    std::int32_t max_distance() const { return max_distance_; }
    std::int32_t min_units() const { return min_units_; }
    std::int32_t max_units() const { return max_units_; }
    std::int32_t alignment() const { return alignment_; }
    std::int32_t country_id() const { return country_id_; }

    // Setting the same MAP_POSITION object again records nothing, but an equal copy at another
    // address replaces the field and counts as an edit; in a journaled record, a new position that
    // is not yet in the record's journal is entered into it.
    void set_map_position(Ref<MAP_POSITION> v) { assign(map_position_, std::move(v)); }
    // The integer setters compare by bytes and store any value, including negatives and a minimum
    // above its maximum.
    void set_min_distance(std::int32_t v) { assign(min_distance_, v); }
    void set_max_distance(std::int32_t v) { assign(max_distance_, v); }
    void set_min_units(std::int32_t v) { assign(min_units_, v); }
    void set_max_units(std::int32_t v) { assign(max_units_, v); }
    void set_alignment(std::int32_t v) { assign(alignment_, v); }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }

private:
    Ref<MAP_POSITION> map_position_;
    std::int32_t min_distance_ = 0;
    std::int32_t max_distance_ = 0;
    std::int32_t min_units_ = 0;
    std::int32_t max_units_ = 0;
    std::int32_t alignment_ = 0;
    std::int32_t country_id_ = 0;
};

}  // namespace model
