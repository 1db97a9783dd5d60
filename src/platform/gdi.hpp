// The stand-in for GDI: device contexts over a surface, a memory bitmap or a
// window's picture, with bitmaps, pens, brushes, regions, fonts and text.
// Drawing is deterministic to the pixel: lines, polygons and text are
// rasterised here (text with FreeType in Liberation Sans), never by a
// toolkit.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bmp.hpp"
#include "platform/geometry.hpp"
#include "platform/pixels.hpp"

namespace platform {

// Raster operations of the copies.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
inline constexpr std::uint32_t SRCAND = 0x008800C6;
inline constexpr std::uint32_t SRCINVERT = 0x00660046;
inline constexpr std::uint32_t NOTSRCCOPY = 0x00330008;
// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
// Hatch styles.
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;
// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;
// Text formats.
inline constexpr std::uint32_t DT_TOP = 0x0;
inline constexpr std::uint32_t DT_LEFT = 0x0;
inline constexpr std::uint32_t DT_CENTER = 0x1;
inline constexpr std::uint32_t DT_RIGHT = 0x2;
inline constexpr std::uint32_t DT_VCENTER = 0x4;
inline constexpr std::uint32_t DT_BOTTOM = 0x8;
inline constexpr std::uint32_t DT_SINGLELINE = 0x20;
inline constexpr std::uint32_t DT_NOCLIP = 0x100;
inline constexpr std::uint32_t DT_CALCRECT = 0x400;
// Font weights and character sets.
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr int DEFAULT_CHARSET = 1;
// Device capability indexes.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};
struct Brush {
    enum class Kind { solid, hatched, hollow };
    Kind kind = Kind::solid;
    int hatch = HS_HORIZONTAL;
    COLORREF color = 0;
};
struct LogFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strike_out = 0;
    std::uint8_t char_set = 0;
    std::uint8_t out_precision = 0;
    std::uint8_t clip_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0;
    std::string face_name;
};

class FontFace;
class Font {
public:
    explicit Font(const LogFont& log_font);
    const LogFont& log_font() const { return log_font_; }
    const FontFace& face() const { return *face_; }

private:
    LogFont log_font_;
    std::shared_ptr<const FontFace> face_;
};

// A GDI bitmap: a picture that a memory device context draws on.
class Bitmap {
public:
    Bitmap(std::int32_t width, std::int32_t height, PixelFormat format)
        : pixels_(std::make_shared<PixelBuffer>(width, height, format)) {}
    std::int32_t width() const { return pixels_->width(); }
    std::int32_t height() const { return pixels_->height(); }
    PixelFormat format() const { return pixels_->format(); }
    PixelBuffer& pixels() { return *pixels_; }
    const std::shared_ptr<PixelBuffer>& buffer() const { return pixels_; }

private:
    std::shared_ptr<PixelBuffer> pixels_;
};

// An area of pixels made from a polygon.
class Region {
public:
    Region(std::vector<Point> points, int fill_mode) : points_(std::move(points)), fill_mode_(fill_mode) {}
    const std::vector<Point>& points() const { return points_; }
    int fill_mode() const { return fill_mode_; }

private:
    std::vector<Point> points_;
    int fill_mode_;
};

using PenHandle = std::shared_ptr<const Pen>;
using BrushHandle = std::shared_ptr<const Brush>;
using FontHandle = std::shared_ptr<const Font>;
using HBITMAP = std::shared_ptr<Bitmap>;
using RegionHandle = std::shared_ptr<const Region>;

PenHandle create_pen(int style, int width, COLORREF color);
BrushHandle create_solid_brush(COLORREF color);
BrushHandle create_hatch_brush(int hatch, COLORREF color);
BrushHandle hollow_brush();
// The font of a LOGFONT: Liberation Sans for every face (it has the metrics
// of the face the dialogs and map texts name), bold from weight 600 on,
// italic when asked. Throws std::runtime_error when the font files are
// missing.
FontHandle create_font_indirect(const LogFont& log_font);
RegionHandle create_polygon_rgn(std::span<const Point> points, int fill_mode);
// A bitmap of planes × bits per pixel (1 gives a monochrome bitmap, other
// depths the nearest display format). bits, when not empty, holds the rows
// top first, each padded to 16 bits: 1 bit per pixel (set = white) or 32
// bits per pixel (0x00RRGGBB, little-endian).
HBITMAP create_bitmap(std::int32_t width, std::int32_t height, int planes, int bits_per_pixel,
                      const std::vector<std::uint8_t>& bits);

class DeviceContext {
public:
    // A memory device context compatible with the reference (the screen when
    // null), holding a 1 by 1 monochrome bitmap until another is selected.
    static std::unique_ptr<DeviceContext> create_compatible_dc(const DeviceContext* reference);
    // A device context drawing on a picture: a window's client area or a
    // surface's pixels.
    static std::unique_ptr<DeviceContext> on_buffer(std::shared_ptr<PixelBuffer> target);
    // A device context on the whole screen.
    static std::unique_ptr<DeviceContext> screen_dc();

    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    bool is_memory() const { return memory_; }
    PixelFormat format() const { return target_->format(); }
    PixelBuffer& target() { return *target_; }
    const PixelBuffer& target() const { return *target_; }

    // Selecting answers the object it replaces.
    PenHandle select_pen(PenHandle pen);
    BrushHandle select_brush(BrushHandle brush);
    FontHandle select_font(FontHandle font);
    // Memory device contexts only (null elsewhere).
    HBITMAP select_bitmap(HBITMAP bitmap);
    const PenHandle& pen() const { return pen_; }
    const BrushHandle& brush() const { return brush_; }
    const FontHandle& font() const { return font_; }
    const HBITMAP& bitmap() const { return bitmap_; }

    COLORREF set_text_color(COLORREF c);
    COLORREF text_color() const { return text_color_; }
    COLORREF set_bk_color(COLORREF c);
    COLORREF get_bk_color() const { return bk_color_; }
    int set_bk_mode(int mode);
    int bk_mode() const { return bk_mode_; }
    int set_poly_fill_mode(int mode);

    COLORREF get_pixel(std::int32_t x, std::int32_t y) const;
    COLORREF set_pixel(std::int32_t x, std::int32_t y, COLORREF c);

    // Copies with a raster operation; a colour source copied onto a
    // monochrome picture gives white where the source has its background
    // colour and black elsewhere; a monochrome source copied onto a colour
    // picture gives the destination's background colour for white and its
    // text colour for black. False for an operation not offered.
    bool bit_blt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const DeviceContext& source,
                 std::int32_t source_x, std::int32_t source_y, std::uint32_t rop);
    bool stretch_blt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const DeviceContext& source,
                     std::int32_t source_x, std::int32_t source_y, std::int32_t source_width, std::int32_t source_height,
                     std::uint32_t rop);

    void fill_rect(const Rect& rect, const BrushHandle& brush);
    // Outline with the pen, inside with the brush; right and bottom exclusive.
    void rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    Point move_to(std::int32_t x, std::int32_t y);
    // Draws from the current position with the pen; the end point itself is
    // not painted and becomes the current position. A pen of width w paints
    // a w × w square per point, reaching w / 2 pixels up and left of it.
    void line_to(std::int32_t x, std::int32_t y);
    void polygon(std::span<const Point> points);
    void fill_region(const Region& region, const BrushHandle& brush);

    // Draws text into rect (DT_ flags above); answers the height of the text.
    // With DT_CALCRECT it draws nothing and sets rect's right and bottom to
    // the text's extent.
    std::int32_t draw_text(std::string_view text, Rect& rect, std::uint32_t format);
    void text_out(std::int32_t x, std::int32_t y, std::string_view text);
    Size get_text_extent(std::string_view text) const;

    // GetDeviceCaps.
    int device_caps(int index) const;

private:
    DeviceContext(std::shared_ptr<PixelBuffer> target, bool memory);
    std::uint32_t pixel_of(COLORREF c) const { return to_pixel(target_->format(), c); }
    void paint_brush_span(std::int32_t y, std::int32_t x0, std::int32_t x1, const Brush& brush, Rect& changed);
    void fill_polygon(std::span<const Point> points, int mode, const Brush& brush);
    void stroke(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    void draw_line_text(std::string_view line, std::int32_t x, std::int32_t baseline, const Rect* clip, Rect& changed);

    std::shared_ptr<PixelBuffer> target_;
    bool memory_;
    HBITMAP bitmap_;
    PenHandle pen_;
    BrushHandle brush_;
    FontHandle font_;
    COLORREF text_color_ = colorref(0, 0, 0);
    COLORREF bk_color_ = colorref(255, 255, 255);
    int bk_mode_ = OPAQUE;
    int poly_fill_mode_ = ALTERNATE;
    Point position_;
};

// Makes a bitmap in the format of the device context's picture.
HBITMAP create_compatible_bitmap(const DeviceContext& dc, std::int32_t width, std::int32_t height);
// A bitmap in the device context's format holding a device-independent
// bitmap's picture (its own colours).
HBITMAP create_di_bitmap(const DeviceContext& dc, const Dib& dib);

}  // namespace platform
