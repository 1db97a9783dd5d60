// The stand-in for DirectDraw: the screen, surfaces in the display's pixel
// format with a source colour key, rectangle copies with the wait and key
// flags, colour fills, lines, locks, device contexts on surfaces, clippers,
// lost surfaces and display modes. Results are the DirectDraw codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dd_results.hpp"
#include "platform/pixels.hpp"
#include "support/failure.hpp"

namespace platform {

class DeviceContext;
struct Dib;

// Surface description flags and capabilities.
inline constexpr std::uint32_t DDSD_CAPS = 0x1;
inline constexpr std::uint32_t DDSD_HEIGHT = 0x2;
inline constexpr std::uint32_t DDSD_WIDTH = 0x4;
inline constexpr std::uint32_t DDSCAPS_OFFSCREENPLAIN = 0x40;
inline constexpr std::uint32_t DDSCAPS_PRIMARYSURFACE = 0x200;
inline constexpr std::uint32_t DDSCAPS_SYSTEMMEMORY = 0x800;
inline constexpr std::uint32_t DDSCAPS_VIDEOMEMORY = 0x4000;
// Colour keys.
inline constexpr std::uint32_t DDCKEY_SRCBLT = 0x8;
// Copy flags.
inline constexpr std::uint32_t DDBLTFAST_NOCOLORKEY = 0x0;
inline constexpr std::uint32_t DDBLTFAST_SRCCOLORKEY = 0x1;
inline constexpr std::uint32_t DDBLTFAST_WAIT = 0x10;
inline constexpr std::uint32_t DDBLT_COLORFILL = 0x400;
inline constexpr std::uint32_t DDBLT_KEYSRC = 0x8000;
inline constexpr std::uint32_t DDBLT_WAIT = 0x01000000;
// Cooperative levels.
inline constexpr std::uint32_t DDSCL_FULLSCREEN = 0x1;
inline constexpr std::uint32_t DDSCL_ALLOWREBOOT = 0x2;
inline constexpr std::uint32_t DDSCL_NORMAL = 0x8;
inline constexpr std::uint32_t DDSCL_EXCLUSIVE = 0x10;

// A failed DirectDraw operation (every operation but the copies and the
// loss test, which answer their code): a failed platform call whose text is
// its result's name ("dderr_surfacelost"), so that every guard that reports
// it names the result.
class DirectDrawFailure : public support::Failure {
public:
    explicit DirectDrawFailure(HRESULT code);
    HRESULT code() const { return static_cast<HRESULT>(Failure::code()); }
};

struct SurfaceDescription {
    std::uint32_t flags = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t caps = 0;
};

// A colour key: pixel values (in the surface's format) from low to high,
// inclusive, are transparent.
struct ColorKey {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};

struct DisplayMode {
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bits_per_pixel = 32;
    bool operator==(const DisplayMode&) const = default;
};

// The screen: one picture in the display's format. In windowed mode on this
// platform the primary surface and the main window's client area are this
// picture, with its origin at the client area's origin; the window that
// shows it listens for changes and presents the changed rectangles.
class Display {
public:
    Display(std::int32_t width, std::int32_t height, int bits_per_pixel);
    // The screen the installed backend reports at first use (1920 by 1080 at
    // 32 bits without a backend).
    static Display& screen();

    DisplayMode mode() const { return mode_; }
    DisplayMode desktop_mode() const { return desktop_; }
    PixelFormat format() const { return buffer_->format(); }
    const std::shared_ptr<PixelBuffer>& buffer() const { return buffer_; }

    // Changes the mode; the picture becomes black. `set_desktop_mode` also
    // makes it the mode that a restore returns to.
    void set_mode(const DisplayMode& mode);
    void set_desktop_mode(const DisplayMode& mode);
    // The modes offered to the program (the desktop's first).
    const std::vector<DisplayMode>& modes() const { return modes_; }
    void set_modes(std::vector<DisplayMode> modes) { modes_ = std::move(modes); }

    void set_change_listener(std::function<void(const Rect&)> listener) { buffer_->set_change_listener(std::move(listener)); }
    RgbImage image(const Rect& area) const { return to_rgb_image(*buffer_, area); }

    // Counts mode changes; surfaces made before a change are lost.
    std::uint64_t generation() const { return generation_; }

private:
    DisplayMode mode_;
    DisplayMode desktop_;
    std::vector<DisplayMode> modes_;
    std::shared_ptr<PixelBuffer> buffer_;
    std::uint64_t generation_ = 0;
};

// Keeps copies onto its surface inside a window's client area.
class DirectDrawClipper {
public:
    void set_hwnd(std::uintptr_t window) { window_ = window; }
    std::uintptr_t hwnd() const { return window_; }
    // The client area on the screen, where the window side knows it; copies
    // onto the clipped surface stay inside it. Without it they stay inside
    // the surface.
    void set_clip_rect(std::optional<Rect> area) { area_ = area; }
    const std::optional<Rect>& clip_rect() const { return area_; }

private:
    std::uintptr_t window_ = 0;
    std::optional<Rect> area_;
};

class DirectDraw;

class DirectDrawSurface {
public:
    DirectDrawSurface(const SurfaceDescription& description, std::shared_ptr<PixelBuffer> pixels, DirectDraw* owner);
    ~DirectDrawSurface();
    DirectDrawSurface(const DirectDrawSurface&) = delete;
    DirectDrawSurface& operator=(const DirectDrawSurface&) = delete;

    const SurfaceDescription& description() const { return description_; }
    std::int32_t width() const { return pixels_->width(); }
    std::int32_t height() const { return pixels_->height(); }
    PixelFormat format() const { return pixels_->format(); }
    bool is_primary() const { return (description_.caps & DDSCAPS_PRIMARYSURFACE) != 0; }
    // The DirectDraw object that made it (null once that is gone).
    const DirectDraw* owner() const { return owner_; }
    PixelBuffer& pixels() { return *pixels_; }
    const std::shared_ptr<PixelBuffer>& shared_pixels() const { return pixels_; }
    const PixelBuffer& pixels() const { return *pixels_; }

    // DD_OK while the memory is present, DDERR_SURFACELOST once lost.
    HRESULT is_lost() const;
    // Gives the memory back after a loss (contents black); fails with
    // DDERR_WRONGMODE when the display mode changed since the surface was made.
    HRESULT restore();

    void set_color_key(std::uint32_t flags, const ColorKey& key);
    const std::optional<ColorKey>& source_color_key() const { return source_key_; }
    // Cuts the surface into cells of cell_width × cell_height from its
    // top-left corner (the last column and row of cells may be cut short)
    // and finds, in every row of every cell, the runs of pixels that the
    // source colour key leaves opaque, so that a keyed copy of a cell, or of
    // part of one, walks the runs of its rows without searching for them.
    // Sheets call it once they are loaded and keyed; until then the whole
    // surface counts as one cell. The runs follow later changes of the
    // pixels or of the key: they are found again at the next keyed copy.
    void index_keyed_cells(std::int32_t cell_width, std::int32_t cell_height);
    void set_clipper(std::shared_ptr<DirectDrawClipper> clipper);
    const std::shared_ptr<DirectDrawClipper>& clipper() const { return clipper_; }

    // Copies src_rect of source (the whole source when empty) to (x, y).
    HRESULT blt_fast(std::int32_t x, std::int32_t y, DirectDrawSurface& source, const std::optional<Rect>& src_rect,
                     std::uint32_t flags);
    // Copies src_rect of source into dst_rect (either empty meaning the whole
    // surface), stretching when the sizes differ.
    HRESULT blt(const std::optional<Rect>& dst_rect, DirectDrawSurface& source, const std::optional<Rect>& src_rect,
                std::uint32_t flags);
    // Fills dst_rect (the whole surface when empty) with a pixel value in the
    // surface's format.
    HRESULT blt_color_fill(const std::optional<Rect>& dst_rect, std::uint32_t value);
    // Lines in the foreground colour (black until set), end point not drawn.
    void set_fore_color(std::uint32_t value) { fore_color_ = value; }
    HRESULT draw_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // A device context on the surface's pixels; no copy to or from the
    // surface runs until it is given back.
    DeviceContext* get_dc();
    void release_dc(DeviceContext* dc);

    struct Locked {
        std::uint32_t* bits;
        std::int32_t pitch;  // in pixels
        Rect area;
    };
    Locked lock(const std::optional<Rect>& area);
    void unlock();

    // Copies made by several threads at once, each thread writing rows of
    // this surface that no other writes (the bands of a composition).
    // First the calling thread asks, copy after copy in their order, what
    // each would answer now: `shared_copy_state` checks both surfaces as a
    // copy does (a failure set by `fail_next_copy` goes to the first copy
    // that asks) and, for a keyed copy, makes the source's opaque runs, so
    // that nothing the copies read is made or changed while they run. Then
    // any thread may make a copy that answered DD_OK with `copy_within`
    // (from a surface other than this one, with other pixels): it
    // writes only the pixels of `clip` (and of both surfaces) that the
    // whole copy would write, counts nothing and tells no listener. Last,
    // once the threads are done, the calling thread reports what changed
    // with `pixels().changed(area)`. Both surfaces stay as they are (no
    // lock, device context, loss or change of their pixels) in between.
    HRESULT shared_copy_state(DirectDrawSurface& source, bool keyed);
    // Whether `shared_copy_state` would leave this surface, as the source
    // of a keyed copy, as it is: its opaque runs are found for its pixels
    // as they are now (or it has no key). Copies being made from it while
    // more are asked for must not see its runs found again.
    bool key_runs_current() const;
    void copy_within(const Rect& clip, std::int32_t x, std::int32_t y, const DirectDrawSurface& source, const Rect& src,
                     bool keyed);

    // Copies that had to be clipped to stay inside their surfaces (the
    // clipper of a window surface excepted).
    std::uint64_t clipped_copies() const { return clipped_copies_; }

    // Test hooks: lose the memory now; make the next copy answer a code.
    void force_lost() { lost_ = true; }
    void fail_next_copy(HRESULT code) { fail_next_copy_ = code; }

private:
    friend class DirectDraw;
    HRESULT copy_state(const DirectDrawSurface* source);
    Rect clip_area() const;
    HRESULT copy(const Rect& dst, DirectDrawSurface& source, const Rect& src, bool keyed);
    void keyed_rows(std::uint32_t* out, const Rect& dst, const DirectDrawSurface& source, const Rect& src);

    // What a keyed copy does to one row of a cell, found once per picture:
    // fill `n` pixels with one value (a run of one colour: the sheet's row is
    // not read, and its first load is what a copy mostly waits on), copy a
    // run of `n` pixels, or, where a row holds many short runs, copy its
    // `n` pixels from the first run to the end of the last one that are not
    // the key. `x` counts from the cell's left, `row` from its top.
    enum class SpanKind : std::uint32_t { fill, copy, select };
    struct Span {
        std::uint32_t row_kind;  // row << 2 | kind
        std::int32_t x;
        std::int32_t n;
        // The colour of a fill; where a copy or selection reads its pixels
        // in the packed pixels, when the runs keep them.
        std::uint32_t value;
        std::int32_t row() const { return static_cast<std::int32_t>(row_kind >> 2); }
        SpanKind kind() const { return static_cast<SpanKind>(row_kind & 3); }
    };
    // The spans of every cell, cell after cell (the cells row by row), each
    // cell's rows from the top: the spans of row j of cell k are spans[i] for
    // first[k * cell_height + j] <= i < first[k * cell_height + j + 1], so
    // that a copy of one cell walks one stretch of them and rows without
    // spans (a tile's corners) cost nothing.
    struct KeyRuns {
        std::uint64_t identity = 0;
        std::uint64_t version = 0;
        bool valid = false;
        std::int32_t cell_width = 0;
        std::int32_t cell_height = 0;
        std::int32_t columns = 0;
        std::vector<std::uint32_t> first;
        std::vector<Span> spans;
        // The pixels that the copies and selections of a sheet of cells
        // read, span after span in the order of `spans`. A cell's rows lie
        // a whole sheet row apart, so a copy read from the sheet fetches
        // every row's lines and pages anew; packed, it reads one short
        // stretch of memory, and none of the key around its picture. Empty
        // when the copies read the sheet (a surface that is one cell, or
        // too large to index by 32 bits).
        std::vector<std::uint32_t> packed;
    };
    const KeyRuns& key_runs() const;
    // One cell's part of a keyed copy: the spans reach the target at
    // out[origin + row * out_pitch + x] and read in[row * in_pitch + x], or
    // packed[value + x - span's x] when the runs keep their pixels; only the
    // columns [from, to) of the cell are copied.
    struct KeySpanWalk {
        std::uint32_t* out;
        std::ptrdiff_t origin;
        const std::uint32_t* in;
        const std::uint32_t* packed;
        std::ptrdiff_t out_pitch;
        std::ptrdiff_t in_pitch;
        std::int32_t from;
        std::int32_t to;
        std::uint32_t mask;
        ColorKey key;
    };
    template <bool clip>
    static void walk_spans(const KeySpanWalk& walk, const Span* b, const Span* e);

    SurfaceDescription description_;
    std::shared_ptr<PixelBuffer> pixels_;
    DirectDraw* owner_;
    std::uint64_t generation_;
    bool lost_ = false;
    std::optional<ColorKey> source_key_;
    std::shared_ptr<DirectDrawClipper> clipper_;
    std::uint32_t fore_color_ = 0;
    std::unique_ptr<DeviceContext> dc_;
    bool dc_out_ = false;
    bool locked_ = false;
    Rect locked_area_;
    std::uint64_t clipped_copies_ = 0;
    HRESULT fail_next_copy_ = DD_OK;
    // The cell size of index_keyed_cells (0: the whole surface is one cell).
    std::int32_t cell_width_ = 0;
    std::int32_t cell_height_ = 0;
    mutable KeyRuns runs_;
};

using SurfaceRef = std::shared_ptr<DirectDrawSurface>;
using ClipperRef = std::shared_ptr<DirectDrawClipper>;

// The DirectDraw object: makes surfaces and clippers on one display.
class DirectDraw {
public:
    explicit DirectDraw(Display& display = Display::screen());
    ~DirectDraw();
    DirectDraw(const DirectDraw&) = delete;
    DirectDraw& operator=(const DirectDraw&) = delete;

    Display& display() { return display_; }

    // The primary surface takes the display's size and shares its picture;
    // there is one at a time (DDERR_PRIMARYSURFACEALREADYEXISTS). Other
    // surfaces need a positive width and height (DDERR_INVALIDPARAMS).
    SurfaceRef create_surface(const SurfaceDescription& description);
    // A surface holding a BMP file's picture (stretched to the description's
    // size when that is given). An unreadable file throws BmpError.
    SurfaceRef create_surface_from_file(const std::string& path, const SurfaceDescription& description);
    // The same for a picture already read.
    SurfaceRef create_surface_from_dib(const Dib& dib, const SurfaceDescription& description);
    // A surface holding a picture already made in the display's format,
    // without a copy (DDERR_INVALIDPIXELFORMAT for another format).
    SurfaceRef create_surface_on(std::shared_ptr<PixelBuffer> pixels, const SurfaceDescription& description);
    // A surface holding what `from` holds (a picture the program keeps,
    // whose surface the display lost or another DirectDraw object made):
    // the same pixels, colour key and cells, without a copy. `from` is
    // emptied of its cell index; restoring it later gives it memory of its
    // own. DDERR_INVALIDCAPS for a primary surface, DDERR_INVALIDPIXELFORMAT
    // when the display's format is not the picture's.
    SurfaceRef create_surface_like(DirectDrawSurface& from);
    ClipperRef create_clipper(std::uint32_t flags);

    HRESULT test_cooperative_level() const { return cooperative_result_; }
    void set_cooperative_level(std::uintptr_t window, std::uint32_t flags);
    std::uint32_t cooperative_level() const { return cooperative_level_; }
    // True while the exclusive full-screen level is set: the window side
    // shows the main window full screen.
    bool full_screen() const { return (cooperative_level_ & DDSCL_FULLSCREEN) != 0; }
    // Changes the display mode (every surface is lost); DDERR_INVALIDMODE
    // for a mode the display does not offer.
    void set_display_mode(std::int32_t width, std::int32_t height, int bits_per_pixel, int refresh_rate, std::uint32_t flags);
    void restore_display_mode();
    std::vector<DisplayMode> enumerate_display_modes() const { return display_.modes(); }

    // Test hooks: every live surface is lost; the cooperative level test
    // answers a code; the next creation fails with a code.
    void lose_surfaces();
    void set_cooperative_level_result(HRESULT code) { cooperative_result_ = code; }
    void fail_next_create(HRESULT code) { fail_next_create_ = code; }
    std::size_t live_surfaces() const;

private:
    friend class DirectDrawSurface;
    void forget(DirectDrawSurface* surface);
    void check_create();

    Display& display_;
    std::vector<DirectDrawSurface*> surfaces_;
    DirectDrawSurface* primary_ = nullptr;
    std::uint32_t cooperative_level_ = 0;
    HRESULT cooperative_result_ = DD_OK;
    HRESULT fail_next_create_ = DD_OK;
};

}  // namespace platform
