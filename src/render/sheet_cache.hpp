// The sprite sheets read so far, each under the real path of its file. A
// sheet does not change with the campaign, so it is read and decoded once
// and its picture handed out again while its file is as it was: New, Open,
// Save As, a display switch and a second window then cost no reading of
// tens of megabytes of bitmaps. One cache serves the whole process; a
// campaign's own copy of a sheet is another file, hence another sheet,
// while a link to a sheet is the sheet it leads to.
// Each surface a window holds has its slot (the routine that loads it), so
// that a file loaded for two surfaces gives two surfaces, which the drawing
// tells apart, over one picture.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/direct_draw.hpp"

namespace render {

class SheetCache {
public:
    // The cache every window of the process shares.
    static SheetCache& shared();

    // The surface kept for `path` in `slot`, when the file is as it was when
    // the sheet was kept and its pixels are in the format of the display of
    // `dd`. A surface that display lost, or whose DirectDraw object is gone,
    // is made again around the same pixels; one that another live DirectDraw
    // object holds is left to it (null: the caller makes its own surface
    // over `pixels`). Null when there is none.
    platform::SurfaceRef find(const std::string& path, std::string_view slot, platform::DirectDraw& dd_);
    // The picture of `path` kept for any slot, on the same conditions.
    std::shared_ptr<platform::PixelBuffer> pixels(const std::string& path, platform::DirectDraw& dd_);
    // Keeps a sheet just made from `path` for `slot`.
    void keep(const std::string& path, std::string_view slot, const platform::SurfaceRef& surface);

    // Starts decoding the sheets of `paths` into `format` on a worker
    // thread, so that the first New or Open after start-up finds them read.
    // Paths kept or already being decoded are skipped.
    void prefetch(const std::vector<std::string>& paths, platform::PixelFormat format);
    // The picture of `path` decoded by a prefetch, waiting for it if need
    // be; null when none was started, the file changed since, the format is
    // another, or the decoding failed (the caller then reads the file and
    // reports what it finds).
    std::shared_ptr<platform::PixelBuffer> take_prefetched(const std::string& path, platform::PixelFormat format);

    // Forgets every sheet: each is read from its file at its next use.
    void clear();
    // Forgets the sheets that no one but the cache holds any more; with a
    // file name, only the copies of that file (in any folder).
    void drop_unused();
    void drop_unused(std::string_view file_name);

    std::size_t size() const { return entries_.size(); }

private:
    // What tells a file's content apart without reading it: a file written
    // again, or another file put in its place, has another stamp.
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        std::string path;  // the real path, links resolved
        std::string slot;
        Stamp stamp;
        platform::SurfaceRef surface;
    };
    // The real path of `path` and its file's stamp; false when the file
    // cannot be reached.
    static bool locate(const std::string& path, std::string& real, Stamp& stamp);
    // The entry of `path` (in `slot`, or any), dropped first when its file
    // changed or the display's format is another.
    Entry* current(const std::string& path, const std::string_view* slot, platform::DirectDraw& dd_);

    struct Pending {
        std::string path;  // the real path
        Stamp stamp;
        platform::PixelFormat format;
        std::shared_future<std::shared_ptr<platform::PixelBuffer>> picture;
    };

    std::vector<Entry> entries_;
    std::vector<Pending> pending_;
    // The worker of the last prefetch; waited for before another starts and
    // when the cache goes.
    std::future<void> worker_;
};

}  // namespace render
