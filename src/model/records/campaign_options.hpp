// The option switches and supply minimums of a campaign: kept by CAMPAIGN and
// repeated, as exported, by ADVANCED_DATA_STRUCT. An attribute list
// (attributes.hpp) whose defaults pass through D: the campaign's own, or zero.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

// Every default goes through D, so a new entry must wrap its default in D too, or it would keep
// that value even under the D that yields zero. With the campaign's own defaults, every switch is
// on except objectives and show_countdown, the countdown starts at 10, the land and land
// connection supply minimums are 5, the air minimum is 3 and the air connection minimum is 5. All
// 26 entries are rw. A receives the type, name, wrapped default and access tag in that order, as
// in the other attribute lists.
#define CAMPAIGN_OPTION_ATTRIBUTES(A, D)                              \
    A(bool, objectives, D(false), rw)                                 \
    A(bool, borders, D(true), rw)                                     \
    A(bool, show_convoy_map, D(true), rw)                             \
    A(bool, show_war_map, D(true), rw)                                \
    A(bool, show_countdown, D(false), rw)                             \
    A(bool, research, D(true), rw)                                    \
    A(bool, diplomacy, D(true), rw)                                   \
    A(bool, purchases, D(true), rw)                                   \
    A(bool, reinforcement, D(true), rw)                               \
    A(bool, elite_reinforcement, D(true), rw)                         \
    A(bool, upgrades, D(true), rw)                                    \
    A(bool, operational_movement_land, D(true), rw)                   \
    A(bool, operational_movement_air, D(true), rw)                    \
    A(bool, rail_operational_movement, D(true), rw)                   \
    A(bool, transports, D(true), rw)                                  \
    A(bool, amphibious_transports, D(true), rw)                       \
    A(bool, disbanding, D(true), rw)                                  \
    A(bool, rebasing, D(true), rw)                                    \
    A(bool, consumable_diplomacy_chits, D(true), rw)                  \
    A(bool, consumable_research_chits, D(true), rw)                   \
    A(bool, unit_placement_variation, D(true), rw)                    \
    A(std::int32_t, countdown_start, D(10), rw)                       \
    A(std::int32_t, min_land_operational_supply, D(5), rw)            \
    A(std::int32_t, min_land_connection_operational_supply, D(5), rw) \
    A(std::int32_t, min_air_operational_supply, D(3), rw)             \
    A(std::int32_t, min_air_connection_operational_supply, D(5), rw)
