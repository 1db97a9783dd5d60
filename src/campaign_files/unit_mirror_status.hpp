// Which way every unit counter on the map looks. With the three-dimensional
// counters shown, a counter looks the way its country or the ground it stands
// on prescribes, turned toward a nearby enemy, and then the way most of its
// friendly neighbours look; with the other counter style every counter looks
// east. Only the two facing bits of a unit's `edge_id` change (bit 3 east,
// bit 5 west); every other bit is kept.
#pragma once

#include "engine/game.hpp"

namespace campaign_files {

// The facing bits of a unit's `edge_id`.
inline constexpr std::int32_t facing_east = 8;
inline constexpr std::int32_t facing_west = 32;

// `three_d_units` is whether the three-dimensional counters are shown (the
// view's check mark). With them shown, the game's land and naval connection
// maps become the full-mobilisation land map and the naval map without
// blocking tiles and ports, and stay so.
// While the campaign's journal can tell what was touched since the last run
// with them shown (kept in the game), a run works out again only the units
// those places can turn; it walks the whole map when it cannot, and keeps
// which way it went and why (follow_path.hpp).
void verify_mirror_status_of_unit_map(engine::GAME& game, bool three_d_units);

}  // namespace campaign_files
