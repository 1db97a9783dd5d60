#include "render/banded_copies.hpp"

#include <algorithm>
#include <memory>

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
    if (&target != target_ || &from == &target)
        return DRAWING_ROUTINES::blit_sprite_to_surface(target, x, y, from, source, true, true);
    // A copy from or onto a lost surface does nothing.
    if (target.is_lost() == DDERR_SURFACELOST || from.is_lost() == DDERR_SURFACELOST) return DD_OK;
    const Rect dst = Rect::from_size(x, y, source.width(), source.height());
    if (source.empty() || source.intersect(from.pixels().bounds()) != source ||
        dst.intersect(target.pixels().bounds()) != dst) {
        make();
        return DRAWING_ROUTINES::blit_sprite_to_surface(target, x, y, from, source, true, true);
    }
    kept_.push_back({&from, source, x, y, &routine, false});
    return DD_OK;
}

std::int32_t BandedCopies::band_rows(std::int32_t width) {
    // About a core's own cache (512 KiB here): smaller bands make each copy
    // reach more of them, and each copy made costs its rows' set-up again.
    constexpr std::int64_t band_bytes = 512 * 1024;
    const std::int64_t row_bytes = std::max<std::int64_t>(width, 1) * static_cast<std::int64_t>(sizeof(std::uint32_t));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(band_bytes / row_bytes, 16, 1024));
}

void BandedCopies::make() {
    if (kept_.empty() || !target_) return;
    DirectDrawSurface& target = *target_;
    const Rect bounds = target.pixels().bounds();
    const std::int32_t rows = rows_ ? *rows_ : band_rows(bounds.width());
    const std::size_t bands = static_cast<std::size_t>((bounds.height() + rows - 1) / rows);
    // Every kept copy lies inside the target: the bands it reaches.
    auto first_band = [&](const Kept& k) { return static_cast<std::size_t>((k.y - bounds.top) / rows); };
    auto last_band = [&](const Kept& k) {
        return static_cast<std::size_t>((k.y + k.source.height() - 1 - bounds.top) / rows);
    };
    band_first_.assign(bands + 1, 0);
    for (const Kept& k : kept_)
        for (std::size_t b = first_band(k); b <= last_band(k); ++b) ++band_first_[b + 1];
    for (std::size_t b = 0; b < bands; ++b) band_first_[b + 1] += band_first_[b];
    in_bands_.resize(band_first_[bands]);
    next_.assign(band_first_.begin(), band_first_.end() - 1);
    for (std::size_t i = 0; i < kept_.size(); ++i)
        for (std::size_t b = first_band(kept_[i]); b <= last_band(kept_[i]); ++b)
            in_bands_[next_[b]++] = static_cast<std::uint32_t>(i);

    // Each band in turn is the target's clip area, within the one it had.
    const std::shared_ptr<DirectDrawClipper> previous = target.clipper();
    Rect limit = bounds;
    if (previous && previous->clip_rect()) limit = limit.intersect(*previous->clip_rect());
    auto band_clipper = std::make_shared<DirectDrawClipper>();
    if (previous) band_clipper->set_hwnd(previous->hwnd());
    target.set_clipper(band_clipper);
    for (std::size_t b = 0; b < bands; ++b) {
        const std::int32_t top = bounds.top + static_cast<std::int32_t>(b) * rows;
        band_clipper->set_clip_rect(Rect{bounds.left, top, bounds.right, std::min(top + rows, bounds.bottom)}.intersect(limit));
        for (std::uint32_t i = band_first_[b]; i < band_first_[b + 1]; ++i) {
            Kept& k = kept_[in_bands_[i]];
            const HRESULT code = DRAWING_ROUTINES::blit_sprite_to_surface(target, k.x, k.y, *k.from, k.source, true, true);
            // A copy that fails is reported once, however many bands it reaches.
            if (code != DD_OK && !k.reported && report_) {
                k.reported = true;
                report_(*k.routine, code);
            }
        }
    }
    if (target.is_lost() == DD_OK) target.set_clipper(previous);
    kept_.clear();
}

}  // namespace render
