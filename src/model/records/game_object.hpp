// GAME_OBJECT: the deferred root of everything placed on a tile of the map.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

#define GAME_OBJECT_ATTRIBUTES(A)                                                 \
    /* Surface type: 1 land, 2 water, 3 land and water. For a tile its own */     \
    /* surface, for other objects the surface they belong on. */                  \
    A(std::int32_t, type_id, 0, rw)                                               \
    /* Number of the object's picture in the sprite table of its kind, from 1. */ \
    A(std::int32_t, index, 0, rw)

namespace model {

class GAME_OBJECT : public Object {
    MODEL_DEFERRED_RECORD(GAME_OBJECT)
public:
    MODEL_ACCESSORS(GAME_OBJECT_ATTRIBUTES)

protected:
    GAME_OBJECT() = default;

private:
    MODEL_FIELDS(GAME_OBJECT_ATTRIBUTES)
};

}  // namespace model
