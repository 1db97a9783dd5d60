/*
 * Keeps a picture as one row-major vector of width times height words and writes to it by whole
 * picture, by clipped rectangle or by clipped copy from a PixelView. Each rectangle write is
 * clipped to the picture's bounds first.
 */
#include "platform/rgb_image.hpp"

#include <algorithm>

namespace platform {

RgbImage::RgbImage(int width, int height, std::uint32_t fill) {
    resize(width, height, fill);
}

void RgbImage::resize(int width, int height, std::uint32_t fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<std::uint32_t> next(std::size_t(width) * std::size_t(height), fill);
    // Only the overlap of the old and new sizes is copied, and row() still uses the old width
    // here. Resizing 2×2 to 3×1 copies one row of two pixels and fills the third with `fill`.
    int w = std::min(width, width_), h = std::min(height, height_);
    for (int y = 0; y < h; ++y) std::copy_n(row(y), w, next.data() + std::size_t(y) * std::size_t(width));
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
}

void RgbImage::fill(std::uint32_t c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void RgbImage::fill_rect(const Rect& r, std::uint32_t c) {
    Rect clip = r.intersect({0, 0, width_, height_});
    for (int y = clip.top; y < clip.bottom; ++y) std::fill_n(row(y) + clip.left, clip.width(), c);
}

Rect RgbImage::copy_from(const PixelView& source, Point at) {
    if (!source.pixels) return {};
    Rect target = Rect::from_size(at.x, at.y, source.width, source.height).intersect({0, 0, width_, height_});
    for (int y = target.top; y < target.bottom; ++y) {
        // Source offsets come from the clipped target, so a source placed at x = -3 starts reading
        // at its fourth column.
        const std::uint32_t* from =
            source.pixels + std::size_t(y - at.y) * std::size_t(source.stride) + std::size_t(target.left - at.x);
        std::copy_n(from, target.width(), row(y) + target.left);
    }
    return target;
}

}  // namespace platform
