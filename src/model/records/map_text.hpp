// FONT and MAP_TEXT: a text that the designer places on a tile, with its
// font, colours, shading and alignment. A map text owns its font and colours.
#pragma once

#include <cstdint>
#include <string>

#include "model/attributes.hpp"
#include "model/records/kro_color_ref.hpp"
#include "model/containers/string_8.hpp"

#define FONT_ATTRIBUTES(A)                        \
    A(Ref<STRING_8>, face_name, nullptr, text_ro) \
    A(std::int32_t, size, 0, rw)                  \
    A(std::int32_t, weight, 0, rw)                \
    A(bool, italic, false, rw)

#define MAP_TEXT_ATTRIBUTES(A)                     \
    A(Ref<STRING_8>, text, nullptr, text_ro)       \
    A(Ref<FONT>, font, nullptr, rw)                \
    /* Pixel offsets of the text from its tile. */ \
    A(std::int32_t, vertical, 0, rw)               \
    A(std::int32_t, horizontal, 0, rw)             \
    A(Ref<KRO_COLOR_REF>, color, nullptr, rw)      \
    A(Ref<KRO_COLOR_REF>, background, nullptr, rw) \
    A(bool, shade, false, rw)                      \
    A(bool, heavy_shade, false, rw)                \
    A(bool, center_vertical, false, rw)            \
    A(bool, center_horizontal, false, rw)

namespace model {

class FONT : public Object {
    MODEL_RECORD(FONT)
public:
    FONT() = default;
    // Keeps the given face name string itself, not a copy.
    MODEL_MAKE(FONT_ATTRIBUTES)

    MODEL_ACCESSORS(FONT_ATTRIBUTES)
    void set_face_name(Ref<STRING_8> v) { assign(face_name_, std::move(v)); }

private:
    MODEL_FIELDS(FONT_ATTRIBUTES)
};

class MAP_TEXT : public Object {
    MODEL_RECORD(MAP_TEXT)
public:
    MAP_TEXT() = default;
    // Keeps the given records.
    MODEL_MAKE(MAP_TEXT_ATTRIBUTES)

    MODEL_ACCESSORS(MAP_TEXT_ATTRIBUTES)

    void set_text(Ref<STRING_8> v) { assign(text_, std::move(v)); }

private:
    MODEL_FIELDS(MAP_TEXT_ATTRIBUTES)
};

}  // namespace model
