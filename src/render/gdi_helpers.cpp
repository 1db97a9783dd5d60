/*
 * Holds the helpers behind the GDI drawing. `DIRECTX_SURFACE_DC` wraps a device context that a
 * surface lent, and tracks the pen, brush and font it selected so that they can be selected back.
 * The text routine draws a shadow or an outline, then the text itself, and puts back the font it
 * found. The transparent copy builds a monochrome mask and its inverse in scratch device contexts,
 * then combines them with the destination and the source. The colours and the font are built once,
 * on first use, and shared from then on.
 */
#include "render/gdi_helpers.hpp"

#include "platform/direct_draw.hpp"
#include "platform/system.hpp"

namespace render {

using namespace platform;

DIRECTX_SURFACE_DC DIRECTX_SURFACE_DC::make(DeviceContext* hdc) {
    DIRECTX_SURFACE_DC dc;
    dc.item_ = hdc;
    return dc;
}

// Only the first pen replaced is kept. After set_pen(A) replaces O and set_pen(B) replaces A,
// remove_pen selects O back.
void DIRECTX_SURFACE_DC::set_pen(const PenHandle& pen) {
    PenHandle old = item_->select_pen(pen);
    if (!old_hpen_) old_hpen_ = old;
    pen_ = pen;
}
void DIRECTX_SURFACE_DC::remove_pen() {
    // With no pen set, nothing is selected and only the fields are cleared.
    if (old_hpen_) item_->select_pen(old_hpen_);
    old_hpen_ = nullptr;
    pen_ = nullptr;
}
void DIRECTX_SURFACE_DC::set_brush(const BrushHandle& brush) {
    BrushHandle old = item_->select_brush(brush);
    if (!old_hbrush_) old_hbrush_ = old;
    brush_ = brush;
}
void DIRECTX_SURFACE_DC::remove_brush() {
    if (old_hbrush_) item_->select_brush(old_hbrush_);
    old_hbrush_ = nullptr;
    brush_ = nullptr;
}
void DIRECTX_SURFACE_DC::set_font(const FontHandle& font) {
    FontHandle old = item_->select_font(font);
    if (!old_hfont_) old_hfont_ = old;
    font_ = font;
}
void DIRECTX_SURFACE_DC::remove_font() {
    if (old_hfont_) item_->select_font(old_hfont_);
    old_hfont_ = nullptr;
    font_ = nullptr;
}

TALV_BITMAP TALV_BITMAP::make(std::int32_t width, std::int32_t height, int planes, int bits_per_pixel, const std::string& bits) {
    TALV_BITMAP b;
    // The string's bytes become the bitmap's bits, so an empty string gives a bitmap with no
    // initial picture.
    b.item_ = create_bitmap(width, height, planes, bits_per_pixel, std::vector<std::uint8_t>(bits.begin(), bits.end()));
    return b;
}

void DRAW_TEXT_ROUTINES::copy_rect(DeviceContext& destination, const DeviceContext& source, const Rect& rect) {
    destination.bit_blt(rect.left, rect.top, rect.width(), rect.height(), source, rect.left, rect.top, SRCCOPY);
}

void DRAW_TEXT_ROUTINES::draw_text(DeviceContext& destination, const DeviceContext* background, std::string_view text,
                                   const Rect& rect, std::uint32_t format, const FontHandle& font, COLORREF text_color,
                                   COLORREF shade_color, bool shade, bool restore_background, bool heavy_shade) {
    // The background is copied back first, so earlier text in the rectangle does not show through
    // the new text.
    if (restore_background && background) copy_rect(destination, *background, rect);
    const FontHandle old_font = destination.select_font(font);
    destination.set_bk_mode(TRANSPARENT);
    auto draw_at = [&](std::int32_t dx, std::int32_t dy) {
        Rect moved = rect.offset(dx, dy);
        destination.draw_text(text, moved, format);
    };
    if (heavy_shade) {
        destination.set_text_color(shade_color);
        // The eight neighbours are drawn in shade colour before the text, so the text lands on top
        // of its outline.
        static constexpr int offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
        for (const auto& o : offsets) draw_at(o[0], o[1]);
    } else if (shade) {
        destination.set_text_color(shade_color);
        draw_at(1, 1);
    }
    destination.set_text_color(text_color);
    draw_at(0, 0);
    // The font is selected back only when the first selection answered one, and the background
    // mode is left transparent.
    if (old_font) destination.select_font(old_font);
}

void TALV_DC_ROUTINES::transparent_bit_blt(DeviceContext& dst, std::int32_t x, std::int32_t y, std::int32_t w,
                                           std::int32_t h, DeviceContext& src, std::int32_t sx, std::int32_t sy,
                                           COLORREF tc) {
    // A zero or negative size returns before any scratch device context is made.
    if (w <= 0 || h <= 0) return;
    auto mask = DeviceContext::create_compatible_dc(&dst);
    auto inverse = DeviceContext::create_compatible_dc(&dst);
    auto result = DeviceContext::create_compatible_dc(&dst);
    auto background = DeviceContext::create_compatible_dc(&dst);
    mask->select_bitmap(TALV_BITMAP::make(w, h, 1, 1, {}).item());
    inverse->select_bitmap(TALV_BITMAP::make(w, h, 1, 1, {}).item());
    result->select_bitmap(create_compatible_bitmap(dst, w, h));
    background->select_bitmap(create_compatible_bitmap(dst, w, h));

    const COLORREF remembered = src.get_bk_color();
    // When colour is copied to monochrome, pixels of the source's background colour become white
    // and all others black. The background colour is set to the key for this copy alone, then
    // restored.
    src.set_bk_color(tc);
    mask->bit_blt(0, 0, w, h, src, sx, sy, SRCCOPY);
    src.set_bk_color(remembered);
    inverse->bit_blt(0, 0, w, h, *mask, 0, 0, NOTSRCCOPY);
    // The destination is masked to keep its pixels where the key was. The source is masked to keep
    // its pixels elsewhere. XOR joins the two.
    result->bit_blt(0, 0, w, h, dst, x, y, SRCCOPY);
    result->bit_blt(0, 0, w, h, *mask, 0, 0, SRCAND);
    background->bit_blt(0, 0, w, h, src, sx, sy, SRCCOPY);
    background->bit_blt(0, 0, w, h, *inverse, 0, 0, SRCAND);
    result->bit_blt(0, 0, w, h, *background, 0, 0, SRCINVERT);
    dst.bit_blt(x, y, w, h, *result, 0, 0, SRCCOPY);
}

int TALV_DISPLAY_CAPABILITIES::device_capability(int index) {
    switch (index) {
        // These three indices are answered by the system calls, and every other index goes to the
        // screen's device context.
        case BITSPIXEL: return screen_bits_per_pixel();
        case HORZRES: return screen_size().width;
        case VERTRES: return screen_size().height;
        default: return DeviceContext::screen_dc()->device_caps(index);
    }
}

const COLORREF& CUSTOM_COLORS::medium_purple() {
    // The colour is built on the first call and the same object is answered after that.
    static const COLORREF c = colorref(171, 130, 255);
    return c;
}
const COLORREF& CUSTOM_COLORS::deep_pink() {
    static const COLORREF c = colorref(238, 18, 137);
    return c;
}
const COLORREF& CUSTOM_COLORS::orange() {
    static const COLORREF c = colorref(255, 165, 0);
    return c;
}

const FontHandle& FONTS::value_font() {
    // The font is created once, on the first call, and shared by every caller.
    static const FontHandle font = [] {
        LogFont lf;
        lf.height = 14;
        lf.weight = 600;
        lf.char_set = DEFAULT_CHARSET;
        lf.face_name = "Arial";
        return create_font_indirect(lf);
    }();
    return font;
}

}  // namespace render
