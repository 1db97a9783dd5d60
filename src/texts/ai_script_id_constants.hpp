// AI script ids and the file name of each kind's script.
#pragma once

#include <array>
#include <string_view>

namespace texts::AI_SCRIPT_ID_CONSTANTS {

// Bare file names, indexed by AI script id 0 to 10.
inline constexpr std::array<std::string_view, 11> ai_script_file_names = {
    "garrison.txt",         // 0
    "fortification.txt",    // 1
    "offensive.txt",        // 2
    "amphibious.txt",       // 3
    "transport.txt",        // 4
    "amphibious_minor.txt", // 5
    "transport_minor.txt",  // 6
    "fleet.txt",            // 7
    "purchase.txt",         // 8
    "diplomacy.txt",        // 9
    "research.txt",         // 10
};

}  // namespace texts::AI_SCRIPT_ID_CONSTANTS
