// The Delete command of the map items' pop-up menu: the objects on every
// selected position of the edit layer's map are deleted, as one undoable
// edit, and the map is repaired after each.
#pragma once

#include <cstdint>

#include "editing/window_roles.hpp"
#include "model/game_object.hpp"
#include "model/linked_list.hpp"
#include "model/map.hpp"
#include "model/map_position.hpp"

namespace editing {

class CampaignCommands;

// Works through the selection from its first position, which it always
// leaves empty. A capital is deleted only when the user says Yes to the
// capital question. A deleted unit takes with it only its own initial-unit
// entry (the very object, or the entry at its position), not the entries of
// other units of the same kind and name.
void delete_map_entries(CampaignCommands& commands, WindowQuestions& questions, WindowView& view,
                        model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection_list,
                        model::MAP<model::Ref<model::GAME_OBJECT>>& current_map, std::int32_t map_width,
                        std::int32_t map_height);

}  // namespace editing
