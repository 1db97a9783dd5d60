/*
 * Creates zeroed kill-counter records and describes their sixteen int32 counters to the type
 * system. make returns a fresh record whose counters all start at 0 from the default member
 * initializers. type_info registers each counter under its name, in declaration order, and builds
 * that description once per program run.
 */
#include "model/kills_struct.hpp"

namespace model {

// Takes no arguments and writes nothing, so every counter of the new record is 0 and the record
// starts with no recorded kills.
Ref<KILLS_STRUCT> KILLS_STRUCT::make() {
    auto r = make_ref<KILLS_STRUCT>();
    return r;
}

const TypeInfo& KILLS_STRUCT::type_info() {
    // A function-local static is initialized once, on the first call, so later calls return the
    // same description without rebuilding it.
    static const TypeInfo& info =
        keep_type(RecordBuilder<KILLS_STRUCT>("KILLS_STRUCT")
                      .attribute<&KILLS_STRUCT::hq_kills_>("hq_kills")
                      .attribute<&KILLS_STRUCT::corps_kills_>("corps_kills")
                      .attribute<&KILLS_STRUCT::army_kills_>("army_kills")
                      .attribute<&KILLS_STRUCT::tank_kills_>("tank_kills")
                      .attribute<&KILLS_STRUCT::engineers_kills_>("engineers_kills")
                      .attribute<&KILLS_STRUCT::paratroops_kills_>("paratroops_kills")
                      .attribute<&KILLS_STRUCT::partisans_kills_>("partisans_kills")
                      .attribute<&KILLS_STRUCT::rocket_detachment_kills_>("rocket_detachment_kills")
                      .attribute<&KILLS_STRUCT::air_fleet_kills_>("air_fleet_kills")
                      .attribute<&KILLS_STRUCT::strategic_bombers_kills_>("strategic_bombers_kills")
                      .attribute<&KILLS_STRUCT::battleship_kills_>("battleship_kills")
                      .attribute<&KILLS_STRUCT::cruiser_kills_>("cruiser_kills")
                      .attribute<&KILLS_STRUCT::carrier_kills_>("carrier_kills")
                      .attribute<&KILLS_STRUCT::sub_kills_>("sub_kills")
                      .attribute<&KILLS_STRUCT::amphibious_transport_kills_>("amphibious_transport_kills")
                      .attribute<&KILLS_STRUCT::transport_kills_>("transport_kills")
                      .build());
    return info;
}

}  // namespace model
