/*
 * Builds ECONOMY records and registers their ten fields, once, on the first call to type_info().
 * make() returns a record that keeps the member defaults.
 */
#include "model/economy.hpp"

namespace model {

Ref<ECONOMY> ECONOMY::make() {
    // Nothing is set after construction, so make() and the default constructor give the same
    // values.
    auto r = make_ref<ECONOMY>();
    return r;
}

const TypeInfo& ECONOMY::type_info() {
    // ECONOMY has no reference fields, so a deep walk visits it alone and a deep copy copies only
    // these values.
    static const TypeInfo& info = keep_type(RecordBuilder<ECONOMY>("ECONOMY")
                                                .attribute<&ECONOMY::seasonal_>("seasonal")
                                                .attribute<&ECONOMY::alternate_>("alternate")
                                                .attribute<&ECONOMY::collect_>("collect")
                                                .attribute<&ECONOMY::normalized_>("normalized")
                                                .attribute<&ECONOMY::turn_length_>("turn_length")
                                                .attribute<&ECONOMY::spring_length_>("spring_length")
                                                .attribute<&ECONOMY::summer_length_>("summer_length")
                                                .attribute<&ECONOMY::fall_length_>("fall_length")
                                                .attribute<&ECONOMY::winter_length_>("winter_length")
                                                .attribute<&ECONOMY::normalization_period_>("normalization_period")
                                                .build());
    return info;
}

}  // namespace model
