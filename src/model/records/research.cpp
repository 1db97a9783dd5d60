/*
 * Builds RESEARCH records with default tables, sums the MPP that assigned chits cost, and
 * registers the type description. The tables for technologies 0 to 17 come from the filled helper,
 * while progression is indexed 1 to 5. The upgrade list holds 24 arrays indexed 1 to 3.
 * total_chit_cost reads only the cost and chit tables.
 */
#include "model/records/research.hpp"

#include <algorithm>
#include <limits>

namespace model {

namespace {

// Makes an array indexed lower to upper inclusive, with every slot set to value; put takes the
// value first, then the index.
Ref<ARRAY<std::int32_t>> filled(std::int32_t lower, std::int32_t upper, std::int32_t value) {
    auto a = ARRAY<std::int32_t>::make(lower, upper);
    for (std::int32_t i = lower; i <= upper; ++i) a->put(value, i);
    return a;
}

}  // namespace

std::int32_t RESEARCH::total_chit_cost() const {
    // A file's values may multiply beyond 32 bits: each product is taken in
    // 64 and the sum held within the 32-bit range at every step.
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min(),
                           highest = std::numeric_limits<std::int32_t>::max();
    std::int64_t total = 0;
    // A record without either table, as a default-constructed one has, costs 0.
    if (!cost_array_ || !chit_array_) return 0;
    // Technologies missing from either table (a damaged file) count nothing.
    for (std::int32_t t = 0; t <= 17; ++t)
        if (cost_array_->valid_index(t) && chit_array_->valid_index(t))
            total = std::clamp(total + std::int64_t(cost_array_->item(t)) * chit_array_->item(t), lowest, highest);
    // The clamp keeps the total in int32 range, so this cast cannot wrap. For example, cost 100
    // with 5 chits gives 500, and two products of 2,000,000,000 stop at 2,147,483,647.
    return static_cast<std::int32_t>(total);
}

Ref<RESEARCH> RESEARCH::make() {
    auto r = make_ref<RESEARCH>();
    r->cost_array_ = filled(0, 17, 100);
    r->level_array_ = filled(0, 17, 0);
    r->max_level_array_ = filled(0, 17, 5);
    // Chits default to 0, so total_chit_cost of a fresh record is 0.
    r->chit_array_ = filled(0, 17, 0);
    r->max_chits_array_ = filled(0, 17, 5);
    r->combat_target_values_increment_array_ = ARRAY<float>::make(0, 17);
    for (std::int32_t t = 0; t <= 17; ++t) r->combat_target_values_increment_array_->put(1.0f, t);
    // Increment is 1 for each technology, then overridden: 10 for 3, 6 and 15, 0 for 7, 5 for 16
    // and 25 for 17.
    r->increment_array_ = filled(0, 17, 1);
    for (std::int32_t t : {3, 6, 15}) r->increment_array_->put(10, t);
    r->increment_array_->put(0, 7);
    r->increment_array_->put(5, 16);
    r->increment_array_->put(25, 17);
    r->progression_array_ = ARRAY<std::int32_t>::make(1, 5);
    // Slot i gets 6 - i: level 1 gets 5, level 2 gets 4, down to level 5 gets 1.
    for (std::int32_t i = 1; i <= 5; ++i) r->progression_array_->put(6 - i, i);
    r->upgrade_list_ = LINKED_LIST<Ref<ARRAY<std::int32_t>>>::make();
    // Each of the 24 entries is a separate array indexed 1 to 3, with its slots left as
    // ARRAY::make creates them.
    for (int i = 0; i < 24; ++i) r->upgrade_list_->extend(ARRAY<std::int32_t>::make(1, 3));
    return r;
}

const TypeInfo& RESEARCH::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<RESEARCH>("RESEARCH") MODEL_DESCRIBE(RESEARCH_ATTRIBUTES).build());
    return info;
}

}  // namespace model
