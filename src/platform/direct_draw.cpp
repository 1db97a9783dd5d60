#include "platform/direct_draw.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/bmp.hpp"
#include "platform/gdi.hpp"
#include "platform/system.hpp"

namespace platform {

namespace {
std::string code_text(HRESULT code) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(code));
    return buffer;
}
}  // namespace

DirectDrawFailure::DirectDrawFailure(HRESULT code)
    : std::runtime_error("DirectDraw failure " + code_text(code)), code_(code) {}

// Display -----------------------------------------------------------------

Display::Display(std::int32_t width, std::int32_t height, int bits_per_pixel)
    : mode_{width, height, bits_per_pixel},
      desktop_(mode_),
      buffer_(std::make_shared<PixelBuffer>(width, height, format_for_depth(bits_per_pixel))) {
    modes_ = {mode_};
    // Like a real adapter, the screen offers its own size at the common
    // depths too, so that a window may run at the configured depth whatever
    // the desktop's size.
    for (const int depth : {16, 32})
        if (depth != bits_per_pixel) modes_.push_back({width, height, depth});
    for (const DisplayMode m : {DisplayMode{640, 480, 16}, DisplayMode{800, 600, 16}, DisplayMode{1024, 768, 16},
                                DisplayMode{1280, 1024, 16}, DisplayMode{640, 480, 32}, DisplayMode{800, 600, 32},
                                DisplayMode{1024, 768, 32}, DisplayMode{1280, 1024, 32}, DisplayMode{1920, 1080, 16},
                                DisplayMode{1920, 1080, 32}})
        if (std::find(modes_.begin(), modes_.end(), m) == modes_.end()) modes_.push_back(m);
}

Display& Display::screen() {
    // The system's screen as the installed backend reports it.
    static Display display = [] {
        if (!has_backend()) return Display(1920, 1080, 32);
        const Size size = screen_size();
        return Display(size.width, size.height, screen_bits_per_pixel());
    }();
    return display;
}

void Display::set_mode(const DisplayMode& mode) {
    mode_ = mode;
    buffer_->reset(mode.width, mode.height, format_for_depth(mode.bits_per_pixel));
    ++generation_;
}

void Display::set_desktop_mode(const DisplayMode& mode) {
    desktop_ = mode;
    if (modes_.empty() || modes_.front() != mode) {
        std::erase(modes_, mode);
        modes_.insert(modes_.begin(), mode);
    }
    set_mode(mode);
}

// Surfaces ----------------------------------------------------------------

DirectDrawSurface::DirectDrawSurface(const SurfaceDescription& description, std::shared_ptr<PixelBuffer> pixels,
                                     DirectDraw* owner)
    : description_(description), pixels_(std::move(pixels)), owner_(owner), generation_(owner->display().generation()) {}

DirectDrawSurface::~DirectDrawSurface() {
    if (owner_) owner_->forget(this);
}

HRESULT DirectDrawSurface::is_lost() const {
    if (lost_ || (owner_ && owner_->display().generation() != generation_)) return DDERR_SURFACELOST;
    return DD_OK;
}

HRESULT DirectDrawSurface::restore() {
    if (is_lost() == DD_OK) return DD_OK;
    if (!owner_) return DDERR_GENERIC;
    if (owner_->display().generation() != generation_) {
        // Only the primary follows the display into its new mode.
        if (!is_primary()) return DDERR_WRONGMODE;
        generation_ = owner_->display().generation();
    } else if (!is_primary() && pixels_.use_count() > 1) {
        // Another surface holds these pixels now (create_surface_like): the
        // memory given back is this surface's own.
        pixels_ = std::make_shared<PixelBuffer>(pixels_->width(), pixels_->height(), pixels_->format());
    } else {
        pixels_->fill(pixels_->bounds(), 0);
    }
    lost_ = false;
    return DD_OK;
}

void DirectDrawSurface::set_color_key(std::uint32_t flags, const ColorKey& key) {
    if (is_lost() != DD_OK) throw DirectDrawFailure(DDERR_SURFACELOST);
    if (flags != DDCKEY_SRCBLT) throw DirectDrawFailure(DDERR_INVALIDPARAMS);
    // Only the bits that carry colour take part in the comparison.
    const std::uint32_t mask = value_mask(format());
    source_key_ = ColorKey{key.low & mask, key.high & mask};
}

void DirectDrawSurface::set_clipper(std::shared_ptr<DirectDrawClipper> clipper) {
    if (is_lost() != DD_OK) throw DirectDrawFailure(DDERR_SURFACELOST);
    clipper_ = std::move(clipper);
}

HRESULT DirectDrawSurface::copy_state(const DirectDrawSurface* source) {
    if (fail_next_copy_ != DD_OK) {
        const HRESULT code = fail_next_copy_;
        fail_next_copy_ = DD_OK;
        return code;
    }
    if (is_lost() != DD_OK || (source && source->is_lost() != DD_OK)) return DDERR_SURFACELOST;
    if (dc_out_ || locked_ || (source && (source->dc_out_ || source->locked_))) return DDERR_SURFACEBUSY;
    return DD_OK;
}

Rect DirectDrawSurface::clip_area() const {
    Rect area = pixels_->bounds();
    if (clipper_ && clipper_->clip_rect()) area = area.intersect(*clipper_->clip_rect());
    return area;
}

void DirectDrawSurface::index_keyed_cells(std::int32_t cell_width, std::int32_t cell_height) {
    if (cell_width <= 0 || cell_height <= 0) throw DirectDrawFailure(DDERR_INVALIDPARAMS);
    cell_width_ = cell_width;
    cell_height_ = cell_height;
    if (source_key_) key_runs();
}

const DirectDrawSurface::KeyRuns& DirectDrawSurface::key_runs() const {
    const ColorKey key = *source_key_;
    const std::int32_t w = std::max(width(), 1), h = std::max(height(), 1);
    const std::int32_t cw = cell_width_ > 0 ? std::min(cell_width_, w) : w;
    const std::int32_t ch = cell_height_ > 0 ? std::min(cell_height_, h) : h;
    if (runs_.version == pixels_->version() && runs_.key.low == key.low && runs_.key.high == key.high &&
        runs_.cell_width == cw && runs_.cell_height == ch)
        return runs_;
    runs_.version = pixels_->version();
    runs_.key = key;
    runs_.cell_width = cw;
    runs_.cell_height = ch;
    runs_.columns = (w + cw - 1) / cw;
    const std::int32_t cell_rows = (h + ch - 1) / ch;
    const std::size_t cells = static_cast<std::size_t>(cell_rows) * static_cast<std::size_t>(runs_.columns);
    runs_.first.assign(cells * static_cast<std::size_t>(ch) + 1, 0);
    runs_.rows_with_runs.assign(cells, {0, 0});
    runs_.runs.clear();
    const std::uint32_t mask = value_mask(format());
    auto opaque = [&](std::uint32_t v) { return (v & mask) - key.low > key.high - key.low; };
    std::size_t slot = 0;
    for (std::int32_t r = 0; r < cell_rows; ++r)
        for (std::int32_t c = 0; c < runs_.columns; ++c) {
            const std::int32_t left = c * cw, right = std::min(left + cw, width());
            Rows& used = runs_.rows_with_runs[static_cast<std::size_t>(r) * static_cast<std::size_t>(runs_.columns) +
                                              static_cast<std::size_t>(c)];
            for (std::int32_t j = 0; j < ch; ++j, ++slot) {
                const std::size_t before = runs_.runs.size();
                runs_.first[slot] = static_cast<std::uint32_t>(before);
                const std::int32_t y = r * ch + j;
                if (y >= height()) continue;
                const std::uint32_t* row = pixels_->row(y);
                std::int32_t x = left;
                while (x < right) {
                    while (x < right && !opaque(row[x])) ++x;
                    const std::int32_t begin = x;
                    bool flat = true;
                    while (x < right && opaque(row[x])) {
                        flat = flat && row[x] == row[begin];
                        ++x;
                    }
                    if (x > begin) runs_.runs.push_back({begin, x, row[begin], flat});
                }
                if (runs_.runs.size() == before) continue;
                if (used.begin == used.end) used.begin = j;
                used.end = j + 1;
            }
        }
    runs_.first[slot] = static_cast<std::uint32_t>(runs_.runs.size());
    // A run past the last, so that a look at the runs of any row, even one
    // without, reads a run.
    runs_.runs.push_back({0, 0});
    return runs_;
}

namespace {

// Copies the pixels of [in, in + n) that are not the key onto out.
void select_row(std::uint32_t* out, const std::uint32_t* in, std::int32_t n, std::uint32_t mask, const ColorKey& key) {
    std::int32_t x = 0;
#if defined(__SSE2__)
    if (key.low == key.high) {
        const __m128i k = _mm_set1_epi32(static_cast<int>(key.low));
        const __m128i m = _mm_set1_epi32(static_cast<int>(mask));
        for (; x + 4 <= n; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
            const __m128i keyed = _mm_cmpeq_epi32(_mm_and_si128(s, m), k);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                             _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, s)));
        }
    }
#endif
    for (; x < n; ++x)
        if ((in[x] & mask) - key.low > key.high - key.low) out[x] = in[x];
}

// Copies n pixels of a run. Most runs of a sheet are short (a line, a
// blob's edge): those are copied in place, the long ones by memcpy.
inline void copy_run(std::uint32_t* out, const std::uint32_t* in, std::int32_t n) {
#if defined(__SSE2__)
    auto load = [](const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    auto store = [](std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); };
    if (n >= 4 && n <= 8) {
        // Two blocks of four that overlap where n is less than eight.
        const __m128i a = load(in), b = load(in + n - 4);
        store(out, a);
        store(out + n - 4, b);
        return;
    }
    if (n > 8 && n <= 16) {
        const __m128i a = load(in), b = load(in + 4), c = load(in + n - 8), d = load(in + n - 4);
        store(out, a);
        store(out + 4, b);
        store(out + n - 8, c);
        store(out + n - 4, d);
        return;
    }
#endif
    if (n < 4) {
        for (std::int32_t i = 0; i < n; ++i) out[i] = in[i];
        return;
    }
    std::memcpy(out, in, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
}

// Writes n pixels of one value.
inline void fill_run(std::uint32_t* out, std::uint32_t value, std::int32_t n) {
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(value));
        std::int32_t i = 0;
        for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
        // The tail as one more block of four, overlapping the last.
        if (i < n) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 4), v);
        return;
    }
#endif
    std::fill(out, out + n, value);
}

// Copies the part [l, r) of a run: a flat run is filled with its value.
template <class Run>
inline void put_run(std::uint32_t* out, const std::uint32_t* in, const Run& run, std::int32_t l, std::int32_t r) {
    if (run.flat) fill_run(out + l, run.value, r - l);
    else copy_run(out + l, in + l, r - l);
}

}  // namespace

void DirectDrawSurface::keyed_rows(const Rect& dst, const DirectDrawSurface& source, const Rect& src) {
    // The opaque runs of each source row tell where a row has nothing to
    // copy (most of a tile's corners) and where it is one solid run.
    const KeyRuns& kr = source.key_runs();
    const std::uint32_t mask = value_mask(source.format());
    const std::int32_t cw = kr.cell_width, ch = kr.cell_height;
    const std::int32_t top_band = src.top / ch, top_j = src.top % ch;
    // From the last row of a cell to the first row of the cell below it.
    const std::ptrdiff_t next_band = static_cast<std::ptrdiff_t>(kr.columns - 1) * ch;
    const std::ptrdiff_t in_pitch = source.width(), out_pitch = width();
    const Run* runs = kr.runs.data();
    // A copy normally takes one cell; one that crosses the edge of a column
    // of cells walks each column's runs in turn.
    for (std::int32_t c = src.left / cw; c * cw < src.right; ++c) {
        const std::int32_t cell_left = c * cw, cell_right = std::min(cell_left + cw, source.width());
        const std::int32_t from = std::max(cell_left, src.left), to = std::min(cell_right, src.right);
        // A part of a cell's width looks for its runs; the whole width takes all.
        const bool whole = from == cell_left && to == cell_right;
        const std::size_t cell = static_cast<std::size_t>(top_band) * static_cast<std::size_t>(kr.columns) + static_cast<std::size_t>(c);
        const std::uint32_t* first = kr.first.data() + cell * static_cast<std::size_t>(ch) + static_cast<std::size_t>(top_j);
        const std::uint32_t* in = source.pixels_->row(src.top);
        std::uint32_t* out = pixels_->row(dst.top) + (dst.left - src.left);
        // Rows of a cell lie a sheet's width apart and rows of the target a
        // map's width apart, too far for the hardware to guess: ask for the
        // start of the row a few steps ahead (within the cell's band; the
        // hardware follows a row once it has begun).
        constexpr std::int32_t ahead = 4;
        if (whole && top_j + src.height() <= ch) {
            // The usual copy: one cell's whole width, its rows or some of
            // them, each row's runs copied as they are; the rows above and
            // below the cell's picture are passed over.
            const Rows& used = kr.rows_with_runs[cell];
            const std::int32_t skip = std::max(used.begin - top_j, 0);
            const std::int32_t rows = std::min(used.end - top_j, src.height()) - skip;
            if (rows <= 0) continue;
            first += skip;
            in += skip * in_pitch;
            out += skip * out_pitch;
            for (std::int32_t row = 0; row < rows; ++row, in += in_pitch, out += out_pitch) {
                if (row + ahead < rows) {
                    const Run& next = runs[first[row + ahead]];
                    const std::int32_t x = next.begin;
                    // A flat run is filled: its sheet row is not read.
                    if (!next.flat) __builtin_prefetch(in + ahead * in_pitch + x, 0);
                    __builtin_prefetch(out + ahead * out_pitch + x, 1);
                }
                const Run* b = runs + first[row];
                const Run* e = runs + first[row + 1];
                if (e - b > 4) {
                    select_row(out + b->begin, in + b->begin, (e - 1)->end - b->begin, mask, kr.key);
                    continue;
                }
                for (; b != e; ++b) put_run(out, in, *b, b->begin, b->end);
            }
            continue;
        }
        std::int32_t j = top_j;
        for (std::int32_t row = 0; row < src.height(); ++row, in += in_pitch, out += out_pitch) {
            if (j + ahead < ch && row + ahead < src.height() && first[ahead] != first[ahead + 1]) {
                const Run& next = runs[first[ahead]];
                const std::int32_t x = std::max(next.begin, from);
                if (!next.flat) __builtin_prefetch(in + ahead * in_pitch + x, 0);
                __builtin_prefetch(out + ahead * out_pitch + x, 1);
            }
            const Run* b = runs + first[0];
            const Run* e = runs + first[1];
            ++first;
            if (++j == ch) {
                j = 0;
                first += next_band;
            }
            if (b == e) continue;
            if (!whole) {
                b = std::upper_bound(b, e, from, [](std::int32_t x, const Run& sp) { return x < sp.end; });
                e = std::lower_bound(b, e, to, [](const Run& sp, std::int32_t x) { return sp.begin < x; });
                if (b == e) continue;
            }
            if (e - b == 1) {
                const std::int32_t l = std::max(b->begin, from), r = std::min(b->end, to);
                put_run(out, in, *b, l, r);
            } else if (e - b <= 4) {
                // A few runs (an outline, a line along an edge): copy each run
                // rather than test every pixel between them.
                for (const Run* sp = b; sp != e; ++sp) {
                    const std::int32_t l = std::max(sp->begin, from), r = std::min(sp->end, to);
                    put_run(out, in, *sp, l, r);
                }
            } else {
                const std::int32_t l = std::max(b->begin, from), r = std::min((e - 1)->end, to);
                select_row(out + l, in + l, r - l, mask, kr.key);
            }
        }
    }
}

HRESULT DirectDrawSurface::copy(const Rect& dst_in, DirectDrawSurface& source, const Rect& src_in, bool keyed) {
    if (keyed && !source.source_key_) keyed = false;
    if (src_in.empty() || dst_in.empty()) return DDERR_INVALIDRECT;
    const bool stretch = src_in.width() != dst_in.width() || src_in.height() != dst_in.height();
    const Rect area = clip_area();
    bool clipped = false;
    Rect dst = dst_in, src = src_in;
    if (!stretch) {
        // Keep both rectangles inside their surfaces, moving them together.
        const Rect s = src.intersect(source.pixels_->bounds());
        if (s != src) clipped = true;
        if (s.empty()) {
            ++clipped_copies_;
            return DD_OK;
        }
        dst = Rect{dst.left + (s.left - src.left), dst.top + (s.top - src.top), dst.right - (src.right - s.right),
                   dst.bottom - (src.bottom - s.bottom)};
        src = s;
        if (dst.intersect(pixels_->bounds()) != dst) clipped = true;
        const Rect d = dst.intersect(area);
        if (d.empty()) {
            if (clipped) ++clipped_copies_;
            return DD_OK;
        }
        src = Rect{src.left + (d.left - dst.left), src.top + (d.top - dst.top), src.right - (dst.right - d.right),
                   src.bottom - (dst.bottom - d.bottom)};
        dst = d;
    } else {
        if (src.intersect(source.pixels_->bounds()) != src) return DDERR_INVALIDRECT;
        if (dst.intersect(pixels_->bounds()) != dst) clipped = true;
    }
    if (clipped) ++clipped_copies_;
    const Rect target = dst.intersect(area);
    if (target.empty() || src.empty()) return DD_OK;

    // A copy within one surface whose rectangles overlap reads a copy first.
    std::unique_ptr<PixelBuffer> snapshot;
    const PixelBuffer* in = source.pixels_.get();
    if (&source == this) {
        snapshot = std::make_unique<PixelBuffer>(*pixels_);
        in = snapshot.get();
    }
    if (!stretch && keyed && &source != this) {
        keyed_rows(dst, source, src);
    } else if (!stretch) {
        const std::uint32_t mask = value_mask(source.format());
        const ColorKey key = keyed ? *source.source_key_ : ColorKey{};
        for (std::int32_t row = 0; row < dst.height(); ++row) {
            const std::uint32_t* s = in->row(src.top + row) + src.left;
            std::uint32_t* d = pixels_->row(dst.top + row) + dst.left;
            if (!keyed) {
                std::memcpy(d, s, static_cast<std::size_t>(dst.width()) * sizeof(std::uint32_t));
            } else {
                for (std::int32_t x = 0; x < dst.width(); ++x)
                    if ((s[x] & mask) - key.low > key.high - key.low) d[x] = s[x];
            }
        }
    } else {
        const std::uint32_t mask = value_mask(source.format());
        const ColorKey key = keyed ? *source.source_key_ : ColorKey{};
        for (std::int32_t y = target.top; y < target.bottom; ++y) {
            const std::int64_t sy = src.top + static_cast<std::int64_t>(y - dst.top) * src.height() / dst.height();
            const std::uint32_t* s = in->row(static_cast<std::int32_t>(sy));
            std::uint32_t* d = pixels_->row(y);
            for (std::int32_t x = target.left; x < target.right; ++x) {
                const std::int64_t sx = src.left + static_cast<std::int64_t>(x - dst.left) * src.width() / dst.width();
                const std::uint32_t v = s[sx];
                if (!keyed || (v & mask) - key.low > key.high - key.low) d[x] = v;
            }
        }
    }
    pixels_->changed(target);
    return DD_OK;
}

HRESULT DirectDrawSurface::blt_fast(std::int32_t x, std::int32_t y, DirectDrawSurface& source,
                                    const std::optional<Rect>& src_rect, std::uint32_t flags) {
    if (const HRESULT state = copy_state(&source); state != DD_OK) return state;
    const Rect src = src_rect ? *src_rect : source.pixels_->bounds();
    return copy(Rect{x, y, x + src.width(), y + src.height()}, source, src, (flags & DDBLTFAST_SRCCOLORKEY) != 0);
}

HRESULT DirectDrawSurface::blt(const std::optional<Rect>& dst_rect, DirectDrawSurface& source,
                               const std::optional<Rect>& src_rect, std::uint32_t flags) {
    if (const HRESULT state = copy_state(&source); state != DD_OK) return state;
    const Rect src = src_rect ? *src_rect : source.pixels_->bounds();
    const Rect dst = dst_rect ? *dst_rect : pixels_->bounds();
    return copy(dst, source, src, (flags & DDBLT_KEYSRC) != 0);
}

HRESULT DirectDrawSurface::blt_color_fill(const std::optional<Rect>& dst_rect, std::uint32_t value) {
    if (const HRESULT state = copy_state(nullptr); state != DD_OK) return state;
    const Rect dst = dst_rect ? *dst_rect : pixels_->bounds();
    if (dst.empty()) return DDERR_INVALIDRECT;
    if (dst.intersect(pixels_->bounds()) != dst) ++clipped_copies_;
    pixels_->fill(dst.intersect(clip_area()), value & value_mask(format()));
    return DD_OK;
}

HRESULT DirectDrawSurface::draw_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (const HRESULT state = copy_state(nullptr); state != DD_OK) return state;
    auto dc = DeviceContext::on_buffer(pixels_);
    auto pen = create_pen(PS_SOLID, 1, to_colorref(format(), fore_color_));
    dc->select_pen(pen);
    dc->move_to(x1, y1);
    dc->line_to(x2, y2);
    return DD_OK;
}

DeviceContext* DirectDrawSurface::get_dc() {
    if (is_lost() != DD_OK) throw DirectDrawFailure(DDERR_SURFACELOST);
    if (dc_out_) throw DirectDrawFailure(DDERR_DCALREADYCREATED);
    if (locked_) throw DirectDrawFailure(DDERR_SURFACEBUSY);
    dc_ = DeviceContext::on_buffer(pixels_);
    dc_out_ = true;
    return dc_.get();
}

void DirectDrawSurface::release_dc(DeviceContext* dc) {
    if (!dc_out_ || dc != dc_.get()) throw DirectDrawFailure(DDERR_NODC);
    dc_out_ = false;
    dc_.reset();
}

DirectDrawSurface::Locked DirectDrawSurface::lock(const std::optional<Rect>& area) {
    if (is_lost() != DD_OK) throw DirectDrawFailure(DDERR_SURFACELOST);
    if (locked_ || dc_out_) throw DirectDrawFailure(DDERR_SURFACEBUSY);
    const Rect r = area ? *area : pixels_->bounds();
    if (r.empty() || r.intersect(pixels_->bounds()) != r) throw DirectDrawFailure(DDERR_INVALIDRECT);
    locked_ = true;
    locked_area_ = r;
    return {pixels_->row(r.top) + r.left, width(), r};
}

void DirectDrawSurface::unlock() {
    if (!locked_) throw DirectDrawFailure(DDERR_NOTLOCKED);
    locked_ = false;
    pixels_->changed(locked_area_);
}

// DirectDraw --------------------------------------------------------------

DirectDraw::DirectDraw(Display& display) : display_(display) {}

DirectDraw::~DirectDraw() {
    for (DirectDrawSurface* s : surfaces_) s->owner_ = nullptr;
}

void DirectDraw::forget(DirectDrawSurface* surface) {
    std::erase(surfaces_, surface);
    if (primary_ == surface) primary_ = nullptr;
}

std::size_t DirectDraw::live_surfaces() const { return surfaces_.size(); }

void DirectDraw::check_create() {
    if (fail_next_create_ != DD_OK) {
        const HRESULT code = fail_next_create_;
        fail_next_create_ = DD_OK;
        throw DirectDrawFailure(code);
    }
}

SurfaceRef DirectDraw::create_surface(const SurfaceDescription& description) {
    check_create();
    if (!(description.flags & DDSD_CAPS)) throw DirectDrawFailure(DDERR_INVALIDPARAMS);
    SurfaceRef surface;
    if (description.caps & DDSCAPS_PRIMARYSURFACE) {
        if (primary_) throw DirectDrawFailure(DDERR_PRIMARYSURFACEALREADYEXISTS);
        if (description.flags & (DDSD_WIDTH | DDSD_HEIGHT)) throw DirectDrawFailure(DDERR_INVALIDPARAMS);
        surface = std::make_shared<DirectDrawSurface>(description, display_.buffer(), this);
        primary_ = surface.get();
    } else {
        if (!(description.flags & DDSD_WIDTH) || !(description.flags & DDSD_HEIGHT) || description.width <= 0 ||
            description.height <= 0)
            throw DirectDrawFailure(DDERR_INVALIDPARAMS);
        if (static_cast<std::int64_t>(description.width) * description.height > (1LL << 26))
            throw DirectDrawFailure(DDERR_OUTOFMEMORY);
        surface = std::make_shared<DirectDrawSurface>(
            description, std::make_shared<PixelBuffer>(description.width, description.height, display_.format()), this);
    }
    surfaces_.push_back(surface.get());
    return surface;
}

SurfaceRef DirectDraw::create_surface_from_file(const std::string& path, const SurfaceDescription& description) {
    return create_surface_from_dib(read_bmp(path), description);
}

SurfaceRef DirectDraw::create_surface_from_dib(const Dib& dib, const SurfaceDescription& description) {
    SurfaceDescription d = description;
    d.flags |= DDSD_CAPS;
    if (!(d.flags & DDSD_WIDTH) || d.width <= 0) d.width = dib.width;
    if (!(d.flags & DDSD_HEIGHT) || d.height <= 0) d.height = dib.height;
    d.flags |= DDSD_WIDTH | DDSD_HEIGHT;
    if (d.caps & DDSCAPS_PRIMARYSURFACE) throw DirectDrawFailure(DDERR_INVALIDCAPS);
    SurfaceRef surface = create_surface(d);
    PixelBuffer& p = surface->pixels();
    const PixelFormat format = p.format();
    if (d.width == dib.width && d.height == dib.height) {
        // The usual case, a sheet at its own size: no scaling.
        for (std::int32_t y = 0; y < d.height; ++y) {
            std::uint32_t* out = p.row(y);
            const COLORREF* in = dib.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(dib.width);
            for (std::int32_t x = 0; x < d.width; ++x) out[x] = to_pixel(format, in[x]);
        }
    } else {
        for (std::int32_t y = 0; y < d.height; ++y) {
            const std::int32_t sy = static_cast<std::int32_t>(static_cast<std::int64_t>(y) * dib.height / d.height);
            std::uint32_t* out = p.row(y);
            for (std::int32_t x = 0; x < d.width; ++x) {
                const std::int32_t sx = static_cast<std::int32_t>(static_cast<std::int64_t>(x) * dib.width / d.width);
                out[x] = to_pixel(format, dib.pixel(sx, sy));
            }
        }
    }
    p.changed(p.bounds());
    return surface;
}

SurfaceRef DirectDraw::create_surface_on(std::shared_ptr<PixelBuffer> pixels, const SurfaceDescription& description) {
    check_create();
    if (!pixels || pixels->width() <= 0 || pixels->height() <= 0 || (description.caps & DDSCAPS_PRIMARYSURFACE))
        throw DirectDrawFailure(DDERR_INVALIDPARAMS);
    if (pixels->format() != display_.format()) throw DirectDrawFailure(DDERR_INVALIDPIXELFORMAT);
    SurfaceDescription d = description;
    d.flags |= DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.width = pixels->width();
    d.height = pixels->height();
    auto surface = std::make_shared<DirectDrawSurface>(d, std::move(pixels), this);
    surfaces_.push_back(surface.get());
    return surface;
}

SurfaceRef DirectDraw::create_surface_like(DirectDrawSurface& from) {
    check_create();
    if (from.is_primary()) throw DirectDrawFailure(DDERR_INVALIDCAPS);
    if (from.format() != display_.format()) throw DirectDrawFailure(DDERR_INVALIDPIXELFORMAT);
    auto surface = std::make_shared<DirectDrawSurface>(from.description_, from.pixels_, this);
    surface->source_key_ = from.source_key_;
    surface->cell_width_ = from.cell_width_;
    surface->cell_height_ = from.cell_height_;
    surface->runs_ = std::move(from.runs_);
    from.runs_ = DirectDrawSurface::KeyRuns{};
    surfaces_.push_back(surface.get());
    return surface;
}

ClipperRef DirectDraw::create_clipper(std::uint32_t flags) {
    check_create();
    if (flags != 0) throw DirectDrawFailure(DDERR_INVALIDPARAMS);
    return std::make_shared<DirectDrawClipper>();
}

void DirectDraw::set_cooperative_level(std::uintptr_t, std::uint32_t flags) {
    const bool exclusive = flags & DDSCL_EXCLUSIVE, full = flags & DDSCL_FULLSCREEN, normal = flags & DDSCL_NORMAL;
    if (exclusive != full || (normal && (exclusive || full)) || (!normal && !exclusive))
        throw DirectDrawFailure(DDERR_INVALIDPARAMS);
    cooperative_level_ = flags;
}

void DirectDraw::set_display_mode(std::int32_t width, std::int32_t height, int bits_per_pixel, int, std::uint32_t) {
    const DisplayMode mode{width, height, bits_per_pixel};
    const auto& modes = display_.modes();
    if (std::find(modes.begin(), modes.end(), mode) == modes.end()) throw DirectDrawFailure(DDERR_INVALIDMODE);
    if (mode != display_.mode()) display_.set_mode(mode);
}

void DirectDraw::restore_display_mode() {
    if (display_.mode() != display_.desktop_mode()) display_.set_mode(display_.desktop_mode());
}

void DirectDraw::lose_surfaces() {
    for (DirectDrawSurface* s : surfaces_) s->lost_ = true;
}

}  // namespace platform
