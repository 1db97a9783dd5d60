/*
 * Copies sprite-sheet cells from one surface or device context to another. The sprite overload
 * turns the cell into a source rectangle and hands it to the rectangle overload. That overload
 * skips lost surfaces and picks BltFast or Blt. The device-context copy takes its transparent
 * colour from the source and leaves the masking to `TALV_DC_ROUTINES::transparent_bit_blt`.
 */
#include "render/drawing_routines.hpp"

#include "render/gdi_helpers.hpp"

namespace render {

using namespace platform;

HRESULT DRAWING_ROUTINES::blit_sprite_to_surface(DirectDrawSurface& destination, std::int32_t x, std::int32_t y,
                                                 DirectDrawSurface& source, const model::SPRITE* sprite, bool transparent,
                                                 bool fast) {
    if (!sprite) return DD_OK;
    // Right and bottom are exclusive: a 32×16 cell at (64, 32) gives {64, 32, 96, 48}.
    const Rect src{sprite->source_x(), sprite->source_y(), sprite->source_x() + sprite->width(),
                   sprite->source_y() + sprite->height()};
    return blit_sprite_to_surface(destination, x, y, source, src, transparent, fast);
}

HRESULT DRAWING_ROUTINES::blit_sprite_to_surface(DirectDrawSurface& destination, std::int32_t x, std::int32_t y,
                                                 DirectDrawSurface& source, const Rect& src, bool transparent, bool fast) {
    // A lost surface is not treated as a failure here: nothing is drawn and DD_OK is answered.
    if (destination.is_lost() == DDERR_SURFACELOST || source.is_lost() == DDERR_SURFACELOST) return DD_OK;
    if (fast) return destination.blt_fast(x, y, source, src, DDBLTFAST_WAIT | (transparent ? DDBLTFAST_SRCCOLORKEY : 0));
    // Blt stretches the source to the destination rectangle, so the destination is made the
    // source's size to copy one to one.
    const Rect dst{x, y, x + src.width(), y + src.height()};
    return destination.blt(dst, source, src, DDBLT_WAIT | (transparent ? DDBLT_KEYSRC : 0));
}

void DRAWING_ROUTINES::blit_sprite_to_dc(DeviceContext& destination, std::int32_t x, std::int32_t y, DeviceContext& source,
                                         const model::SPRITE* sprite, bool transparent) {
    if (!sprite) return;
    if (transparent) {
        // The key is pixel (0, 0) of the whole source, not of the cell, so one colour serves every
        // cell of the sheet.
        const COLORREF key = source.get_pixel(0, 0);
        TALV_DC_ROUTINES::transparent_bit_blt(destination, x, y, sprite->width(), sprite->height(), source,
                                              sprite->source_x(), sprite->source_y(), key);
    } else {
        destination.bit_blt(x, y, sprite->width(), sprite->height(), source, sprite->source_x(), sprite->source_y(), SRCCOPY);
    }
}

}  // namespace render
