// The belligerence event script, Scripts\Events\belligerence.txt: per block,
// a major country that goes to war with another, on its conditions: variable
// conditions, pairs of countries at war and condition positions. Only the
// condition positions follow the map when it is shifted; the pairs are
// countries, not tiles.
#pragma once

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& belligerence_kind();

class BELLIGERENCE_SCRIPT : public ScriptObject {
public:
    BELLIGERENCE_SCRIPT() : ScriptObject(belligerence_kind()) {}
    static BELLIGERENCE_SCRIPT make() { return {}; }
};

}  // namespace scripts
