// The convoy lists of the rules engine: which of the campaign's convoy events
// sail now (active) and which may sail later (inactive), each with its sea
// route. The route drawing reads them.
//
// An event whose ports or waypoints lie outside the map (a map made smaller,
// a damaged file) is passed over in every walk: no position outside the map
// is ever looked up.
#pragma once

#include "engine/game.hpp"

namespace document {

// Rebuilds the active lists.
void handle_active_convoy_event_list(engine::GAME& game);
// Rebuilds the inactive lists; the active ones must have just been rebuilt.
void handle_inactive_convoy_event_list(engine::GAME& game);
// Both, the active first.
void handle_convoy_event_lists(engine::GAME& game);

}  // namespace document
