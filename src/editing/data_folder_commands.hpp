// Import and Export of campaign parts: the commands choose and check the
// folder of data files, remember it for the dialogs, show the import or
// export dialog and bring the view up to date afterwards. Import is one undo
// step and leaves full screen while the folder is chosen; editor.ini gets its
// full-screen line back whatever happens in between.
#pragma once

#include <memory>

#include "editing/campaign_commands.hpp"
#include "editing/floating_mini_map.hpp"
#include "editing/window_drawing.hpp"
#include "editing/window_roles.hpp"
#include "shell/dialog_registry.hpp"

namespace editing {

class DataFolderCommands {
public:
    DataFolderCommands(CampaignCommands& commands, Prompts& prompts, Viewport& viewport,
                       shell::DialogRegistry& dialogs, WindowFrame& frame, WindowState& state,
                       FloatingMiniMap& mini_map, const std::unique_ptr<WindowDrawing>& drawing)
        : commands_(commands), prompts_(prompts), viewport_(viewport), dialogs_(dialogs), frame_(frame),
          services_(*frame.services()), state_(state), mini_map_(mini_map), drawing_(drawing) {}

    void import_data();
    void export_data();

private:
    // The standard warning box with the text of a key.
    void warning_box(std::string_view key);

    CampaignCommands& commands_;
    Prompts& prompts_;
    Viewport& viewport_;
    shell::DialogRegistry& dialogs_;
    WindowFrame& frame_;
    shell::MainWindowServices& services_;
    WindowState& state_;
    FloatingMiniMap& mini_map_;
    const std::unique_ptr<WindowDrawing>& drawing_;
};

}  // namespace editing
