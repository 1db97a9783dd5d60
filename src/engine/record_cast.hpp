// The cheap cast of a model object to one of its record classes: the
// object's own record type and the classes it inherits are compared first,
// which costs far less than a dynamic cast over every cell of a large map.
#pragma once

#include "model/object.hpp"
#include "model/type_info.hpp"

namespace engine {

// The object as a T (or an heir of T), or null.
template <class T, class Object>
T* record_cast(Object* object) {
    if (!object) return nullptr;
    for (const model::TypeInfo* t = &object->type(); t; t = t->parent)
        if (t == &T::type_info()) return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}

}  // namespace engine
