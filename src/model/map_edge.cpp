/*
 * Creates weighted edges between two map positions and registers their three fields.
 */
#include "model/map_edge.hpp"

namespace model {

// Moves the by-value parameters into the edge, which saves a copy. weight is stored as given, with
// no range or sign check.
Ref<MAP_EDGE> MAP_EDGE::make(Ref<MAP_POSITION> node1, Ref<MAP_POSITION> node2, float weight) {
    auto e = make_ref<MAP_EDGE>();
    e->node1_ = std::move(node1);
    e->node2_ = std::move(node2);
    e->weight_ = weight;
    return e;
}

const TypeInfo& MAP_EDGE::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<MAP_EDGE>("MAP_EDGE")
                                                .attribute<&MAP_EDGE::node1_>("node1")
                                                .attribute<&MAP_EDGE::node2_>("node2")
                                                .attribute<&MAP_EDGE::weight_>("weight")
                                                .build());
    return info;
}

}  // namespace model
