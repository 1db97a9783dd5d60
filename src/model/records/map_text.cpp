/*
 * Registers the FONT and MAP_TEXT type descriptions, each built once on first call and kept in a
 * static; neither inherits another description.
 */
#include "model/records/map_text.hpp"

namespace model {

const TypeInfo& FONT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<FONT>("FONT") MODEL_DESCRIBE(FONT_ATTRIBUTES).build());
    return info;
}

const TypeInfo& MAP_TEXT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<MAP_TEXT>("MAP_TEXT") MODEL_DESCRIBE(MAP_TEXT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
