// The war entry event script, Scripts\Events\war_entry.txt: one country
// joining a side per block, with its variable conditions. It holds no map
// positions, so a map shift leaves it as it is.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& war_entry_kind();

class WAR_ENTRY_SCRIPT : public ScriptObject {
public:
    WAR_ENTRY_SCRIPT() : ScriptObject(war_entry_kind()) {}
    static WAR_ENTRY_SCRIPT make() { return {}; }
};

}  // namespace scripts
