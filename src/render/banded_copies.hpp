// Cell copies onto one surface, kept in the order they are asked for and made
// band by band of the surface's rows.
//
// A whole composition passes over the map surface once per layer, and the
// surface of a large window is bigger than the caches: copied pass by pass,
// every pass fetches the whole surface from memory again. Made band by band,
// every copy that reaches a band is made into it before the next band, so the
// band's rows stay in cache while all the passes draw on them. A copy limited
// to a band writes exactly the pixels of the band that the whole copy writes
// (a keyed copy reads no pixel of its target), and the copies into each band
// keep their order, so the picture comes out the same.
//
// The bands are disjoint rows of the target, so a large frame has its bands
// made side by side by a few threads: one core's memory traffic is what
// limits a frame, not the machine's. Helpers make the copies kept while more
// are being asked for: a copy is settled as it is kept (the surfaces' state,
// a forced failure, the sheets' opaque runs: all on the calling thread, as a
// copy made at once would). A band is made by one thread at a time, the one
// that claims it, which makes every copy handed over since the band was last
// made that reaches it, in their order. Each helper claims its own bands
// first (they stay in its cache) and takes a band left far behind by another
// (a helper the system has paused); whatever the calling thread draws
// otherwise on the target, and what it reports (the target's change, the
// failures in the copies' order), waits until every band is made up to the
// copies handed over, the calling thread making those that no helper holds.
// Where fewer than two helpers would take part, the copies are kept until
// they are needed, then made band by band by the calling thread (and the
// one helper, if any).
#pragma once

#include <cstdint>
#include <algorithm>
#include <atomic>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/direct_draw.hpp"
#include "support/share_work.hpp"

namespace render {

class BandedCopies {
public:
    // What a copy made later reports: the routine that asked for it and the
    // copy's result.
    using Report = std::function<void(const std::string& routine, platform::HRESULT code)>;

    // From now on copies onto `target` are kept (until `stop`), when the
    // target can take them; `report` hears of every copy made that failed.
    void start(platform::DirectDrawSurface& target, Report report);
    ~BandedCopies();
    // Makes the copies kept and keeps no more.
    void stop();
    bool keeping() const { return target_ != nullptr; }

    // Copies `source` of `from` to (x, y) of the target, keyed, as
    // `DRAWING_ROUTINES::blit_sprite_to_surface` does; kept for later while
    // keeping, unless the copy would leave either surface (then the copies
    // kept are made first and this one at once, so that the surface counts
    // its clipped copies as before). Answers the result of a copy made now,
    // DD_OK for one kept. `routine` must outlive the copy.
    platform::HRESULT copy(platform::DirectDrawSurface& target, platform::DirectDrawSurface& from,
                           const platform::Rect& source, std::int32_t x, std::int32_t y, const std::string& routine);

    // Makes the copies kept so far, band by band: before anything else draws
    // on the target or reads it. A copy that fails is reported once, in the
    // order the copies were asked for, and draws nothing. A copy kept, once
    // settled, is made whatever happens to its surfaces later (as if made
    // when asked for); they must not change until this returns.
    void make();

    // The rows of one band on a target of `width` pixels: as many as fit in
    // about a core's own cache.
    static std::int32_t band_rows(std::int32_t width);
    // Bands of `rows` rows from now on, whatever the target's width; 0
    // keeps no copies (each is made when asked for); none: bands that fit
    // the cache. For tests, which compare the pictures.
    void set_band_rows(std::optional<std::int32_t> rows) { rows_ = rows ? std::optional(std::max(*rows, 0)) : rows; }
    // At most this many threads (the calling one included) make the bands
    // from now on, whatever the frame's size; none: a few for a large
    // frame, the calling thread alone for a small one. For tests and
    // benchmarks.
    void set_threads(std::optional<unsigned> threads) { threads_ = threads; }
    // The threads that would make copies of `pixels` pixels in all in
    // `bands` bands.
    unsigned threads_for(std::size_t bands, std::uint64_t pixels) const;
    // For tests: the first `held` helpers of a frame take no copies, as
    // helpers that the system never runs; the others and the calling
    // thread make every band.
    void set_held_helpers(unsigned held) { held_ = held; }

private:
    struct Kept {
        platform::DirectDrawSurface* from;
        platform::Rect source;
        std::int32_t x, y;
        const std::string* routine;
    };
    // The bands a kept copy reaches, while helpers make them.
    struct Reach {
        std::uint32_t first, last;
    };
    // One band while helpers make them, on a cache line of its own: the
    // copies made into it (a count of the list kept), whether a thread is
    // making more, and what they changed (written by the thread that holds
    // the claim).
    struct alignas(64) Band {
        std::atomic<std::uint32_t> made{0};
        std::atomic<bool> claimed{false};
        platform::Rect changed;
    };
    // The bands of the frame begun with `start`.
    struct Frame {
        platform::Rect bounds, limit;
        std::int32_t rows = 0;
        std::size_t bands = 0;
        std::size_t first_band(const Kept& k) const { return static_cast<std::size_t>((k.y - bounds.top) / rows); }
        std::size_t last_band(const Kept& k) const {
            return std::min(static_cast<std::size_t>((k.y + k.source.height() - 1 - bounds.top) / rows), bands - 1);
        }
        platform::Rect clip(std::size_t band) const;
    };
    Frame frame_of(const platform::DirectDrawSurface& target) const;
    // Settles a copy as a copy made now would and keeps it, or its failure.
    void keep(platform::DirectDrawSurface& from, const platform::Rect& source, std::int32_t x, std::int32_t y,
              const std::string& routine);
    void make_band(std::size_t band, const Frame& frame);
    // The work of one helper: the copies handed over, into its own bands
    // and those left behind, as they come, until the frame ends.
    void lane(unsigned lane, unsigned lanes);
    // Claims band `b` unless another thread holds it and makes into it the
    // copies up to `count` not yet made there; whether it made any.
    bool make_up_to(std::size_t b, std::uint32_t count);
    // Hands the copies kept so far over to the helpers, waking those
    // asleep unless `wake` is false.
    void hand_over(bool wake = true);
    // Waits until every band is made up to the copies handed over, making
    // those no helper holds, then tells the target what they changed.
    void catch_up();
    void report_failures();
    void end_lanes();

    // What the helpers read for every copy they make, and nothing written
    // while they work, on cache lines of its own: a line that the walk
    // writes with every copy kept (the lists' ends) would be fetched back
    // from the walk's core for every copy made, and the walk would wait
    // for it in turn.
    alignas(64) platform::DirectDrawSurface* target_ = nullptr;
    Frame frame_;
    std::unique_ptr<Band[]> bands_;
    // Where kept_ and reach_ hold their items, as the helpers read them:
    // changed only at a hand-over after the lists moved (once every copy
    // handed over before is made).
    const Kept* handed_kept_ = nullptr;
    const Reach* handed_reach_ = nullptr;
    unsigned held_ = 0;
    // The copies handed over (with `closing` once the frame ends), which
    // the helpers watch.
    static constexpr std::uint32_t closing = std::uint32_t{1} << 31;
    alignas(64) support::Progress handed_;

    // The walk's own.
    alignas(64) std::vector<Kept> kept_;
    // The bands each kept copy reaches, beside kept_ (and never moved
    // either while helpers may read it).
    std::vector<Reach> reach_;
    Report report_;
    // The failures of the copies asked for since the last report, in
    // their order.
    std::vector<std::pair<const std::string*, platform::HRESULT>> failures_;
    // The copies of each band, by their place in kept_: counted, then placed.
    std::vector<std::uint32_t> band_first_;
    std::vector<std::uint32_t> in_bands_;
    std::vector<std::uint32_t> next_;
    // What each band's copies changed, reported once the bands are made.
    std::vector<platform::Rect> changed_;
    std::optional<std::int32_t> rows_;
    std::optional<unsigned> threads_;

    // The helpers making copies while more are kept (none: the copies are
    // made by `make`).
    unsigned lanes_ = 0;
    // The copies made when the helpers last caught up, handed over, and
    // handed over with a wake.
    std::size_t caught_up_ = 0, handed_count_ = 0, woken_count_ = 0;
    std::size_t band_capacity_ = 0;
    std::function<void(unsigned, unsigned)> lane_job_;
    // The helpers that make bands beside the calling thread, kept from
    // frame to frame: starting threads anew would cost a good part of one.
    support::Crew crew_;
};

}  // namespace render
