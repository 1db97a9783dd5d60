// The weather zone the select weather zone dialog gives the selected tiles:
// one undo step, recorded also when no tile is selected.
#include "campaign_files/tile_variants.hpp"
#include "editing/editor_main_window.hpp"

namespace editing {

void EditorMainWindow::set_weather_map_data(std::int32_t zone) {
    const model::Ref<model::CAMPAIGN> campaign = this->campaign();
    const auto& selection = selection_list();
    if (!campaign || !selection) return;
    campaign_files::set_weather_map_data(*campaign, *selection, zone, [this] { commands_->set_undo_point(); },
                                         [this] { commands_->set_redo_point(); });
}

}  // namespace editing
