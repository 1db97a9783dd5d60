// The convoy event script, Scripts\Events\convoy.txt: per block, a convoy
// from a country to a major country, its share and seasonal reductions, its
// source and destination ports and the waypoints of its sea route. The ports
// and waypoints follow the map when it is shifted; the convoy routes are
// built from the loaded records.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& convoy_kind();

class CONVOY_SCRIPT : public ScriptObject {
public:
    CONVOY_SCRIPT() : ScriptObject(convoy_kind()) {}
    static CONVOY_SCRIPT make() { return {}; }
};

}  // namespace scripts
