// MOBILIZATION_1_CONDITION_EVENT_STRUCT: a "#CONDITION=" value of a first-mobilization block.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

// Three integers, each starting at 0 and each read-write. MODEL_MAKE, MODEL_ACCESSORS and
// MODEL_FIELDS each expand this one list.
#define MOBILIZATION_1_CONDITION_EVENT_STRUCT_ATTRIBUTES(A) \
    A(std::int32_t, country_id, 0, rw)                      \
    A(std::int32_t, political_event, 0, rw)                 \
    A(std::int32_t, alignment, 0, rw)

namespace model {

// MOBILIZATION_1_EVENT's condition field refers to this record; it holds plain integers and no Ref
// members.
class MOBILIZATION_1_CONDITION_EVENT_STRUCT : public Object {
    MODEL_RECORD(MOBILIZATION_1_CONDITION_EVENT_STRUCT)
public:
    MOBILIZATION_1_CONDITION_EVENT_STRUCT() = default;
    MODEL_MAKE(MOBILIZATION_1_CONDITION_EVENT_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(MOBILIZATION_1_CONDITION_EVENT_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(MOBILIZATION_1_CONDITION_EVENT_STRUCT_ATTRIBUTES)
};

}  // namespace model
