// LOSSES_STRUCT: a country's units lost by type and its MPP history by category.
#pragma once

#include <cstdint>

#include "model/array.hpp"
#include "model/linked_list.hpp"
#include "model/type_info.hpp"

namespace model {

// Holds one array of unit losses by type and fourteen parallel lists of MPP amounts, one list per
// category. The class has no setters, so the shown code only reads these members.
class LOSSES_STRUCT : public Object {
    MODEL_RECORD(LOSSES_STRUCT)
public:
    // Leaves every Ref default-constructed; unlike make, it puts no starting item in any list.
    LOSSES_STRUCT() = default;
    // No losses; every MPP list holds the one item 0.
    static Ref<LOSSES_STRUCT> make();

    // Per unit type 0 to 21.
    const Ref<ARRAY<std::int32_t>>& unit_losses_array() const { return unit_losses_array_; }
    // Each getter returns a reference to the member Ref, which is valid only while this record
    // lives; copy the Ref to keep a list after that.
    const Ref<LINKED_LIST<std::int32_t>>& mpp_collected_list() const { return mpp_collected_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_units_spent_list() const { return mpp_units_spent_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_reinforcements_spent_list() const {
        return mpp_reinforcements_spent_list_;
    }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_upgrades_spent_list() const { return mpp_upgrades_spent_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_units_lost_list() const { return mpp_units_lost_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_convoy_losses_list() const { return mpp_convoy_losses_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_convoy_gains_list() const { return mpp_convoy_gains_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_naval_losses_list() const { return mpp_naval_losses_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_sub_losses_list() const { return mpp_sub_losses_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_resource_losses_list() const { return mpp_resource_losses_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_bomber_losses_list() const { return mpp_bomber_losses_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_research_spent_list() const { return mpp_research_spent_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_diplomacy_spent_list() const { return mpp_diplomacy_spent_list_; }
    const Ref<LINKED_LIST<std::int32_t>>& mpp_plunder_list() const { return mpp_plunder_list_; }

private:
    // An ARRAY rather than a LINKED_LIST: unit losses are kept per type, while each MPP category
    // is kept as a list of amounts.
    Ref<ARRAY<std::int32_t>> unit_losses_array_;
    // The fourteen lists that follow all have the same element type, so a getter bound to the
    // wrong member still compiles. Keep the field, its getter and its name in step when adding a
    // category.
    Ref<LINKED_LIST<std::int32_t>> mpp_collected_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_units_spent_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_reinforcements_spent_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_upgrades_spent_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_units_lost_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_convoy_losses_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_convoy_gains_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_naval_losses_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_sub_losses_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_resource_losses_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_bomber_losses_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_research_spent_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_diplomacy_spent_list_;
    Ref<LINKED_LIST<std::int32_t>> mpp_plunder_list_;
};

}  // namespace model
