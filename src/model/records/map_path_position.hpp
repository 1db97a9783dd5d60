// MAP_PATH_POSITION: a node of a path search. Its order is the reverse of the
// distance order, so that a priority queue that hands out its greatest element
// first hands out the nearest node first. Equal distances are neither less nor
// greater; no tie-break on x or y.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

#define MAP_PATH_POSITION_ATTRIBUTES(A) \
    A(std::int32_t, x, 0, ro)           \
    A(std::int32_t, y, 0, ro)           \
    A(float, distance, 0.0f, ro)

namespace model {

class MAP_PATH_POSITION : public Object {
    MODEL_RECORD(MAP_PATH_POSITION)
public:
    MAP_PATH_POSITION() = default;
    MODEL_MAKE(MAP_PATH_POSITION_ATTRIBUTES)

    MODEL_ACCESSORS(MAP_PATH_POSITION_ATTRIBUTES)

    // True exactly when this distance is strictly greater than the other's.
    bool is_less(const MAP_PATH_POSITION& other) const { return distance_ > other.distance_; }
    bool is_greater(const MAP_PATH_POSITION& other) const { return other.is_less(*this); }
    bool is_equivalent(const MAP_PATH_POSITION& other) const { return !is_less(other) && !other.is_less(*this); }

private:
    MODEL_FIELDS(MAP_PATH_POSITION_ATTRIBUTES)
};

// Orders Ref<MAP_PATH_POSITION> for std::priority_queue (greatest first).
struct MapPathPositionLess {
    bool operator()(const Ref<MAP_PATH_POSITION>& a, const Ref<MAP_PATH_POSITION>& b) const { return a->is_less(*b); }
};

}  // namespace model
