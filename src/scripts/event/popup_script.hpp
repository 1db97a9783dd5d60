// The popup event script, Scripts\Events\popup.txt: per block, a message
// shown to the players, on its variable conditions and condition positions;
// the condition positions follow the map when it is shifted.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& popup_kind();

class POPUP_SCRIPT : public ScriptObject {
public:
    POPUP_SCRIPT() : ScriptObject(popup_kind()) {}
    static POPUP_SCRIPT make() { return {}; }
};

}  // namespace scripts
