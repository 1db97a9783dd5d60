// The order commands of the item pop-up: the chosen order goes to the unit at
// the first selected position, as one undo step, and the selection is
// emptied.
#pragma once

#include "document/document.hpp"
#include "editing/map_editing.hpp"
#include "editing/window_roles.hpp"

namespace editing {

class UnitOrderCommands {
public:
    UnitOrderCommands(document::Document& document, Prompts& prompts, Viewport& viewport, MapEditHost& map)
        : document_(document), prompts_(prompts), viewport_(viewport), map_(map) {}

    void run(int id);

private:
    document::Document& document_;
    Prompts& prompts_;
    Viewport& viewport_;
    MapEditHost& map_;
};

}  // namespace editing
