// TACTICAL_CONDITION_EVENT_STRUCT: a tile and a tactical condition id (0 to 3).
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/records/map_position.hpp"

// Rows for the tile and the condition id; a default record has a null map_position and an id of 0.
#define TACTICAL_CONDITION_EVENT_STRUCT_ATTRIBUTES(A) \
    A(Ref<MAP_POSITION>, map_position, nullptr, rw)   \
    A(std::int32_t, id, 0, rw)

namespace model {

class TACTICAL_CONDITION_EVENT_STRUCT : public Object {
    MODEL_RECORD(TACTICAL_CONDITION_EVENT_STRUCT)
public:
    TACTICAL_CONDITION_EVENT_STRUCT() = default;
    // MODEL_MAKE is expanded over these rows, so there is no hand-written make.
    MODEL_MAKE(TACTICAL_CONDITION_EVENT_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(TACTICAL_CONDITION_EVENT_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(TACTICAL_CONDITION_EVENT_STRUCT_ATTRIBUTES)
};

}  // namespace model
