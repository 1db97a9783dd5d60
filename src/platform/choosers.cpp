/*
 * Runs the backend's choosers modally: the owner is disabled and deactivated for the call and
 * restored afterwards, even when the chooser throws. Paths are handed to the backend in host form,
 * and a saved name without an extension gets the request's default one.
 */
#include "platform/choosers.hpp"

#include "platform/window.hpp"
#include "support/files.hpp"

namespace platform {

namespace {
// A chooser is modal like a message box: its owner takes no input meanwhile.
template <class Run>
auto modal(Window* owner, Run run) {
    // Only an owner that was enabled is enabled again afterwards, so a chooser opened over an
    // already disabled window leaves it disabled.
    bool was_enabled = owner && owner->exists() && owner->enabled();
    Window* was_active = Window::active_window();
    if (was_enabled) owner->enable(false);
    Window::activate_window(nullptr);
    auto restore = [&] {
        if (was_enabled && owner->exists()) owner->enable(true);
        // Activation goes back to the owner if it still exists, else to whichever window was
        // active before.
        Window::activate_window(owner && owner->exists() ? owner : was_active);
    };
    try {
        auto answer = run();
        restore();
        return answer;
    } catch (...) {
        restore();
        throw;
    }
}

// The window system knows only host paths: a folder in the editor's own form
// ("Data\\Baltic") would be one it cannot open.
FileChooser in_host_form(FileChooser request) {
    request.initial_folder = support::host_path(request.initial_folder);
    request.initial_name = support::host_path(request.initial_name);
    return request;
}
FolderChooser in_host_form(FolderChooser request) {
    request.initial_folder = support::host_path(request.initial_folder);
    return request;
}
}  // namespace

std::string with_default_extension(const std::string& path, const std::string& extension) {
    if (extension.empty() || path.empty()) return path;
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    // A dot counts only after the last '/': "maps/level.bmp" stays as it is, while
    // "maps.old/level" with extension "bmp" becomes "maps.old/level.bmp".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path;
    return path + "." + extension;
}

std::optional<std::string> open_file_name(const FileChooser& request) {
    return modal(request.owner, [&] { return backend().open_file_name(in_host_form(request)); });
}

std::optional<std::string> save_file_name(const FileChooser& request) {
    return modal(request.owner, [&]() -> std::optional<std::string> {
        auto chosen = backend().save_file_name(in_host_form(request));
        // A cancelled chooser answers nothing and gets no extension.
        if (chosen) return with_default_extension(*chosen, request.default_extension);
        return chosen;
    });
}

std::optional<std::string> choose_folder(const FolderChooser& request) {
    return modal(request.owner, [&] { return backend().choose_folder(in_host_form(request)); });
}

std::optional<ColorChoice> choose_color(const ColorChooser& request) {
    // A colour request carries no paths, so it goes to the backend as it is.
    return modal(request.owner, [&] { return backend().choose_color(request); });
}

}  // namespace platform
