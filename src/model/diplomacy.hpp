// DIPLOMACY: a country's diplomatic chits and the costs and effects of influence.
#pragma once

#include <cstdint>

#include "model/array.hpp"
#include "model/type_info.hpp"

namespace model {

// Plain integer settings plus one reference, chit_array_, so deep copies and walks reach the chit
// array as an object of its own.
class DIPLOMACY : public Object {
    MODEL_RECORD(DIPLOMACY)
public:
    // Leaves chit_array_ null, unlike make(). chit_array() then returns a null Ref and
    // total_chits() returns 0.
    DIPLOMACY() = default;
    // No chits and the default costs and effects.
    static Ref<DIPLOMACY> make();

    // Chits toward each country, 1 to 65.
    const Ref<ARRAY<std::int32_t>>& chit_array() const { return chit_array_; }
    std::int32_t max_chits() const { return max_chits_; }
    std::int32_t minor_friendly_cost() const { return minor_friendly_cost_; }
    std::int32_t minor_enemy_cost() const { return minor_enemy_cost_; }
    std::int32_t major_friendly_cost() const { return major_friendly_cost_; }
    std::int32_t major_enemy_cost() const { return major_enemy_cost_; }
    std::int32_t influence() const { return influence_; }
    std::int32_t effect_min() const { return effect_min_; }
    std::int32_t effect_max() const { return effect_max_; }
    std::int32_t bonus() const { return bonus_; }
    std::int32_t bonus_min() const { return bonus_min_; }
    std::int32_t bonus_max() const { return bonus_max_; }

    // Replaces the whole array and accepts any bounds. total_chits() still reads only indices 1 to
    // 65.
    void set_chit_array(Ref<ARRAY<std::int32_t>> v) { assign(chit_array_, std::move(v)); }
    void set_max_chits(std::int32_t v) { assign(max_chits_, v); }
    void set_minor_friendly_cost(std::int32_t v) { assign(minor_friendly_cost_, v); }
    void set_minor_enemy_cost(std::int32_t v) { assign(minor_enemy_cost_, v); }
    void set_major_friendly_cost(std::int32_t v) { assign(major_friendly_cost_, v); }
    void set_major_enemy_cost(std::int32_t v) { assign(major_enemy_cost_, v); }
    void set_influence(std::int32_t v) { assign(influence_, v); }
    void set_effect_min(std::int32_t v) { assign(effect_min_, v); }
    void set_effect_max(std::int32_t v) { assign(effect_max_, v); }
    void set_bonus(std::int32_t v) { assign(bonus_, v); }
    void set_bonus_min(std::int32_t v) { assign(bonus_min_, v); }
    void set_bonus_max(std::int32_t v) { assign(bonus_max_, v); }

    // The sum of the chits toward countries 1 to 65.
    std::int32_t total_chits() const;

private:
    // Null until make() or set_chit_array gives it an array.
    Ref<ARRAY<std::int32_t>> chit_array_;
    // Both the default constructor and make() start from these defaults; make() changes none of
    // them.
    std::int32_t max_chits_ = 5;
    std::int32_t minor_friendly_cost_ = 75;
    std::int32_t minor_enemy_cost_ = 75;
    std::int32_t major_friendly_cost_ = 150;
    std::int32_t major_enemy_cost_ = 150;
    std::int32_t influence_ = 5;
    std::int32_t effect_min_ = 7;
    std::int32_t effect_max_ = 10;
    std::int32_t bonus_ = 10;
    std::int32_t bonus_min_ = 20;
    std::int32_t bonus_max_ = 30;
};

}  // namespace model
