// MAP_POSITION: an (x, y) tile position, column and row from 0.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

#define MAP_POSITION_ATTRIBUTES(A) \
    A(std::int32_t, x, 0, rw)      \
    A(std::int32_t, y, 0, rw)

namespace model {

class MAP_POSITION : public Object {
    MODEL_RECORD(MAP_POSITION)
public:
    MAP_POSITION() = default;
    MODEL_MAKE(MAP_POSITION_ATTRIBUTES)
    MODEL_ACCESSORS(MAP_POSITION_ATTRIBUTES)

private:
    MODEL_FIELDS(MAP_POSITION_ATTRIBUTES)
};

}  // namespace model
