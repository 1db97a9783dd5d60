// GLOBAL_VARIABLE_STRUCT: the value v[min,max] of a script block's "#GV=" key.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

// A record of three integers: the value v and its bounds min and max, each 0 until set.
class GLOBAL_VARIABLE_STRUCT : public Object {
    MODEL_RECORD(GLOBAL_VARIABLE_STRUCT)
public:
    GLOBAL_VARIABLE_STRUCT() = default;
    static Ref<GLOBAL_VARIABLE_STRUCT> make(std::int32_t v, std::int32_t min, std::int32_t max);

    std::int32_t v() const { return v_; }
    std::int32_t min() const { return min_; }
    std::int32_t max() const { return max_; }

    // Each setter goes through assign, whereas make writes the fields directly.
    void set_v(std::int32_t v) { assign(v_, v); }
    void set_min(std::int32_t v) { assign(min_, v); }
    void set_max(std::int32_t v) { assign(max_, v); }

private:
    // Neither make nor any setter enforces min <= v <= max.
    std::int32_t v_ = 0;
    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
};

}  // namespace model
