// Event script ids and the file name of each kind's script.
#pragma once

#include <array>
#include <string_view>

namespace texts::EVENT_SCRIPT_ID_CONSTANTS {

// Bare file names, indexed by event script id 0 to 19.
inline constexpr std::array<std::string_view, 20> event_script_file_names = {
    "convoy.txt",          // 0
    "resource.txt",        // 1
    "supply.txt",          // 2
    "strength.txt",        // 3
    "unit.txt",            // 4
    "free_unit.txt",       // 5
    "partisan.txt",        // 6
    "territory.txt",       // 7
    "annexation.txt",      // 8
    "surrender_1.txt",     // 9
    "surrender_2.txt",     // 10
    "war_entry.txt",       // 11
    "mobilization_1.txt",  // 12
    "mobilization_2.txt",  // 13
    "mobilization_3.txt",  // 14
    "belligerence.txt",    // 15: no support list requires it
    "loop.txt",            // 16
    "victory.txt",         // 17
    "popup.txt",           // 18
    "decision.txt",        // 19
};

}  // namespace texts::EVENT_SCRIPT_ID_CONSTANTS
