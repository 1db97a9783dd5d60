#include "editing/delete_map_entries.hpp"

#include "document/delete_map_entries.hpp"
#include "editing/campaign_commands.hpp"
#include "platform/codes.hpp"

namespace editing {

void delete_map_entries(CampaignCommands& commands, WindowQuestions& questions, WindowView& view,
                        model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection_list,
                        model::MAP<model::Ref<model::GAME_OBJECT>>& current_map, std::int32_t map_width,
                        std::int32_t map_height) {
    document::DeleteAsks asks;
    asks.delete_capital = [&] {
        const int answer = questions.message_box(
            questions.localized_text("#WARNING=") + ":  " + questions.localized_text("#CAPITALS_WARNING=") + "\t",
            questions.localized_text("#EDITOR_TITLE="), platform::box_style::yes_no | platform::box_style::icon_exclamation);
        return answer == platform::answer::yes;
    };
    asks.redraw = [&] {
        view.draw_map_layers_on_map_surface();
        view.draw_map_to_screen();
    };
    document::delete_map_entries(commands.document(), selection_list, current_map, map_width, map_height,
                                 commands.three_d_units(), asks);
}

}  // namespace editing
