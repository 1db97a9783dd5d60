// WEATHER: one weather zone: its name, the climate of the zone, the adjacent
// zones and three seasonal tables of 8 rows each.
#pragma once

#include <cstdint>
#include <string>

#include "model/array.hpp"
#include "model/linked_list.hpp"
#include "model/string_8.hpp"
#include "model/type_info.hpp"

namespace model {

class WEATHER : public Object {
    MODEL_RECORD(WEATHER)
public:
    WEATHER() = default;
    // An unnamed zone 0 with zero tables whose rows are separate arrays.
    static Ref<WEATHER> make();

    const std::string& name() const { return text_of(name_); }
    const Ref<STRING_8>& name_string() const { return name_; }
    // Rows 1 to 8 of 0 to 2.
    const Ref<ARRAY<Ref<ARRAY<std::int32_t>>>>& primary_seasonal_array() const { return primary_seasonal_array_; }
    // Rows 1 to 8 of 0 to 3.
    const Ref<ARRAY<Ref<ARRAY<std::int32_t>>>>& secondary_seasonal_array() const { return secondary_seasonal_array_; }
    // Rows 1 to 8 of 0 to 2.
    const Ref<ARRAY<Ref<ARRAY<std::int32_t>>>>& sea_seasonal_array() const { return sea_seasonal_array_; }
    const Ref<LINKED_LIST<std::int32_t>>& adjacent_zone_list() const { return adjacent_zone_list_; }
    std::int32_t zone() const { return zone_; }
    std::int32_t primary() const { return primary_; }
    std::int32_t secondary() const { return secondary_; }
    std::int32_t sea() const { return sea_; }

    void set_name(std::string v) { assign(name_, STRING_8::make(std::move(v))); }
    void set_name_string(Ref<STRING_8> v) { assign(name_, std::move(v)); }
    void set_zone(std::int32_t v) { assign(zone_, v); }

private:
    Ref<STRING_8> name_;
    Ref<ARRAY<Ref<ARRAY<std::int32_t>>>> primary_seasonal_array_;
    Ref<ARRAY<Ref<ARRAY<std::int32_t>>>> secondary_seasonal_array_;
    Ref<ARRAY<Ref<ARRAY<std::int32_t>>>> sea_seasonal_array_;
    Ref<LINKED_LIST<std::int32_t>> adjacent_zone_list_;
    std::int32_t zone_ = 0;
    std::int32_t primary_ = 0;
    std::int32_t secondary_ = 0;
    std::int32_t sea_ = 0;
};

}  // namespace model
