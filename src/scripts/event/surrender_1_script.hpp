// The first surrender event script, Scripts\Events\surrender_1.txt: per
// block, a country that surrenders, the country its tiles pass to and those
// tiles; the positions follow the map when it is shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& surrender_1_kind();

class SURRENDER_1_SCRIPT : public ScriptObject {
public:
    SURRENDER_1_SCRIPT() : ScriptObject(surrender_1_kind()) {}
    static SURRENDER_1_SCRIPT make() { return {}; }
};

}  // namespace scripts
