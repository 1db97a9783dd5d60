// MOBILIZATION_2_CONDITION_EVENT_STRUCT: a tile, a range of distance from it, a range of
// unit counts, an alignment and an aligned country (activation, cancellation and
// condition positions of the scripts).
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/records/map_position.hpp"

#define MOBILIZATION_2_CONDITION_EVENT_STRUCT_ATTRIBUTES(A) \
    A(Ref<MAP_POSITION>, map_position, nullptr, rw)         \
    A(std::int32_t, min_distance, 0, rw)                    \
    A(std::int32_t, max_distance, 0, rw)                    \
    A(std::int32_t, min_units, 0, rw)                       \
    A(std::int32_t, max_units, 0, rw)                       \
    A(std::int32_t, alignment, 0, rw)                       \
    A(std::int32_t, country_id, 0, rw)

namespace model {

class MOBILIZATION_2_CONDITION_EVENT_STRUCT : public Object {
    MODEL_RECORD(MOBILIZATION_2_CONDITION_EVENT_STRUCT)
public:
    MOBILIZATION_2_CONDITION_EVENT_STRUCT() = default;
    MODEL_MAKE(MOBILIZATION_2_CONDITION_EVENT_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(MOBILIZATION_2_CONDITION_EVENT_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(MOBILIZATION_2_CONDITION_EVENT_STRUCT_ATTRIBUTES)
};

}  // namespace model
