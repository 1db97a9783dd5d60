#include "render/banded_copies.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "render/drawing_routines.hpp"

namespace render {

using namespace platform;

void BandedCopies::start(DirectDrawSurface& target, Report report) {
    kept_.clear();
    report_ = std::move(report);
    // A lost target takes no copies: they are asked for one by one, as
    // without bands.
    target_ = target.is_lost() == DD_OK && rows_ != 0 ? &target : nullptr;
}

void BandedCopies::stop() {
    make();
    target_ = nullptr;
    report_ = nullptr;
}

HRESULT BandedCopies::copy(DirectDrawSurface& target, DirectDrawSurface& from, const Rect& source, std::int32_t x,
                           std::int32_t y, const std::string& routine) {
    if (&target != target_) return DRAWING_ROUTINES::blit_sprite_to_surface(target, x, y, from, source, true, true);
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
    kept_.push_back({&from, source, x, y, &routine});
    return DD_OK;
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
    // sooner by the calling thread alone. The copies between two texts of
    // a frame (each text drawn on the surface's device context makes the
    // copies before it) are a few hundred thousand.
    constexpr std::uint64_t fewest_pixels = std::uint64_t{1} << 17;
    constexpr unsigned most_threads = 4;
    if (bands < 2 || pixels < fewest_pixels) return 1;
    return static_cast<unsigned>(std::min<std::size_t>({bands, most_threads, support::usable_processors()}));
}

void BandedCopies::make() {
    if (kept_.empty() || !target_) return;
    DirectDrawSurface& target = *target_;
    // Nothing lands on a lost target; a copy from a lost sheet does
    // nothing; every other copy asks, in order, what it would answer.
    std::vector<std::pair<const std::string*, HRESULT>> failures;
    std::size_t made = 0;
    if (target.is_lost() == DD_OK) {
        for (std::size_t i = 0; i < kept_.size(); ++i) {
            const Kept& k = kept_[i];
            if (k.from->is_lost() == DDERR_SURFACELOST) continue;
            if (const HRESULT code = target.shared_copy_state(*k.from, true); code != DD_OK) {
                failures.emplace_back(k.routine, code);
                continue;
            }
            kept_[made++] = k;
        }
    }
    kept_.resize(made);

    const Rect bounds = target.pixels().bounds();
    if (!kept_.empty() && !bounds.empty()) {
        const std::int32_t rows = rows_ ? *rows_ : band_rows(bounds.width());
        const std::size_t bands = static_cast<std::size_t>((bounds.height() + rows - 1) / rows);
        // Every kept copy lay inside the target when it was asked for: the
        // bands it reaches (of a target made smaller since, those left).
        auto first_band = [&](const Kept& k) { return static_cast<std::size_t>((k.y - bounds.top) / rows); };
        auto last_band = [&](const Kept& k) {
            return std::min(static_cast<std::size_t>((k.y + k.source.height() - 1 - bounds.top) / rows), bands - 1);
        };
        band_first_.assign(bands + 1, 0);
        std::uint64_t pixels = 0;
        for (const Kept& k : kept_) {
            pixels += static_cast<std::uint64_t>(k.source.width()) * static_cast<std::uint64_t>(k.source.height());
            for (std::size_t b = first_band(k); b <= last_band(k); ++b) ++band_first_[b + 1];
        }
        for (std::size_t b = 0; b < bands; ++b) band_first_[b + 1] += band_first_[b];
        in_bands_.resize(band_first_[bands]);
        next_.assign(band_first_.begin(), band_first_.end() - 1);
        for (std::size_t i = 0; i < kept_.size(); ++i)
            for (std::size_t b = first_band(kept_[i]); b <= last_band(kept_[i]); ++b)
                in_bands_[next_[b]++] = static_cast<std::uint32_t>(i);

        // Each band is clipped to its rows, within the target's clip area.
        Rect limit = bounds;
        if (const auto& clipper = target.clipper(); clipper && clipper->clip_rect()) limit = limit.intersect(*clipper->clip_rect());
        changed_.assign(bands, Rect{});
        const unsigned threads = threads_for(bands, pixels);

        if (threads <= 1) {
            for (std::size_t b = 0; b < bands; ++b) make_band(b, bounds, limit, rows);
        } else {
            crew_.share(bands, threads, [&](std::size_t b, unsigned) { make_band(b, bounds, limit, rows); });
        }
        for (const Rect& r : changed_)
            if (!r.empty()) target.pixels().changed(r);
    }
    kept_.clear();
    if (report_)
        for (const auto& [routine, code] : failures) report_(*routine, code);
}

void BandedCopies::make_band(std::size_t b, const Rect& bounds, const Rect& limit, std::int32_t rows) {
    const std::int32_t top = bounds.top + static_cast<std::int32_t>(b) * rows;
    const Rect clip = Rect{bounds.left, top, bounds.right, std::min(top + rows, bounds.bottom)}.intersect(limit);
    if (clip.empty()) return;
    Rect changed;
    for (std::uint32_t i = band_first_[b]; i < band_first_[b + 1]; ++i) {
        const Kept& k = kept_[in_bands_[i]];
        target_->copy_within(clip, k.x, k.y, *k.from, k.source, true);
        const Rect drawn = Rect::from_size(k.x, k.y, k.source.width(), k.source.height()).intersect(clip);
        if (drawn.empty()) continue;
        changed = changed.empty() ? drawn : Rect{std::min(changed.left, drawn.left), std::min(changed.top, drawn.top),
                                                 std::max(changed.right, drawn.right), std::max(changed.bottom, drawn.bottom)};
    }
    changed_[b] = changed;
}

}  // namespace render
