// A script kind as data: its file, titles and key list, the phases of its
// check in order, its record loader and its position keys for the map shift.
//
// The frame runs every kind the same way: `verify` opens with the brace check
// and then runs the kind's phases, each over every block in file order, and
// stops at the first failure; `extract` builds one record per block; the
// shift rewrites the values of the kind's position keys. What differs between
// kinds (which keys, which phases in which order, which texts) is in the
// kind's table.
//
// A kind's table is written with the pieces of checks.hpp: the key list; the
// phases in the kind's own order (key presence, the number keys, one format
// phase per structured key, the value phase with each key's rules); a record
// loader (plan_loader for the plan kinds, list_loader<R> with the campaign's
// list for the others, building the record from load::BlockValues); the
// position keys of the shift. A check that no shared rule covers is a
// BlockRule or an EntryTest of the kind's own; a campaign or engine query it
// needs is a new function of ScriptHost. See land_plan/ for three kinds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/object.hpp"
#include "scripts/frame/block_view.hpp"
#include "scripts/frame/host.hpp"
#include "scripts/frame/values.hpp"

namespace scripts {

// A key by its place in the kind's key list, counted from 0.
using KeyId = std::int32_t;

// The two families of script kinds: the AI plans of Scripts\AI\ and the
// events of Scripts\Events\, each with its own ids counted from 0.
enum class ScriptFamily { ai, event };

// One block under check. The scratch fields belong to one block of one phase
// and start empty for each block.
struct BlockCheck {
    ScriptHost& host;
    const BlockView& block;
    const std::vector<std::string>& keys;
    // The block's first accepted friendly position.
    std::optional<Position> first_friendly;
    // The block's goal: its first goal position that passed the goal rule's
    // tests of a first goal; the coastal positions are measured from it.
    std::optional<Position> goal;

    std::string_view key_text(KeyId key) const { return keys[static_cast<std::size_t>(key)]; }
};

// A check of one block: no answer when it passes, else the message (which
// begins with "\n\n"; the frame adds the event prefix, the block number and
// the closing tab).
using BlockRule = std::function<std::optional<std::string>(BlockCheck&)>;

struct Phase {
    std::string name;  // for reading the tables; never shown
    BlockRule rule;
};

// How the shift reads a position key's value: the position alone, or a
// position followed by bracket groups that are kept as written.
enum class ShiftForm { plain, tailed };
struct ShiftKey {
    std::string key;
    ShiftForm form;
};

namespace load {
class BlockValues;
}

// The loader of a kind: a record from one block, and the replacement of the
// kind's list in the open campaign by the records of every block (see
// record_loader.hpp for the usual pair).
struct RecordLoader {
    std::function<model::Ref<model::Object>(const load::BlockValues&)> build;
    std::function<void(ScriptHost&, std::vector<model::Ref<model::Object>>)> replace_list;
};

struct ScriptKind {
    std::string class_name;    // "GARRISON_SCRIPT"
    ScriptFamily family = ScriptFamily::ai;
    std::int32_t script_id = 0;  // index among the AI (or event) script kinds
    std::string file_name;     // "garrison.txt"
    std::string title_key;     // "#SCRIPT_GARRISON=", the progress title
    std::string event_prefix;  // "Garrison Event(", opening every block error
    std::vector<std::string> keywords;
    std::vector<Phase> phases;  // run after the brace check, in this order
    std::vector<ShiftKey> shift_keys;  // tested in this order on each line
    RecordLoader loader;

    // The place of a key in `keywords`; a key that the list lacks is a fault
    // of the table and throws std::logic_error.
    KeyId key(std::string_view text) const;
};

}  // namespace scripts
