/*
 * Rasterises sprite-sheet shapes into a row-major colour vector. Each shape, text and paste call
 * goes through set, which clips to the picture and moves near-key colours off the key. Shapes test
 * pixel centres (x + 0.5, y + 0.5) against exact geometry, with no antialiasing. Text is drawn by
 * the platform's GDI into a scratch bitmap and copied back. mix and shade derive colours, while
 * noise and in_diamond serve textures and tile masks.
 */
#include "sheets/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/gdi.hpp"

namespace sheets {

using namespace platform;

COLORREF mix(COLORREF a, COLORREF b, double t) {
    // Per-channel linear blend rounded to nearest: t 0 gives a, t 1 gives b, and red 100 to 200 at
    // t 0.25 gives 125.
    auto m = [&](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return colorref(m(colorref_red(a), colorref_red(b)), m(colorref_green(a), colorref_green(b)),
                    m(colorref_blue(a), colorref_blue(b)));
}

COLORREF shade(COLORREF c, double factor) {
    // Factor 0.5 halves each channel toward black; 1.5 goes halfway to white, and any factor of 2
    // or more gives pure white.
    if (factor <= 1) return mix(colorref(0, 0, 0), c, factor);
    return mix(c, colorref(255, 255, 255), std::min(1.0, factor - 1));
}

Canvas::Canvas(std::int32_t width, std::int32_t height, COLORREF fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Canvas::set(std::int32_t x, std::int32_t y, COLORREF c) {
    // Off-picture coordinates are dropped silently, so shapes may run past the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Example: (250, 2, 252) gives 31, 0 and 31 after the shifts, so it is stored as (230, 8,
    // 230); the key itself passes unchanged.
    if (c != key && (colorref_red(c) >> 3) == 31 && (colorref_green(c) >> 2) == 0 && (colorref_blue(c) >> 3) == 31)
        c = colorref(230, 8, 230);
    pixels_[index(x, y)] = c;
}

void Canvas::fill_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, COLORREF c) {
    // Half-open box: right and bottom are excluded, and an empty or inverted box draws nothing.
    for (std::int32_t y = top; y < bottom; ++y)
        for (std::int32_t x = left; x < right; ++x) set(x, y, c);
}

void Canvas::frame_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, COLORREF c) {
    // Four one-pixel strips on the inside of the same half-open box, so the frame never reaches
    // beyond what fill_rect would cover.
    fill_rect(left, top, right, top + 1, c);
    fill_rect(left, bottom - 1, right, bottom, c);
    fill_rect(left, top, left + 1, bottom, c);
    fill_rect(right - 1, top, right, bottom, c);
}

void Canvas::polygon(const std::vector<PointF>& points, COLORREF c) {
    if (points.size() < 3) return;
    double top = points[0].y, bottom = points[0].y;
    for (const PointF& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<double> xs;
    // Each row is sampled along its pixel-centre line y + 0.5.
    for (auto y = static_cast<std::int32_t>(std::floor(top)); y <= static_cast<std::int32_t>(std::ceil(bottom)); ++y) {
        const double cy = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PointF a = points[i], b = points[(i + 1) % points.size()];
            // An edge counts only when one end is at or below the line and the other above, so a
            // shared vertex is counted once and horizontal edges, whose division would be by zero,
            // never count.
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (auto x = static_cast<std::int32_t>(std::ceil(xs[i] - 0.5)); x < static_cast<std::int32_t>(std::ceil(xs[i + 1] - 0.5)); ++x)
                set(x, y, c);
    }
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, COLORREF c) {
    if (rx <= 0 || ry <= 0) return;
    for (auto y = static_cast<std::int32_t>(std::floor(cy - ry)); y <= static_cast<std::int32_t>(std::ceil(cy + ry)); ++y)
        for (auto x = static_cast<std::int32_t>(std::floor(cx - rx)); x <= static_cast<std::int32_t>(std::ceil(cx + rx)); ++x) {
            // Pixel centre scaled so the ellipse becomes the unit circle.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) set(x, y, c);
        }
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, COLORREF c) {
    const double r = width / 2;
    const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    const auto left = static_cast<std::int32_t>(std::floor(std::min(x0, x1) - r)), right = static_cast<std::int32_t>(std::ceil(std::max(x0, x1) + r));
    const auto top = static_cast<std::int32_t>(std::floor(std::min(y0, y1) - r)), bottom = static_cast<std::int32_t>(std::ceil(std::max(y0, y1) + r));
    for (std::int32_t y = top; y <= bottom; ++y)
        for (std::int32_t x = left; x <= right; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Projecting the pixel centre onto the segment and clamping to its ends gives the
            // nearest point, which yields the round caps; a zero-length line draws a disc.
            double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
            if (ex * ex + ey * ey <= r * r) set(x, y, c);
        }
}

void Canvas::text(const std::string& s, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  COLORREF c, int height, bool bold) {
    const std::int32_t w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    auto dc = DeviceContext::create_compatible_dc(nullptr);
    dc->select_bitmap(std::make_shared<Bitmap>(w, h, PixelFormat::xrgb8888));
    LogFont lf;
    // A negative LOGFONT height asks GDI for the character height in pixels rather than the cell
    // height.
    lf.height = -height;
    lf.weight = bold ? FW_BOLD : FW_NORMAL;
    lf.face_name = "Arial";
    dc->select_font(create_font_indirect(lf));
    dc->set_bk_mode(TRANSPARENT);
    // White text on the scratch bitmap; every pixel that is not black afterwards is set to c, so
    // antialiased edge pixels become full colour.
    dc->set_text_color(colorref(255, 255, 255));
    Rect box{0, 0, w, h};
    dc->draw_text(s, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            if (dc->get_pixel(x, y) != colorref(0, 0, 0)) set(left + x, top + y, c);
}

void Canvas::paste(const Canvas& other, std::int32_t x, std::int32_t y) {
    for (std::int32_t j = 0; j < other.height_; ++j)
        for (std::int32_t i = 0; i < other.width_; ++i)
            if (other.get(i, j) != key) set(x + i, y + j, other.get(i, j));
}

Canvas Canvas::mirrored() const {
    Canvas out(width_, height_);
    for (std::int32_t y = 0; y < height_; ++y)
        for (std::int32_t x = 0; x < width_; ++x) out.pixels_[index(width_ - 1 - x, y)] = get(x, y);
    return out;
}

Canvas Canvas::recoloured(COLORREF (*f)(COLORREF)) const {
    Canvas out(width_, height_);
    // Key pixels stay key; the results of f are stored directly, without passing through set.
    for (std::size_t i = 0; i < pixels_.size(); ++i) out.pixels_[i] = pixels_[i] == key ? key : f(pixels_[i]);
    return out;
}

Dib Canvas::dib() const {
    Dib d;
    d.width = width_;
    d.height = height_;
    d.bits_per_pixel = 24;
    d.pixels = pixels_;
    return d;
}

double noise(std::int32_t x, std::int32_t y, std::int32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    // Unsigned arithmetic wraps modulo 2^32, so the same x, y and seed always give the same value.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits over 65536 give 0 up to 65535/65536.
    return (h & 0xFFFF) / 65536.0;
}

bool in_diamond(std::int32_t x, std::int32_t y) {
    if (x < 0 || x > 127 || y < 0 || y > 63) return false;
    const std::int32_t k = std::min(y, 63 - y);
    // y = 0 gives k = 0 and x 63 to 64; y = 31 and y = 32 both give k = 31 and x 1 to 126.
    return 63 - 2 * k <= x && x <= 64 + 2 * k;
}

}  // namespace sheets
