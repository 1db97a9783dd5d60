/*
 * Deletes the selected map entries through the document's delete routine, passing the current map,
 * the 3D-units setting and a question for deleting a capital. The question shows a Yes/No warning
 * and lets the deletion go on only on Yes; the document decides when to ask it.
 */
#include "editing/delete_map_entries.hpp"

#include "document/delete_map_entries.hpp"
#include "editing/campaign_commands.hpp"
#include "platform/codes.hpp"

namespace editing {

// The window draws the map again when the document tells it (its listener).
void delete_map_entries(CampaignCommands& commands, Prompts& prompts,
                        model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection_list,
                        model::MAP<model::Ref<model::GAME_OBJECT>>& current_map) {
    document::DeleteAsks asks;
    asks.delete_capital = [&] {
        const int answer = prompts.message_box(
            prompts.localized_text("#WARNING=") + ":  " + prompts.localized_text("#CAPITALS_WARNING=") + "\t",
            prompts.localized_text("#EDITOR_TITLE="), platform::box_style::yes_no | platform::box_style::icon_exclamation);
        return answer == platform::answer::yes;
    };
    document::delete_map_entries(commands.document(), selection_list, current_map, commands.three_d_units(), asks);
}

}  // namespace editing
