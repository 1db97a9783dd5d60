// The sprite sheets read so far, each under the path of its file. A sheet
// does not change with the campaign, so it is read and decoded once and its
// surface handed out again while its file is as it was: New, Open, Save As
// and a display switch then cost no reading of tens of megabytes of bitmaps.
// A campaign's own copy of a sheet is another path, hence another sheet.
// Each surface the window holds has its slot (the routine that loads it), so
// that a file loaded for two surfaces gives two surfaces, which the drawing
// tells apart, over one picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/direct_draw.hpp"

namespace render {

class SheetCache {
public:
    // The surface kept for `path` in `slot`, when the file is as it was when
    // the sheet was kept and its pixels are in the format of the display of
    // `dd`; a surface that display lost (or another DirectDraw object made)
    // is made again around the same pixels. Null when there is none.
    platform::SurfaceRef find(const std::string& path, std::string_view slot, platform::DirectDraw& dd);
    // The picture of `path` kept for any slot, on the same conditions.
    std::shared_ptr<platform::PixelBuffer> pixels(const std::string& path, platform::DirectDraw& dd);
    // Keeps a sheet just made from `path` for `slot`.
    void keep(const std::string& path, std::string_view slot, const platform::SurfaceRef& surface);

    // Forgets every sheet: each is read from its file at its next use.
    void clear() { entries_.clear(); }
    // Forgets the sheets that no one but the cache holds any more; with a
    // file name, only the copies of that file (in any folder).
    void drop_unused();
    void drop_unused(std::string_view file_name);

    std::size_t size() const { return entries_.size(); }

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        std::string path;
        std::string slot;
        Stamp stamp;
        platform::SurfaceRef surface;
    };
    static bool stamp_of(const std::string& path, Stamp& stamp);
    // The entry of `path` (in `slot`, or any), dropped first when its file
    // changed or the display's format is another.
    Entry* current(const std::string& path, const std::string_view* slot, platform::DirectDraw& dd);

    std::vector<Entry> entries_;
};

}  // namespace render
