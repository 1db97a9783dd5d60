// The decision event script, Scripts\Events\decision.txt: per block, a
// decision offered to a country, with its production points, the country's
// friendly tile, its variable conditions and condition positions; the
// friendly and condition positions follow the map when it is shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& decision_kind();

class DECISION_SCRIPT : public ScriptObject {
public:
    DECISION_SCRIPT() : ScriptObject(decision_kind()) {}
    static DECISION_SCRIPT make() { return {}; }
};

}  // namespace scripts
