// The sprite data lists of the program folder (Snf\*.snf): the prototypes of
// the objects each map layer places, one per cell of the layer's sprite
// sheet. Entry n of a list is drawn with cell n of its sheet and carries n as
// its `index`, so a placed object finds its palette entry again; what each
// cell shows is the sheet layout's (render/sheet_layout.hpp).
#pragma once

#include <string>
#include <vector>

#include "model/records/game_object.hpp"
#include "model/containers/linked_list.hpp"

namespace tools {

struct SpriteDataFile {
    std::string file;   // "Snf\tile.snf"
    std::string sheet;  // "tile_sprites.bmp": the sheet its indexes count in
    model::Ref<model::GAME_LIST<model::Ref<model::GAME_OBJECT>>> root;
};

// The eight lists, in the order of the program's support-file list.
std::vector<SpriteDataFile> sprite_data_lists();

}  // namespace tools
