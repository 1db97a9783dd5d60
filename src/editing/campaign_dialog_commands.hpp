// The commands of the campaign menu, one row each: the dialog shown (by its
// accessor in the dialog registry), what comes before it and what follows
// it. The dialogs change the campaign in place and outside the undo history,
// so every one of these commands empties the history before its dialog (the
// country data command after emptying the selection, the script commands
// only when they show their dialog); an Undo can then never bring back a
// campaign without the dialog's changes. The steps after the dialog run
// whatever the dialog answered.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "editing/campaign_commands.hpp"
#include "editing/floating_mini_map.hpp"
#include "editing/map_editing.hpp"
#include "editing/window_drawing.hpp"
#include "editing/window_roles.hpp"
#include "shell/dialog_registry.hpp"

namespace editing {

enum class AfterCampaignDialog {
    nothing,
    // The view is centred on the campaign's centre when the dialog moved it.
    recentre,
    // Convoy lists, map, mirror status, the unit value checks and the
    // controllers of the countries the dialog changed.
    country_update,
    // The weather map checked, the map drawn again.
    weather_map,
    // The countdown no longer than the turns left.
    countdown_limit,
    movement_costs,
    combat_values,
    // The convoy lists rebuilt and the map drawn again, also after the
    // refusal for a campaign that was never saved.
    convoys_and_screen,
};

struct CampaignDialogCommand {
    int id;
    std::string_view accessor;
    // The selection is emptied before the history.
    bool empties_selection;
    // Refused with the campaign-name warning while the campaign has no file.
    bool needs_file_name;
    AfterCampaignDialog after;
};

std::span<const CampaignDialogCommand> campaign_dialog_commands();
// The row of a command, or null.
const CampaignDialogCommand* campaign_dialog_row(int id);

// The commands of the campaign menu, as their rows say.
class CampaignDialogCommands {
public:
    CampaignDialogCommands(CampaignCommands& commands, Prompts& prompts, Viewport& viewport, MapEditHost& map,
                           shell::DialogRegistry& dialogs, WindowFrame& frame, WindowState& state,
                           FloatingMiniMap& mini_map, const std::unique_ptr<WindowDrawing>& drawing)
        : commands_(commands), prompts_(prompts), viewport_(viewport), map_(map), dialogs_(dialogs), frame_(frame),
          state_(state), mini_map_(mini_map), drawing_(drawing) {}

    // The command of the id; another id does nothing.
    void run(int id);

private:
    void country_update();

    CampaignCommands& commands_;
    Prompts& prompts_;
    Viewport& viewport_;
    MapEditHost& map_;
    shell::DialogRegistry& dialogs_;
    WindowFrame& frame_;
    WindowState& state_;
    FloatingMiniMap& mini_map_;
    const std::unique_ptr<WindowDrawing>& drawing_;
};

}  // namespace editing
