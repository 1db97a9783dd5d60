// MAP_EDGE: an edge of the graph the engine builds for convoy routes. It
// keeps the two position records it is given, not copies.
#pragma once

#include "model/attributes.hpp"
#include "model/records/map_position.hpp"

#define MAP_EDGE_ATTRIBUTES(A)               \
    A(Ref<MAP_POSITION>, node1, nullptr, ro) \
    A(Ref<MAP_POSITION>, node2, nullptr, ro) \
    A(float, weight, 0.0f, ro)

namespace model {

class MAP_EDGE : public Object {
    MODEL_RECORD(MAP_EDGE)
public:
    MAP_EDGE() = default;
    MODEL_MAKE(MAP_EDGE_ATTRIBUTES)

    MODEL_ACCESSORS(MAP_EDGE_ATTRIBUTES)

private:
    MODEL_FIELDS(MAP_EDGE_ATTRIBUTES)
};

}  // namespace model
