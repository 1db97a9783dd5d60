// RESEARCH: a country's research costs, levels, chits and technology effects.
#pragma once

#include <cstdint>

#include "model/array.hpp"
#include "model/linked_list.hpp"
#include "model/type_info.hpp"

namespace model {

// The six per-technology integer tables have getters only. The float increment table, the
// progression table, the upgrade list and the scalar settings can also be replaced through
// setters.
class RESEARCH : public Object {
    MODEL_RECORD(RESEARCH)
public:
    RESEARCH() = default;
    // Every table with its defaults.
    static Ref<RESEARCH> make();

    // Per technology 0 to 17.
    const Ref<ARRAY<std::int32_t>>& cost_array() const { return cost_array_; }
    const Ref<ARRAY<std::int32_t>>& level_array() const { return level_array_; }
    const Ref<ARRAY<std::int32_t>>& max_level_array() const { return max_level_array_; }
    const Ref<ARRAY<std::int32_t>>& chit_array() const { return chit_array_; }
    const Ref<ARRAY<std::int32_t>>& max_chits_array() const { return max_chits_array_; }
    // This is the only float table, and unlike cost_array it has a setter.
    const Ref<ARRAY<float>>& combat_target_values_increment_array() const {
        return combat_target_values_increment_array_;
    }
    const Ref<ARRAY<std::int32_t>>& increment_array() const { return increment_array_; }
    // Progress per chit, percent, at levels 1 to 5.
    const Ref<ARRAY<std::int32_t>>& progression_array() const { return progression_array_; }
    // 24 entries of three integers (arrays indexed 1 to 3).
    const Ref<LINKED_LIST<Ref<ARRAY<std::int32_t>>>>& upgrade_list() const { return upgrade_list_; }
    bool upgradeable_minors() const { return upgradeable_minors_; }
    std::int32_t max_mpp() const { return max_mpp_; }
    std::int32_t initial_dive() const { return initial_dive_; }
    std::int32_t raid_multiplier() const { return raid_multiplier_; }
    std::int32_t initial_bombardment() const { return initial_bombardment_; }
    std::int32_t artillery_accuracy_loss() const { return artillery_accuracy_loss_; }
    std::int32_t rockets_accuracy_loss() const { return rockets_accuracy_loss_; }
    std::int32_t relative_cost() const { return relative_cost_; }

    // Each table setter replaces the held Ref as a whole; the old table's contents are left
    // unchanged.
    void set_combat_target_values_increment_array(Ref<ARRAY<float>> v) {
        assign(combat_target_values_increment_array_, std::move(v));
    }
    void set_progression_array(Ref<ARRAY<std::int32_t>> v) { assign(progression_array_, std::move(v)); }
    void set_upgrade_list(Ref<LINKED_LIST<Ref<ARRAY<std::int32_t>>>> v) { assign(upgrade_list_, std::move(v)); }
    void set_upgradeable_minors(bool v) { assign(upgradeable_minors_, v); }
    // The scalar setters store the value as given, with no range check and no encoding here.
    void set_max_mpp(std::int32_t v) { assign(max_mpp_, v); }
    void set_initial_dive(std::int32_t v) { assign(initial_dive_, v); }
    void set_raid_multiplier(std::int32_t v) { assign(raid_multiplier_, v); }
    void set_initial_bombardment(std::int32_t v) { assign(initial_bombardment_, v); }
    void set_artillery_accuracy_loss(std::int32_t v) { assign(artillery_accuracy_loss_, v); }
    void set_rockets_accuracy_loss(std::int32_t v) { assign(rockets_accuracy_loss_, v); }
    void set_relative_cost(std::int32_t v) { assign(relative_cost_, v); }

    // MPP that the assigned chits cost: cost times chits, over technologies 0 to 17.
    std::int32_t total_chit_cost() const;

private:
    // The tables have no initializer here, so a RESEARCH from the default constructor holds only
    // default-constructed Refs. make, not the constructor, supplies the tables.
    Ref<ARRAY<std::int32_t>> cost_array_;
    Ref<ARRAY<std::int32_t>> level_array_;
    Ref<ARRAY<std::int32_t>> max_level_array_;
    Ref<ARRAY<std::int32_t>> chit_array_;
    Ref<ARRAY<std::int32_t>> max_chits_array_;
    Ref<ARRAY<float>> combat_target_values_increment_array_;
    Ref<ARRAY<std::int32_t>> increment_array_;
    Ref<ARRAY<std::int32_t>> progression_array_;
    Ref<LINKED_LIST<Ref<ARRAY<std::int32_t>>>> upgrade_list_;
    // The scalar settings carry in-class defaults, so a default-constructed RESEARCH already has
    // them without calling make.
    bool upgradeable_minors_ = false;
    std::int32_t max_mpp_ = 1000;
    std::int32_t initial_dive_ = 20;
    std::int32_t raid_multiplier_ = 10;
    std::int32_t initial_bombardment_ = 10;
    std::int32_t artillery_accuracy_loss_ = 10;
    std::int32_t rockets_accuracy_loss_ = 10;
    std::int32_t relative_cost_ = 100;
};

}  // namespace model
