/*
 * Packs colours into COLORREF values.
 */
#include "model/records/kro_color_ref.hpp"

namespace model {

// Stores the value unmasked; red(), green() and blue() read only its low three bytes.
Ref<KRO_COLOR_REF> KRO_COLOR_REF::make(std::int32_t colorref) {
    auto c = make_ref<KRO_COLOR_REF>();
    c->item_ = colorref;
    return c;
}

// Each channel keeps only its low 8 bits, so red 300 becomes 44; (255, 128, 0) packs to 0x0080FF.
Ref<KRO_COLOR_REF> KRO_COLOR_REF::make_rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return make((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

const TypeInfo& KRO_COLOR_REF::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<KRO_COLOR_REF>("KRO_COLOR_REF") MODEL_DESCRIBE(KRO_COLOR_REF_ATTRIBUTES).build());
    return info;
}

}  // namespace model
