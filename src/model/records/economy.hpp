// ECONOMY: turn lengths and the collection of production points.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

// These defaults are all that ECONOMY::make gives: every switch on except normalized, a turn
// length of 1, season lengths of 14, 7, 14 and 28, and a normalization period of 14. Every entry
// is rw.
#define ECONOMY_ATTRIBUTES(A)              \
    A(bool, seasonal, true, rw)            \
    A(bool, alternate, true, rw)           \
    A(bool, collect, true, rw)             \
    A(bool, normalized, false, rw)         \
    A(std::int32_t, turn_length, 1, rw)    \
    A(std::int32_t, spring_length, 14, rw) \
    A(std::int32_t, summer_length, 7, rw)  \
    A(std::int32_t, fall_length, 14, rw)   \
    A(std::int32_t, winter_length, 28, rw) \
    A(std::int32_t, normalization_period, 14, rw)

namespace model {

// Holds plain values and no Refs, so default construction yields a complete record.
class ECONOMY : public Object {
    MODEL_RECORD(ECONOMY)
public:
    ECONOMY() = default;
    // The built-in defaults.
    static Ref<ECONOMY> make() { return make_ref<ECONOMY>(); }

    MODEL_ACCESSORS(ECONOMY_ATTRIBUTES)

private:
    MODEL_FIELDS(ECONOMY_ATTRIBUTES)
};

}  // namespace model
