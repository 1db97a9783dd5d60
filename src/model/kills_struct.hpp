// KILLS_STRUCT: a unit's kill counters by the type of the unit destroyed.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

// Sixteen counters, one per target type, each a signed 32-bit value. There are no setters, so the
// shown code can read these counters but never changes them after construction.
class KILLS_STRUCT : public Object {
    MODEL_RECORD(KILLS_STRUCT)
public:
    // Default construction already gives all-zero counters; make only wraps such a record in a
    // Ref.
    KILLS_STRUCT() = default;
    static Ref<KILLS_STRUCT> make();

    // Each getter returns the stored value by copy with no sign or range check, so whatever is
    // stored, a negative value included, comes out unchanged.
    std::int32_t hq_kills() const { return hq_kills_; }
    std::int32_t corps_kills() const { return corps_kills_; }
    std::int32_t army_kills() const { return army_kills_; }
    std::int32_t tank_kills() const { return tank_kills_; }
    std::int32_t engineers_kills() const { return engineers_kills_; }
    std::int32_t paratroops_kills() const { return paratroops_kills_; }
    std::int32_t partisans_kills() const { return partisans_kills_; }
    std::int32_t rocket_detachment_kills() const { return rocket_detachment_kills_; }
    std::int32_t air_fleet_kills() const { return air_fleet_kills_; }
    std::int32_t strategic_bombers_kills() const { return strategic_bombers_kills_; }
    std::int32_t battleship_kills() const { return battleship_kills_; }
    std::int32_t cruiser_kills() const { return cruiser_kills_; }
    std::int32_t carrier_kills() const { return carrier_kills_; }
    std::int32_t sub_kills() const { return sub_kills_; }
    std::int32_t amphibious_transport_kills() const { return amphibious_transport_kills_; }
    std::int32_t transport_kills() const { return transport_kills_; }

private:
    // The default 0 is the no-kills state. Adding a counter means adding a field, a getter and an
    // attribute line in type_info, because type_info lists its attributes one by one and would not
    // see the new field otherwise.
    std::int32_t hq_kills_ = 0;
    std::int32_t corps_kills_ = 0;
    std::int32_t army_kills_ = 0;
    std::int32_t tank_kills_ = 0;
    std::int32_t engineers_kills_ = 0;
    std::int32_t paratroops_kills_ = 0;
    std::int32_t partisans_kills_ = 0;
    std::int32_t rocket_detachment_kills_ = 0;
    std::int32_t air_fleet_kills_ = 0;
    std::int32_t strategic_bombers_kills_ = 0;
    std::int32_t battleship_kills_ = 0;
    std::int32_t cruiser_kills_ = 0;
    std::int32_t carrier_kills_ = 0;
    std::int32_t sub_kills_ = 0;
    std::int32_t amphibious_transport_kills_ = 0;
    std::int32_t transport_kills_ = 0;
};

}  // namespace model
