// SOURCE_EVENT_STRUCT: one "#SOURCE_POSITION=" value of a supply block.
#pragma once

#include <cstdint>

#include "model/map_position.hpp"
#include "model/type_info.hpp"

namespace model {

// A tile reference paired with a unit id; make fills both fields at once, and each setter changes
// one through assign.
class SOURCE_EVENT_STRUCT : public Object {
    MODEL_RECORD(SOURCE_EVENT_STRUCT)
public:
    SOURCE_EVENT_STRUCT() = default;
    static Ref<SOURCE_EVENT_STRUCT> make(Ref<MAP_POSITION> map_position, std::int32_t unit_id);

    const Ref<MAP_POSITION>& map_position() const { return map_position_; }
    std::int32_t unit_id() const { return unit_id_; }

    void set_map_position(Ref<MAP_POSITION> v) { assign(map_position_, std::move(v)); }
    void set_unit_id(std::int32_t v) { assign(unit_id_, v); }

private:
    // Null until make or set_map_position gives a tile; a default-constructed record has no
    // position.
    Ref<MAP_POSITION> map_position_;
    std::int32_t unit_id_ = 0;
};

}  // namespace model
