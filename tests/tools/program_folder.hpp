// Paths of the program folder that the build generated, and of the data the
// generators read.
#pragma once

#include <filesystem>
#include <string>

namespace tools::testing {

inline std::filesystem::path program_folder() { return HARKMOOR_PROGRAM_FOLDER; }
inline std::string program_file(const std::string& relative) { return (program_folder() / relative).string(); }
inline std::filesystem::path tools_data() { return HARKMOOR_TOOLS_DATA; }

}  // namespace tools::testing
