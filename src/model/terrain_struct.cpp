/*
 * Builds TERRAIN_STRUCT's descriptor once, listing its eight encoded INTEGER_32 fields, tdb_e
 * through me_e, under their stored names, and registers it with keep_type. All eight share one
 * layout rank, so the stable layout sort keeps them in the order listed here.
 */
#include "model/terrain_struct.hpp"

namespace model {

const TypeInfo& TERRAIN_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<TERRAIN_STRUCT>("TERRAIN_STRUCT")
                                                .attribute<&TERRAIN_STRUCT::tdb_e_>("tdb_e")
                                                .attribute<&TERRAIN_STRUCT::sdb_e_>("sdb_e")
                                                .attribute<&TERRAIN_STRUCT::adb_e_>("adb_e")
                                                .attribute<&TERRAIN_STRUCT::bdb_e_>("bdb_e")
                                                .attribute<&TERRAIN_STRUCT::ndb_e_>("ndb_e")
                                                .attribute<&TERRAIN_STRUCT::cdb_e_>("cdb_e")
                                                .attribute<&TERRAIN_STRUCT::udb_e_>("udb_e")
                                                .attribute<&TERRAIN_STRUCT::me_e_>("me_e")
                                                .build());
    return info;
}

}  // namespace model
