// STRING_8: a string of 8-bit characters as an object of its own, so that two
// records may share one string.
#pragma once

#include <string>
#include <string_view>

#include "model/type_info.hpp"

namespace model {

class STRING_8 : public Object {
public:
    STRING_8() = default;
    explicit STRING_8(std::string text) : text_(std::move(text)) {}
    static Ref<STRING_8> make(std::string text) { return make_ref<STRING_8>(std::move(text)); }

    const std::string& text() const { return text_; }
    std::int32_t count() const { return static_cast<std::int32_t>(text_.size()); }
    void set_text(std::string text) { assign(text_, std::move(text)); }

    // Byte-wise order, as sorted lists of strings use it.
    bool is_less(const STRING_8& other) const { return text_ < other.text_; }

    const std::string& items() const { return text_; }

    static const TypeInfo& type_info();
    const TypeInfo& type() const override { return type_info(); }

private:
    std::string text_;
};

// The text of a string field, "" when the field holds no string.
inline const std::string& text_of(const Ref<STRING_8>& s) {
    static const std::string empty;
    return s ? s->text() : empty;
}

}  // namespace model
