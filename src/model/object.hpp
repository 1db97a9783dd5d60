// The root of every stored record and container, and the reference type
// that links them.
//
// Records form graphs with sharing (two fields may hold one object) and, in
// principle, cycles. References are intrusive counted pointers: cheap to copy,
// convertible from a raw pointer at any time (graph walks need that), and with
// no control block beside each object. A graph that does form a cycle is freed
// with `release_graph` (see deep.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace model {

struct TypeInfo;

// A global counter of changes made through record setters and container
// mutations. The editor compares the open campaign with its last saved copy
// often; when nothing changed since the last comparison it can skip the walk.
std::uint64_t edit_revision() noexcept;
void note_edit() noexcept;

class Object {
public:
    virtual ~Object() = default;

    // The stored type of this object: class name, attributes, container shape.
    virtual const TypeInfo& type() const = 0;

    // Value equality of the fields, references compared by identity; lists that
    // compare by value search with it. Classes may redefine it.
    virtual bool is_equal(const Object& other) const;

    void retain() const noexcept { ++references_; }
    void release() const noexcept {
        if (--references_ == 0) delete this;
    }
    std::uint32_t reference_count() const noexcept { return references_; }

    // Scratch word of the graph walks (copy, comparison, store). Zero outside
    // a walk; a walk sets it and clears it again before it returns or throws.
    mutable std::uint32_t walk_mark = 0;

protected:
    Object() = default;
    Object(const Object&) noexcept {}
    Object& operator=(const Object&) noexcept { return *this; }

    // Assigns a field and records that the model changed.
    template <class Field, class Value>
    void assign(Field& field, Value&& value) {
        field = std::forward<Value>(value);
        note_edit();
    }

private:
    mutable std::uint32_t references_ = 0;
};

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    explicit Ref(T* raw) noexcept : p_(raw) {
        if (p_) p_->retain();
    }
    Ref(const Ref& other) noexcept : p_(other.p_) {
        if (p_) p_->retain();
    }
    Ref(Ref&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : p_(other.get()) {
        if (p_) p_->retain();
    }
    ~Ref() {
        if (p_) p_->release();
    }

    Ref& operator=(const Ref& other) noexcept {
        Ref(other).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        Ref().swap(*this);
        return *this;
    }

    void swap(Ref& other) noexcept { std::swap(p_, other.p_); }
    void reset() noexcept { Ref().swap(*this); }

    T* get() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return static_cast<const void*>(p_) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const noexcept { return p_ == nullptr; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> make_ref(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// The object as a T, or null when it is none or not a T.
template <class T, class U>
Ref<T> ref_cast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace model
