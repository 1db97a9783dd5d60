// MAP_PATH_POSITION: a node of a path search. Its order is the reverse of the
// distance order, so that a priority queue that hands out its greatest element
// first hands out the nearest node first. Equal distances are neither less nor
// greater; no tie-break on x or y.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

class MAP_PATH_POSITION : public Object {
    MODEL_RECORD(MAP_PATH_POSITION)
public:
    MAP_PATH_POSITION() = default;
    static Ref<MAP_PATH_POSITION> make(std::int32_t x, std::int32_t y, float distance);

    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    float distance() const { return distance_; }

    // True exactly when this distance is strictly greater than the other's.
    bool is_less(const MAP_PATH_POSITION& other) const { return distance_ > other.distance_; }
    bool is_greater(const MAP_PATH_POSITION& other) const { return other.is_less(*this); }
    bool is_equivalent(const MAP_PATH_POSITION& other) const { return !is_less(other) && !other.is_less(*this); }

private:
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    float distance_ = 0.0f;
};

// Orders Ref<MAP_PATH_POSITION> for std::priority_queue (greatest first).
struct MapPathPositionLess {
    bool operator()(const Ref<MAP_PATH_POSITION>& a, const Ref<MAP_PATH_POSITION>& b) const { return a->is_less(*b); }
};

}  // namespace model
