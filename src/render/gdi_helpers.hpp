// Small wrappers over the device contexts that the map drawing and the
// dialogs share: a device context lent by a surface, bitmaps from raw bits,
// shaded and outlined text, a copy that leaves one colour out, a wait, the
// screen's capabilities, three extra colours and the font of map numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gdi.hpp"

namespace render {

// A device context that a surface lent (`get_dc`); forgetting it does not
// give it back: the caller returns it with the surface's `release_dc`.
class DIRECTX_SURFACE_DC {
public:
    static DIRECTX_SURFACE_DC make(platform::DeviceContext* hdc);

    platform::DeviceContext* item() const { return item_; }
    bool shared() const { return true; }
    void destroy_item() { item_ = nullptr; }

    // Selects a pen, brush or font, keeping the first one it replaced so
    // that the matching `remove_` selects it back.
    void set_pen(const platform::PenHandle& pen);
    void remove_pen();
    void set_brush(const platform::BrushHandle& brush);
    void remove_brush();
    void set_font(const platform::FontHandle& font);
    void remove_font();
    const platform::PenHandle& pen() const { return pen_; }
    const platform::BrushHandle& brush() const { return brush_; }
    const platform::FontHandle& font() const { return font_; }

private:
    platform::DeviceContext* item_ = nullptr;
    platform::PenHandle pen_, old_hpen_;
    platform::BrushHandle brush_, old_hbrush_;
    platform::FontHandle font_, old_hfont_;
};

// A bitmap made from raw bits (empty bits: no initial picture).
class TALV_BITMAP {
public:
    static TALV_BITMAP make(std::int32_t width, std::int32_t height, int planes, int bits_per_pixel, const std::string& bits);
    const platform::HBITMAP& item() const { return item_; }

private:
    platform::HBITMAP item_;
};

struct DRAW_TEXT_ROUTINES {
    // Copies rect from source to destination at the same place.
    static void copy_rect(platform::DeviceContext& destination, const platform::DeviceContext& source, const platform::Rect& rect);
    // Text with an optional one-pixel shadow or eight-way outline in
    // shade_color (the outline wins when both are asked), over a fresh copy
    // of the background when restore_background. Leaves the device
    // context's font as it found it and its background mode transparent.
    static void draw_text(platform::DeviceContext& destination, const platform::DeviceContext* background,
                          std::string_view text, const platform::Rect& rect, std::uint32_t format,
                          const platform::FontHandle& font, platform::COLORREF text_color, platform::COLORREF shade_color,
                          bool shade, bool restore_background, bool heavy_shade);
};

struct TALV_DC_ROUTINES {
    // Copies width × height from source (source_x, source_y) to destination
    // (x, y), leaving out the source pixels of transparent_color, with the
    // monochrome mask passes of GDI.
    static void transparent_bit_blt(platform::DeviceContext& destination, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height, platform::DeviceContext& source,
                                    std::int32_t source_x, std::int32_t source_y, platform::COLORREF transparent_color);
};

struct TALV_DISPLAY_CAPABILITIES {
    // GetDeviceCaps of the screen (12, BITSPIXEL: its colour depth).
    static int device_capability(int index);
};

struct CUSTOM_COLORS {
    static const platform::COLORREF& medium_purple();
    static const platform::COLORREF& deep_pink();
    static const platform::COLORREF& orange();
};

struct FONTS {
    // Arial (drawn in Liberation Sans), height 14, weight 600.
    static const platform::FontHandle& value_font();
};

}  // namespace render
