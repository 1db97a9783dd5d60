// BELLIGERENCE_STRUCT: a country's belligerence toward one other country.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

#define BELLIGERENCE_STRUCT_ATTRIBUTES(A) \
    /* The other country. */              \
    A(std::int32_t, id, 0, ro)            \
    A(std::int32_t, belligerence, 0, rw)

namespace model {

class BELLIGERENCE_STRUCT : public Object {
    MODEL_RECORD(BELLIGERENCE_STRUCT)
public:
    BELLIGERENCE_STRUCT() = default;
    MODEL_MAKE(BELLIGERENCE_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(BELLIGERENCE_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(BELLIGERENCE_STRUCT_ATTRIBUTES)
};

}  // namespace model
