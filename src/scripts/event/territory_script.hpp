// The territory event script, Scripts\Events\territory.txt: per block, owned
// tiles that pass from one country to another. Its "#MAP_POSITION=" lines
// follow the map when it is shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& territory_kind();

class TERRITORY_SCRIPT : public ScriptObject {
public:
    TERRITORY_SCRIPT() : ScriptObject(territory_kind()) {}
    static TERRITORY_SCRIPT make() { return {}; }
};

}  // namespace scripts
