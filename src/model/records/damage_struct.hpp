// DAMAGE_STRUCT: storm damage that one unit type may suffer at sea.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

#define DAMAGE_STRUCT_ATTRIBUTES(A)          \
    A(std::int32_t, trigger, 0, e)           \
    A(std::int32_t, min_strength_loss, 0, e) \
    A(std::int32_t, max_strength_loss, 0, e)

namespace model {

class DAMAGE_STRUCT : public Object {
    MODEL_RECORD(DAMAGE_STRUCT)
public:
    DAMAGE_STRUCT() = default;

    MODEL_ACCESSORS(DAMAGE_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(DAMAGE_STRUCT_ATTRIBUTES)
};

}  // namespace model
