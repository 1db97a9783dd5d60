// The supply event script, Scripts\Events\supply.txt: per block, the sources
// of supply (a tile and a unit type, or nothing) and the destination
// resources with their bounds; both follow the map when it is shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& supply_kind();

class SUPPLY_SCRIPT : public ScriptObject {
public:
    SUPPLY_SCRIPT() : ScriptObject(supply_kind()) {}
    static SUPPLY_SCRIPT make() { return {}; }
};

}  // namespace scripts
