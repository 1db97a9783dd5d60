// GLOBAL_VARIABLE_STRUCT: the value v[min,max] of a script block's "#GV=" key.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

#define GLOBAL_VARIABLE_STRUCT_ATTRIBUTES(A) \
    A(std::int32_t, v, 0, rw)                \
    A(std::int32_t, min, 0, rw)              \
    A(std::int32_t, max, 0, rw)

namespace model {

class GLOBAL_VARIABLE_STRUCT : public Object {
    MODEL_RECORD(GLOBAL_VARIABLE_STRUCT)
public:
    GLOBAL_VARIABLE_STRUCT() = default;
    MODEL_MAKE(GLOBAL_VARIABLE_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(GLOBAL_VARIABLE_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(GLOBAL_VARIABLE_STRUCT_ATTRIBUTES)
};

}  // namespace model
