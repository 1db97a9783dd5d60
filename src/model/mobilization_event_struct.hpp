// MOBILIZATION_EVENT_STRUCT: a mobilization range in percent and a political direction.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

// Three independent integers. make and the setters accept min above max, or values outside a
// percent range, so any check belongs to the caller.
class MOBILIZATION_EVENT_STRUCT : public Object {
    MODEL_RECORD(MOBILIZATION_EVENT_STRUCT)
public:
    MOBILIZATION_EVENT_STRUCT() = default;
    static Ref<MOBILIZATION_EVENT_STRUCT> make(std::int32_t min, std::int32_t max, std::int32_t alignment);

    std::int32_t min() const { return min_; }
    std::int32_t max() const { return max_; }
    std::int32_t alignment() const { return alignment_; }

    // Writing the value already held leaves the journal and the edit count untouched.
    void set_min(std::int32_t v) { assign(min_, v); }
    void set_max(std::int32_t v) { assign(max_, v); }
    void set_alignment(std::int32_t v) { assign(alignment_, v); }

private:
    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
    std::int32_t alignment_ = 0;
};

}  // namespace model
