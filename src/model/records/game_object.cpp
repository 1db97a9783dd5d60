/*
 * Supplies GAME_OBJECT's type description, marked deferred to match its MODEL_DEFERRED_RECORD
 * declaration and protected constructor.
 */
#include "model/records/game_object.hpp"

namespace model {

const TypeInfo& GAME_OBJECT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<GAME_OBJECT>("GAME_OBJECT") MODEL_DESCRIBE(GAME_OBJECT_ATTRIBUTES).deferred().build());
    return info;
}

}  // namespace model
