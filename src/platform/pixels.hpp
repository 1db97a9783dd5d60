// Pixel buffers in the display's formats, the colour values GDI passes
// (0x00BBGGRR) and the conversions between them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/rgb_image.hpp"

namespace platform {

// A GDI colour value: 0x00BBGGRR (unlike the 0x00RRGGBB of an RgbImage).
using COLORREF = std::uint32_t;
constexpr COLORREF colorref(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int colorref_red(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int colorref_green(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int colorref_blue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }
// GetPixel's answer for a point outside the picture.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// How a buffer stores a pixel. Every pixel is held in one 32-bit word whose
// low bits carry the value in the format: 0x00RRGGBB for 32 bits, RGB 5-6-5
// for 16 bits, 0 (black) or 1 (white) for a monochrome bitmap.
enum class PixelFormat { mono1, rgb565, xrgb8888 };

int bits_per_pixel(PixelFormat f);
// The format of a display or bitmap depth; depths other than 1 and 16 give 32.
PixelFormat format_for_depth(int bits);
// The bits of a pixel value that carry colour.
std::uint32_t value_mask(PixelFormat f);
std::uint32_t to_pixel(PixelFormat f, COLORREF c);
COLORREF to_colorref(PixelFormat f, std::uint32_t value);
// 0x00RRGGBB of a pixel value, for presentation.
std::uint32_t to_xrgb(PixelFormat f, std::uint32_t value);

// Storage for pictures. Large ones (sheets, the map surface, the screen)
// are asked to lie on huge pages where the system offers them: copies of
// cells walk a sheet row by row, each row a whole sheet's width from the
// last, and small pages would make every row a new translation.
template <class T>
struct PixelAllocator {
    using value_type = T;
    static constexpr std::size_t huge_page = std::size_t{2} << 20;
    static constexpr std::size_t large = std::size_t{4} << 20;

    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < large) return std::allocator<T>{}.allocate(n);
        return static_cast<T*>(allocate_large(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < large) std::allocator<T>{}.deallocate(p, n);
        else deallocate_large(p);
    }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept {
        return true;
    }

private:
    static void* allocate_large(std::size_t bytes);
    static void deallocate_large(void* p) noexcept;
};
using PixelStore = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;

// A picture of width × height pixels in one format. Writers report the
// rectangle they changed to the change listener, if one is set (the screen
// uses it to present what was drawn).
//
// Caches of a picture's contents (the opaque runs of a keyed sheet) are
// keyed by `identity()` and `version()`. So that no write can leave such a
// cache in use, every way to the pixels that may write them (the non-const
// `row`, `set_pixel` and `pixels`) counts as a change, whether or not the
// writer also reports one; reading through a const picture does not.
class PixelBuffer {
public:
    PixelBuffer(std::int32_t width, std::int32_t height, PixelFormat format);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    PixelFormat format() const { return format_; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    std::uint32_t* row(std::int32_t y) {
        touched_ = true;
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const std::uint32_t* row(std::int32_t y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    // A row for writers on several threads at once, each on pixels of its
    // own: it counts no change (the count is one word that every writer
    // would write), so the caller reports the change with `changed` once
    // they are all done, before anything reads the picture's caches.
    std::uint32_t* shared_row(std::int32_t y) {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::uint32_t pixel(std::int32_t x, std::int32_t y) const { return row(y)[x]; }
    void set_pixel(std::int32_t x, std::int32_t y, std::uint32_t v) { row(y)[x] = v; }
    PixelStore& pixels() {
        touched_ = true;
        return pixels_;
    }
    // The pixels in place, for a 32-bit picture (their words are 0x00RRGGBB).
    PixelView view() const { return {pixels_.data(), width_, height_, width_}; }
    const PixelStore& pixels() const { return pixels_; }

    void fill(const Rect& r, std::uint32_t value);
    // Changes the size and format; the contents become black.
    void reset(std::int32_t width, std::int32_t height, PixelFormat format);

    // Counts every change of the pixels (a write access not yet reported
    // counts once), so that caches of a picture's contents know when to
    // rebuild.
    std::uint64_t version() const {
        if (touched_) {
            touched_ = false;
            ++version_;
        }
        return version_;
    }
    // Whether the pixels are as they were when `version()` answered `v`:
    // asks without counting a write access, so that it writes nothing.
    bool at_version(std::uint64_t v) const { return !touched_ && version_ == v; }
    // Tells this picture from every other one made in the program, copies
    // included: a cache kept for one picture is never taken for another
    // that happens to have counted as many changes.
    std::uint64_t identity() const { return identity_.value; }
    void changed(const Rect& r);
    void set_change_listener(std::function<void(const Rect&)> listener) { listener_ = std::move(listener); }
    bool has_change_listener() const { return static_cast<bool>(listener_); }

private:
    // A number no other picture has; a copy, or a picture assigned over,
    // takes a new one.
    struct Identity {
        static std::uint64_t next();
        std::uint64_t value = next();
        Identity() = default;
        Identity(const Identity&) : value(next()) {}
        Identity& operator=(const Identity&) {
            value = next();
            return *this;
        }
    };

    std::int32_t width_;
    std::int32_t height_;
    PixelFormat format_;
    PixelStore pixels_;
    mutable std::uint64_t version_ = 0;
    mutable bool touched_ = false;
    Identity identity_;
    std::function<void(const Rect&)> listener_;
};

// The picture as 0x00RRGGBB, the form in which the screen hands its pixels to
// the window that presents them. A 32-bit picture can also be viewed in place.
RgbImage to_rgb_image(const PixelBuffer& buffer, const Rect& area);

}  // namespace platform
