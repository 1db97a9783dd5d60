// The system's choosers: a file to open, a file name to save under, a folder,
// a colour. Each answers nothing when the user cancels.
#pragma once

#include <optional>
#include <string>

#include "platform/backend.hpp"

namespace platform {

std::optional<std::string> open_file_name(const FileChooser& request);
std::optional<std::string> save_file_name(const FileChooser& request);
std::optional<std::string> choose_folder(const FolderChooser& request);
std::optional<ColorChoice> choose_color(const ColorChooser& request);

// Adds the default extension to a chosen name that has none.
std::string with_default_extension(const std::string& path, const std::string& extension);

}  // namespace platform
