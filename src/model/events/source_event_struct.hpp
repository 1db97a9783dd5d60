// SOURCE_EVENT_STRUCT: one "#SOURCE_POSITION=" value of a supply block.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/records/map_position.hpp"

// The tile of the source and a unit id; a default record has a null map_position, so readers
// should check it before use.
#define SOURCE_EVENT_STRUCT_ATTRIBUTES(A)           \
    A(Ref<MAP_POSITION>, map_position, nullptr, rw) \
    A(std::int32_t, unit_id, 0, rw)

namespace model {

class SOURCE_EVENT_STRUCT : public Object {
    MODEL_RECORD(SOURCE_EVENT_STRUCT)
public:
    SOURCE_EVENT_STRUCT() = default;
    // No hand-written make here; MODEL_MAKE is expanded over the same rows.
    MODEL_MAKE(SOURCE_EVENT_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(SOURCE_EVENT_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(SOURCE_EVENT_STRUCT_ATTRIBUTES)
};

}  // namespace model
