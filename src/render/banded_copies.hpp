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
#pragma once

#include <cstdint>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/direct_draw.hpp"

namespace render {

class BandedCopies {
public:
    // What a copy made later reports: the routine that asked for it and the
    // copy's result.
    using Report = std::function<void(const std::string& routine, platform::HRESULT code)>;

    // From now on copies onto `target` are kept (until `stop`), when the
    // target can take them; `report` hears of every copy made that failed.
    void start(platform::DirectDrawSurface& target, Report report);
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
    // on the target or reads it.
    void make();

    // The rows of one band on a target of `width` pixels: as many as fit in
    // about a core's own cache.
    static std::int32_t band_rows(std::int32_t width);
    // Bands of `rows` rows from now on, whatever the target's width; 0
    // keeps no copies (each is made when asked for); none: bands that fit
    // the cache. For tests, which compare the pictures.
    void set_band_rows(std::optional<std::int32_t> rows) { rows_ = rows ? std::optional(std::max(*rows, 0)) : rows; }

private:
    struct Kept {
        platform::DirectDrawSurface* from;
        platform::Rect source;
        std::int32_t x, y;
        const std::string* routine;
        bool reported;
    };
    platform::DirectDrawSurface* target_ = nullptr;
    Report report_;
    std::vector<Kept> kept_;
    // The copies of each band, by their place in kept_: counted, then placed.
    std::vector<std::uint32_t> band_first_;
    std::vector<std::uint32_t> in_bands_;
    std::vector<std::uint32_t> next_;
    std::optional<std::int32_t> rows_;
};

}  // namespace render
