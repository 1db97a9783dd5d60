// LINK_STRUCT: the value decision[flag] of a script block's "#LINK=" key.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

#define LINK_STRUCT_ATTRIBUTES(A)    \
    A(std::int32_t, decision, 0, rw) \
    A(std::int32_t, flag, 0, rw)

namespace model {

class LINK_STRUCT : public Object {
    MODEL_RECORD(LINK_STRUCT)
public:
    LINK_STRUCT() = default;
    MODEL_MAKE(LINK_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(LINK_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(LINK_STRUCT_ATTRIBUTES)
};

}  // namespace model
