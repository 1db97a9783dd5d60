/*
 * Creates an empty weather zone with its three seasonal tables and builds the zone's descriptor.
 */
#include "model/records/weather.hpp"

namespace model {

namespace {

// Every row is a separate array, so writing to one row changes no other. For example,
// seasonal_table(3) gives rows 1 to 8, each indexed 0 to 3.
Ref<ARRAY<Ref<ARRAY<std::int32_t>>>> seasonal_table(std::int32_t last_column) {
    auto table = ARRAY<Ref<ARRAY<std::int32_t>>>::make(1, 8);
    for (std::int32_t row = 1; row <= 8; ++row) table->put(ARRAY<std::int32_t>::make(0, last_column), row);
    return table;
}

}  // namespace

Ref<WEATHER> WEATHER::make() {
    auto r = make_ref<WEATHER>();
    r->name_ = STRING_8::make("");
    r->primary_seasonal_array_ = seasonal_table(2);
    r->secondary_seasonal_array_ = seasonal_table(3);
    r->sea_seasonal_array_ = seasonal_table(2);
    r->adjacent_zone_list_ = LINKED_LIST<std::int32_t>::make();
    return r;
}

const TypeInfo& WEATHER::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<WEATHER>("WEATHER") MODEL_DESCRIBE(WEATHER_ATTRIBUTES).build());
    return info;
}

}  // namespace model
