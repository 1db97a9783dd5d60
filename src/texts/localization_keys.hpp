// The fixed, ordered list of the editor's 877 localisation keys. The list
// decides which keys a text file must hold, the order in which a check names a
// missing key, and the position of each key's text in the text table.
//
// Positions count from 1. Four keys stand twice ("#PROPERTIES=" at 409 and
// 634, "#IMPORT=" at 501 and 561, "#EXPORT=" at 502 and 562, "#DESERT=" at
// 736 and 801); one line of a text file serves both places, and a lookup
// answers from the first. No key is part of another. The order is not the
// order of any id numbering: never index this list by an id.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace texts {

inline constexpr std::size_t localization_key_count = 877;

// The keys in list order (element 0 is position 1).
std::span<const std::string_view, localization_key_count> localization_keys();

// The key at a position from 1 to 877.
std::string_view localization_key(std::int32_t position);

// The first position of the key in the list, or 0 when it is not a key.
std::int32_t localization_key_position(std::string_view key);

}  // namespace texts
