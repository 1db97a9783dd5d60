// MAP_EDGE: an edge of the graph the engine builds for convoy routes. It
// keeps the two position records it is given, not copies.
#pragma once

#include "model/map_position.hpp"

namespace model {

class MAP_EDGE : public Object {
    MODEL_RECORD(MAP_EDGE)
public:
    MAP_EDGE() = default;
    static Ref<MAP_EDGE> make(Ref<MAP_POSITION> node1, Ref<MAP_POSITION> node2, float weight);

    const Ref<MAP_POSITION>& node1() const { return node1_; }
    const Ref<MAP_POSITION>& node2() const { return node2_; }
    float weight() const { return weight_; }

private:
    Ref<MAP_POSITION> node1_;
    Ref<MAP_POSITION> node2_;
    float weight_ = 0.0f;
};

}  // namespace model
