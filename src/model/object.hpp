// The root of every stored record and container, and the reference type
// that links them.
//
// Records form graphs with sharing (two fields may hold one object) and, in
// principle, cycles. References are intrusive counted pointers: cheap to copy,
// convertible from a raw pointer at any time (graph walks need that), and with
// no control block beside each object. A graph that does form a cycle is freed
// with `release_graph` (see deep.hpp).
//
// Every write to a field goes through `assign`, and every write to a
// container through its operations: of an object that belongs to a journaled
// graph (journal.hpp) they first record what they overwrite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "model/change.hpp"

namespace model {

struct TypeInfo;
class ChangeJournal;

// A global counter of changes made through record setters and container
// mutations. The editor asks often whether the open campaign has unsaved
// changes; when nothing changed since the last answer it can skip the work.
std::uint64_t edit_revision() noexcept;
void note_edit() noexcept;

namespace journal_detail {
// Records the overwritten value of a field of type F.
template <class F>
struct FieldChange;
template <class T>
struct IsRef : std::false_type {};
template <class F>
bool same_value(const F& place, const F& next) noexcept;
}  // namespace journal_detail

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
        if ((--references_ & count_mask) == 0) delete this;
    }
    std::uint32_t reference_count() const noexcept { return references_ & count_mask; }

    // The object belongs to a graph whose changes a journal records: the
    // graph it tracks, one that it tracked, or one read while objects were
    // born into it. Whatever a journaled object refers to is journaled too,
    // in the same journal.
    bool journaled() const noexcept { return (references_ & journal_mask) != 0; }
    // The number of the journal the object belongs to (change.hpp), 0 when
    // none.
    std::uint32_t journal_number() const noexcept { return references_ >> journal_shift; }
    bool same_journal(const Object& other) const noexcept {
        return ((references_ ^ other.references_) & journal_mask) == 0;
    }

    // Objects come from the model's arena (object_arena.hpp); a release
    // gives back the size of the object's own class.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;

    // Scratch word of the graph walks (copy, comparison, store). Zero outside
    // a walk; a walk sets it and clears it again before it returns or throws.
    mutable std::uint32_t walk_mark = 0;

protected:
    Object() noexcept : references_(journal_detail::born_into << journal_shift) {}
    // A copy is a new object: it belongs to no graph yet.
    Object(const Object&) noexcept : Object() {}
    // Objects are changed field by field, each change recorded; never
    // overwritten as a whole.
    Object& operator=(const Object&) = delete;

    // Assigns a field and records that the model changed (and, in a journaled
    // graph, what the field held). Writing the value the field holds already
    // changes nothing, so it records nothing: rebuilds that write every field
    // of a record, most of them unchanged, cost the journal only what moved.
    template <class Field, class Value>
    void assign(Field& field, Value&& value) {
        Field next(std::forward<Value>(value));
        if (journal_detail::same_value(field, next)) return;
        if (journaled() && journal_recording(journal_number()))
            journal_detail::FieldChange<Field>::record(*this, field);
        field = std::move(next);
        note_edit();
        if constexpr (journal_detail::IsRef<Field>::value)
            if (journaled() && field && !field->same_journal(*this)) journal_enter_graph(*this, *field);
    }

private:
    friend class ChangeJournal;
    void set_journal_number(std::uint32_t journal) const noexcept {
        references_ = (references_ & count_mask) | (journal << journal_shift);
    }

    // The reference count below, the number of the object's journal in the
    // top bits: a journaled object finds its journal without a pointer of
    // its own, and the setters' test stays one on a bit of the object.
    static constexpr std::uint32_t journal_shift = 27;
    static constexpr std::uint32_t count_mask = (1u << journal_shift) - 1;
    static constexpr std::uint32_t journal_mask = ~count_mask;
    static_assert((journal_mask >> journal_shift) + 1 == journal_detail::journal_numbers);
    mutable std::uint32_t references_;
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

    // Takes over a reference already counted for it, and gives one up
    // without releasing it: for code that keeps references in raw storage
    // (the journal's changes).
    static Ref adopt(T* counted) noexcept {
        Ref r;
        r.p_ = counted;
        return r;
    }
    T* detach() noexcept { return std::exchange(p_, nullptr); }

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

// ---------------------------------------------------------------------------
// The changes of fields.

namespace journal_detail {

template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// A write of `next` over `place` would leave the place as it is: the same
// object for a reference (an equal but distinct object is a change), the same
// text, the same bytes for a basic value (so 0.0 over -0.0 is a change, and a
// NaN over the same NaN is none).
template <class F>
bool same_value(const F& place, const F& next) noexcept {
    if constexpr (IsRef<F>::value)
        return place.get() == next.get();
    else if constexpr (std::is_same_v<F, std::string>)
        return place == next;
    else
        return std::memcmp(&place, &next, sizeof(F)) == 0;
}

// A change whose place lies `where` bytes into its holder.
template <class F>
F& field_of(const Change& c) {
    return *reinterpret_cast<F*>(reinterpret_cast<char*>(c.holder) + c.where);
}

inline Change field_change(Object& holder, const void* field, const ChangeKind& kind) {
    Change c;
    holder.retain();
    c.holder = &holder;
    c.kind = &kind;
    c.where = static_cast<std::uint32_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(&holder));
    return c;
}

inline void keep_nothing(Change&) noexcept {}
inline std::size_t no_bytes(const Change&) noexcept { return 0; }

// A basic value: its bytes.
template <class F>
struct FieldChange {
    static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= sizeof(std::uint64_t),
                  "a field the journal records is a basic value, a reference or a string");
    static void exchange(Change& c) {
        F& place = field_of<F>(c);
        F live = place;
        std::memcpy(&place, &c.value.bits, sizeof(F));
        std::memcpy(&c.value.bits, &live, sizeof(F));
    }
    inline static const ChangeKind kind{&exchange, &keep_nothing, &no_bytes};
    static void record(Object& holder, const F& field) {
        Change c = field_change(holder, &field, kind);
        std::memcpy(&c.value.bits, &field, sizeof(F));
        journal_record(c);
    }
};

// A reference: the object, held by the change.
template <class T>
struct FieldChange<Ref<T>> {
    static void exchange(Change& c) {
        Ref<T>& place = field_of<Ref<T>>(c);
        Ref<T> live = std::move(place);
        place = Ref<T>::adopt(static_cast<T*>(c.value.object));
        c.value.object = live.detach();
    }
    static void dispose(Change& c) noexcept {
        if (c.value.object) c.value.object->release();
    }
    static void held(const Change& c, ChangeKind::HeldVisit visit, void* context) {
        if (c.value.object) visit(*c.value.object, context);
    }
    inline static const ChangeKind kind{&exchange, &dispose, &no_bytes, false, &held};
    static void record(Object& holder, const Ref<T>& field) {
        Change c = field_change(holder, &field, kind);
        c.value.object = field.get();
        if (c.value.object) c.value.object->retain();
        journal_record(c);
    }
};

// A string: a copy of its text.
template <>
struct FieldChange<std::string> {
    static void exchange(Change& c) { field_of<std::string>(c).swap(*static_cast<std::string*>(c.value.block)); }
    static void dispose(Change& c) noexcept { delete static_cast<std::string*>(c.value.block); }
    static std::size_t held_bytes(const Change& c) noexcept {
        return sizeof(std::string) + static_cast<const std::string*>(c.value.block)->capacity();
    }
    inline static const ChangeKind kind{&exchange, &dispose, &held_bytes};
    static void record(Object& holder, const std::string& field) {
        Change c = field_change(holder, &field, kind);
        c.value.block = new std::string(field);
        journal_record(c);
    }
};

}  // namespace journal_detail

}  // namespace model
