#include "render/sheet_cache.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace render {

using platform::SurfaceRef;

SheetCache& SheetCache::shared() {
    static SheetCache cache;
    return cache;
}

bool SheetCache::locate(const std::string& path, std::string& real, Stamp& stamp) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    if (error) return false;
    struct stat info {};
    if (::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    real = resolved.string();
    stamp = {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::int64_t(info.st_size),
             std::int64_t(info.st_mtim.tv_sec), std::int64_t(info.st_mtim.tv_nsec)};
    return true;
}

SheetCache::Entry* SheetCache::current(const std::string& path, const std::string_view* slot, platform::DirectDraw& dd) {
    std::string real;
    Stamp now;
    if (!locate(path, real, now)) return nullptr;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->path != real) {
            ++it;
            continue;
        }
        if (now != it->stamp || it->surface->format() != dd.display().format()) {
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
    const platform::DirectDraw* owner = e->surface->owner();
    if (owner && owner != &dd && e->surface.use_count() > 1) return nullptr;
    if (owner != &dd || e->surface->is_lost() != platform::DD_OK) e->surface = dd.create_surface_like(*e->surface);
    return e->surface;
}

std::shared_ptr<platform::PixelBuffer> SheetCache::pixels(const std::string& path, platform::DirectDraw& dd) {
    Entry* e = current(path, nullptr, dd);
    return e ? e->surface->shared_pixels() : nullptr;
}

void SheetCache::keep(const std::string& path, std::string_view slot, const SurfaceRef& surface) {
    std::string real;
    Stamp stamp;
    if (!locate(path, real, stamp)) return;
    std::erase_if(entries_, [&](const Entry& e) { return e.path == real && e.slot == slot; });
    if (surface) entries_.push_back({real, std::string(slot), stamp, surface});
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
