// The companion library's entry `n`: whether a file may be used by the
// editor. Asked for every support file and before every stored graph is read.
#pragma once

#include <string>

namespace platform {

// Accepts an existing, readable regular file. The name may be written as the
// editor writes paths, with backslashes.
bool n(const std::string& file_name);

}  // namespace platform
