// The second mobilization event script, Scripts\Events\mobilization_2.txt: per
// block, a range of mobilization and a political direction for a country,
// with its variable conditions and condition positions; the condition
// positions follow the map when it is shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& mobilization_2_kind();

class MOBILIZATION_2_SCRIPT : public ScriptObject {
public:
    MOBILIZATION_2_SCRIPT() : ScriptObject(mobilization_2_kind()) {}
    static MOBILIZATION_2_SCRIPT make() { return {}; }
};

}  // namespace scripts
