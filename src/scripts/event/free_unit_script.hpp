// The free unit event script, Scripts\Events\free_unit.txt: per block, a
// country whose land and naval units pass in part to a major country. It
// holds no map positions.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& free_unit_kind();

class FREE_UNIT_SCRIPT : public ScriptObject {
public:
    FREE_UNIT_SCRIPT() : ScriptObject(free_unit_kind()) {}
    static FREE_UNIT_SCRIPT make() { return {}; }
};

}  // namespace scripts
