// UNIT_BUILD_STRUCT: a country's build limits, costs and delays per unit
// type, its unit names per type and its named HQs (HQ_STRUCT).
//
// Unit names and HQ entries hold encoded values although their fields carry no
// `_e` ending: callers encode a name before storing or searching it, and decode
// an HQ's name before comparing it.
#pragma once

#include <cstdint>
#include <string>

#include "model/containers/array.hpp"
#include "model/attributes.hpp"
#include "model/e.hpp"
#include "model/containers/sorted_two_way_list.hpp"
#include "model/containers/string_8.hpp"

#define HQ_STRUCT_ATTRIBUTES(A)              \
    /* The encoded name. */                  \
    A(Ref<STRING_8>, name, nullptr, text_ro) \
    /* The encoded rating. */                \
    A(std::int32_t, rating, 0, rw)

#define UNIT_BUILD_STRUCT_ATTRIBUTES(A)                                                  \
    /* Per unit type 0 to 19. */                                                         \
    A(Ref<ARRAY<std::int32_t>>, limit_array, nullptr, rw)                                \
    A(Ref<ARRAY<std::int32_t>>, cost_array, nullptr, rw)                                 \
    /* Per unit type 0 to 18 (partisans have no delay). */                               \
    A(Ref<ARRAY<std::int32_t>>, delay_array, nullptr, rw)                                \
    /* Per unit type 1 to 19: encoded unit names in the order of the encoded strings. */ \
    A(Ref<ARRAY<Ref<SORTED_TWO_WAY_LIST<Ref<STRING_8>>>>>, name_array, nullptr, rw)      \
    /* Best rating first. */                                                             \
    A(Ref<SORTED_TWO_WAY_LIST<Ref<HQ_STRUCT>>>, hq_list, nullptr, rw)

namespace model {

// One named HQ. Both fields hold the encoded form; the record keeps a private
// copy of the name.
class HQ_STRUCT : public Object {
    MODEL_RECORD(HQ_STRUCT)
public:
    HQ_STRUCT() = default;
    // From an encoded name (copied) and an encoded rating.
    static Ref<HQ_STRUCT> make(const std::string& name, std::int32_t rating);

    MODEL_ACCESSORS(HQ_STRUCT_ATTRIBUTES)

    void set_name(std::string v) { assign(name_, STRING_8::make(std::move(v))); }

    // The higher rating sorts first.
    bool is_less(const HQ_STRUCT& other) const {
        return E::decoded_integer(other.rating_) < E::decoded_integer(rating_);
    }

private:
    MODEL_FIELDS(HQ_STRUCT_ATTRIBUTES)
};

class UNIT_BUILD_STRUCT : public Object {
    MODEL_RECORD(UNIT_BUILD_STRUCT)
public:
    UNIT_BUILD_STRUCT() = default;
    static Ref<UNIT_BUILD_STRUCT> make();

    MODEL_ACCESSORS(UNIT_BUILD_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(UNIT_BUILD_STRUCT_ATTRIBUTES)
};

}  // namespace model
