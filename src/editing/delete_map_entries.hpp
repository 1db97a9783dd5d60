// The Delete command of the map items' pop-up menu on the window: the
// document deletes the objects of the selected positions as one undoable
// edit; the window asks the capital question and draws the map again.
#pragma once

#include "editing/window_roles.hpp"
#include "model/records/game_object.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_position.hpp"

namespace editing {

class CampaignCommands;

void delete_map_entries(CampaignCommands& commands, Prompts& prompts,
                        model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection_list,
                        model::MAP<model::Ref<model::GAME_OBJECT>>& current_map);

}  // namespace editing
