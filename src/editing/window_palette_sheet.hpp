// The palette sheet of an edit layer in the window's drawing.
#pragma once

#include "document/edit_layers.hpp"
#include "editing/window_drawing.hpp"

namespace editing {

// Maps an edit layer to the palette sheet the drawing shows for it: each layer with a palette gets
// the sheet of the same name, while text, weather and any value outside the listed enumerators get
// PaletteSheet::none, which leaves the drawing with no current sheet.
inline PaletteSheet sheet_of(document::EditLayer layer) {
    using document::EditLayer;
    switch (layer) {
        case EditLayer::tile: return PaletteSheet::tile;
        case EditLayer::river: return PaletteSheet::river;
        case EditLayer::terrain: return PaletteSheet::terrain;
        case EditLayer::road: return PaletteSheet::road;
        case EditLayer::rail: return PaletteSheet::rail;
        case EditLayer::resource: return PaletteSheet::resource;
        case EditLayer::symbol: return PaletteSheet::symbol;
        case EditLayer::unit: return PaletteSheet::unit;
        case EditLayer::text:
        case EditLayer::weather: return PaletteSheet::none;
    }
    return PaletteSheet::none;
}

}  // namespace editing
