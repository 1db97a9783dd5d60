// RESOURCE_STRUCT: value and maximum strength of one resource type.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

#define RESOURCE_STRUCT_ATTRIBUTES(A) \
    A(std::int32_t, value, 0, e)      \
    A(std::int32_t, max_strength, 0, e)

namespace model {

class RESOURCE_STRUCT : public Object {
    MODEL_RECORD(RESOURCE_STRUCT)
public:
    RESOURCE_STRUCT() = default;

    MODEL_ACCESSORS(RESOURCE_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(RESOURCE_STRUCT_ATTRIBUTES)
};

}  // namespace model
