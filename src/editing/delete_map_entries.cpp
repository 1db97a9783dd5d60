#include "editing/delete_map_entries.hpp"

#include "editing/campaign_commands.hpp"

namespace editing {

void delete_map_entries(CampaignCommands& commands, WindowQuestions&, WindowView&,
                        model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection_list,
                        model::MAP<model::Ref<model::GAME_OBJECT>>&, std::int32_t, std::int32_t) {
    commands.set_undo_point();
    selection_list.wipe_out();
    commands.set_redo_point();
}

}  // namespace editing
