// The map-index file: a text file that gives a whole tile layer, one whole
// decimal number per line: the width, the height, then the tile index of
// every tile row by row (1-based places in the tile palette). The file comes
// from outside the editor, so it is read and checked whole before anything
// changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "editing/campaign_commands.hpp"
#include "editing/floating_mini_map.hpp"
#include "editing/map_commands.hpp"
#include "editing/map_editing.hpp"
#include "editing/window_drawing.hpp"
#include "editing/window_roles.hpp"
#include "shell/composite_editor_window.hpp"

namespace editing {

struct MapIndexes {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Row by row, column by column within a row.
    std::vector<std::int32_t> indexes;
};

// The file's map, or why it is refused: a line that is no whole number, a
// size outside the limits of a map, fewer or more indexes than the size
// needs, or an index outside 1 to `tile_count`. Blank lines at the end are
// allowed; each line may carry blanks and a carriage return around its
// number.
std::variant<MapIndexes, std::string> read_map_indexes(std::string_view text, std::int32_t tile_count);

// The import command of the File menu.
class MapIndexImport {
public:
    // `tiles` is the tile palette the window holds (none before start-up
    // read it).
    MapIndexImport(CampaignCommands& commands, Prompts& prompts, Viewport& viewport, MapEditHost& map,
                   WindowFrame& frame, WindowState& state, MapCommands& map_commands, FloatingMiniMap& mini_map,
                   const std::unique_ptr<WindowDrawing>& drawing, const model::Ref<shell::SpriteDataList>& tiles)
        : commands_(commands), prompts_(prompts), viewport_(viewport), map_(map), frame_(frame), state_(state),
          map_commands_(map_commands), mini_map_(mini_map), drawing_(drawing), tiles_(tiles) {}

    // The tile layer from a map-index file the user chooses, as one undo
    // step; a file that does not fit is refused and changes nothing.
    // Guarded as "load_map_indexes".
    void load_map_indexes();

private:
    void import_map_indexes(const MapIndexes& map);

    CampaignCommands& commands_;
    Prompts& prompts_;
    Viewport& viewport_;
    MapEditHost& map_;
    WindowFrame& frame_;
    WindowState& state_;
    MapCommands& map_commands_;
    FloatingMiniMap& mini_map_;
    const std::unique_ptr<WindowDrawing>& drawing_;
    const model::Ref<shell::SpriteDataList>& tiles_;
};

}  // namespace editing
