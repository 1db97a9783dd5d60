// RESEARCH: a country's research costs, levels, chits and technology effects.
#pragma once

#include <cstdint>

#include "model/containers/array.hpp"
#include "model/attributes.hpp"
#include "model/containers/linked_list.hpp"

#define RESEARCH_ATTRIBUTES(A)                                               \
    /* Per technology 0 to 17. */                                            \
    A(Ref<ARRAY<std::int32_t>>, cost_array, nullptr, ro)                     \
    A(Ref<ARRAY<std::int32_t>>, level_array, nullptr, ro)                    \
    A(Ref<ARRAY<std::int32_t>>, max_level_array, nullptr, ro)                \
    A(Ref<ARRAY<std::int32_t>>, chit_array, nullptr, ro)                     \
    A(Ref<ARRAY<std::int32_t>>, max_chits_array, nullptr, ro)                \
    A(Ref<ARRAY<float>>, combat_target_values_increment_array, nullptr, rw)  \
    A(Ref<ARRAY<std::int32_t>>, increment_array, nullptr, ro)                \
    /* Progress per chit, percent, at levels 1 to 5. */                      \
    A(Ref<ARRAY<std::int32_t>>, progression_array, nullptr, rw)              \
    /* 24 entries of three integers (arrays indexed 1 to 3). */              \
    A(Ref<LINKED_LIST<Ref<ARRAY<std::int32_t>>>>, upgrade_list, nullptr, rw) \
    A(bool, upgradeable_minors, false, rw)                                   \
    A(std::int32_t, max_mpp, 1000, rw)                                       \
    A(std::int32_t, initial_dive, 20, rw)                                    \
    A(std::int32_t, raid_multiplier, 10, rw)                                 \
    A(std::int32_t, initial_bombardment, 10, rw)                             \
    A(std::int32_t, artillery_accuracy_loss, 10, rw)                         \
    A(std::int32_t, rockets_accuracy_loss, 10, rw)                           \
    A(std::int32_t, relative_cost, 100, rw)

namespace model {

class RESEARCH : public Object {
    MODEL_RECORD(RESEARCH)
public:
    RESEARCH() = default;
    // Every table with its defaults.
    static Ref<RESEARCH> make();

    MODEL_ACCESSORS(RESEARCH_ATTRIBUTES)

    // MPP that the assigned chits cost: cost times chits, over technologies 0 to 17.
    std::int32_t total_chit_cost() const;

private:
    MODEL_FIELDS(RESEARCH_ATTRIBUTES)
};

}  // namespace model
