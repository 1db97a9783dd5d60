// MORALE: morale bonuses and losses, each a range from a minimum to a maximum.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

// Nineteen integers: four groups (land and naval, each for liberation and surrender), each with a
// bonus range and a loss range, then an operational loss range and the starting morale. No field
// links to another record, and nothing checks that a minimum stays at or below its maximum.
class MORALE : public Object {
    MODEL_RECORD(MORALE)
public:
    MORALE() = default;
    // The built-in defaults.
    static Ref<MORALE> make();

    // Getters return the stored values directly; there is no encoding as in MODIFIERS_DATA_STRUCT.
    std::int32_t liberation_land_min_bonus() const { return liberation_land_min_bonus_; }
    std::int32_t liberation_land_max_bonus() const { return liberation_land_max_bonus_; }
    std::int32_t liberation_land_min_loss() const { return liberation_land_min_loss_; }
    std::int32_t liberation_land_max_loss() const { return liberation_land_max_loss_; }
    std::int32_t surrender_land_min_bonus() const { return surrender_land_min_bonus_; }
    std::int32_t surrender_land_max_bonus() const { return surrender_land_max_bonus_; }
    std::int32_t surrender_land_min_loss() const { return surrender_land_min_loss_; }
    std::int32_t surrender_land_max_loss() const { return surrender_land_max_loss_; }
    std::int32_t liberation_naval_min_bonus() const { return liberation_naval_min_bonus_; }
    std::int32_t liberation_naval_max_bonus() const { return liberation_naval_max_bonus_; }
    std::int32_t liberation_naval_min_loss() const { return liberation_naval_min_loss_; }
    std::int32_t liberation_naval_max_loss() const { return liberation_naval_max_loss_; }
    std::int32_t surrender_naval_min_bonus() const { return surrender_naval_min_bonus_; }
    std::int32_t surrender_naval_max_bonus() const { return surrender_naval_max_bonus_; }
    std::int32_t surrender_naval_min_loss() const { return surrender_naval_min_loss_; }
    std::int32_t surrender_naval_max_loss() const { return surrender_naval_max_loss_; }
    std::int32_t operational_min_loss() const { return operational_min_loss_; }
    std::int32_t operational_max_loss() const { return operational_max_loss_; }
    std::int32_t initial_morale() const { return initial_morale_; }

    // Each setter stores its argument unchanged, with no clamp and no ordering check:
    // set_liberation_land_min_bonus(30) leaves a range of 30 to 20. Writing the value already held
    // records nothing and leaves the edit revision as it is.
    void set_liberation_land_min_bonus(std::int32_t v) { assign(liberation_land_min_bonus_, v); }
    void set_liberation_land_max_bonus(std::int32_t v) { assign(liberation_land_max_bonus_, v); }
    void set_liberation_land_min_loss(std::int32_t v) { assign(liberation_land_min_loss_, v); }
    void set_liberation_land_max_loss(std::int32_t v) { assign(liberation_land_max_loss_, v); }
    void set_surrender_land_min_bonus(std::int32_t v) { assign(surrender_land_min_bonus_, v); }
    void set_surrender_land_max_bonus(std::int32_t v) { assign(surrender_land_max_bonus_, v); }
    void set_surrender_land_min_loss(std::int32_t v) { assign(surrender_land_min_loss_, v); }
    void set_surrender_land_max_loss(std::int32_t v) { assign(surrender_land_max_loss_, v); }
    void set_liberation_naval_min_bonus(std::int32_t v) { assign(liberation_naval_min_bonus_, v); }
    void set_liberation_naval_max_bonus(std::int32_t v) { assign(liberation_naval_max_bonus_, v); }
    void set_liberation_naval_min_loss(std::int32_t v) { assign(liberation_naval_min_loss_, v); }
    void set_liberation_naval_max_loss(std::int32_t v) { assign(liberation_naval_max_loss_, v); }
    void set_surrender_naval_min_bonus(std::int32_t v) { assign(surrender_naval_min_bonus_, v); }
    void set_surrender_naval_max_bonus(std::int32_t v) { assign(surrender_naval_max_bonus_, v); }
    void set_surrender_naval_min_loss(std::int32_t v) { assign(surrender_naval_min_loss_, v); }
    void set_surrender_naval_max_loss(std::int32_t v) { assign(surrender_naval_max_loss_, v); }
    // The operational range stands apart from the liberation and surrender groups: it has losses
    // only, with no bonus.
    void set_operational_min_loss(std::int32_t v) { assign(operational_min_loss_, v); }
    void set_operational_max_loss(std::int32_t v) { assign(operational_max_loss_, v); }
    // The only single value here rather than one end of a range.
    void set_initial_morale(std::int32_t v) { assign(initial_morale_, v); }

private:
    // Land defaults are 10 to 20 for liberation and 20 to 30 for surrender, for both bonus and
    // loss, so each surrender bound sits 10 above the matching liberation bound.
    std::int32_t liberation_land_min_bonus_ = 10;
    std::int32_t liberation_land_max_bonus_ = 20;
    std::int32_t liberation_land_min_loss_ = 10;
    std::int32_t liberation_land_max_loss_ = 20;
    std::int32_t surrender_land_min_bonus_ = 20;
    std::int32_t surrender_land_max_bonus_ = 30;
    std::int32_t surrender_land_min_loss_ = 20;
    std::int32_t surrender_land_max_loss_ = 30;
    // Naval ranges are 5 to 15 in all four cases, so every naval minimum and maximum sits below
    // the matching land value.
    std::int32_t liberation_naval_min_bonus_ = 5;
    std::int32_t liberation_naval_max_bonus_ = 15;
    std::int32_t liberation_naval_min_loss_ = 5;
    std::int32_t liberation_naval_max_loss_ = 15;
    std::int32_t surrender_naval_min_bonus_ = 5;
    std::int32_t surrender_naval_max_bonus_ = 15;
    std::int32_t surrender_naval_min_loss_ = 5;
    std::int32_t surrender_naval_max_loss_ = 15;
    // Operational loss defaults to 25 to 40 and initial_morale to 50; MORALE::make gives exactly
    // these values.
    std::int32_t operational_min_loss_ = 25;
    std::int32_t operational_max_loss_ = 40;
    std::int32_t initial_morale_ = 50;
};

}  // namespace model
