// The companion library's file check: whether a file may be used. Here it
// accepts an existing, readable regular file.
#pragma once

#include <string>

namespace shell {

// `full_path` is an editor path (backslashes allowed).
bool companion_file_accepted(const std::string& full_path);

}  // namespace shell
