// REINFORCE_REFORMATION_STRUCT: reinforcement and reformation costs of one unit type.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

// reformable is a plain bool of kind rw. The two reinforce costs, min_supply, reformation_cost and
// reformation_delay are of kind e and default to 0.
#define REINFORCE_REFORMATION_STRUCT_ATTRIBUTES(A) \
    A(bool, reformable, false, rw)                 \
    A(std::int32_t, reinforce_cost, 0, e)          \
    A(std::int32_t, elite_reinforce_cost, 0, e)    \
    A(std::int32_t, min_supply, 0, e)              \
    A(std::int32_t, reformation_cost, 0, e)        \
    A(std::int32_t, reformation_delay, 0, e)

namespace model {

class REINFORCE_REFORMATION_STRUCT : public Object {
    MODEL_RECORD(REINFORCE_REFORMATION_STRUCT)
public:
    // With no make, a new record is default-constructed: reformable false and each encoded value
    // at its listed default of 0.
    REINFORCE_REFORMATION_STRUCT() = default;

    MODEL_ACCESSORS(REINFORCE_REFORMATION_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(REINFORCE_REFORMATION_STRUCT_ATTRIBUTES)
};

}  // namespace model
