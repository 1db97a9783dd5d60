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

SheetCache::Entry* SheetCache::current(const std::string& path, const std::string_view* slot, platform::DirectDraw& dd) {
    Stamp now;
    const bool readable = stamp_of(path, now);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->path != path) {
            ++it;
            continue;
        }
        if (!readable || now != it->stamp || it->surface->format() != dd.display().format()) {
            // Changed on disk, or made for a display of another depth.
            it = entries_.erase(it);
            continue;
        }
        if (!slot || it->slot == *slot) return &*it;
        ++it;
    }
    return nullptr;
}

SurfaceRef SheetCache::find(const std::string& path, std::string_view slot, platform::DirectDraw& dd) {
    Entry* e = current(path, &slot, dd);
    if (!e) return nullptr;
    if (e->surface->owner() != &dd || e->surface->is_lost() != platform::DD_OK) e->surface = dd.create_surface_like(*e->surface);
    return e->surface;
}

std::shared_ptr<platform::PixelBuffer> SheetCache::pixels(const std::string& path, platform::DirectDraw& dd) {
    Entry* e = current(path, nullptr, dd);
    return e ? e->surface->shared_pixels() : nullptr;
}

void SheetCache::keep(const std::string& path, std::string_view slot, const SurfaceRef& surface) {
    Stamp stamp;
    std::erase_if(entries_, [&](const Entry& e) { return e.path == path && e.slot == slot; });
    if (!surface || !stamp_of(path, stamp)) return;
    entries_.push_back({path, std::string(slot), stamp, surface});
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
