// A 32-bit RGB picture in memory: one 0x00RRGGBB word per pixel, rows top to
// bottom. Windows present such pictures in their client area; pictures,
// tool-bar images, icons and program cursors are held in this form.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.hpp"

namespace platform {

constexpr std::uint32_t rgb(int r, int g, int b) {
    return (std::uint32_t(r & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8) | std::uint32_t(b & 0xFF);
}
constexpr int red_of(std::uint32_t c) { return int((c >> 16) & 0xFF); }
constexpr int green_of(std::uint32_t c) { return int((c >> 8) & 0xFF); }
constexpr int blue_of(std::uint32_t c) { return int(c & 0xFF); }

// A view of pixels owned elsewhere (a surface, a buffer): `stride` is the
// distance between rows in pixels.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

class RgbImage {
public:
    RgbImage() = default;
    RgbImage(int width, int height, std::uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {width_, height_}; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    std::uint32_t pixel(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    void set_pixel(int x, int y, std::uint32_t c) { pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = c; }
    std::uint32_t* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    PixelView view() const { return {pixels_.data(), width_, height_, width_}; }

    // Changes the size; pixels keep their place where both sizes hold them.
    void resize(int width, int height, std::uint32_t fill = 0);
    void fill(std::uint32_t c);
    void fill_rect(const Rect& r, std::uint32_t c);
    // Copies `source` with its top left corner at `at`, clipped to this
    // picture. Answers the rectangle written.
    Rect copy_from(const PixelView& source, Point at);

    friend bool operator==(const RgbImage&, const RgbImage&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace platform
