// MOBILIZATION_EVENT_STRUCT: a mobilization range in percent and a political direction.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

// min and max hold the two ends of the range in percent, each starting at 0. Both are plain int32
// values with no bound set here.
#define MOBILIZATION_EVENT_STRUCT_ATTRIBUTES(A) \
    A(std::int32_t, min, 0, rw)                 \
    A(std::int32_t, max, 0, rw)                 \
    A(std::int32_t, alignment, 0, rw)

namespace model {

// Both MOBILIZATION_1_EVENT and MOBILIZATION_2_EVENT hold this record in their mobilization field.
class MOBILIZATION_EVENT_STRUCT : public Object {
    MODEL_RECORD(MOBILIZATION_EVENT_STRUCT)
public:
    MOBILIZATION_EVENT_STRUCT() = default;
    MODEL_MAKE(MOBILIZATION_EVENT_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(MOBILIZATION_EVENT_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(MOBILIZATION_EVENT_STRUCT_ATTRIBUTES)
};

}  // namespace model
