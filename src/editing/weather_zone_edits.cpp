// The weather zone the select weather zone dialog gives the selected tiles:
// one undo step, recorded also when no tile is selected.
#include "document/weather_zones.hpp"
#include "editing/editor_main_window.hpp"

namespace editing {

void EditorMainWindow::set_weather_map_data(std::int32_t zone) {
    const auto& selection = selection_list();
    if (!selection) return;
    document::set_weather_map_data(commands_->document(), *selection, zone);
}

}  // namespace editing
