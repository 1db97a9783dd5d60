/*
 * Emulates a DirectDraw-style display in memory. A Display holds the current mode, the list of
 * offered modes and one shared pixel buffer, and bumps a generation number on each mode change. A
 * DirectDraw object makes surfaces and keeps raw pointers to them: the primary shares the
 * display's buffer, and other surfaces own their buffer or share one. Surfaces report themselves
 * lost when that generation has moved on or when lose_surfaces has flagged them. Every blt,
 * blt_fast, fill and line first runs copy_state, and only then clips and writes pixels; keyed
 * copies go through per-cell span tables that key_runs builds lazily. DCs and locks come in pairs
 * (get_dc/release_dc, lock/unlock), and either one blocks copies until it is released.
 */
#include "platform/direct_draw.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/bmp.hpp"
#include "platform/direct_x_error_messages.hpp"
#include "platform/gdi.hpp"
#include "platform/system.hpp"



namespace platform {

// The HRESULT's bits are kept unchanged as an unsigned code, so failure codes with the top bit set
// keep their usual hexadecimal form.
DirectDrawFailure::DirectDrawFailure(HRESULT code)
    : support::Failure(failure_result_name(code), support::FailureKind::com, static_cast<std::uint32_t>(code)) {}

// Display -----------------------------------------------------------------

Display::Display(std::int32_t width, std::int32_t height, int bits_per_pixel)
    : mode_{width, height, bits_per_pixel},
      desktop_(mode_),
      buffer_(std::make_shared<PixelBuffer>(width, height, format_for_depth(bits_per_pixel))) {
    // The current mode is first in the list; set_desktop_mode keeps the desktop mode in that
    // place.
    modes_ = {mode_};
    // Like a real adapter, the screen offers its own size at the common
    // depths too, so that a window may run at the configured depth whatever
    // the desktop's size.
    for (const int depth : {16, 32})
        if (depth != bits_per_pixel) modes_.push_back({width, height, depth});
    // Standard modes are appended only when they are not already listed. For a 1920x1080x32 screen
    // the list is that mode, 1920x1080x16, then the eight smaller standard modes; the two
    // 1920x1080 entries are skipped as duplicates, giving ten modes.
    for (const DisplayMode m : {DisplayMode{640, 480, 16}, DisplayMode{800, 600, 16}, DisplayMode{1024, 768, 16},
                                DisplayMode{1280, 1024, 16}, DisplayMode{640, 480, 32}, DisplayMode{800, 600, 32},
                                DisplayMode{1024, 768, 32}, DisplayMode{1280, 1024, 32}, DisplayMode{1920, 1080, 16},
                                DisplayMode{1920, 1080, 32}})
        if (std::find(modes_.begin(), modes_.end(), m) == modes_.end()) modes_.push_back(m);
}

// Built once, on first use, as a function-local static. Without a backend it falls back to a fixed
// 1920x1080x32 screen so code can run headless.
Display& Display::screen() {
    // The system's screen as the installed backend reports it.
    static Display display = [] {
        if (!has_backend()) return Display(1920, 1080, 32);
        const Size size = screen_size();
        return Display(size.width, size.height, screen_bits_per_pixel());
    }();
    return display;
}

// The buffer is reset in place, so every primary surface holding it sees the new size. The
// generation bump makes every surface created under the old mode report lost.
void Display::set_mode(const DisplayMode& mode) {
    mode_ = mode;
    buffer_->reset(mode.width, mode.height, format_for_depth(mode.bits_per_pixel));
    ++generation_;
}

// Moves the mode to the front of the list and drops any duplicate of it. It then switches to the
// mode, which loses all surfaces.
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

// Unregisters from a live owner; the DirectDraw destructor nulls owner_, so a surface that
// outlives it makes no call.
DirectDrawSurface::~DirectDrawSurface() {
    if (owner_) owner_->forget(this);
}

// Lost either by the lose_surfaces flag or because the display changed mode since this surface was
// made or last restored.
HRESULT DirectDrawSurface::is_lost() const {
    if (lost_ || (owner_ && owner_->display().generation() != generation_)) return DDERR_SURFACELOST;
    return DD_OK;
}

// Three cases. After a mode change only the primary recovers: it adopts the new generation, and
// its pixels are those of the already resized display buffer. A flag-lost surface whose buffer is
// shared with another gets a buffer of its own, so the other surface's pixels are left alone. Any
// other flag-lost surface is cleared to 0.
HRESULT DirectDrawSurface::restore() {
    if (is_lost() == DD_OK) return DD_OK;
    // With the owner gone, a lost surface cannot be restored.
    if (!owner_) return DDERR_GENERIC;
    if (owner_->display().generation() != generation_) {
        // Only the primary follows the display into its new mode.
        if (!is_primary()) return DDERR_WRONGMODE;
        // Non-primaries return DDERR_WRONGMODE above and stay lost; they must be recreated.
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

// Only source blit keys are accepted. Dropping the cached span tables makes the next keyed copy
// rebuild them with the new key.
void DirectDrawSurface::set_color_key(std::uint32_t flags, const ColorKey& key) {
    if (is_lost() != DD_OK) throw DirectDrawFailure(DDERR_SURFACELOST);
    if (flags != DDCKEY_SRCBLT) throw DirectDrawFailure(DDERR_INVALIDPARAMS);
    // Only the bits that carry colour take part in the comparison.
    const std::uint32_t mask = value_mask(format());
    // Bits outside the format's value mask are stripped, so a key with stray upper bits still
    // matches the pixels, which are compared masked as well.
    source_key_ = ColorKey{key.low & mask, key.high & mask};
    runs_.valid = false;
}

void DirectDrawSurface::set_clipper(std::shared_ptr<DirectDrawClipper> clipper) {
    if (is_lost() != DD_OK) throw DirectDrawFailure(DDERR_SURFACELOST);
    clipper_ = std::move(clipper);
}

// An injected one-shot failure wins over every other check and is cleared as it is reported. After
// it come the lost check, then the busy check (a DC out or a lock held) on both surfaces. A fill
// passes a null source.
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

// A clipper without a rectangle leaves the whole surface writable.
Rect DirectDrawSurface::clip_area() const {
    Rect area = pixels_->bounds();
    if (clipper_ && clipper_->clip_rect()) area = area.intersect(*clipper_->clip_rect());
    return area;
}

// Sets the cell grid that the span table is split on, so that a copy of one cell reads only that
// cell's spans. Building happens here only when a key is already set; otherwise the first keyed
// copy builds it.
void DirectDrawSurface::index_keyed_cells(std::int32_t cell_width, std::int32_t cell_height) {
    if (cell_width <= 0 || cell_height <= 0) throw DirectDrawFailure(DDERR_INVALIDPARAMS);
    cell_width_ = cell_width;
    cell_height_ = cell_height;
    runs_.valid = false;
    if (source_key_) key_runs();
}

// The cache stays valid while the buffer's identity and version are unchanged. Cells are stored
// row-major. Each cell has ch slots, one per pixel row, and first[slot] is the index of that row's
// first span; one extra trailing entry ends the last row. Example: a 100x40 sheet with 32x20 cells
// gives 4 columns (the last one 4 pixels wide), 2 cell rows, 8 cells and 161 entries in first.
const DirectDrawSurface::KeyRuns& DirectDrawSurface::key_runs() const {
    // Only read: a write access would count as a change of the picture.
    const PixelBuffer& p = *pixels_;
    const std::uint64_t version = p.version();
    if (runs_.valid && runs_.identity == p.identity() && runs_.version == version) return runs_;
    const ColorKey key = *source_key_;
    // Clamped to 1 so the divisions below stay defined for an empty buffer.
    const std::int32_t w = std::max(p.width(), 1), h = std::max(p.height(), 1);
    // A cell size of 0 (never indexed) means one cell covering the whole picture. A cell larger
    // than the picture shrinks to it.
    const std::int32_t cw = cell_width_ > 0 ? std::min(cell_width_, w) : w;
    const std::int32_t ch = cell_height_ > 0 ? std::min(cell_height_, h) : h;
    runs_.valid = true;
    runs_.identity = p.identity();
    runs_.version = version;
    runs_.cell_width = cw;
    runs_.cell_height = ch;
    runs_.columns = (w + cw - 1) / cw;
    const std::int32_t cell_rows = (h + ch - 1) / ch;
    const std::size_t cells = static_cast<std::size_t>(cell_rows) * static_cast<std::size_t>(runs_.columns);
    runs_.first.assign(cells * static_cast<std::size_t>(ch) + 1, 0);
    runs_.spans.clear();
    runs_.packed.clear();
    // Only a sheet of several cells is worth its packed pixels; the
    // offsets of its spans must fit their 32 bits.
    const bool pack = (cw < w || ch < h) &&
                      static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) <= std::numeric_limits<std::uint32_t>::max();
    const std::uint32_t mask = value_mask(p.format());
    // Unsigned wrap-around makes one comparison test for a value outside [low, high]. With low 5
    // and high 9, 3 - 5 wraps to a huge number, which is opaque; 7 - 5 = 2 is not above 4, so 7 is
    // keyed.
    auto opaque = [&](std::uint32_t v) { return (v & mask) - key.low > key.high - key.low; };
    // A row with more runs than this is copied as one span of its pixels
    // that are not the key (an outline, a dotted half-tone): testing every
    // pixel costs less there than a copy per run.
    constexpr std::size_t most_runs = 4;
    struct Found {
        std::int32_t begin, end;
        bool flat;
    };
    std::vector<Found> found;
    std::size_t slot = 0;
    // slot advances once per cell row j, even for rows past the picture's bottom. Those rows get
    // first equal to the next entry, so they hold no spans.
    for (std::int32_t r = 0; r < cell_rows; ++r)
        for (std::int32_t c = 0; c < runs_.columns; ++c) {
            const std::int32_t left = c * cw, right = std::min(left + cw, p.width());
            for (std::int32_t j = 0; j < ch; ++j, ++slot) {
                runs_.first[slot] = static_cast<std::uint32_t>(runs_.spans.size());
                const std::int32_t y = r * ch + j;
                if (y >= p.height()) continue;
                const std::uint32_t* row = p.row(y);
                found.clear();
                std::int32_t x = left;
                // Skips keyed pixels, then takes one opaque run. The run is flat when all its
                // pixels equal its first pixel.
                while (x < right) {
                    while (x < right && !opaque(row[x])) ++x;
                    const std::int32_t begin = x;
                    bool flat = true;
                    while (x < right && opaque(row[x])) {
                        flat = flat && row[x] == row[begin];
                        ++x;
                    }
                    if (x > begin) found.push_back({begin, x, flat});
                }
                // The row within the cell, j, is shifted left by two, with the span kind in the
                // low two bits.
                const auto row_kind = [&](SpanKind kind) { return static_cast<std::uint32_t>(j) << 2 | static_cast<std::uint32_t>(kind); };
                // The pixels of [begin, end) of the row, packed: their offset.
                const auto packed_at = [&](std::int32_t begin, std::int32_t end) -> std::uint32_t {
                    if (!pack) return 0;
                    const auto at = static_cast<std::uint32_t>(runs_.packed.size());
                    runs_.packed.insert(runs_.packed.end(), row + begin, row + end);
                    return at;
                };
                // Span x values are relative to the cell's left edge.
                if (found.size() > most_runs) {
                    const std::int32_t begin = found.front().begin, end = found.back().end;
                    runs_.spans.push_back({row_kind(SpanKind::select), begin - left, end - begin, packed_at(begin, end)});
                    continue;
                }
                // A fill span carries the pixel value itself in its value field; a copy span
                // carries its packed offset.
                for (const Found& f : found)
                    runs_.spans.push_back({row_kind(f.flat ? SpanKind::fill : SpanKind::copy), f.begin - left, f.end - f.begin,
                                           f.flat ? row[f.begin] : packed_at(f.begin, f.end)});
            }
        }
    // The trailing entry closes the last row's range.
    runs_.first[slot] = static_cast<std::uint32_t>(runs_.spans.size());
    return runs_;
}

namespace {

#if defined(__SSE2__)
// Unaligned loads and stores: rows start at arbitrary pixel offsets.
inline __m128i load4(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store4(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
#endif
// memcpy moves two pixels as one 64-bit word without breaking aliasing rules.
inline std::uint64_t load2(const std::uint32_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store2(std::uint32_t* p, std::uint64_t v) { std::memcpy(p, &v, sizeof v); }

// Copies the pixels of [in, in + n) that are not the key onto out.
void select_row(std::uint32_t* out, const std::uint32_t* in, std::int32_t n, std::uint32_t mask, const ColorKey& key) {
#if defined(__SSE2__)
    // The vector path serves only single-value keys on rows of four or more pixels. A range key or
    // a shorter row goes to the scalar loop.
    if (key.low == key.high && n >= 4) {
        const __m128i k = _mm_set1_epi32(static_cast<int>(key.low));
        const __m128i m = _mm_set1_epi32(static_cast<int>(mask));
        auto select4 = [&](std::int32_t x) {
            const __m128i s = load4(in + x), d = load4(out + x);
            // A lane is all ones where the masked source equals the key. The blend keeps the
            // destination there and the source elsewhere.
            const __m128i keyed = _mm_cmpeq_epi32(_mm_and_si128(s, m), k);
            store4(out + x, _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, s)));
        };
        std::int32_t x = 0;
        // The loop stops with 1 to 4 pixels left. Example: with n = 10 it handles 0..7, and the
        // final block covers 6..9.
        for (; x + 4 < n; x += 4) select4(x);
        // The last four again, overlapping: a pixel already taken is taken
        // again, one left out is left out again.
        select4(n - 4);
        return;
    }
#endif
    // Uses the same range test as opaque in key_runs.
    for (std::int32_t x = 0; x < n; ++x)
        if ((in[x] & mask) - key.low > key.high - key.low) out[x] = in[x];
}

// Copies n pixels of a run. Most runs of a sheet are short (a line, a
// blob's edge): every length is copied in place, the last block
// overlapping the one before it rather than finishing pixel by pixel.
inline void copy_run(std::uint32_t* out, const std::uint32_t* in, std::int32_t n) {
#if defined(__SSE2__)
    // For 4 to 8 pixels, two blocks anchored at each end cover the run. With n = 6 they cover 0..3
    // and 2..5, rewriting 2 and 3 with the same values.
    if (n >= 4) {
        if (n <= 8) {
            const __m128i a = load4(in), b = load4(in + n - 4);
            store4(out, a);
            store4(out + n - 4, b);
            return;
        }
        std::int32_t i = 0;
        // Example: with n = 20 the loop handles 0..15 (it stops at i = 16, since 24 < 20 is
        // false), and the final pair covers 12..19.
        for (; i + 8 < n; i += 8) {
            const __m128i a = load4(in + i), b = load4(in + i + 4);
            store4(out + i, a);
            store4(out + i + 4, b);
        }
        const __m128i a = load4(in + n - 8), b = load4(in + n - 4);
        store4(out + n - 8, a);
        store4(out + n - 4, b);
        return;
    }
#else
    if (n >= 4) {
        std::memcpy(out, in, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
        return;
    }
#endif
    // Two or three pixels use two 64-bit moves anchored at each end; with n = 3 they cover 0..1
    // and 1..2. A length of zero or less writes nothing.
    if (n >= 2) {
        const std::uint64_t a = load2(in), b = load2(in + n - 2);
        store2(out, a);
        store2(out + n - 2, b);
    } else if (n == 1) {
        out[0] = in[0];
    }
}

// Writes n pixels of one value.
inline void fill_run(std::uint32_t* out, std::uint32_t value, std::int32_t n) {
#if defined(__SSE2__)
    // Uses the same end-anchored block scheme as copy_run; rewriting a pixel with the same value
    // is harmless.
    if (n >= 4) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(value));
        if (n <= 8) {
            store4(out, v);
            store4(out + n - 4, v);
            return;
        }
        for (std::int32_t i = 0; i + 8 < n; i += 8) {
            store4(out + i, v);
            store4(out + i + 4, v);
        }
        store4(out + n - 8, v);
        store4(out + n - 4, v);
        return;
    }
#else
    if (n >= 4) {
        std::fill(out, out + n, value);
        return;
    }
#endif
    if (n >= 2) {
        // The value is duplicated into both halves of the word.
        const std::uint64_t two = static_cast<std::uint64_t>(value) << 32 | value;
        store2(out, two);
        store2(out + n - 2, two);
    } else if (n == 1) {
        out[0] = value;
    }
}

}  // namespace

// The clip variant trims each span to [walk.from, walk.to), in cell-relative x. The unclipped one
// skips that work when the copy spans the cell's whole width.
template <bool clip>
void DirectDrawSurface::walk_spans(const KeySpanWalk& walk, const Span* b, const Span* e) {
    for (; b != e; ++b) {
        std::int32_t x = b->x, n = b->n;
        if constexpr (clip) {
            const std::int32_t l = std::max(x, walk.from), r = std::min(x + n, walk.to);
            if (l >= r) continue;
            x = l;
            n = r - l;
        }
        const std::ptrdiff_t row = b->row();
        // origin already places the cell's top-left on the target, so only the row and x within
        // the cell are added.
        std::uint32_t* out = walk.out + (walk.origin + row * walk.out_pitch + x);
        const SpanKind kind = b->kind();
        if (kind == SpanKind::fill) {
            fill_run(out, b->value, n);
            continue;
        }
        // A packed read moves past the span's offset by as much as clipping moved its start.
        const std::uint32_t* in =
            walk.packed ? walk.packed + (std::ptrdiff_t{b->value} + (x - b->x)) : walk.in + (row * walk.in_pitch + x);
        if (kind == SpanKind::copy) copy_run(out, in, n);
        else select_row(out, in, n, walk.mask, walk.key);
    }
}

// Expects same-size, already clipped rectangles, with src inside the source. It visits every cell
// that src touches and walks only the spans of the cell rows inside src. Those spans are
// contiguous because first is laid out row by row within each cell. Example: ch = 20 with src rows
// 25..35 gives cell row 1, j0 = 5, j1 = 15.
void DirectDrawSurface::keyed_rows(std::uint32_t* out, const Rect& dst, const DirectDrawSurface& source, const Rect& src) {
    const KeyRuns& kr = source.key_runs();
    // Read through a const picture: a write access would count as a change.
    const PixelBuffer& from = *source.pixels_;
    const std::int32_t cw = kr.cell_width, ch = kr.cell_height;
    const std::ptrdiff_t in_pitch = from.width(), out_pitch = width();
    const std::uint32_t* in = from.row(0);
    // The place on the target of the source's pixel (0, 0), as an offset
    // that may lie outside the target (only places inside are reached).
    const std::ptrdiff_t shift = (dst.top - src.top) * out_pitch + (dst.left - src.left);
    // origin, in, from and to are placeholders, set for each cell below.
    KeySpanWalk walk{out,          0, nullptr, kr.packed.empty() ? nullptr : kr.packed.data(), out_pitch, in_pitch, 0, 0,
                     value_mask(from.format()), *source.source_key_};
    const Span* spans = kr.spans.data();
    // A copy normally takes one cell, or some of its rows; one that crosses
    // the edges of cells walks each cell's spans in turn.
    for (std::int32_t r = src.top / ch; r * ch < src.bottom; ++r) {
        const std::int32_t cell_top = r * ch;
        const std::int32_t j0 = std::max(src.top - cell_top, 0), j1 = std::min(src.bottom - cell_top, ch);
        for (std::int32_t c = src.left / cw; c * cw < src.right; ++c) {
            const std::int32_t cell_left = c * cw, cell_right = std::min(cell_left + cw, from.width());
            const std::size_t base = (static_cast<std::size_t>(r) * static_cast<std::size_t>(kr.columns) + static_cast<std::size_t>(c)) *
                                     static_cast<std::size_t>(ch);
            const Span* b = spans + kr.first[base + static_cast<std::size_t>(j0)];
            const Span* e = spans + kr.first[base + static_cast<std::size_t>(j1)];
            // A cell with no opaque pixels in these rows needs no setup.
            if (b == e) continue;
            walk.origin = shift + cell_top * out_pitch + cell_left;
            walk.in = in + (cell_top * in_pitch + cell_left);
            walk.from = std::max(src.left, cell_left) - cell_left;
            walk.to = std::min(src.right, cell_right) - cell_left;
            if (walk.from == 0 && walk.to == cell_right - cell_left) walk_spans<false>(walk, b, e);
            else walk_spans<true>(walk, b, e);
        }
    }
}

namespace {

// A strip of a copy onto a shown picture: small enough to stay in a core's
// own cache until the presenter has read it.
constexpr std::int32_t strip_bytes = 128 * 1024;

}  // namespace

// A keyed request without a key becomes a plain copy. Same-size copies clip both rectangles
// together: first the source to its surface, then the destination to the clip area. A stretch
// source must lie wholly inside its surface, and the destination is clipped pixel by pixel.
// clipped_copies_ counts copies cut by a surface's edges, not those cut only by the clipper.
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
        // Example: src {-5,0,20,10} clips to {0,0,20,10}, so dst {10,10,35,20} becomes
        // {15,10,35,20}.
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
    // Copying the whole buffer lets overlapping reads see the pixels from before the copy.
    // Self-copies also skip the span-table path below and take the scalar keyed loop.
    if (&source == this) {
        snapshot = std::make_unique<PixelBuffer>(*pixels_);
        in = snapshot.get();
    }
    // keyed_rows writes through row 0, and the change is reported by the changed(target) call at
    // the end.
    if (!stretch && keyed && &source != this) {
        keyed_rows(pixels_->row(0), dst, source, src);
    } else if (!stretch && !keyed && pixels_->has_change_listener()) {
        // A picture that is shown as it changes (the screen) hears of a
        // large copy a strip of rows at a time: its presenter then reads
        // each strip while the copy has left it in the cache, rather than
        // fetching the whole picture from memory again.
        const std::int32_t row_bytes = dst.width() * static_cast<std::int32_t>(sizeof(std::uint32_t));
        // Example: a 640-pixel row is 2560 bytes, so each strip has 131072 / 2560 = 51 rows. Rows
        // wider than the strip size still move one row at a time.
        const std::int32_t strip = std::max<std::int32_t>(1, strip_bytes / row_bytes);
        for (std::int32_t top = 0; top < dst.height(); top += strip) {
            const std::int32_t end = std::min(top + strip, dst.height());
            for (std::int32_t row = top; row < end; ++row)
                std::memcpy(pixels_->row(dst.top + row) + dst.left, in->row(src.top + row) + src.left,
                            static_cast<std::size_t>(dst.width()) * sizeof(std::uint32_t));
            // Each strip is reported as it finishes, which is why this branch returns before the
            // single report at the end.
            pixels_->changed(Rect{dst.left, dst.top + top, dst.right, dst.top + end});
        }
        return DD_OK;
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
        // Nearest-neighbour sampling rounds down. With a source 10 high and a destination 20 high,
        // row offset 7 reads source row 70 / 20 = 3. The products are 64-bit so large rectangles
        // cannot overflow, and the mapping uses the full dst even when target is clipped.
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

// Checks the state, then builds the source's span table ahead of time. copy_within only reads that
// table and checks nothing, so the table must be current before such copies start.
HRESULT DirectDrawSurface::shared_copy_state(DirectDrawSurface& source, bool keyed) {
    const HRESULT state = copy_state(&source);
    if (state == DD_OK && keyed && source.source_key_ && &source != this) source.key_runs();
    return state;
}

// Without a key there is nothing to build, so the table counts as current.
bool DirectDrawSurface::key_runs_current() const {
    if (!source_key_) return true;
    // Asks without counting: copies made on other threads may be asking
    // for the version at the same time.
    const PixelBuffer& p = *pixels_;
    return runs_.valid && runs_.identity == p.identity() && p.at_version(runs_.version);
}

// Makes no state check, keeps no clip count and reports no change; callers run shared_copy_state
// first. Writes go through shared_row.
void DirectDrawSurface::copy_within(const Rect& clip, std::int32_t x, std::int32_t y, const DirectDrawSurface& source,
                                    const Rect& src_in, bool keyed) {
    // Inside both surfaces and the clip, whatever the caller checked: the
    // rectangles move together, as a copy clips them.
    Rect src = src_in.intersect(source.pixels_->bounds());
    if (src.empty()) return;
    // whole is where the clipped source lands. If src_in.left is -3 and clips to 0, whole.left is
    // x + 3.
    const Rect whole{x + (src.left - src_in.left), y + (src.top - src_in.top), x + (src.right - src_in.left),
                     y + (src.bottom - src_in.top)};
    const Rect dst = whole.intersect(clip).intersect(pixels_->bounds());
    if (dst.empty()) return;
    src = Rect{src.left + (dst.left - whole.left), src.top + (dst.top - whole.top), src.right - (whole.right - dst.right),
               src.bottom - (whole.bottom - dst.bottom)};
    if (keyed && source.source_key_ && &source != this) {
        keyed_rows(pixels_->shared_row(0), dst, source, src);
        return;
    }
    const PixelBuffer& in = *source.pixels_;
    for (std::int32_t row = 0; row < dst.height(); ++row)
        std::memmove(pixels_->shared_row(dst.top + row) + dst.left, in.row(src.top + row) + src.left,
                     static_cast<std::size_t>(dst.width()) * sizeof(std::uint32_t));
}

// The destination always matches the source's size, so blt_fast never stretches.
HRESULT DirectDrawSurface::blt_fast(std::int32_t x, std::int32_t y, DirectDrawSurface& source,
                                    const std::optional<Rect>& src_rect, std::uint32_t flags) {
    if (const HRESULT state = copy_state(&source); state != DD_OK) return state;
    const Rect src = src_rect ? *src_rect : source.pixels_->bounds();
    return copy(Rect{x, y, x + src.width(), y + src.height()}, source, src, (flags & DDBLTFAST_SRCCOLORKEY) != 0);
}

// Missing rectangles default to whole surfaces; sizes that differ make a stretch.
HRESULT DirectDrawSurface::blt(const std::optional<Rect>& dst_rect, DirectDrawSurface& source,
                               const std::optional<Rect>& src_rect, std::uint32_t flags) {
    if (const HRESULT state = copy_state(&source); state != DD_OK) return state;
    const Rect src = src_rect ? *src_rect : source.pixels_->bounds();
    const Rect dst = dst_rect ? *dst_rect : pixels_->bounds();
    return copy(dst, source, src, (flags & DDBLT_KEYSRC) != 0);
}

// The value is masked to the format's bits, and the fill is cut to the clip area; an edge clip is
// counted.
HRESULT DirectDrawSurface::blt_color_fill(const std::optional<Rect>& dst_rect, std::uint32_t value) {
    if (const HRESULT state = copy_state(nullptr); state != DD_OK) return state;
    const Rect dst = dst_rect ? *dst_rect : pixels_->bounds();
    if (dst.empty()) return DDERR_INVALIDRECT;
    if (dst.intersect(pixels_->bounds()) != dst) ++clipped_copies_;
    pixels_->fill(dst.intersect(clip_area()), value & value_mask(format()));
    return DD_OK;
}

// Draws with a temporary DC over the buffer, using a 1-pixel solid pen in the fore colour
// converted to a COLORREF.
HRESULT DirectDrawSurface::draw_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (const HRESULT state = copy_state(nullptr); state != DD_OK) return state;
    auto dc = DeviceContext::on_buffer(pixels_);
    auto pen = create_pen(PS_SOLID, 1, to_colorref(format(), fore_color_));
    dc->select_pen(pen);
    dc->move_to(x1, y1);
    dc->line_to(x2, y2);
    return DD_OK;
}

// Only one DC at a time, and none while locked; release_dc must receive this same pointer.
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

// The returned pointer is the area's top-left pixel, and the pitch is the surface width in pixels.
// The area must lie wholly inside the surface.
DirectDrawSurface::Locked DirectDrawSurface::lock(const std::optional<Rect>& area) {
    if (is_lost() != DD_OK) throw DirectDrawFailure(DDERR_SURFACELOST);
    if (locked_ || dc_out_) throw DirectDrawFailure(DDERR_SURFACEBUSY);
    const Rect r = area ? *area : pixels_->bounds();
    if (r.empty() || r.intersect(pixels_->bounds()) != r) throw DirectDrawFailure(DDERR_INVALIDRECT);
    locked_ = true;
    locked_area_ = r;
    return {pixels_->row(r.top) + r.left, width(), r};
}

// The locked area is reported as changed only on unlock, so writes made while locked show up then.
void DirectDrawSurface::unlock() {
    if (!locked_) throw DirectDrawFailure(DDERR_NOTLOCKED);
    locked_ = false;
    pixels_->changed(locked_area_);
}

// DirectDraw --------------------------------------------------------------

DirectDraw::DirectDraw(Display& display) : display_(display) {}

// Detached surfaces keep working, but they report lost only by flag, and restore returns
// DDERR_GENERIC.
DirectDraw::~DirectDraw() {
    for (DirectDrawSurface* s : surfaces_) s->owner_ = nullptr;
}

// Clearing primary_ lets a new primary be created.
void DirectDraw::forget(DirectDrawSurface* surface) {
    std::erase(surfaces_, surface);
    if (primary_ == surface) primary_ = nullptr;
}

std::size_t DirectDraw::live_surfaces() const { return surfaces_.size(); }

// A one-shot injected failure, consumed when it is thrown.
void DirectDraw::check_create() {
    if (fail_next_create_ != DD_OK) {
        const HRESULT code = fail_next_create_;
        fail_next_create_ = DD_OK;
        throw DirectDrawFailure(code);
    }
}

// A primary is unique, takes no size and shares the display buffer. Any other surface needs a
// positive width and height, at most 2^26 pixels in all (8192x8192), and takes the display's
// current format. Every surface is registered for lose_surfaces and forget.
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

// Width or height missing or not positive is taken from the DIB. Other sizes scale by nearest
// neighbour: a 64-wide DIB loaded at width 32 reads column 10 for x = 5.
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
    // The whole surface is reported changed once, after loading.
    p.changed(p.bounds());
    return surface;
}

// Wraps an existing buffer, taking its size; the buffer must use the display's format.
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

// The new surface shares from's pixels, key and cell size, and takes over its span table. from's
// cache is reset and rebuilds on its next keyed copy.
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

// Only flags of 0 are accepted.
ClipperRef DirectDraw::create_clipper(std::uint32_t flags) {
    check_create();
    if (flags != 0) throw DirectDrawFailure(DDERR_INVALIDPARAMS);
    return std::make_shared<DirectDrawClipper>();
}

// The window handle is ignored. Two combinations are valid: normal without exclusive or
// fullscreen, or exclusive together with fullscreen and without normal.
void DirectDraw::set_cooperative_level(std::uintptr_t, std::uint32_t flags) {
    const bool exclusive = flags & DDSCL_EXCLUSIVE, full = flags & DDSCL_FULLSCREEN, normal = flags & DDSCL_NORMAL;
    if (exclusive != full || (normal && (exclusive || full)) || (!normal && !exclusive))
        throw DirectDrawFailure(DDERR_INVALIDPARAMS);
    cooperative_level_ = flags;
}

// Refresh rate and flags are ignored. Setting the current mode again changes nothing, so surfaces
// stay valid.
void DirectDraw::set_display_mode(std::int32_t width, std::int32_t height, int bits_per_pixel, int, std::uint32_t) {
    const DisplayMode mode{width, height, bits_per_pixel};
    const auto& modes = display_.modes();
    if (std::find(modes.begin(), modes.end(), mode) == modes.end()) throw DirectDrawFailure(DDERR_INVALIDMODE);
    if (mode != display_.mode()) display_.set_mode(mode);
}

// Switches back only when the mode differs, since each switch loses surfaces.
void DirectDraw::restore_display_mode() {
    if (display_.mode() != display_.desktop_mode()) display_.set_mode(display_.desktop_mode());
}

// Flags every registered surface; each must be restored before it can be drawn on again.
void DirectDraw::lose_surfaces() {
    for (DirectDrawSurface* s : surfaces_) s->lost_ = true;
}

}  // namespace platform
