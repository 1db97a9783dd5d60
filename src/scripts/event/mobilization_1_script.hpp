// The first mobilization event script, Scripts\Events\mobilization_1.txt: per
// block, a country's mobilization range and political direction, on a
// condition on a country's political event and alignment. It holds no map
// positions.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& mobilization_1_kind();

class MOBILIZATION_1_SCRIPT : public ScriptObject {
public:
    MOBILIZATION_1_SCRIPT() : ScriptObject(mobilization_1_kind()) {}
    static MOBILIZATION_1_SCRIPT make() { return {}; }
};

}  // namespace scripts
