// The annexation event script, Scripts\Events\annexation.txt: per block, an
// inactive minor country with a capital that passes to another country. It
// holds no map positions, so a map shift leaves it as it is.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& annexation_kind();

class ANNEXATION_SCRIPT : public ScriptObject {
public:
    ANNEXATION_SCRIPT() : ScriptObject(annexation_kind()) {}
    static ANNEXATION_SCRIPT make() { return {}; }
};

}  // namespace scripts
