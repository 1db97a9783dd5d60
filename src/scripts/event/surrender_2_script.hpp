// The second surrender event script, Scripts\Events\surrender_2.txt: per
// block, a country that surrenders to a major country, on its variable
// conditions and condition positions; the condition positions follow the map
// when it is shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& surrender_2_kind();

class SURRENDER_2_SCRIPT : public ScriptObject {
public:
    SURRENDER_2_SCRIPT() : ScriptObject(surrender_2_kind()) {}
    static SURRENDER_2_SCRIPT make() { return {}; }
};

}  // namespace scripts
