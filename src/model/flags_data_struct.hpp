// FLAGS_DATA_STRUCT: a country's alignment, parents and rule codes, as exported.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

// A flat record of seven integers with no object references; every member starts at 0, so a
// default-constructed record reads as zeros throughout.
class FLAGS_DATA_STRUCT : public Object {
    MODEL_RECORD(FLAGS_DATA_STRUCT)
public:
    FLAGS_DATA_STRUCT() = default;
    // Parameters follow member order exactly, and all seven are stored as given with no range
    // checks.
    static Ref<FLAGS_DATA_STRUCT> make(std::int32_t alignment, std::int32_t parent_id, std::int32_t allied_parent_id,
                                       std::int32_t axis_parent_id, std::int32_t build_flag,
                                       std::int32_t scorched_earth_flag, std::int32_t aircraft_operation_flag);

    std::int32_t alignment() const { return alignment_; }
    std::int32_t parent_id() const { return parent_id_; }
    std::int32_t allied_parent_id() const { return allied_parent_id_; }
    std::int32_t axis_parent_id() const { return axis_parent_id_; }
    std::int32_t build_flag() const { return build_flag_; }
    std::int32_t scorched_earth_flag() const { return scorched_earth_flag_; }
    std::int32_t aircraft_operation_flag() const { return aircraft_operation_flag_; }

    // Setters go through assign, which make skips by writing the members directly, so whatever
    // assign does applies only to changes made after construction.
    void set_alignment(std::int32_t v) { assign(alignment_, v); }
    void set_parent_id(std::int32_t v) { assign(parent_id_, v); }
    void set_allied_parent_id(std::int32_t v) { assign(allied_parent_id_, v); }
    void set_axis_parent_id(std::int32_t v) { assign(axis_parent_id_, v); }
    void set_build_flag(std::int32_t v) { assign(build_flag_, v); }
    void set_scorched_earth_flag(std::int32_t v) { assign(scorched_earth_flag_, v); }
    void set_aircraft_operation_flag(std::int32_t v) { assign(aircraft_operation_flag_, v); }

private:
    // The flags are kept as 32-bit codes, not bool, so values other than 0 and 1 are stored
    // unchanged.
    std::int32_t alignment_ = 0;
    std::int32_t parent_id_ = 0;
    std::int32_t allied_parent_id_ = 0;
    std::int32_t axis_parent_id_ = 0;
    std::int32_t build_flag_ = 0;
    std::int32_t scorched_earth_flag_ = 0;
    std::int32_t aircraft_operation_flag_ = 0;
};

}  // namespace model
