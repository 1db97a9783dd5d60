// STRENGTH_EVENT_STRUCT: one "#MAP_POSITION=" value of a strength block: a tile, a range
// of distance, a range of strength loss, an alignment and an aligned country.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/records/map_position.hpp"

#define STRENGTH_EVENT_STRUCT_ATTRIBUTES(A)         \
    A(Ref<MAP_POSITION>, map_position, nullptr, rw) \
    A(std::int32_t, min_distance, 0, rw)            \
    A(std::int32_t, max_distance, 0, rw)            \
    A(std::int32_t, min_strength_loss, 0, rw)       \
    A(std::int32_t, max_strength_loss, 0, rw)       \
    A(std::int32_t, alignment, 0, rw)               \
    A(std::int32_t, country_id, 0, rw)

namespace model {

class STRENGTH_EVENT_STRUCT : public Object {
    MODEL_RECORD(STRENGTH_EVENT_STRUCT)
public:
    STRENGTH_EVENT_STRUCT() = default;
    MODEL_MAKE(STRENGTH_EVENT_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(STRENGTH_EVENT_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(STRENGTH_EVENT_STRUCT_ATTRIBUTES)
};

}  // namespace model
