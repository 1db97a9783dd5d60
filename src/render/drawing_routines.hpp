// The two copies of a sprite-sheet cell: surface to surface (every cell on
// the map, the current-sprite box and the palette) and device context to
// device context (the mini map).
#pragma once

#include <cstdint>

#include "model/records/sprite.hpp"
#include "platform/direct_draw.hpp"
#include "platform/gdi.hpp"

namespace render {

struct DRAWING_ROUTINES {
    // Copies the cell to (x, y): BltFast when fast, else Blt of the same
    // size, with the source's colour key when transparent. Answers the
    // copy's result, or DD_OK without drawing when either surface is lost
    // or there is no cell.
    static platform::HRESULT blit_sprite_to_surface(platform::DirectDrawSurface& destination, std::int32_t x, std::int32_t y,
                                                    platform::DirectDrawSurface& source, const model::SPRITE* sprite,
                                                    bool transparent, bool fast);
    // The same for a cell given by its rectangle on the source (a cell that
    // the drawing cut or chose itself).
    static platform::HRESULT blit_sprite_to_surface(platform::DirectDrawSurface& destination, std::int32_t x, std::int32_t y,
                                                    platform::DirectDrawSurface& source, const platform::Rect& cell,
                                                    bool transparent, bool fast);
    // Copies the cell to (x, y), leaving out the colour of the source's
    // pixel (0, 0) when transparent.
    static void blit_sprite_to_dc(platform::DeviceContext& destination, std::int32_t x, std::int32_t y,
                                  platform::DeviceContext& source, const model::SPRITE* sprite, bool transparent);
};

}  // namespace render
