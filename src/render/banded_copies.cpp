#include "render/banded_copies.hpp"

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>

#include "render/drawing_routines.hpp"

namespace render {

using namespace platform;

namespace {

// Copies kept are handed over to the helpers a few at a time: each hand-over
// writes a word that every helper reads. Helpers asleep (waiting longer
// than the walk's pace) are woken for more at once: a wake costs the
// calling thread a call to the system.
constexpr std::size_t hand_over_every = 8;
constexpr std::size_t wake_every = 64;
// Room kept for a frame's copies from the start: the helpers read them in
// place, so the list grows only once they have made every copy in it.
constexpr std::size_t first_room = 8192;
// A helper takes another's band once this many copies handed over wait
// for it: its own helper is paused, or far behind. Fewer, and helpers
// would take each other's bands all the time, out of each other's caches.
constexpr std::uint32_t steal_behind = 64;

void pause_a_little() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

Rect bounding(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

BandedCopies::~BandedCopies() {
    try {
        end_lanes();
    } catch (...) {
    }
}

Rect BandedCopies::Frame::clip(std::size_t band) const {
    const std::int32_t top = bounds.top + static_cast<std::int32_t>(band) * rows;
    return Rect{bounds.left, top, bounds.right, std::min(top + rows, bounds.bottom)}.intersect(limit);
}

BandedCopies::Frame BandedCopies::frame_of(const DirectDrawSurface& target) const {
    Frame f;
    f.bounds = target.pixels().bounds();
    if (f.bounds.empty()) return f;
    f.rows = std::max(rows_ ? *rows_ : band_rows(f.bounds.width()), 1);
    f.bands = static_cast<std::size_t>((f.bounds.height() + f.rows - 1) / f.rows);
    // Each band is clipped to its rows, within the target's clip area.
    f.limit = f.bounds;
    if (const auto& clipper = target.clipper(); clipper && clipper->clip_rect()) f.limit = f.limit.intersect(*clipper->clip_rect());
    return f;
}

void BandedCopies::start(DirectDrawSurface& target, Report report) {
    end_lanes();
    kept_.clear();
    failures_.clear();
    report_ = std::move(report);
    // A lost target takes no copies: they are asked for one by one, as
    // without bands.
    target_ = target.is_lost() == DD_OK && rows_ != 0 ? &target : nullptr;
    if (!target_) return;

    // Helpers make the copies while more are kept, for a frame whose
    // target is large enough to need them.
    frame_ = frame_of(target);
    const std::uint64_t area =
        static_cast<std::uint64_t>(frame_.bounds.width()) * static_cast<std::uint64_t>(frame_.bounds.height());
    // With a single helper, making every copy while the calling thread
    // walks takes longer than two threads sharing the bands at the end:
    // the walk is a fraction of the copying.
    const unsigned threads = frame_.bands < 2 ? 1 : threads_for(frame_.bands, area);
    if (threads < 3) return;
    const unsigned helpers = threads - 1;
    if (band_capacity_ < frame_.bands) {
        bands_ = std::make_unique<Band[]>(frame_.bands);
        band_capacity_ = frame_.bands;
    }
    for (std::size_t b = 0; b < frame_.bands; ++b) {
        bands_[b].made.store(0, std::memory_order_relaxed);
        bands_[b].changed = Rect{};
    }
    handed_.set(0);
    caught_up_ = handed_count_ = woken_count_ = 0;
    if (kept_.capacity() < first_room) kept_.reserve(first_room);
    reach_.clear();
    if (reach_.capacity() < kept_.capacity()) reach_.reserve(kept_.capacity());
    if (!lane_job_) lane_job_ = [this](unsigned lane, unsigned lanes) { this->lane(lane, lanes); };
    lanes_ = crew_.begin(helpers, lane_job_);
}

void BandedCopies::stop() {
    try {
        make();
    } catch (...) {
        end_lanes();
        target_ = nullptr;
        report_ = nullptr;
        throw;
    }
    end_lanes();
    target_ = nullptr;
    report_ = nullptr;
}

HRESULT BandedCopies::copy(DirectDrawSurface& target, DirectDrawSurface& from, const Rect& source, std::int32_t x,
                           std::int32_t y, const std::string& routine) {
    if (&target != target_) {
        // A copy that reads or writes the pixels of the target comes after
        // the copies kept before it.
        if (target_ && (from.shared_pixels() == target_->shared_pixels() || target.shared_pixels() == target_->shared_pixels()))
            make();
        return DRAWING_ROUTINES::blit_sprite_to_surface(target, x, y, from, source, true, true);
    }
    // A copy that reads the target reads what the copies before it drew.
    if (&from == &target || from.shared_pixels() == target.shared_pixels()) {
        make();
        return DRAWING_ROUTINES::blit_sprite_to_surface(target, x, y, from, source, true, true);
    }
    // A copy from or onto a lost surface does nothing.
    if (target.is_lost() == DDERR_SURFACELOST || from.is_lost() == DDERR_SURFACELOST) return DD_OK;
    const Rect dst = Rect::from_size(x, y, source.width(), source.height());
    if (source.empty() || source.intersect(from.pixels().bounds()) != source ||
        dst.intersect(target.pixels().bounds()) != dst) {
        make();
        return DRAWING_ROUTINES::blit_sprite_to_surface(target, x, y, from, source, true, true);
    }
    keep(from, source, x, y, routine);
    return DD_OK;
}

void BandedCopies::keep(DirectDrawSurface& from, const Rect& source, std::int32_t x, std::int32_t y,
                        const std::string& routine) {
    // The helpers read the copies kept, and the sheets' runs, in place:
    // neither moves while they may be at work.
    if (lanes_ && (kept_.size() == kept_.capacity() || reach_.size() == reach_.capacity() || !from.key_runs_current()))
        make();
    if (const HRESULT code = target_->shared_copy_state(from, true); code != DD_OK) {
        failures_.emplace_back(&routine, code);
        return;
    }
    kept_.push_back({&from, source, x, y, &routine});
    if (!lanes_) return;
    reach_.push_back({static_cast<std::uint32_t>(frame_.first_band(kept_.back())),
                      static_cast<std::uint32_t>(frame_.last_band(kept_.back()))});
    if (kept_.size() - handed_count_ >= hand_over_every) hand_over(kept_.size() - woken_count_ >= wake_every);
}

std::int32_t BandedCopies::band_rows(std::int32_t width) {
    // About a core's own cache (512 KiB here): smaller bands make each copy
    // reach more of them, and each copy made costs its rows' set-up again.
    constexpr std::int64_t band_bytes = 512 * 1024;
    const std::int64_t row_bytes = std::max<std::int64_t>(width, 1) * static_cast<std::int64_t>(sizeof(std::uint32_t));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(band_bytes / row_bytes, 16, 1024));
}

unsigned BandedCopies::threads_for(std::size_t bands, std::uint64_t pixels) const {
    if (threads_) return static_cast<unsigned>(std::min<std::size_t>(std::max(*threads_, 1u), std::max<std::size_t>(bands, 1)));
    // A parked helper starts some tens of microseconds after it is woken,
    // the time to copy about a hundred thousand pixels: fewer are made
    // sooner by the calling thread alone.
    constexpr std::uint64_t fewest_pixels = std::uint64_t{1} << 17;
    // Four: the walk and three helpers making its copies. Past that the
    // threads compete for the sheets' reads more than they share.
    constexpr unsigned most_threads = 4;
    if (bands < 2 || pixels < fewest_pixels) return 1;
    return static_cast<unsigned>(std::min<std::size_t>({bands, most_threads, support::usable_processors()}));
}

void BandedCopies::make() {
    if (!target_) return;
    if (lanes_) {
        // A few copies kept since the helpers last caught up, none handed
        // over yet: made here rather than woken for (device-context
        // drawing between single copies asks often), and taken back from
        // the list the helpers read.
        if (handed_count_ == caught_up_) {
            Rect changed;
            for (std::size_t i = caught_up_; i < kept_.size(); ++i) {
                const Kept& k = kept_[i];
                target_->copy_within(frame_.limit, k.x, k.y, *k.from, k.source, true);
                const Rect drawn = Rect::from_size(k.x, k.y, k.source.width(), k.source.height()).intersect(frame_.limit);
                if (!drawn.empty()) changed = bounding(changed, drawn);
            }
            kept_.resize(caught_up_);
            reach_.resize(caught_up_);
            if (!changed.empty()) target_->pixels().changed(changed);
        } else {
            hand_over();
            catch_up();
        }
        report_failures();
        return;
    }
    DirectDrawSurface& target = *target_;
    const Frame f = frame_of(target);
    if (!kept_.empty() && f.bands > 0) {
        // Every kept copy lay inside the target when it was asked for: the
        // bands it reaches (of a target made smaller since, those left).
        band_first_.assign(f.bands + 1, 0);
        std::uint64_t pixels = 0;
        for (const Kept& k : kept_) {
            pixels += static_cast<std::uint64_t>(k.source.width()) * static_cast<std::uint64_t>(k.source.height());
            for (std::size_t b = f.first_band(k); b <= f.last_band(k); ++b) ++band_first_[b + 1];
        }
        for (std::size_t b = 0; b < f.bands; ++b) band_first_[b + 1] += band_first_[b];
        in_bands_.resize(band_first_[f.bands]);
        next_.assign(band_first_.begin(), band_first_.end() - 1);
        for (std::size_t i = 0; i < kept_.size(); ++i)
            for (std::size_t b = f.first_band(kept_[i]); b <= f.last_band(kept_[i]); ++b)
                in_bands_[next_[b]++] = static_cast<std::uint32_t>(i);

        changed_.assign(f.bands, Rect{});
        const unsigned threads = threads_for(f.bands, pixels);
        if (threads <= 1) {
            for (std::size_t b = 0; b < f.bands; ++b) make_band(b, f);
        } else {
            crew_.share(f.bands, threads, [&](std::size_t b, unsigned) { make_band(b, f); });
        }
        for (const Rect& r : changed_)
            if (!r.empty()) target.pixels().changed(r);
    }
    kept_.clear();
    report_failures();
}

void BandedCopies::report_failures() {
    if (failures_.empty()) return;
    std::vector<std::pair<const std::string*, HRESULT>> failures;
    failures.swap(failures_);
    if (report_)
        for (const auto& [routine, code] : failures) report_(*routine, code);
}

void BandedCopies::make_band(std::size_t b, const Frame& f) {
    const Rect clip = f.clip(b);
    if (clip.empty()) return;
    Rect changed;
    for (std::uint32_t i = band_first_[b]; i < band_first_[b + 1]; ++i) {
        const Kept& k = kept_[in_bands_[i]];
        target_->copy_within(clip, k.x, k.y, *k.from, k.source, true);
        const Rect drawn = Rect::from_size(k.x, k.y, k.source.width(), k.source.height()).intersect(clip);
        if (!drawn.empty()) changed = bounding(changed, drawn);
    }
    changed_[b] = changed;
}

void BandedCopies::hand_over(bool wake) {
    const auto count = static_cast<std::uint32_t>(kept_.size());
    // A wake goes out even when the count was set before without one.
    if (count == handed_count_ && (!wake || count == woken_count_)) return;
    // The lists move only once the helpers have made every copy in them,
    // and are read again only once the new count is seen.
    if (handed_kept_ != kept_.data()) handed_kept_ = kept_.data();
    if (handed_reach_ != reach_.data()) handed_reach_ = reach_.data();
    handed_.set(count, wake);
    handed_count_ = count;
    if (wake) woken_count_ = count;
}

void BandedCopies::catch_up() {
    const auto count = static_cast<std::uint32_t>(kept_.size());
    caught_up_ = count;
    // The bands no helper holds are made here; one held by a helper that
    // the system paused is waited for, giving it the core if it needs it.
    for (unsigned round = 0;; ++round) {
        bool all_made = true;
        for (std::size_t b = 0; b < frame_.bands; ++b)
            if (bands_[b].made.load(std::memory_order_acquire) != count) {
                make_up_to(b, count);
                all_made = all_made && bands_[b].made.load(std::memory_order_acquire) == count;
            }
        if (all_made) break;
        if (round < 64)
            pause_a_little();
        else
            std::this_thread::yield();
    }
    for (std::size_t b = 0; b < frame_.bands; ++b)
        if (Rect& r = bands_[b].changed; !r.empty()) {
            target_->pixels().changed(r);
            r = Rect{};
        }
}

void BandedCopies::end_lanes() {
    if (!lanes_) return;
    hand_over();
    catch_up();
    handed_.set(static_cast<std::uint32_t>(kept_.size()) | closing);
    lanes_ = 0;
    crew_.finish();
}

bool BandedCopies::make_up_to(std::size_t b, std::uint32_t count) {
    Band& band = bands_[b];
    if (band.made.load(std::memory_order_relaxed) >= count || band.claimed.load(std::memory_order_relaxed) ||
        band.claimed.exchange(true, std::memory_order_acquire))
        return false;
    // Whoever held the band before published what it made when it let go.
    const std::uint32_t from = band.made.load(std::memory_order_relaxed);
    if (from >= count) {
        band.claimed.store(false, std::memory_order_release);
        return false;
    }
    const Rect clip = frame_.clip(b);
    Rect changed = band.changed;
    if (!clip.empty())
        for (std::uint32_t i = from; i < count; ++i) {
            if (handed_reach_[i].first > b || handed_reach_[i].last < b) continue;
            const Kept& k = handed_kept_[i];
            target_->copy_within(clip, k.x, k.y, *k.from, k.source, true);
            const Rect drawn = Rect::from_size(k.x, k.y, k.source.width(), k.source.height()).intersect(clip);
            if (!drawn.empty()) changed = bounding(changed, drawn);
        }
    band.changed = changed;
    band.made.store(count, std::memory_order_release);
    band.claimed.store(false, std::memory_order_release);
    return true;
}

void BandedCopies::lane(unsigned lane, unsigned lanes) {
    // Band b is lane b % lanes + 1's: the copies of a pass reach the bands
    // in turn as the walk goes down the rows, so every lane has some soon.
    const unsigned own = lane - 1;
    if (lane <= held_) {
        for (std::uint32_t word = handed_.value(); !(word & closing);) word = handed_.wait_change(word);
        return;
    }
    // The count when this lane last looked at the others' bands: each
    // look reads lines that other cores write, so it looks seldom.
    std::uint32_t looked = 0;
    for (;;) {
        const std::uint32_t word = handed_.value();
        const std::uint32_t count = word & ~closing;
        // The copies handed over since the last look, band after band: a
        // lane behind the walk has many, and makes each band's while its
        // rows are in the cache.
        bool made = false;
        for (std::size_t b = own; b < frame_.bands; b += lanes) made = make_up_to(b, count) || made;
        if (count - looked >= steal_behind) {
            looked = count;
            for (std::size_t n = 1; n < frame_.bands; ++n) {
                const std::size_t b = (own + n) % frame_.bands;
                if (b % lanes != own && count - bands_[b].made.load(std::memory_order_relaxed) >= steal_behind)
                    made = make_up_to(b, count) || made;
            }
        }
        if (made) continue;
        if (word & closing) return;
        handed_.wait_change(word);
    }
}

}  // namespace render
