// LOSSES_STRUCT: a country's units lost by type and its MPP history by category.
#pragma once

#include <cstdint>

#include "model/containers/array.hpp"
#include "model/attributes.hpp"
#include "model/containers/linked_list.hpp"

// Fifteen fields, each given as type, name, default and access kind. This one list expands into
// both MODEL_ACCESSORS and MODEL_FIELDS below, so a field added here appears in both. Every field
// defaults to null.
#define LOSSES_STRUCT_ATTRIBUTES(A)                                               \
    /* Per unit type 0 to 21. */                                                  \
    A(Ref<ARRAY<std::int32_t>>, unit_losses_array, nullptr, ro)                   \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_collected_list, nullptr, ro)            \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_units_spent_list, nullptr, ro)          \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_reinforcements_spent_list, nullptr, ro) \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_upgrades_spent_list, nullptr, ro)       \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_units_lost_list, nullptr, ro)           \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_convoy_losses_list, nullptr, ro)        \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_convoy_gains_list, nullptr, ro)         \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_naval_losses_list, nullptr, ro)         \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_sub_losses_list, nullptr, ro)           \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_resource_losses_list, nullptr, ro)      \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_bomber_losses_list, nullptr, ro)        \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_research_spent_list, nullptr, ro)       \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_diplomacy_spent_list, nullptr, ro)      \
    A(Ref<LINKED_LIST<std::int32_t>>, mpp_plunder_list, nullptr, ro)

namespace model {

class LOSSES_STRUCT : public Object {
    MODEL_RECORD(LOSSES_STRUCT)
public:
    // A default-constructed record has null for the array and for every list, so code that reads
    // them needs a record from make or a null check.
    LOSSES_STRUCT() = default;
    // No losses; every MPP list holds the one item 0.
    static Ref<LOSSES_STRUCT> make();

    MODEL_ACCESSORS(LOSSES_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(LOSSES_STRUCT_ATTRIBUTES)
};

}  // namespace model
