// A picture being drawn for a sprite sheet: colour values with the sheet's
// key colour as background, and the few shapes the sheets are made of.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bmp.hpp"
#include "platform/pixels.hpp"

namespace sheets {

using platform::COLORREF;
using platform::colorref;
using platform::colorref_blue;
using platform::colorref_green;
using platform::colorref_red;

// The transparent colour of every keyed sheet (its top-left pixel).
inline constexpr COLORREF key = colorref(255, 0, 255);

struct PointF {
    double x;
    double y;
};

COLORREF mix(COLORREF a, COLORREF b, double t);
COLORREF shade(COLORREF c, double factor);  // < 1 darker, > 1 lighter

class Canvas {
public:
    Canvas(std::int32_t width, std::int32_t height, COLORREF fill = key);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    COLORREF get(std::int32_t x, std::int32_t y) const { return pixels_[index(x, y)]; }
    // Sets a pixel inside the picture. A colour that a 16-bit display would
    // take for the key is moved off it, so that no picture turns transparent.
    void set(std::int32_t x, std::int32_t y, COLORREF c);
    void fill_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, COLORREF c);
    void frame_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, COLORREF c);
    // Pixels whose centres lie inside the polygon (even-odd rule).
    void polygon(const std::vector<PointF>& points, COLORREF c);
    void ellipse(double cx, double cy, double rx, double ry, COLORREF c);
    // A line of the given width with round ends.
    void line(double x0, double y0, double x1, double y1, double width, COLORREF c);
    // Text in Liberation Sans, centred in the box.
    void text(const std::string& s, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
              COLORREF c, int height, bool bold);
    // Copies another picture (its key pixels left out) to (x, y).
    void paste(const Canvas& other, std::int32_t x, std::int32_t y);

    // Whole-picture changes.
    Canvas mirrored() const;
    Canvas recoloured(COLORREF (*f)(COLORREF)) const;  // every pixel but the key
    platform::Dib dib() const;

private:
    std::size_t index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    std::int32_t width_;
    std::int32_t height_;
    std::vector<COLORREF> pixels_;
};

// Small deterministic noise in [0, 1) for textures.
double noise(std::int32_t x, std::int32_t y, std::int32_t seed);

// The tile diamond of a 128 × 64 cell (the hit-mask rule): inside when
// 63 − 2k ≤ x ≤ 64 + 2k with k = min(y, 63 − y).
bool in_diamond(std::int32_t x, std::int32_t y);

}  // namespace sheets
