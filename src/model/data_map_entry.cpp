/*
 * Builds DATA_MAP_ENTRY records and registers their type description. make writes the object and
 * the tile coordinates straight into a new entry's fields. type_info builds the description once,
 * on its first call, naming the three fields object, x and y.
 */
#include "model/data_map_entry.hpp"

namespace model {

Ref<DATA_MAP_ENTRY> DATA_MAP_ENTRY::make(Ref<GAME_OBJECT> object, std::int32_t x, std::int32_t y) {
    auto e = make_ref<DATA_MAP_ENTRY>();
    e->object_ = std::move(object);
    e->x_ = x;
    e->y_ = y;
    return e;
}

const TypeInfo& DATA_MAP_ENTRY::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<DATA_MAP_ENTRY>("DATA_MAP_ENTRY")
                                                .attribute<&DATA_MAP_ENTRY::object_>("object")
                                                .attribute<&DATA_MAP_ENTRY::x_>("x")
                                                .attribute<&DATA_MAP_ENTRY::y_>("y")
                                                .build());
    return info;
}

}  // namespace model
