// MORALE: morale bonuses and losses, each a range from a minimum to a maximum.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

// Defaults, each minimum before its maximum: land liberation 10 to 20, land surrender 20 to 30,
// all four naval ranges 5 to 15, operational loss 25 to 40, initial morale 50. Every field is rw.
// Callers keep each minimum at or below its maximum; the record does not check it.
#define MORALE_ATTRIBUTES(A)                            \
    A(std::int32_t, liberation_land_min_bonus, 10, rw)  \
    A(std::int32_t, liberation_land_max_bonus, 20, rw)  \
    A(std::int32_t, liberation_land_min_loss, 10, rw)   \
    A(std::int32_t, liberation_land_max_loss, 20, rw)   \
    A(std::int32_t, surrender_land_min_bonus, 20, rw)   \
    A(std::int32_t, surrender_land_max_bonus, 30, rw)   \
    A(std::int32_t, surrender_land_min_loss, 20, rw)    \
    A(std::int32_t, surrender_land_max_loss, 30, rw)    \
    A(std::int32_t, liberation_naval_min_bonus, 5, rw)  \
    A(std::int32_t, liberation_naval_max_bonus, 15, rw) \
    A(std::int32_t, liberation_naval_min_loss, 5, rw)   \
    A(std::int32_t, liberation_naval_max_loss, 15, rw)  \
    A(std::int32_t, surrender_naval_min_bonus, 5, rw)   \
    A(std::int32_t, surrender_naval_max_bonus, 15, rw)  \
    A(std::int32_t, surrender_naval_min_loss, 5, rw)    \
    A(std::int32_t, surrender_naval_max_loss, 15, rw)   \
    A(std::int32_t, operational_min_loss, 25, rw)       \
    A(std::int32_t, operational_max_loss, 40, rw)       \
    A(std::int32_t, initial_morale, 50, rw)

namespace model {

// All fields are plain int32 of kind rw, with no encoded (e) fields.
class MORALE : public Object {
    MODEL_RECORD(MORALE)
public:
    // A default-constructed MORALE already holds the defaults listed above, so make only wraps one
    // in a Ref.
    MORALE() = default;
    // The built-in defaults.
    static Ref<MORALE> make() { return make_ref<MORALE>(); }

    MODEL_ACCESSORS(MORALE_ATTRIBUTES)

private:
    MODEL_FIELDS(MORALE_ATTRIBUTES)
};

}  // namespace model
