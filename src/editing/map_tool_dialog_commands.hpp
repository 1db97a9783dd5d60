// The commands that show a map tool dialog, and what each does around it:
// the go-to command centres the view on the chosen tile and marks it; the
// owner command lets the dialog assign the tiles, then brings the convoy
// lists and the screen up to date; the rename and properties commands run
// their dialogs as the document's table of dialog commands says (the
// history emptied first, since what their dialogs change cannot be undone).
// The owner and weather-zone dialogs give their values to the selected
// tiles through here, each as one undo step.
#pragma once

#include <cstdint>

#include "document/document.hpp"
#include "document/owner_controller.hpp"
#include "editing/map_editing.hpp"
#include "editing/window_roles.hpp"
#include "shell/dialog_registry.hpp"

namespace editing {

class MapToolDialogCommands {
public:
    MapToolDialogCommands(document::Document& document, Prompts& prompts, Viewport& viewport, MapEditHost& map,
                          shell::DialogRegistry& dialogs)
        : document_(document), prompts_(prompts), viewport_(viewport), map_(map), dialogs_(dialogs) {}

    // The command of the id (the go-to, owner, rename and properties
    // commands); another id does nothing.
    void run(int id);

    // Every selected tile gets the owner and controller, as one undo step,
    // and the map is drawn again. The step's redo point waits for the
    // owner dialog's command, which gives it once what follows the
    // assignment is written.
    void set_owner_controller(std::int32_t owner, std::int32_t controller);
    // Every selected tile gets the weather zone, as one undo step (recorded
    // also when no tile is selected).
    void set_weather_map_data(std::int32_t zone);

private:
    document::Document& document_;
    Prompts& prompts_;
    Viewport& viewport_;
    MapEditHost& map_;
    shell::DialogRegistry& dialogs_;
};

}  // namespace editing
