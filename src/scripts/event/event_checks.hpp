// What the event kinds share in their tables: the kind's texts and family,
// the ranges of the head keys, and the map tests of their position lines.
// A kind's table lists only where it departs from these.
#pragma once

#include <string>
#include <vector>

#include "scripts/frame/checks.hpp"

namespace scripts {

// A table of the event family with its texts and key list; the kind adds its
// phases, loader and shift keys.
ScriptKind event_kind(std::string class_name, std::int32_t script_id, std::string file_name, std::string title_key,
                      std::string event_prefix, std::vector<std::string> keywords);

// The head ranges of the value phase: "#FLAG=" 0 or 1, "#TYPE=" 0 to 2,
// "#AI=" 0 to 4, and, in a kind with the key, "#TRIGGER=" 0 to 100 and
// "#COUNTRY_ID=" 1 to 6 or 8 to 65 (unless the kind checks its country
// itself). "#LEVEL=" has none.
std::vector<KeyRules> head_ranges(const ScriptKind& kind, bool with_country_id = true);

// The tile at the position is land or land and water:
// ";  must be a LAND tile".
EntryTest land_tile_test(PositionReader reader);
// The tile at the position has an owner; the message is the entry alone.
EntryTest owned_tile_test(PositionReader reader);
// No capital at the position: ";  cannot be a capital".
EntryTest no_capital_test(PositionReader reader);

// The number of a key's single value in the block under check (0 when the
// key has no line), for rules that compare one key with another.
std::int32_t number_in_block(const BlockCheck& c, KeyId key);

}  // namespace scripts
