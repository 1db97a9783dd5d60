// REINFORCE_REFORMATION_STRUCT: reinforcement and reformation costs of one unit type.
#pragma once

#include <cstdint>

#include "model/e.hpp"
#include "model/type_info.hpp"

namespace model {

class REINFORCE_REFORMATION_STRUCT : public Object {
    MODEL_RECORD(REINFORCE_REFORMATION_STRUCT)
public:
    REINFORCE_REFORMATION_STRUCT() = default;

    bool reformable() const { return reformable_; }
    std::int32_t reinforce_cost() const { return E::decoded_integer(reinforce_cost_e_); }
    std::int32_t elite_reinforce_cost() const { return E::decoded_integer(elite_reinforce_cost_e_); }
    std::int32_t min_supply() const { return E::decoded_integer(min_supply_e_); }
    std::int32_t reformation_cost() const { return E::decoded_integer(reformation_cost_e_); }
    std::int32_t reformation_delay() const { return E::decoded_integer(reformation_delay_e_); }

    void set_reformable(bool v) { assign(reformable_, v); }
    void set_reinforce_cost(std::int32_t v) { assign(reinforce_cost_e_, E::encoded_integer(v)); }
    void set_elite_reinforce_cost(std::int32_t v) { assign(elite_reinforce_cost_e_, E::encoded_integer(v)); }
    void set_min_supply(std::int32_t v) { assign(min_supply_e_, E::encoded_integer(v)); }
    void set_reformation_cost(std::int32_t v) { assign(reformation_cost_e_, E::encoded_integer(v)); }
    void set_reformation_delay(std::int32_t v) { assign(reformation_delay_e_, E::encoded_integer(v)); }

private:
    bool reformable_ = false;
    std::int32_t reinforce_cost_e_ = 0;
    std::int32_t elite_reinforce_cost_e_ = 0;
    std::int32_t min_supply_e_ = 0;
    std::int32_t reformation_cost_e_ = 0;
    std::int32_t reformation_delay_e_ = 0;
};

}  // namespace model
