// Points, sizes and rectangles in pixels, shared by windows, controls and
// drawing. A rectangle includes its left and top edges and excludes its right
// and bottom edges.
#pragma once

#include <algorithm>

namespace platform {

// Both coordinates default to zero, so a value-initialised point is the origin.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Builds the exclusive right and bottom edges from the size; from_size(2, 3, 4, 5) gives {2,
    // 3, 6, 8}, whose width() is 4 again.
    static constexpr Rect from_size(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr Size size() const { return {width(), height()}; }
    constexpr Point top_left() const { return {left, top}; }
    // A zero or negative width or height counts as empty, so a rectangle with swapped edges is
    // empty rather than flipped.
    constexpr bool empty() const { return right <= left || bottom <= top; }
    // Right and bottom are exclusive: in {2, 3, 6, 8} the point (6, 3) is outside while (5, 7) is
    // inside.
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // An overlap that comes out empty is answered as the all-default rectangle, not the clipped
    // edges, so callers can test it with empty().
    constexpr Rect intersect(const Rect& o) const {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        if (r.empty()) return {};
        return r;
    }
    // Empty rectangles are ignored rather than pulling the bounding box toward their edges, so
    // accumulating changed areas can start from a default Rect.
    constexpr Rect unite(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
