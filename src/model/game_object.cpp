/*
 * Describes GAME_OBJECT to the type registry: its fields type_id and index, under those names, and
 * its deferred marking.
 */
#include "model/game_object.hpp"

namespace model {

const TypeInfo& GAME_OBJECT::type_info() {
    // A function-local static, so the description is built once, on the first call.
    static const TypeInfo& info = keep_type(RecordBuilder<GAME_OBJECT>("GAME_OBJECT")
                                                .attribute<&GAME_OBJECT::type_id_>("type_id")
                                                .attribute<&GAME_OBJECT::index_>("index")
                                                .deferred()
                                                .build());
    return info;
}

}  // namespace model
