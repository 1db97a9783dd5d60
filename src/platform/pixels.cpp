/*
 * Converts between GDI colour values, the buffer formats and 0x00RRGGBB, and manages a picture's
 * pixels. Large stores come from huge-page-aligned memory. A write access through the non-const
 * accessors only marks the picture touched; changed or version() folds that mark into the count,
 * and changed also tells the listener. A requested size is checked against a pixel limit before
 * anything is allocated.
 */
#include "platform/pixels.hpp"

#include <sys/mman.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace platform {

template <>
void* PixelAllocator<std::uint32_t>::allocate_large(std::size_t bytes) {
    // Rounds up to whole huge pages, since aligned_alloc wants a size that is a multiple of the
    // alignment: 5 MiB becomes 6 MiB.
    const std::size_t rounded = (bytes + huge_page - 1) / huge_page * huge_page;
    void* p = std::aligned_alloc(huge_page, rounded);
    if (!p) throw std::bad_alloc();
    // Only advice: where huge pages are off, the picture takes small ones.
    madvise(p, rounded, MADV_HUGEPAGE);
    return p;
}

template <>
void PixelAllocator<std::uint32_t>::deallocate_large(void* p) noexcept {
    // Memory from aligned_alloc goes back through free.
    std::free(p);
}

int bits_per_pixel(PixelFormat f) {
    switch (f) {
        case PixelFormat::mono1: return 1;
        case PixelFormat::rgb565: return 16;
        case PixelFormat::xrgb8888: return 32;
    }
    // Reached only for a value outside the enumerators.
    return 32;
}

PixelFormat format_for_depth(int bits) {
    if (bits == 1) return PixelFormat::mono1;
    if (bits == 16) return PixelFormat::rgb565;
    return PixelFormat::xrgb8888;
}

std::uint32_t value_mask(PixelFormat f) {
    switch (f) {
        case PixelFormat::mono1: return 1;
        case PixelFormat::rgb565: return 0xFFFF;
        case PixelFormat::xrgb8888: return 0xFFFFFF;
    }
    return 0xFFFFFF;
}

std::uint32_t to_pixel(PixelFormat f, COLORREF c) {
    const auto r = static_cast<std::uint32_t>(colorref_red(c));
    const auto g = static_cast<std::uint32_t>(colorref_green(c));
    const auto b = static_cast<std::uint32_t>(colorref_blue(c));
    switch (f) {
        // Mid grey (128, 128, 128) sums to exactly 384 and turns white; one step darker in any
        // channel turns black.
        case PixelFormat::mono1: return (r + g + b) >= 3 * 128 ? 1u : 0u;
        // Keeps the high 5, 6 and 5 bits: pure red 255 gives 31 << 11, which is 0xF800.
        case PixelFormat::rgb565: return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        case PixelFormat::xrgb8888: return (r << 16) | (g << 8) | b;
    }
    return 0;
}

std::uint32_t to_xrgb(PixelFormat f, std::uint32_t v) {
    switch (f) {
        case PixelFormat::mono1: return (v & 1) ? 0xFFFFFFu : 0u;
        case PixelFormat::rgb565: {
            const std::uint32_t r5 = (v >> 11) & 0x1F, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
            // Widens each field by repeating its top bits in the new low bits, so the extremes map
            // to 0 and 255: r5 = 31 gives 248 | 7 = 255.
            const std::uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
            return (r << 16) | (g << 8) | b;
        }
        case PixelFormat::xrgb8888: return v & 0xFFFFFF;
    }
    return 0;
}

COLORREF to_colorref(PixelFormat f, std::uint32_t v) {
    const std::uint32_t x = to_xrgb(f, v);
    return colorref(static_cast<int>((x >> 16) & 0xFF), static_cast<int>((x >> 8) & 0xFF), static_cast<int>(x & 0xFF));
}

namespace {
// Pictures larger than this are refused rather than allocated.
constexpr std::int64_t max_pixels = 1LL << 28;
}

PixelBuffer::PixelBuffer(std::int32_t width, std::int32_t height, PixelFormat format)
    : width_(0), height_(0), format_(format) {
    reset(width, height, format);
}

void PixelBuffer::reset(std::int32_t width, std::int32_t height, PixelFormat format) {
    // The product is taken in 64 bits, so large widths and heights cannot overflow before the
    // comparison with max_pixels (2^28 pixels).
    if (width < 0 || height < 0 || static_cast<std::int64_t>(width) * height > max_pixels)
        throw std::invalid_argument("picture size out of range");
    width_ = width;
    height_ = height;
    format_ = format;
    // Zero is black in every format, and all of the old contents are replaced.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    changed(bounds());
}

void PixelBuffer::fill(const Rect& r, std::uint32_t value) {
    const Rect c = r.intersect(bounds());
    // A rectangle wholly outside the picture reports no change.
    if (c.empty()) return;
    for (std::int32_t y = c.top; y < c.bottom; ++y) std::fill(row(y) + c.left, row(y) + c.right, value);
    changed(c);
}

std::uint64_t PixelBuffer::Identity::next() {
    static std::atomic<std::uint64_t> last{0};
    // Numbers start at 1; relaxed order is enough because only the uniqueness of the numbers
    // matters.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void PixelBuffer::changed(const Rect& r) {
    // A write access before this report is the same change.
    touched_ = false;
    ++version_;
    if (listener_ && !r.empty()) listener_(r);
}

RgbImage to_rgb_image(const PixelBuffer& buffer, const Rect& area) {
    const Rect c = area.intersect(buffer.bounds());
    if (c.empty()) return {};
    RgbImage image(c.width(), c.height());
    for (std::int32_t y = c.top; y < c.bottom; ++y) {
        const std::uint32_t* p = buffer.row(y);
        std::uint32_t* out = image.row(y - c.top);
        for (std::int32_t x = c.left; x < c.right; ++x) out[x - c.left] = to_xrgb(buffer.format(), p[x]);
    }
    return image;
}

}  // namespace platform
