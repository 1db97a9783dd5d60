// VARIABLE_CONDITION_EVENT_STRUCT: one "#VARIABLE_CONDITION=" value: a country, its
// alignment and mobilization percent, and the surrendered flag.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

#define VARIABLE_CONDITION_EVENT_STRUCT_ATTRIBUTES(A) \
    A(std::int32_t, country_id, 0, rw)                \
    A(std::int32_t, alignment, 0, rw)                 \
    A(std::int32_t, mobilization, 0, rw)              \
    A(bool, flag, false, rw)

namespace model {

class VARIABLE_CONDITION_EVENT_STRUCT : public Object {
    MODEL_RECORD(VARIABLE_CONDITION_EVENT_STRUCT)
public:
    VARIABLE_CONDITION_EVENT_STRUCT() = default;
    MODEL_MAKE(VARIABLE_CONDITION_EVENT_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(VARIABLE_CONDITION_EVENT_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(VARIABLE_CONDITION_EVENT_STRUCT_ATTRIBUTES)
};

}  // namespace model
