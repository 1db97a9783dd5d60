// The partisan event script, Scripts\Events\partisan.txt: per block, the land
// tiles where a country's partisans rise, with their disruption range; the
// positions follow the map when it is shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& partisan_kind();

class PARTISAN_SCRIPT : public ScriptObject {
public:
    PARTISAN_SCRIPT() : ScriptObject(partisan_kind()) {}
    static PARTISAN_SCRIPT make() { return {}; }
};

}  // namespace scripts
