// Generic operations on whole object graphs, written once over the type
// descriptors: value equality of one object, deep copy, deep comparison and
// freeing a graph that may hold cycles.
#pragma once

#include "model/type_info.hpp"

namespace model {

// The fields of a and b are equal: basic values by value, references by
// identity; for containers, the same bounds and items. The default of
// `Object::is_equal`.
bool standard_is_equal(const Object& a, const Object& b);

// A copy of every object reachable from root, with the same sharing and
// cycles; the copy shares no object with the original. Encoded fields are
// copied unchanged.
Ref<Object> deep_copy_object(const Object* root);

template <class T>
Ref<T> deep_copy(const Ref<T>& root) {
    Ref<Object> copy = deep_copy_object(root.get());
    return Ref<T>(static_cast<T*>(copy.get()));
}

// The graphs reachable from a and b hold equal values, field by field and
// through every reference. Where the graph of a reaches one object twice (a
// shared object or a cycle), the graph of b must reach one object at the same
// places. A list's cursor is not compared.
bool deep_equal(const Object* a, const Object* b);

template <class T, class U>
bool deep_equal(const Ref<T>& a, const Ref<U>& b) {
    return deep_equal(static_cast<const Object*>(a.get()), static_cast<const Object*>(b.get()));
}

// Clears every reference of every object reachable from root, so that a graph
// with cycles is freed when its last outside reference goes.
void release_graph(const Ref<Object>& root);

// Visits every object reachable from root once, without recursion. Holds the walk marks while it runs: the visitor may not start
// another walk.
template <class Visitor>
void for_each_reachable(const Object* root, Visitor&& visit);

// --- walk support ---------------------------------------------------------

// Only one walk may use the objects' marks at a time; the guard clears the
// marks of every object it marked, also when the walk fails.
class WalkMarks {
public:
    WalkMarks();
    ~WalkMarks();
    WalkMarks(const WalkMarks&) = delete;
    WalkMarks& operator=(const WalkMarks&) = delete;

    // Marks o with value (non-zero) and remembers it for clearing.
    void mark(const Object* o, std::uint32_t value);

private:
    std::vector<const Object*> marked_;
};

// Calls f(object) for each object referred to by a reference attribute or
// reference item of o, in layout and item order; nulls are skipped.
template <class F>
void for_each_reference(const Object& o, F&& f) {
    const TypeInfo& t = o.type();
    for (const Attribute& a : t.attributes)
        if (a.slot.is_reference())
            if (Object* target = a.slot.get_ref(a.address_in(o))) f(target);
    if (t.is_container() && t.element.is_reference()) {
        Object& mo = const_cast<Object&>(o);
        const std::size_t n = t.count(o);
        for (std::size_t i = 0; i < n; ++i)
            if (Object* target = t.element.get_ref(t.element_address(mo, i))) f(target);
    }
}

template <class Visitor>
void for_each_reachable(const Object* root, Visitor&& visit) {
    if (root == nullptr) return;
    WalkMarks marks;
    std::vector<const Object*> pending{root};
    marks.mark(root, 1);
    while (!pending.empty()) {
        const Object* o = pending.back();
        pending.pop_back();
        visit(*o);
        for_each_reference(*o, [&](Object* target) {
            if (target->walk_mark == 0) {
                marks.mark(target, 1);
                pending.push_back(target);
            }
        });
    }
}

}  // namespace model
