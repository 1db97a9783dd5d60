// GAME_OBJECT: the deferred root of everything placed on a tile of the map.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

class GAME_OBJECT : public Object {
    MODEL_DEFERRED_RECORD(GAME_OBJECT)
public:
    // Surface type: 1 land, 2 water, 3 land and water. For a tile its own
    // surface, for other objects the surface they belong on.
    std::int32_t type_id() const { return type_id_; }
    // Number of the object's picture in the sprite table of its kind, from 1.
    std::int32_t index() const { return index_; }
    void set_type_id(std::int32_t v) { assign(type_id_, v); }
    void set_index(std::int32_t v) { assign(index_, v); }

protected:
    GAME_OBJECT() = default;

private:
    std::int32_t type_id_ = 0;
    std::int32_t index_ = 0;
};

}  // namespace model
