// UNIT_BUILD_STRUCT: a country's build limits, costs and delays per unit
// type, its unit names per type and its named HQs (HQ_STRUCT).
//
// Unit names and HQ entries hold encoded values although their fields carry no
// `_e` ending: callers encode a name before storing or searching it, and decode
// an HQ's name before comparing it.
#pragma once

#include <cstdint>
#include <string>

#include "model/array.hpp"
#include "model/e.hpp"
#include "model/sorted_two_way_list.hpp"
#include "model/string_8.hpp"
#include "model/type_info.hpp"

namespace model {

// One named HQ. Both fields hold the encoded form; the record keeps a private
// copy of the name.
class HQ_STRUCT : public Object {
    MODEL_RECORD(HQ_STRUCT)
public:
    HQ_STRUCT() = default;
    // From an encoded name (copied) and an encoded rating.
    static Ref<HQ_STRUCT> make(const std::string& name, std::int32_t rating);

    // The encoded name.
    const std::string& name() const { return text_of(name_); }
    const Ref<STRING_8>& name_string() const { return name_; }
    // The encoded rating.
    std::int32_t rating() const { return rating_; }

    void set_name(std::string v) { assign(name_, STRING_8::make(std::move(v))); }
    void set_rating(std::int32_t v) { assign(rating_, v); }

    // The higher rating sorts first.
    bool is_less(const HQ_STRUCT& other) const {
        return E::decoded_integer(other.rating_) < E::decoded_integer(rating_);
    }

private:
    Ref<STRING_8> name_;
    std::int32_t rating_ = 0;
};

class UNIT_BUILD_STRUCT : public Object {
    MODEL_RECORD(UNIT_BUILD_STRUCT)
public:
    UNIT_BUILD_STRUCT() = default;
    static Ref<UNIT_BUILD_STRUCT> make();

    // Per unit type 0 to 19.
    const Ref<ARRAY<std::int32_t>>& limit_array() const { return limit_array_; }
    const Ref<ARRAY<std::int32_t>>& cost_array() const { return cost_array_; }
    // Per unit type 0 to 18 (partisans have no delay).
    const Ref<ARRAY<std::int32_t>>& delay_array() const { return delay_array_; }
    // Per unit type 1 to 19: encoded unit names in the order of the encoded strings.
    const Ref<ARRAY<Ref<SORTED_TWO_WAY_LIST<Ref<STRING_8>>>>>& name_array() const { return name_array_; }
    // Best rating first.
    const Ref<SORTED_TWO_WAY_LIST<Ref<HQ_STRUCT>>>& hq_list() const { return hq_list_; }

    void set_limit_array(Ref<ARRAY<std::int32_t>> v) { assign(limit_array_, std::move(v)); }
    void set_cost_array(Ref<ARRAY<std::int32_t>> v) { assign(cost_array_, std::move(v)); }
    void set_delay_array(Ref<ARRAY<std::int32_t>> v) { assign(delay_array_, std::move(v)); }
    void set_name_array(Ref<ARRAY<Ref<SORTED_TWO_WAY_LIST<Ref<STRING_8>>>>> v) { assign(name_array_, std::move(v)); }
    void set_hq_list(Ref<SORTED_TWO_WAY_LIST<Ref<HQ_STRUCT>>> v) { assign(hq_list_, std::move(v)); }

private:
    Ref<ARRAY<std::int32_t>> limit_array_;
    Ref<ARRAY<std::int32_t>> cost_array_;
    Ref<ARRAY<std::int32_t>> delay_array_;
    Ref<ARRAY<Ref<SORTED_TWO_WAY_LIST<Ref<STRING_8>>>>> name_array_;
    Ref<SORTED_TWO_WAY_LIST<Ref<HQ_STRUCT>>> hq_list_;
};

}  // namespace model
