// The loop event script, Scripts\Events\loop.txt: per block, a major
// country's loop with its delays, an optional friendly tile, its start
// positions and its finish positions; the three position keys follow the map
// when it is shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& loop_kind();

class LOOP_SCRIPT : public ScriptObject {
public:
    LOOP_SCRIPT() : ScriptObject(loop_kind()) {}
    static LOOP_SCRIPT make() { return {}; }
};

}  // namespace scripts
