/*
 * Describes STRING_8 to the type system as a string of char elements, with count, resize, element
 * address and bulk assignment all acting on the held std::string; the description is built once,
 * on the first call.
 */
#include "model/containers/string_8.hpp"

namespace model {

const TypeInfo& STRING_8::type_info() {
    static const TypeInfo& info = [] () -> const TypeInfo& {
        TypeInfo t;
        t.kind = TypeKind::string;
        t.class_name = "STRING_8";
        t.full_name = "STRING_8";
        t.create = [] { return static_cast<Object*>(new STRING_8()); };
        t.element = SlotTraits<char>::slot();
        t.count = [](const Object& o) { return static_cast<const STRING_8&>(o).text_.size(); };
        t.resize = [](Object& o, std::size_t n) { static_cast<STRING_8&>(o).text_.resize(n); };
        t.element_address = [](Object& o, std::size_t i) -> void* { return &static_cast<STRING_8&>(o).text_[i]; };
        t.assign_items = [](Object& o, const void* items, std::size_t n) {
            // Replaces the whole text with exactly n bytes, zero bytes included.
            static_cast<STRING_8&>(o).text_.assign(static_cast<const char*>(items), n);
        };
        return keep_type(std::move(t));
    }();
    return info;
}

}  // namespace model
