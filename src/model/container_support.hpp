// What the container templates share: their descriptor, element naming and
// element equality.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "model/type_info.hpp"

namespace model {

template <class E>
std::string element_type_name() {
    return SlotTraits<E>::static_type().full_name;
}

// Equality of two items of a container: by value (the items' `is_equal`) when
// the container compares objects, by identity otherwise. Basic items always
// compare by value.
template <class E>
bool items_equal(const E& a, const E& b, bool object_comparison) {
    if constexpr (is_ref_v<E>) {
        if (a.get() == b.get()) return true;
        if (!object_comparison || !a || !b) return false;
        return a->is_equal(*b);
    } else {
        return a == b;
    }
}

// A scalar kept by a container in memory, exposed to graph copy and
// comparison (and to the object store, which derives the stored layout of each
// container kind from them).
template <class C, class F, F C::*MP>
Attribute container_scalar(const char* name) {
    Attribute a;
    a.name = name;
    a.slot = SlotTraits<F>::slot();
    a.address = [](Object& o) -> void* { return &(static_cast<C&>(o).*MP); };
    return a;
}

// Builds the descriptor of one container instantiation C whose items are a
// std::vector<E> reached through C::items().
template <class C, class E>
TypeInfo container_type(TypeKind kind, const char* class_name, std::vector<Attribute> scalars) {
    static_assert(!std::is_same_v<E, bool>, "boolean containers are not used");
    TypeInfo t;
    t.kind = kind;
    t.class_name = class_name;
    t.full_name = std::string(class_name) + " [" + element_type_name<E>() + "]";
    t.attributes = std::move(scalars);
    t.create = [] { return static_cast<Object*>(new C()); };
    t.element = SlotTraits<E>::slot();
    t.count = [](const Object& o) { return static_cast<const C&>(o).items().size(); };
    t.resize = [](Object& o, std::size_t n) { static_cast<C&>(o).items().resize(n); };
    t.element_address = [](Object& o, std::size_t i) -> void* { return &static_cast<C&>(o).items()[i]; };
    return t;
}

[[noreturn]] void fail_index(const char* container, long index, long lower, long upper);

}  // namespace model
