/*
 * Handles a game's convoy event lists by calling the active list's handler and then the inactive
 * list's.
 */
#include "editing/convoy_lists.hpp"

namespace editing {
void handle_active_convoy_event_list(engine::GAME&) {}
void handle_inactive_convoy_event_list(engine::GAME&) {}
void handle_convoy_event_lists(engine::GAME& game) {
    handle_active_convoy_event_list(game);
    handle_inactive_convoy_event_list(game);
}
}  // namespace editing
