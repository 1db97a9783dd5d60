/*
 * Keeps surfaces made from sprite sheets under a file's resolved path and a slot, for as long as
 * the file's device, inode, size and modification time stay the same. find and pixels go through
 * current, which first drops entries that are stale. keep records a surface once the caller has
 * made one. prefetch decodes files on one background thread into pending_, which take_prefetched
 * hands out one path at a time.
 */
#include "render/sheet_cache.hpp"

#include "platform/bmp.hpp"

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

// canonical fails for a missing file and resolves links, so two paths to one file give one key.
// Directories are rejected. real and stamp are written only on success.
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

// erase returns the next position, so there is no increment after it. A changed file makes every
// entry of its path stale, so all of them go and null is returned. The pointer stays valid only
// until entries_ next changes.
SheetCache::Entry* SheetCache::current(const std::string& path, const std::string_view* slot, platform::DirectDraw& dd_) {
    std::string real;
    Stamp now;
    if (!locate(path, real, now)) return nullptr;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->path != real) {
            ++it;
            continue;
        }
        if (now != it->stamp || it->surface->format() != dd_.display().format()) {
            // Changed on disk, or made for a display of another depth.
            it = entries_.erase(it);
            continue;
        }
        if (!slot || it->slot == *slot) return &*it;
        ++it;
    }
    return nullptr;
}

SurfaceRef SheetCache::find(const std::string& path, std::string_view slot, platform::DirectDraw& dd_) {
    Entry* e = current(path, &slot, dd_);
    if (!e) return nullptr;
    const platform::DirectDraw* owner = e->surface->owner();
    // A surface made by another DirectDraw object and still held outside the cache is left alone:
    // the caller gets null and builds its own.
    if (owner && owner != &dd_ && e->surface.use_count() > 1) return nullptr;
    // Otherwise a surface with no owner or another owner, or one not reporting DD_OK, is replaced
    // in the entry by one made through dd_.
    if (owner != &dd_ || e->surface->is_lost() != platform::DD_OK) e->surface = dd_.create_surface_like(*e->surface);
    return e->surface;
}

std::shared_ptr<platform::PixelBuffer> SheetCache::pixels(const std::string& path, platform::DirectDraw& dd_) {
    Entry* e = current(path, nullptr, dd_);
    return e ? e->surface->shared_pixels() : nullptr;
}

// The stamp is taken at this call. Any earlier entry for the same path and slot goes first, so a
// null surface only forgets the slot.
void SheetCache::keep(const std::string& path, std::string_view slot, const SurfaceRef& surface) {
    std::string real;
    Stamp stamp;
    if (!locate(path, real, stamp)) return;
    std::erase_if(entries_, [&](const Entry& e) { return e.path == real && e.slot == slot; });
    if (surface) entries_.push_back({real, std::string(slot), stamp, surface});
}

// A running prefetch still finishes, but its results can no longer be reached.
void SheetCache::clear() {
    entries_.clear();
    pending_.clear();
}

void SheetCache::prefetch(const std::vector<std::string>& paths, platform::PixelFormat format) {
    using Task = std::packaged_task<std::shared_ptr<platform::PixelBuffer>()>;
    std::vector<Task> tasks;
    for (const std::string& path : paths) {
        std::string real;
        Stamp stamp;
        if (!locate(path, real, stamp)) continue;
        const auto same = [&](const auto& e) { return e.path == real; };
        // A path already kept for any slot, already pending, or repeated in paths is decoded at
        // most once.
        if (std::any_of(entries_.begin(), entries_.end(), same) || std::any_of(pending_.begin(), pending_.end(), same))
            continue;
        Task task([real, format] { return platform::read_bmp_pixels(real, format); });
        pending_.push_back({real, stamp, format, task.get_future().share()});
        tasks.push_back(std::move(task));
    }
    if (tasks.empty()) return;
    // Only one worker runs at a time: a new batch waits here until the previous one is done.
    if (worker_.valid()) worker_.wait();
    worker_ = std::async(std::launch::async, [tasks = std::move(tasks)]() mutable {
        for (Task& task : tasks) task();
    });
}

// The pending record is removed even when it cannot be used, so a second call for the same path
// gives null. get blocks until decoding ends, and a std::exception thrown during decoding gives
// null.
std::shared_ptr<platform::PixelBuffer> SheetCache::take_prefetched(const std::string& path, platform::PixelFormat format) {
    std::string real;
    Stamp stamp;
    if (pending_.empty() || !locate(path, real, stamp)) return nullptr;
    const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.path == real; });
    if (it == pending_.end()) return nullptr;
    const Pending taken = *it;
    pending_.erase(it);
    if (taken.stamp != stamp || taken.format != format) return nullptr;
    try {
        return taken.picture.get();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void SheetCache::drop_unused() {
    std::erase_if(entries_, [](const Entry& e) { return e.surface.use_count() == 1; });
    // A decoded picture no refresh took is not held either.
    pending_.clear();
}

void SheetCache::drop_unused(std::string_view file_name) {
    // Matches whole final names only: tile_sprites.bmp matches /a/tile_sprites.bmp but not
    // /a/light_tile_sprites.bmp, where an underscore comes before it.
    const auto named = [&](const std::string& path) {
        return path.size() >= file_name.size() && path.compare(path.size() - file_name.size(), file_name.size(), file_name) == 0 &&
               (path.size() == file_name.size() || path[path.size() - file_name.size() - 1] == '/');
    };
    std::erase_if(entries_, [&](const Entry& e) { return e.surface.use_count() == 1 && named(e.path); });
}

}  // namespace render
