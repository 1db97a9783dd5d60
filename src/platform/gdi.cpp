/*
 * Implements a software device context that draws into a PixelBuffer. Pens, brushes, fonts and
 * bitmaps are shared const handles; the select_ methods swap them in and return the previous one.
 * Each drawing call clips to the target's bounds, converts COLORREFs to the target's pixel format,
 * and reports the union of touched pixels through the buffer's changed call once per operation.
 * Shapes are built from stroke, which is Bresenham with a square pen stamp, and paint_brush_span,
 * which paints one brush row. Text goes through draw_line_text with FontFace masks. Blits copy
 * whole rows when formats match and otherwise sample pixel by pixel.
 */
#include "platform/gdi.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/direct_draw.hpp"
#include "platform/font_face.hpp"

namespace platform {

// The face is resolved at once, so a missing font file throws here rather than at the first draw.
Font::Font(const LogFont& log_font) : log_font_(log_font), face_(FontFace::for_log_font(log_font)) {}

PenHandle create_pen(int style, int width, COLORREF color) {
    // Widths below 1, including 0 and negative ones, become 1, so a drawing pen always stamps at
    // least one pixel.
    return std::make_shared<const Pen>(Pen{style, std::max(width, 1), color});
}
BrushHandle create_solid_brush(COLORREF color) {
    // Solid brushes never read their hatch field.
    return std::make_shared<const Brush>(Brush{Brush::Kind::solid, HS_HORIZONTAL, color});
}
BrushHandle create_hatch_brush(int hatch, COLORREF color) {
    return std::make_shared<const Brush>(Brush{Brush::Kind::hatched, hatch, color});
}
BrushHandle hollow_brush() {
    // One shared hollow brush. paint_brush_span returns at once for it, so shapes drawn with it
    // show only their outline.
    static const BrushHandle brush = std::make_shared<const Brush>(Brush{Brush::Kind::hollow, HS_HORIZONTAL, 0});
    return brush;
}
FontHandle create_font_indirect(const LogFont& log_font) { return std::make_shared<const Font>(log_font); }
RegionHandle create_polygon_rgn(std::span<const Point> points, int fill_mode) {
    return std::make_shared<const Region>(std::vector<Point>(points.begin(), points.end()), fill_mode);
}

HBITMAP create_bitmap(std::int32_t width, std::int32_t height, int planes, int bits_per_pixel,
                      const std::vector<std::uint8_t>& bits) {
    // Planes below 1 count as 1; the product picks the buffer format.
    const int depth = std::max(planes, 1) * bits_per_pixel;
    const PixelFormat format = format_for_depth(depth);
    auto bitmap = std::make_shared<Bitmap>(width, height, format);
    if (bits.empty()) return bitmap;
    const int stored_depth = format == PixelFormat::mono1 ? 1 : 32;
    // Source rows are padded to 16-bit words: width 10 at 1 bit takes (10+15)/16*2 = 2 bytes, and
    // at 32 bits (320+15)/16*2 = 40 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * static_cast<std::size_t>(stored_depth) + 15) / 16) * 2;
    // Empty bits leave the new bitmap as created; non-empty input too short for the rows throws.
    if (bits.size() < stride * static_cast<std::size_t>(height)) throw std::invalid_argument("bitmap bits too short");
    PixelBuffer& p = bitmap->pixels();
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = bits.data() + stride * static_cast<std::size_t>(y);
        for (std::int32_t x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            if (format == PixelFormat::mono1) {
                p.set_pixel(x, y, (row[ux / 8] >> (7 - ux % 8)) & 1u);
            } else {
                // Reads row bytes 0, 1 and 2 of each 4-byte pixel. colorref receives byte 2, byte
                // 1 and byte 0 in that order, and the fourth byte is skipped.
                const std::uint32_t v = row[ux * 4] | (row[ux * 4 + 1] << 8) | (static_cast<std::uint32_t>(row[ux * 4 + 2]) << 16);
                p.set_pixel(x, y, to_pixel(format, colorref(static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xFF),
                                                       static_cast<int>(v & 0xFF))));
            }
        }
    }
    return bitmap;
}

HBITMAP create_compatible_bitmap(const DeviceContext& dc, std::int32_t width, std::int32_t height) {
    return std::make_shared<Bitmap>(width, height, dc.format());
}

HBITMAP create_di_bitmap(const DeviceContext& dc, const Dib& dib) {
    auto bitmap = std::make_shared<Bitmap>(dib.width, dib.height, dc.format());
    PixelBuffer& p = bitmap->pixels();
    // Each Dib colour is converted into the context's format and stored at the same index in the
    // buffer.
    for (std::size_t i = 0; i < dib.pixels.size(); ++i) p.pixels()[i] = to_pixel(p.format(), dib.pixels[i]);
    return bitmap;
}

namespace {

// Defaults every new context starts with: a 1-pixel black solid pen, a white solid brush and a
// 16-pixel bold font. Each is made once and shared.
const PenHandle& default_pen() {
    static const PenHandle pen = create_pen(PS_SOLID, 1, colorref(0, 0, 0));
    return pen;
}
const BrushHandle& default_brush() {
    static const BrushHandle brush = create_solid_brush(colorref(255, 255, 255));
    return brush;
}
const FontHandle& default_font() {
    // file_for does not read face_name, so this font draws with the Bold style file.
    static const FontHandle font = [] {
        LogFont lf;
        lf.height = 16;
        lf.weight = FW_BOLD;
        lf.face_name = "System";
        return create_font_indirect(lf);
    }();
    return font;
}

bool hatch_set(int hatch, std::int32_t x, std::int32_t y) {
    // Hatches repeat every 8 pixels. The double modulo keeps u and v in 0..7 for negative
    // coordinates: x = -3 gives ((-3 % 8) + 8) % 8 = 5. An unknown hatch sets no pixels.
    const std::int32_t u = ((x % 8) + 8) % 8, v = ((y % 8) + 8) % 8;
    switch (hatch) {
        case HS_HORIZONTAL: return v == 0;
        case HS_VERTICAL: return u == 0;
        case HS_FDIAGONAL: return u == v;
        case HS_BDIAGONAL: return u + v == 7;
        case HS_CROSS: return u == 0 || v == 0;
        case HS_DIAGCROSS: return u == v || u + v == 7;
        default: return false;
    }
}

}  // namespace

DeviceContext::DeviceContext(std::shared_ptr<PixelBuffer> target, bool memory)
    : target_(std::move(target)), memory_(memory), pen_(default_pen()), brush_(default_brush()), font_(default_font()) {}

// The argument is not read. A memory context always starts on its own 1x1 monochrome bitmap and
// keeps it until another is selected.
std::unique_ptr<DeviceContext> DeviceContext::create_compatible_dc(const DeviceContext*) {
    auto bitmap = std::make_shared<Bitmap>(1, 1, PixelFormat::mono1);
    std::unique_ptr<DeviceContext> dc(new DeviceContext(bitmap->buffer(), true));
    dc->bitmap_ = bitmap;
    return dc;
}

std::unique_ptr<DeviceContext> DeviceContext::on_buffer(std::shared_ptr<PixelBuffer> target) {
    // Contexts made here are not memory contexts, so select_bitmap refuses bitmaps on them.
    if (!target) throw std::invalid_argument("device context without a picture");
    return std::unique_ptr<DeviceContext>(new DeviceContext(std::move(target), false));
}

std::unique_ptr<DeviceContext> DeviceContext::screen_dc() { return on_buffer(Display::screen().buffer()); }

// A null handle is refused and returns null, leaving the current pen selected. Otherwise the old
// handle comes back so the caller can restore it.
PenHandle DeviceContext::select_pen(PenHandle pen) {
    if (!pen) return nullptr;
    std::swap(pen, pen_);
    return pen;
}
BrushHandle DeviceContext::select_brush(BrushHandle brush) {
    if (!brush) return nullptr;
    std::swap(brush, brush_);
    return brush;
}
FontHandle DeviceContext::select_font(FontHandle font) {
    if (!font) return nullptr;
    std::swap(font, font_);
    return font;
}
// Only memory contexts take bitmaps. The target follows the new bitmap's buffer, and the old
// bitmap is returned.
HBITMAP DeviceContext::select_bitmap(HBITMAP bitmap) {
    if (!memory_ || !bitmap) return nullptr;
    std::swap(bitmap, bitmap_);
    target_ = bitmap_->buffer();
    return bitmap;
}

COLORREF DeviceContext::set_text_color(COLORREF c) {
    std::swap(c, text_color_);
    return c;
}
COLORREF DeviceContext::set_bk_color(COLORREF c) {
    std::swap(c, bk_color_);
    return c;
}
int DeviceContext::set_bk_mode(int mode) {
    // Unknown modes return 0 and change nothing.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    std::swap(mode, bk_mode_);
    return mode;
}
int DeviceContext::set_poly_fill_mode(int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    std::swap(mode, poly_fill_mode_);
    return mode;
}

COLORREF DeviceContext::get_pixel(std::int32_t x, std::int32_t y) const {
    // Reads outside the target give CLR_INVALID.
    if (!target_->bounds().contains({x, y})) return CLR_INVALID;
    return to_colorref(format(), target_->pixel(x, y));
}

COLORREF DeviceContext::set_pixel(std::int32_t x, std::int32_t y, COLORREF c) {
    if (!target_->bounds().contains({x, y})) return CLR_INVALID;
    target_->set_pixel(x, y, pixel_of(c));
    target_->changed({x, y, x + 1, y + 1});
    // Returns the colour actually stored, which can differ from c after conversion to the target's
    // format.
    return to_colorref(format(), target_->pixel(x, y));
}

bool DeviceContext::bit_blt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                            const DeviceContext& source, std::int32_t source_x, std::int32_t source_y, std::uint32_t rop) {
    // The common case, a plain copy between two pictures of one format whose
    // source part lies inside its picture, copies whole rows.
    if (rop == SRCCOPY && width > 0 && height > 0 && format() == source.format() && source.target_ != target_) {
        const Rect clip = Rect{x, y, x + width, y + height}.intersect(target_->bounds());
        if (clip.empty()) return true;
        const PixelBuffer& src = *source.target_;
        // The source origin moves with the clipping: a destination at x = -5, clipped to 0, reads
        // from source_x + 5.
        const std::int32_t sx = source_x + clip.left - x, sy = source_y + clip.top - y;
        // If the clipped part reaches outside the source, stretch_blt fills those pixels with the
        // source background.
        if (sx >= 0 && sy >= 0 && sx + clip.width() <= src.width() && sy + clip.height() <= src.height()) {
            for (std::int32_t j = 0; j < clip.height(); ++j) {
                const std::uint32_t* from = src.row(sy + j) + sx;
                std::copy(from, from + clip.width(), target_->row(clip.top + j) + clip.left);
            }
            target_->changed(clip);
            return true;
        }
    }
    // Equal sizes on both sides, so stretch_blt maps each pixel one to one.
    return stretch_blt(x, y, width, height, source, source_x, source_y, width, height, rop);
}

bool DeviceContext::stretch_blt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                const DeviceContext& source, std::int32_t source_x, std::int32_t source_y,
                                std::int32_t source_width, std::int32_t source_height, std::uint32_t rop) {
    // Unsupported raster operations return false without drawing; empty sizes succeed and draw
    // nothing.
    if (rop != SRCCOPY && rop != SRCAND && rop != SRCINVERT && rop != NOTSRCCOPY) return false;
    if (width <= 0 || height <= 0 || source_width <= 0 || source_height <= 0) return true;
    const PixelFormat df = format(), sf = source.format();
    const std::uint32_t mask = value_mask(df);
    // How a source value becomes a destination value before the operation.
    const std::uint32_t source_bk = to_pixel(sf, source.bk_color_);
    const std::uint32_t dest_bk = pixel_of(bk_color_), dest_text = pixel_of(text_color_);
    // Going to monochrome, pixels equal to the source background become 1 and all others 0. Coming
    // from monochrome, 1 becomes this context's background colour and 0 its text colour. Colour to
    // colour goes through COLORREF.
    auto convert = [&](std::uint32_t s) -> std::uint32_t {
        if (sf == df) return s;
        if (df == PixelFormat::mono1) return s == source_bk ? 1u : 0u;
        if (sf == PixelFormat::mono1) return s ? dest_bk : dest_text;
        return to_pixel(df, to_colorref(sf, s));
    };
    // Copying within one picture reads a copy of the source first.
    std::shared_ptr<const PixelBuffer> src_pixels = source.target_;
    // Reading from a copy keeps writes from changing pixels still to be read.
    if (source.target_ == target_) src_pixels = std::make_shared<const PixelBuffer>(*source.target_);
    const PixelBuffer& src = *src_pixels;
    const Rect clip = Rect{x, y, x + width, y + height}.intersect(target_->bounds());
    if (clip.empty()) return true;
    for (std::int32_t dy = clip.top; dy < clip.bottom; ++dy) {
        // Nearest-pixel scaling by integer division. Stretching 4 source rows to 8 reads rows
        // 0,0,1,1,2,2,3,3; shrinking 8 rows to 4 reads rows 0,2,4,6.
        const std::int64_t sy = source_y + static_cast<std::int64_t>(dy - y) * source_height / height;
        std::uint32_t* out = target_->row(dy);
        for (std::int32_t dx = clip.left; dx < clip.right; ++dx) {
            const std::int64_t sx = source_x + static_cast<std::int64_t>(dx - x) * source_width / width;
            // Pixels from outside the source read as its background colour.
            std::uint32_t s = source_bk;
            if (sx >= 0 && sy >= 0 && sx < src.width() && sy < src.height())
                s = src.pixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
            s = convert(s);
            std::uint32_t& d = out[dx];
            switch (rop) {
                case SRCCOPY: d = s; break;
                case SRCAND: d = d & s; break;
                // The mask keeps XOR and NOT within the format's value bits, so an inverted 1-bit
                // pixel stays 0 or 1.
                case SRCINVERT: d = (d ^ s) & mask; break;
                case NOTSRCCOPY: d = ~s & mask; break;
            }
        }
    }
    target_->changed(clip);
    return true;
}

void DeviceContext::paint_brush_span(std::int32_t y, std::int32_t x0, std::int32_t x1, const Brush& brush, Rect& changed) {
    // Hollow brushes and rows outside the target draw nothing; x1 is exclusive.
    if (brush.kind == Brush::Kind::hollow || y < 0 || y >= target_->height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, target_->width());
    if (x0 >= x1) return;
    std::uint32_t* row = target_->row(y);
    const std::uint32_t ink = pixel_of(brush.color);
    if (brush.kind == Brush::Kind::solid) {
        std::fill(row + x0, row + x1, ink);
    } else {
        // Hatched brushes draw ink on pattern pixels. Elsewhere they draw the background colour
        // only in OPAQUE mode; in TRANSPARENT mode those pixels keep their value.
        const std::uint32_t back = pixel_of(bk_color_);
        for (std::int32_t x = x0; x < x1; ++x) {
            if (hatch_set(brush.hatch, x, y)) row[x] = ink;
            else if (bk_mode_ == OPAQUE) row[x] = back;
        }
    }
    // Grows the caller's change rectangle, which the caller reports once.
    changed = changed.unite({x0, y, x1, y + 1});
}

void DeviceContext::fill_rect(const Rect& rect, const BrushHandle& brush) {
    if (!brush) return;
    Rect changed;
    // Rows are clipped here and columns in paint_brush_span; right and bottom are exclusive.
    for (std::int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, target_->height()); ++y)
        paint_brush_span(y, rect.left, rect.right, *brush, changed);
    target_->changed(changed);
}

Point DeviceContext::move_to(std::int32_t x, std::int32_t y) {
    const Point old = position_;
    position_ = {x, y};
    return old;
}

void DeviceContext::stroke(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    if (pen_->style == PS_NULL) return;
    const std::int32_t w = pen_->width;
    // The stamp is a w-pixel square with the point w/2 in from its top-left: w = 3 covers
    // px-1..px+1, and w = 2 covers px-1..px.
    const std::int32_t back = w / 2;
    const std::uint32_t ink = pixel_of(pen_->color);
    Rect changed;
    auto stamp = [&](std::int32_t px, std::int32_t py) {
        const Rect r = Rect{px - back, py - back, px - back + w, py - back + w}.intersect(target_->bounds());
        if (r.empty()) return;
        for (std::int32_t yy = r.top; yy < r.bottom; ++yy) std::fill(target_->row(yy) + r.left, target_->row(yy) + r.right, ink);
        changed = changed.unite(r);
    };
    // Bresenham from the start to just before the end point.
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(x1) - x0), dy = -std::llabs(static_cast<std::int64_t>(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    std::int64_t err = dx + dy;
    std::int64_t x = x0, y = y0;
    // Stops on reaching the end point without stamping it, so a zero-length line draws nothing and
    // the end pixel is left for the next segment. 64-bit coordinates keep 2 * err in range.
    while (!(x == x1 && y == y1)) {
        stamp(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    target_->changed(changed);
}

void DeviceContext::line_to(std::int32_t x, std::int32_t y) {
    stroke(position_.x, position_.y, x, y);
    // Moves the current position to the end point, which this segment left undrawn.
    position_ = {x, y};
}

void DeviceContext::rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    // Corners given in either order are sorted first.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const bool outline = pen_->style != PS_NULL;
    // With a pen, the fill sits one pixel inside the outline, which runs along columns left and
    // right-1. With no pen, the fill runs from left to right-2 and top to bottom-2, so
    // rectangle(0,0,10,10) fills 9x9 pixels.
    fill_rect(outline ? Rect{left + 1, top + 1, right - 1, bottom - 1} : Rect{left, top, right - 1, bottom - 1}, brush_);
    if (!outline || right - left < 1 || bottom - top < 1) return;
    // Each side runs to the next corner, and stroke skips its end point, so every corner pixel is
    // drawn once and the four strokes close the loop.
    stroke(left, top, right - 1, top);
    stroke(right - 1, top, right - 1, bottom - 1);
    stroke(right - 1, bottom - 1, left, bottom - 1);
    stroke(left, bottom - 1, left, top);
}

void DeviceContext::fill_polygon(std::span<const Point> points, int mode, const Brush& brush) {
    // Fewer than three points enclose nothing.
    if (points.size() < 3) return;
    std::int32_t top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, target_->height());
    Rect changed;
    struct Crossing {
        double x;
        int winding;
    };
    std::vector<Crossing> crossings;
    // A pixel is inside when its centre is: rows sample at y + 0.5, and a
    // span covers the pixels whose centres lie between two crossings.
    for (std::int32_t y = top; y < bottom; ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point a = points[i], b = points[(i + 1) % points.size()];
            // Horizontal edges never cross a row centre, so they are skipped.
            if (a.y == b.y) continue;
            const bool down = a.y < b.y;
            const double y0 = down ? a.y : b.y, y1 = down ? b.y : a.y;
            // Row centres are half-integers and vertices are whole numbers, so a centre never
            // lands on a vertex.
            if (cy < y0 || cy >= y1) continue;
            const double t = (cy - a.y) / static_cast<double>(b.y - a.y);
            // Downward edges count +1 and upward edges -1 for the nonzero rule.
            crossings.push_back({a.x + t * (b.x - a.x), down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].winding;
            // WINDING fills spans where the running sum is nonzero. ALTERNATE fills between
            // crossings 0 and 1, 2 and 3, and so on.
            const bool inside = mode == WINDING ? winding != 0 : (i % 2) == 0;
            if (!inside) continue;
            // Pixels x with x + 0.5 in [left, right).
            const auto x0 = static_cast<std::int32_t>(std::ceil(crossings[i].x - 0.5));
            const auto x1 = static_cast<std::int32_t>(std::ceil(crossings[i + 1].x - 0.5));
            paint_brush_span(y, x0, x1, brush, changed);
        }
    }
    target_->changed(changed);
}

void DeviceContext::polygon(std::span<const Point> points) {
    // Two points stroke only an outline, since fill_polygon needs three. The closing edge from the
    // last point back to the first is stroked too.
    if (points.size() < 2) return;
    fill_polygon(points, poly_fill_mode_, *brush_);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i], b = points[(i + 1) % points.size()];
        stroke(a.x, a.y, b.x, b.y);
    }
}

void DeviceContext::fill_region(const Region& region, const BrushHandle& brush) {
    // A region fills with its own fill mode, not the context's.
    if (brush) fill_polygon(region.points(), region.fill_mode(), *brush);
}

void DeviceContext::draw_line_text(std::string_view line, std::int32_t x, std::int32_t baseline, const Rect* clip,
                                   Rect& changed) {
    const FontFace& face = font_->face();
    const std::uint32_t ink = pixel_of(text_color_);
    Rect area = target_->bounds();
    if (clip) area = area.intersect(*clip);
    // In OPAQUE mode the whole line cell is filled with the background before the glyphs are
    // drawn. The cell runs from ascent above to descent below the baseline and is text_width wide.
    if (bk_mode_ == OPAQUE) {
        const Rect cell = Rect{x, baseline - face.ascent(), x + face.text_width(line), baseline + face.descent()}.intersect(area);
        if (!cell.empty()) {
            target_->fill(cell, pixel_of(bk_color_));
            changed = changed.unite(cell);
        }
    }
    std::int32_t pen = x;
    for (char32_t c : decode_utf8(line)) {
        const FontFace::Glyph& g = face.glyph(c);
        // left is added to the pen position, and top is subtracted from the baseline because y
        // grows downward.
        const std::int32_t gx = pen + g.left, gy = baseline - g.top;
        const Rect box = Rect{gx, gy, gx + g.width, gy + g.rows}.intersect(area);
        for (std::int32_t y = box.top; y < box.bottom; ++y) {
            // Mask rows and columns are offset by gy and gx, so a glyph clipped on any side reads
            // the matching part of its mask.
            const std::uint8_t* m = g.mask.data() + static_cast<std::size_t>(y - gy) * static_cast<std::size_t>(g.width);
            std::uint32_t* out = target_->row(y);
            for (std::int32_t px = box.left; px < box.right; ++px)
                if (m[px - gx]) out[px] = ink;
        }
        changed = changed.unite(box);
        pen += g.advance;
    }
}

std::int32_t DeviceContext::draw_text(std::string_view text, Rect& rect, std::uint32_t format) {
    const FontFace& face = font_->face();
    std::vector<std::string_view> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(text);
    } else {
        std::size_t start = 0;
        while (true) {
            // Lines split on \n, and a trailing \r is dropped, so CRLF text gives the same lines.
            // A trailing newline leaves a final empty line that still takes a line height.
            const std::size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines.push_back(line);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    const std::int32_t line_height = face.height();
    const auto total = static_cast<std::int32_t>(lines.size()) * line_height;
    // DT_CALCRECT only measures: it sets right and bottom from the widest line and the line count,
    // draws nothing and returns the height.
    if (format & DT_CALCRECT) {
        std::int32_t widest = 0;
        for (auto line : lines) widest = std::max(widest, face.text_width(line));
        rect.right = rect.left + widest;
        rect.bottom = rect.top + total;
        return total;
    }
    std::int32_t top = rect.top;
    // Vertical centring and bottom alignment apply only with DT_SINGLELINE; other text starts at
    // rect.top. A 30-pixel rect with a 16-pixel line starts (30-16)/2 = 7 pixels down.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) top = rect.top + (rect.height() - line_height) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) top = rect.bottom - line_height;
    // Without DT_NOCLIP, glyphs and background are clipped to rect as well as to the target.
    const Rect* clip = (format & DT_NOCLIP) ? nullptr : &rect;
    Rect changed;
    for (auto line : lines) {
        const std::int32_t w = face.text_width(line);
        std::int32_t x = rect.left;
        // Each line is aligned by its own width.
        if (format & DT_CENTER) x = rect.left + (rect.width() - w) / 2;
        else if (format & DT_RIGHT) x = rect.right - w;
        draw_line_text(line, x, top + face.ascent(), clip, changed);
        top += line_height;
    }
    target_->changed(changed);
    return total;
}

void DeviceContext::text_out(std::int32_t x, std::int32_t y, std::string_view text) {
    Rect changed;
    // y is the top of the text cell, so the baseline sits ascent below it. Only the target's
    // bounds clip.
    draw_line_text(text, x, y + font_->face().ascent(), nullptr, changed);
    target_->changed(changed);
}

Size DeviceContext::get_text_extent(std::string_view text) const {
    const FontFace& face = font_->face();
    return {face.text_width(text), face.height()};
}

int DeviceContext::device_caps(int index) const {
    switch (index) {
        case HORZRES: return target_->width();
        case VERTRES: return target_->height();
        case BITSPIXEL: return bits_per_pixel(format());
        // PLANES is always 1, and unknown indices give 0.
        case PLANES: return 1;
        default: return 0;
    }
}

}  // namespace platform
