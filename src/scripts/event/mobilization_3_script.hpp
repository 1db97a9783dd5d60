// The third mobilization event script, Scripts\Events\mobilization_3.txt: per
// block, a range of mobilization and a political direction for a country,
// with its variable conditions. It holds no map position.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& mobilization_3_kind();

class MOBILIZATION_3_SCRIPT : public ScriptObject {
public:
    MOBILIZATION_3_SCRIPT() : ScriptObject(mobilization_3_kind()) {}
    static MOBILIZATION_3_SCRIPT make() { return {}; }
};

}  // namespace scripts
