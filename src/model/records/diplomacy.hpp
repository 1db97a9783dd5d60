// DIPLOMACY: a country's diplomatic chits and the costs and effects of influence.
#pragma once

#include <cstdint>

#include "model/containers/array.hpp"
#include "model/attributes.hpp"

#define DIPLOMACY_ATTRIBUTES(A)                          \
    /* Chits toward each country, 1 to 65. */            \
    A(Ref<ARRAY<std::int32_t>>, chit_array, nullptr, rw) \
    A(std::int32_t, max_chits, 5, rw)                    \
    A(std::int32_t, minor_friendly_cost, 75, rw)         \
    A(std::int32_t, minor_enemy_cost, 75, rw)            \
    A(std::int32_t, major_friendly_cost, 150, rw)        \
    A(std::int32_t, major_enemy_cost, 150, rw)           \
    A(std::int32_t, influence, 5, rw)                    \
    A(std::int32_t, effect_min, 7, rw)                   \
    A(std::int32_t, effect_max, 10, rw)                  \
    A(std::int32_t, bonus, 10, rw)                       \
    A(std::int32_t, bonus_min, 20, rw)                   \
    A(std::int32_t, bonus_max, 30, rw)

namespace model {

class DIPLOMACY : public Object {
    MODEL_RECORD(DIPLOMACY)
public:
    DIPLOMACY() = default;
    // No chits and the default costs and effects.
    static Ref<DIPLOMACY> make();

    MODEL_ACCESSORS(DIPLOMACY_ATTRIBUTES)

    // The sum of the chits toward countries 1 to 65.
    std::int32_t total_chits() const;

private:
    MODEL_FIELDS(DIPLOMACY_ATTRIBUTES)
};

}  // namespace model
