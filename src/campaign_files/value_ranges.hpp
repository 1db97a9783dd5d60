// Ranges that the check at the door and the dialogs that edit the values
// share, written once so that what a dialog offers is what the door takes.
#pragma once

#include <array>
#include <cstdint>

namespace campaign_files::value_ranges {

// Days per turn, fixed or in a season: at most a year. The count of the turns
// left steps through the calendar by them.
inline constexpr std::int32_t most_days_per_turn = 365;

// A weather zone's climate: temperate, frozen, desert. It picks the set of
// pictures the units in the zone are drawn from.
inline constexpr std::int32_t first_climate = 0, last_climate = 2;
inline constexpr std::int32_t climates = last_climate - first_climate + 1;

struct Range {
    std::int32_t low, high;
};

// The combat table's 18 values, entry 1 first: the experience allotments
// (the two that an HQ loses held negative), the most experience a unit may
// have, the losses and naval supply either side of a combat, the readiness
// bonuses in percent.
inline constexpr std::int32_t combat_values = 18;
inline constexpr std::int32_t maximum_experience_entry = 12;
inline constexpr std::array<Range, combat_values> combat_value_ranges{{
    {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1},  // attack .. attacker's HQ gaining
    {-1, 0}, {-1, 0},                                                // the HQs losing
    {0, 1},                                                          // defender's HQ gaining
    {0, 5},                                                          // the most experience a unit may have
    {0, 10}, {0, 10}, {0, 10}, {0, 10},                              // losses, naval supply
    {0, 100}, {0, 100},                                              // readiness bonuses
}};

// The most experience a unit may have: the top of the table's maximum.
inline constexpr std::int32_t top_experience = combat_value_ranges[maximum_experience_entry - 1].high;

}  // namespace campaign_files::value_ranges
