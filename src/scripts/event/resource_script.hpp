// The resource event script, Scripts\Events\resource.txt: per block, the map
// resources of a country that the event concerns, with variable conditions
// and condition positions; both position keys follow the map when it is
// shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& resource_kind();

class RESOURCE_SCRIPT : public ScriptObject {
public:
    RESOURCE_SCRIPT() : ScriptObject(resource_kind()) {}
    static RESOURCE_SCRIPT make() { return {}; }
};

}  // namespace scripts
