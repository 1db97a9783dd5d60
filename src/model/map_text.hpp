// FONT and MAP_TEXT: a text that the designer places on a tile, with its
// font, colours, shading and alignment. A map text owns its font and colours.
#pragma once

#include <cstdint>
#include <string>

#include "model/kro_color_ref.hpp"
#include "model/string_8.hpp"

namespace model {

// A font record with a face name held as a shared STRING_8 reference plus size, weight and italic
// flag; every setter goes through assign, so writing the value already held records nothing.
class FONT : public Object {
    MODEL_RECORD(FONT)
public:
    FONT() = default;
    // Keeps the given face name string itself, not a copy.
    static Ref<FONT> make(Ref<STRING_8> face_name, std::int32_t size, std::int32_t weight, bool italic);

    const std::string& face_name() const { return text_of(face_name_); }
    // The reference itself, for code that needs the identity of the string rather than its text;
    // face_name() reads through this same reference.
    const Ref<STRING_8>& face_name_string() const { return face_name_; }
    bool italic() const { return italic_; }
    std::int32_t size() const { return size_; }
    std::int32_t weight() const { return weight_; }
    // Compares references by identity: a distinct STRING_8 with the same text still counts as a
    // change and replaces the held one.
    void set_face_name(Ref<STRING_8> v) { assign(face_name_, std::move(v)); }
    void set_size(std::int32_t v) { assign(size_, v); }
    void set_weight(std::int32_t v) { assign(weight_, v); }
    void set_italic(bool v) { assign(italic_, v); }

private:
    Ref<STRING_8> face_name_;
    bool italic_ = false;
    std::int32_t size_ = 0;
    std::int32_t weight_ = 0;
};

// Text, font and both colours are held by reference, so passing one FONT to two map texts makes
// them share it, and a change through that font's setters shows in both.
class MAP_TEXT : public Object {
    MODEL_RECORD(MAP_TEXT)
public:
    MAP_TEXT() = default;
    // Keeps the given records.
    static Ref<MAP_TEXT> make(Ref<STRING_8> text, Ref<FONT> font, std::int32_t vertical, std::int32_t horizontal,
                              Ref<KRO_COLOR_REF> color, Ref<KRO_COLOR_REF> background, bool shade, bool heavy_shade,
                              bool center_vertical, bool center_horizontal);

    const std::string& text() const { return text_of(text_); }
    const Ref<STRING_8>& text_string() const { return text_; }
    const Ref<FONT>& font() const { return font_; }
    const Ref<KRO_COLOR_REF>& color() const { return color_; }
    const Ref<KRO_COLOR_REF>& background() const { return background_; }
    bool shade() const { return shade_; }
    bool heavy_shade() const { return heavy_shade_; }
    bool center_vertical() const { return center_vertical_; }
    bool center_horizontal() const { return center_horizontal_; }
    // Pixel offsets of the text from its tile.
    std::int32_t vertical() const { return vertical_; }
    std::int32_t horizontal() const { return horizontal_; }

    void set_text(Ref<STRING_8> v) { assign(text_, std::move(v)); }
    // Replaces which FONT this text refers to; editing the font's own fields goes through FONT's
    // setters instead, and every holder of that font sees the edit.
    void set_font(Ref<FONT> v) { assign(font_, std::move(v)); }
    void set_color(Ref<KRO_COLOR_REF> v) { assign(color_, std::move(v)); }
    void set_background(Ref<KRO_COLOR_REF> v) { assign(background_, std::move(v)); }
    void set_shade(bool v) { assign(shade_, v); }
    void set_heavy_shade(bool v) { assign(heavy_shade_, v); }
    void set_center_vertical(bool v) { assign(center_vertical_, v); }
    void set_center_horizontal(bool v) { assign(center_horizontal_, v); }
    // Offsets are stored as given, with no range check; negative values are kept.
    void set_vertical(std::int32_t v) { assign(vertical_, v); }
    void set_horizontal(std::int32_t v) { assign(horizontal_, v); }

private:
    Ref<STRING_8> text_;
    Ref<FONT> font_;
    Ref<KRO_COLOR_REF> color_;
    Ref<KRO_COLOR_REF> background_;
    bool shade_ = false;
    bool heavy_shade_ = false;
    bool center_vertical_ = false;
    bool center_horizontal_ = false;
    std::int32_t vertical_ = 0;
    std::int32_t horizontal_ = 0;
};

}  // namespace model
