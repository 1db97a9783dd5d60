// The unit event script, Scripts\Events\unit.txt: per block, a destination
// (a port, village, city, capital or fortress) and the units that the event
// brings there, with variable conditions and condition positions; the
// destination and the condition positions follow the map when it is shifted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scripts/frame/script_object.hpp"

namespace scripts {

const ScriptKind& unit_kind();

class UNIT_SCRIPT : public ScriptObject {
public:
    UNIT_SCRIPT() : ScriptObject(unit_kind()) {}
    static UNIT_SCRIPT make() { return {}; }

    // The class of a unit type: 1 (land) for 0 to 13 and 19, 2 (water) for
    // every other number.
    static std::int32_t land_water_type(std::int32_t unit_id);
    // "Land" and "Water", a new list on every call; entry i (from 1) names
    // class i, so it sits at index i - 1.
    static std::vector<std::string> land_water_type_names();
};

}  // namespace scripts
