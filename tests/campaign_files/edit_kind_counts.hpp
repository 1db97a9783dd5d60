// What the follow-against-whole generators tell of their reach: each kind of
// edit they draw, whether a run is meant to follow it, and per kind how many
// edits took effect and how many of their steps were followed or walked whole.
#pragma once

#include <iostream>
#include <map>
#include <string>

namespace campaign_files_test {

struct EditKindOf {
    const char* name;
    bool followed;
};

struct KindCounts {
    int took_effect = 0, no_effect = 0, followed = 0, whole = 0;
};

inline std::map<std::string, KindCounts>& kind_counts() {
    static std::map<std::string, KindCounts> counts;
    return counts;
}

// Prints the counts, one kind a line, and starts them again.
inline void print_kind_counts(const char* generator) {
    for (const auto& [name, n] : kind_counts())
        std::cout << generator << ": " << name << ": " << n.took_effect << " took effect (" << n.no_effect
                  << " did not), steps followed " << n.followed << ", whole " << n.whole << std::endl;
    kind_counts().clear();
}

}  // namespace campaign_files_test
