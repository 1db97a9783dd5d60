#include "render/sheet_cache.hpp"

#include <algorithm>
#include <system_error>

namespace render {

using platform::SurfaceRef;

bool SheetCache::stamp_of(const std::string& path, Stamp& stamp) {
    std::error_code error;
    stamp.size = std::filesystem::file_size(path, error);
    if (error) return false;
    stamp.time = std::filesystem::last_write_time(path, error);
    return !error;
}

SurfaceRef SheetCache::find(const std::string& path, platform::DirectDraw& dd) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
    if (it == entries_.end()) return nullptr;
    Stamp now;
    if (!stamp_of(path, now) || now != it->stamp || it->surface->format() != dd.display().format()) {
        // Changed on disk, or made for a display of another depth: read again.
        entries_.erase(it);
        return nullptr;
    }
    if (it->surface->owner() != &dd || it->surface->is_lost() != platform::DD_OK)
        it->surface = dd.create_surface_like(*it->surface);
    return it->surface;
}

void SheetCache::keep(const std::string& path, const SurfaceRef& surface) {
    Stamp stamp;
    std::erase_if(entries_, [&](const Entry& e) { return e.path == path; });
    if (!surface || !stamp_of(path, stamp)) return;
    entries_.push_back({path, stamp, surface});
}

void SheetCache::drop_unused() {
    std::erase_if(entries_, [](const Entry& e) { return e.surface.use_count() == 1; });
}

void SheetCache::drop_unused(std::string_view file_name) {
    const auto named = [&](const std::string& path) {
        return path.size() >= file_name.size() && path.compare(path.size() - file_name.size(), file_name.size(), file_name) == 0 &&
               (path.size() == file_name.size() || path[path.size() - file_name.size() - 1] == '/');
    };
    std::erase_if(entries_, [&](const Entry& e) { return e.surface.use_count() == 1 && named(e.path); });
}

}  // namespace render
