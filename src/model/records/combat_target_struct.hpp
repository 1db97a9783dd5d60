// COMBAT_TARGET_STRUCT: the combat values of one unit type or target (a
// country keeps one per unit type and resource type, a unit its own).
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

#define COMBAT_TARGET_STRUCT_ATTRIBUTES(A) \
    A(std::int32_t, tt_e, 0, none)         \
    A(std::int32_t, sl, 0, e)              \
    A(std::int32_t, sn, 0, e)              \
    A(std::int32_t, rm, 0, e)              \
    A(std::int32_t, ap, 0, e)              \
    A(std::int32_t, sr, 0, e)              \
    A(std::int32_t, srk, 0, e)             \
    A(std::int32_t, opr, 0, e)             \
    A(std::int32_t, de, 0, e)              \
    A(std::int32_t, dm, 0, e)              \
    A(std::int32_t, spla, 0, e)            \
    A(std::int32_t, spld, 0, e)            \
    A(std::int32_t, spna, 0, e)            \
    A(std::int32_t, spnd, 0, e)            \
    A(float, o, 0.0f, rw)                  \
    A(float, d, 0.0f, rw)                  \
    A(float, sa, 0.0f, e)                  \
    A(float, ta, 0.0f, e)                  \
    A(float, aa, 0.0f, e)                  \
    A(float, ba, 0.0f, e)                  \
    A(float, na, 0.0f, e)                  \
    A(float, ca, 0.0f, e)                  \
    A(float, ua, 0.0f, e)                  \
    A(float, ra, 0.0f, e)                  \
    A(float, sd, 0.0f, e)                  \
    A(float, td, 0.0f, e)                  \
    A(float, ad, 0.0f, e)                  \
    A(float, bd, 0.0f, e)                  \
    A(float, nd, 0.0f, e)                  \
    A(float, cd, 0.0f, e)                  \
    A(float, ud, 0.0f, e)

namespace model {

// tt_e is carried with the record only: nothing reads or writes it on its own.
class COMBAT_TARGET_STRUCT : public Object {
    MODEL_RECORD(COMBAT_TARGET_STRUCT)
public:
    COMBAT_TARGET_STRUCT() = default;
    static Ref<COMBAT_TARGET_STRUCT> make() { return make_ref<COMBAT_TARGET_STRUCT>(); }

    MODEL_ACCESSORS(COMBAT_TARGET_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(COMBAT_TARGET_STRUCT_ATTRIBUTES)
};

}  // namespace model
