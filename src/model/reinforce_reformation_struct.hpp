// REINFORCE_REFORMATION_STRUCT: reinforcement and reformation costs of one unit type.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

// The five cost fields hold encoded integers and have access kind none, so their decoded getters
// and setters are written by hand in the class.
#define REINFORCE_REFORMATION_STRUCT_ATTRIBUTES(A)   \
    A(bool, reformable, false, rw)                   \
    A(std::int32_t, reinforce_cost_e, 0, none)       \
    A(std::int32_t, elite_reinforce_cost_e, 0, none) \
    A(std::int32_t, min_supply_e, 0, none)           \
    A(std::int32_t, reformation_cost_e, 0, none)     \
    A(std::int32_t, reformation_delay_e, 0, none)

namespace model {

// Holds its costs in encoded form; callers go through the decoded getters and setters rather than
// the raw _e fields.
class REINFORCE_REFORMATION_STRUCT : public Object {
    MODEL_RECORD(REINFORCE_REFORMATION_STRUCT)
public:
    REINFORCE_REFORMATION_STRUCT() = default;

    MODEL_ACCESSORS(REINFORCE_REFORMATION_STRUCT_ATTRIBUTES)
    std::int32_t reinforce_cost() const { return E::decoded_integer(reinforce_cost_e_); }
    std::int32_t elite_reinforce_cost() const { return E::decoded_integer(elite_reinforce_cost_e_); }
    std::int32_t min_supply() const { return E::decoded_integer(min_supply_e_); }
    std::int32_t reformation_cost() const { return E::decoded_integer(reformation_cost_e_); }
    std::int32_t reformation_delay() const { return E::decoded_integer(reformation_delay_e_); }

    // Each setter encodes before storing, so a value written through these setters is never held
    // in plain form.
    void set_reinforce_cost(std::int32_t v) { assign(reinforce_cost_e_, E::encoded_integer(v)); }
    void set_elite_reinforce_cost(std::int32_t v) { assign(elite_reinforce_cost_e_, E::encoded_integer(v)); }
    void set_min_supply(std::int32_t v) { assign(min_supply_e_, E::encoded_integer(v)); }
    void set_reformation_cost(std::int32_t v) { assign(reformation_cost_e_, E::encoded_integer(v)); }
    void set_reformation_delay(std::int32_t v) { assign(reformation_delay_e_, E::encoded_integer(v)); }

private:
    MODEL_FIELDS(REINFORCE_REFORMATION_STRUCT_ATTRIBUTES)
};

}  // namespace model
