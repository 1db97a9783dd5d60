// TACTICAL_CONDITION_EVENT_STRUCT: a tile and a tactical condition id (0 to 3).
#pragma once

#include <cstdint>

#include "model/map_position.hpp"
#include "model/type_info.hpp"

namespace model {

// A tile reference and an integer id; make sets both, and each setter changes one through assign.
class TACTICAL_CONDITION_EVENT_STRUCT : public Object {
    MODEL_RECORD(TACTICAL_CONDITION_EVENT_STRUCT)
public:
    TACTICAL_CONDITION_EVENT_STRUCT() = default;
    static Ref<TACTICAL_CONDITION_EVENT_STRUCT> make(Ref<MAP_POSITION> map_position, std::int32_t id);

    // Returns the held Ref by const reference rather than a new Ref.
    const Ref<MAP_POSITION>& map_position() const { return map_position_; }
    std::int32_t id() const { return id_; }

    void set_map_position(Ref<MAP_POSITION> v) { assign(map_position_, std::move(v)); }
    void set_id(std::int32_t v) { assign(id_, v); }

private:
    // Null on a default-constructed record until a tile is given; id starts at 0.
    Ref<MAP_POSITION> map_position_;
    std::int32_t id_ = 0;
};

}  // namespace model
