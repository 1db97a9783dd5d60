// A record's attributes, written once.
//
// Each record class lists its attributes in one macro of its header, one line
// per attribute:
//
//     #define MAP_POSITION_ATTRIBUTES(A)  A(std::int32_t, x, 0, rw)  A(std::int32_t, y, 0, rw)
//
// (in the header, one line each, joined by backslashes),
// giving the C++ type, the stored name (which is also the name of the getter,
// of `set_<name>` and of the field `<name>_`), the default value, and which
// accessors the record offers:
//
//     rw    the getter and the setter
//     ro    the getter only
//     wo    the setter only (the record writes its own getter, for example
//           when the getter's name would hide an inherited function)
//     none  neither (the record writes its own)
//     text  a STRING_8: `name()` and `set_name()` give and take the text,
//           `name_string()` and `set_name_string()` the shared string object
//     text_ro  a STRING_8 with `name()` and `name_string()` only
//     e     a scrambled value (e.hpp): the field `<name>_e_`, stored as
//           `<name>_e`, holds the encoded form; `name()` decodes it and
//           `set_name()` encodes
//     e_ro  a scrambled value with `name()` only
//
// From the list follow:
//   MODEL_ACCESSORS(LIST)   the getters and setters; every setter records its
//                           change through `Object::assign`
//   MODEL_FIELDS(LIST)      the fields with their defaults
//   MODEL_MAKE(LIST)        `make(...)` with one parameter per attribute, in
//                           the list's order (a scrambled one decoded); it
//                           fills a new record directly, as a record that did
//                           not exist records no change
//   MODEL_DESCRIBE(LIST)    each attribute described to the class's
//                           RecordBuilder (after `inherit`, if any)
//
// The order of the list is the stored order: within each type the store
// writes attributes in the order they are described (type_info.hpp). A type
// holds no comma (a `using` gives a name to one that would).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "model/e.hpp"
#include "model/type_info.hpp"

namespace model {

// What a getter returns: a basic value by value, anything else by reference.
template <class T>
using attribute_value_t =
    std::conditional_t<std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(std::uint64_t), T, const T&>;

// The encoding of a scrambled attribute of type T.
template <class T>
struct Scrambled;
template <>
struct Scrambled<std::int32_t> {
    static std::int32_t decoded(std::int32_t v) { return E::decoded_integer(v); }
    static std::int32_t encoded(std::int32_t v) { return E::encoded_integer(v); }
};
template <>
struct Scrambled<float> {
    static float decoded(float v) { return E::decoded_real(v); }
    static float encoded(float v) { return E::encoded_real(v); }
};

}  // namespace model

// clang-format off
#define MODEL_GETTER_(T, name) ::model::attribute_value_t<T> name() const { return name##_; }
#define MODEL_SETTER_(T, name) void set_##name(T v) { assign(name##_, std::move(v)); }

#define MODEL_ACCESS_rw(T, name) MODEL_GETTER_(T, name) MODEL_SETTER_(T, name)
#define MODEL_ACCESS_ro(T, name) MODEL_GETTER_(T, name)
#define MODEL_ACCESS_wo(T, name) MODEL_SETTER_(T, name)
#define MODEL_ACCESS_none(T, name)
#define MODEL_ACCESS_text_ro(T, name)                                                          \
    const std::string& name() const { return text_of(name##_); }                               \
    const T& name##_string() const { return name##_; }
#define MODEL_ACCESS_e_ro(T, name) T name() const { return ::model::Scrambled<T>::decoded(name##_e_); }
#define MODEL_ACCESS_e(T, name)                                                                \
    MODEL_ACCESS_e_ro(T, name)                                                                 \
    void set_##name(T v) { assign(name##_e_, ::model::Scrambled<T>::encoded(v)); }
#define MODEL_ACCESS_text(T, name)                                                             \
    MODEL_ACCESS_text_ro(T, name)                                                              \
    void set_##name(std::string v) { assign(name##_, ::model::STRING_8::make(std::move(v))); } \
    void set_##name##_string(T v) { assign(name##_, std::move(v)); }
// clang-format on

// The stored name of an attribute: its name, or for a scrambled one the name
// with "_e".
#define MODEL_STORED_rw(name) name
#define MODEL_STORED_ro(name) name
#define MODEL_STORED_wo(name) name
#define MODEL_STORED_none(name) name
#define MODEL_STORED_text(name) name
#define MODEL_STORED_text_ro(name) name
#define MODEL_STORED_e(name) name##_e
#define MODEL_STORED_e_ro(name) name##_e
// What make() puts into the field from its parameter: the value, or for a
// scrambled one its encoded form.
#define MODEL_INPUT_rw(T, name) std::move(name)
#define MODEL_INPUT_ro(T, name) std::move(name)
#define MODEL_INPUT_wo(T, name) std::move(name)
#define MODEL_INPUT_none(T, name) std::move(name)
#define MODEL_INPUT_text(T, name) std::move(name)
#define MODEL_INPUT_text_ro(T, name) std::move(name)
#define MODEL_INPUT_e(T, name) ::model::Scrambled<T>::encoded(name)
#define MODEL_INPUT_e_ro(T, name) ::model::Scrambled<T>::encoded(name)
#define MODEL_CAT_(a, b) a##b
#define MODEL_CAT(a, b) MODEL_CAT_(a, b)
#define MODEL_TEXT_(a) #a
#define MODEL_TEXT(a) MODEL_TEXT_(a)
#define MODEL_FIELD_NAME_(name, access) MODEL_CAT(MODEL_STORED_##access(name), _)

#define MODEL_ACCESSOR_LINE_(T, name, def, access) MODEL_ACCESS_##access(T, name)
#define MODEL_FIELD_LINE_(T, name, def, access) T MODEL_FIELD_NAME_(name, access) = def;
#define MODEL_PARAMETER_LINE_(T, name, def, access) , T name
#define MODEL_FILL_LINE_(T, name, def, access) made->MODEL_FIELD_NAME_(name, access) = MODEL_INPUT_##access(T, name);
#define MODEL_DESCRIBE_LINE_(T, name, def, access) \
    .attribute<&This::MODEL_FIELD_NAME_(name, access)>(MODEL_TEXT(MODEL_STORED_##access(name)))

// Defaults for lists shared by records that default differently.
#define MODEL_DEFAULT_AS_GIVEN(value) value
#define MODEL_DEFAULT_ZERO(value) \
    {}

// Drops the comma that the first parameter line begins with.
#define MODEL_DROP_FIRST_(first, ...) __VA_ARGS__
#define MODEL_DROP_FIRST(...) MODEL_DROP_FIRST_(__VA_ARGS__)

#define MODEL_ACCESSORS(LIST) LIST(MODEL_ACCESSOR_LINE_)
#define MODEL_FIELDS(LIST) LIST(MODEL_FIELD_LINE_)
#define MODEL_MAKE(LIST)                                                            \
    static ::model::Ref<This> make(MODEL_DROP_FIRST(LIST(MODEL_PARAMETER_LINE_))) { \
        auto made = ::model::make_ref<This>();                                      \
        LIST(MODEL_FILL_LINE_)                                                      \
        return made;                                                                \
    }
#define MODEL_DESCRIBE(LIST) LIST(MODEL_DESCRIBE_LINE_)
