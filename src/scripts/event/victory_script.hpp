// The victory event script, Scripts\Events\victory.txt: per block, the land
// tiles a side must hold by a date. Its "#MAP_POSITION=" lines follow the map
// when it is shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& victory_kind();

class VICTORY_SCRIPT : public ScriptObject {
public:
    VICTORY_SCRIPT() : ScriptObject(victory_kind()) {}
    static VICTORY_SCRIPT make() { return {}; }
};

}  // namespace scripts
