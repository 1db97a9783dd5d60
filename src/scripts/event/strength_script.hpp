// The strength event script, Scripts\Events\strength.txt: per block, a season
// and the map positions around which units lose strength; the positions
// follow the map when it is shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& strength_kind();

class STRENGTH_SCRIPT : public ScriptObject {
public:
    STRENGTH_SCRIPT() : ScriptObject(strength_kind()) {}
    static STRENGTH_SCRIPT make() { return {}; }
};

}  // namespace scripts
