/*
 * Creates FONT records and MAP_TEXT labels and registers both types with the type system. A
 * MAP_TEXT holds Refs to one FONT and two KRO_COLOR_REF records, color and background. Building a
 * label therefore means building or reusing its font first and passing it to MAP_TEXT::make.
 */
#include "model/map_text.hpp"

namespace model {

// The by-value face_name Ref is moved into the record; size, weight and italic are stored
// unchecked.
Ref<FONT> FONT::make(Ref<STRING_8> face_name, std::int32_t size, std::int32_t weight, bool italic) {
    auto f = make_ref<FONT>();
    f->face_name_ = std::move(face_name);
    f->size_ = size;
    f->weight_ = weight;
    f->italic_ = italic;
    return f;
}

const TypeInfo& FONT::type_info() {
    // Attributes are listed face_name, italic, size, weight, which is not the parameter order of
    // make.
    static const TypeInfo& info = keep_type(RecordBuilder<FONT>("FONT")
                                                .attribute<&FONT::face_name_>("face_name")
                                                .attribute<&FONT::italic_>("italic")
                                                .attribute<&FONT::size_>("size")
                                                .attribute<&FONT::weight_>("weight")
                                                .build());
    return info;
}

// Takes ten parameters, with two adjacent int32 values and four adjacent bools at the end, so
// swapped arguments still compile. The order here is vertical before horizontal, both for the two
// int32 values and for the centering flags.
Ref<MAP_TEXT> MAP_TEXT::make(Ref<STRING_8> text, Ref<FONT> font, std::int32_t vertical, std::int32_t horizontal,
                             Ref<KRO_COLOR_REF> color, Ref<KRO_COLOR_REF> background, bool shade, bool heavy_shade,
                             bool center_vertical, bool center_horizontal) {
    auto t = make_ref<MAP_TEXT>();
    t->text_ = std::move(text);
    t->font_ = std::move(font);
    t->vertical_ = vertical;
    t->horizontal_ = horizontal;
    t->color_ = std::move(color);
    t->background_ = std::move(background);
    t->shade_ = shade;
    t->heavy_shade_ = heavy_shade;
    t->center_vertical_ = center_vertical;
    t->center_horizontal_ = center_horizontal;
    return t;
}

const TypeInfo& MAP_TEXT::type_info() {
    // vertical and horizontal are registered last, after the four flags, unlike their place in
    // make's parameters.
    static const TypeInfo& info = keep_type(RecordBuilder<MAP_TEXT>("MAP_TEXT")
                                                .attribute<&MAP_TEXT::text_>("text")
                                                .attribute<&MAP_TEXT::font_>("font")
                                                .attribute<&MAP_TEXT::color_>("color")
                                                .attribute<&MAP_TEXT::background_>("background")
                                                .attribute<&MAP_TEXT::shade_>("shade")
                                                .attribute<&MAP_TEXT::heavy_shade_>("heavy_shade")
                                                .attribute<&MAP_TEXT::center_vertical_>("center_vertical")
                                                .attribute<&MAP_TEXT::center_horizontal_>("center_horizontal")
                                                .attribute<&MAP_TEXT::vertical_>("vertical")
                                                .attribute<&MAP_TEXT::horizontal_>("horizontal")
                                                .build());
    return info;
}

}  // namespace model
