/*
 * Creates DIPLOMACY records and sums their chits.
 */
#include "model/records/diplomacy.hpp"

namespace model {

// A null chit array gives 0, and indices outside the array's bounds are skipped. For example,
// chits of 2 toward country 3 and 1 toward country 40 total 3.
std::int32_t DIPLOMACY::total_chits() const {
    std::int32_t total = 0;
    if (!chit_array_) return total;
    for (std::int32_t i = 1; i <= 65; ++i)
        if (chit_array_->valid_index(i)) total += chit_array_->item(i);
    return total;
}

Ref<DIPLOMACY> DIPLOMACY::make() {
    auto r = make_ref<DIPLOMACY>();
    r->chit_array_ = ARRAY<std::int32_t>::make(1, 65);
    return r;
}

const TypeInfo& DIPLOMACY::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<DIPLOMACY>("DIPLOMACY") MODEL_DESCRIBE(DIPLOMACY_ATTRIBUTES).build());
    return info;
}

}  // namespace model
