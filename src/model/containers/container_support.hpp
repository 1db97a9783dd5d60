// What the container templates share: their descriptor, element naming and
// equality, and the items they keep, with the changes that put them back.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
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

// Builds the descriptor of one container instantiation C whose items are the
// std::vector<E> that Storage gives. The descriptor's item access is the raw
// access of the graph walks and of the object store, which fill new objects.
template <class C, class E, std::vector<E>& (*Storage)(Object&)>
TypeInfo container_type(TypeKind kind, const char* class_name, std::vector<Attribute> scalars) {
    static_assert(!std::is_same_v<E, bool>, "boolean containers are not used");
    TypeInfo t;
    t.kind = kind;
    t.class_name = class_name;
    t.full_name = std::string(class_name) + " [" + element_type_name<E>() + "]";
    t.attributes = std::move(scalars);
    t.create = [] { return static_cast<Object*>(new C()); };
    t.element = SlotTraits<E>::slot();
    t.count = [](const Object& o) { return Storage(const_cast<Object&>(o)).size(); };
    t.resize = [](Object& o, std::size_t n) { Storage(o).resize(n); };
    t.element_address = [](Object& o, std::size_t i) -> void* { return &Storage(o)[i]; };
    if constexpr (!is_ref_v<E>) {
        static_assert(std::is_trivially_copyable_v<E>);
        t.assign_items = [](Object& o, const void* items, std::size_t n) {
            std::vector<E>& v = Storage(o);
            v.resize(n);
            if (n > 0) std::memcpy(v.data(), items, n * sizeof(E));
        };
    }
    return t;
}

[[noreturn]] void fail_index(const char* container, long index, long lower, long upper);

// The items of a container C, as `items()` gives them: read freely, like a
// const vector. Writing through them is possible (a cell by `[]`, the whole
// vector by conversion, an item added at the end) and is a change like any
// other: in a journaled graph it is recorded before the write, so no write
// escapes the journal. The container's own operations record finer changes.
template <class C, class E>
class Items {
public:
    using value_type = E;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const E&;
    using const_reference = const E&;
    using const_iterator = typename std::vector<E>::const_iterator;
    using iterator = const_iterator;

    size_type size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    const_iterator cbegin() const noexcept { return items_.begin(); }
    const_iterator cend() const noexcept { return items_.end(); }
    const E& operator[](size_type i) const { return items_[i]; }
    const E& front() const { return items_.front(); }
    const E& back() const { return items_.back(); }
    const E* data() const noexcept { return items_.data(); }
    operator const std::vector<E>&() const noexcept { return items_; }

    // Item i, to be written: in a journaled graph its value now is recorded.
    // Containers outside one (the engine's work maps) are written freely.
    E& operator[](size_type i) {
        if (self().journaled()) to_be_written(static_cast<std::uint32_t>(i));
        return items_[i];
    }
    // Every item, to be written: in a journaled graph the whole container is
    // recorded (a copy of it).
    operator std::vector<E>&() {
        if (self().journaled()) to_be_written(all_items);
        return items_;
    }
    void push_back(E v) {
        if (self().journaled()) to_be_written(all_items);
        items_.push_back(std::move(v));
    }

    friend bool operator==(const Items& a, const Items& b) { return a.items_ == b.items_; }
    friend bool operator==(const Items& a, const std::vector<E>& b) { return a.items_ == b; }

protected:
    Items() = default;
    Items(const Items&) = default;
    Items& operator=(const Items&) = delete;

    static constexpr std::uint32_t all_items = 0xFFFFFFFFu;

    C& self() { return static_cast<C&>(*this); }
    bool recording() { return self().journaled() && journal_recording(self().journal_number()); }
    static std::vector<E>& items_of(Object& holder) { return static_cast<Items&>(static_cast<C&>(holder)).items_; }

    static Change change_of(C& holder, const ChangeKind& kind, std::uint32_t where) {
        Change c;
        holder.retain();
        c.holder = &holder;
        c.kind = &kind;
        c.where = where;
        return c;
    }

    // An item's value, kept in a change: bits, or a retained object.
    static void hold(Change& c, const E& v) {
        if constexpr (is_ref_v<E>) {
            c.value.object = v.get();
            if (c.value.object) c.value.object->retain();
        } else {
            static_assert(std::is_trivially_copyable_v<E> && sizeof(E) <= sizeof(std::uint64_t));
            std::memcpy(&c.value.bits, &v, sizeof(E));
        }
    }
    static void exchange_value(Change& c, E& place) {
        if constexpr (is_ref_v<E>) {
            using T = typename E::element_type;
            E live = std::move(place);
            place = E::adopt(static_cast<T*>(c.value.object));
            c.value.object = live.detach();
        } else {
            E live = place;
            std::memcpy(&place, &c.value.bits, sizeof(E));
            std::memcpy(&c.value.bits, &live, sizeof(E));
        }
    }
    static E take_value(Change& c) {
        if constexpr (is_ref_v<E>) {
            using T = typename E::element_type;
            return E::adopt(static_cast<T*>(std::exchange(c.value.object, nullptr)));
        } else {
            E v;
            std::memcpy(&v, &c.value.bits, sizeof(E));
            return v;
        }
    }
    static void dispose_value(Change& c) noexcept {
        if constexpr (is_ref_v<E>)
            if (c.value.object) c.value.object->release();
    }
    static std::size_t no_bytes(const Change&) noexcept { return 0; }
    // The object an item held, if any (its kind has no such call for basic
    // items).
    static void held_value(const Change& c, ChangeKind::HeldVisit visit, void* context) {
        if (c.value.object) visit(*c.value.object, context);
    }
    // An item in place: its old value.
    static void exchange_item(Change& c) { exchange_value(c, items_of(*c.holder)[c.where]); }
    inline static const ChangeKind item_kind{&exchange_item, &dispose_value, &no_bytes, C::cells_are_places,
                                             is_ref_v<E> ? &held_value : nullptr};

    void record_item(std::size_t i) {
        if (!recording()) return;
        Change c = change_of(self(), item_kind, static_cast<std::uint32_t>(i));
        hold(c, items_[i]);
        journal_record(c);
    }

    // Stores v as item i. Storing what the item holds already (the same
    // object, the same bytes) changes nothing and records nothing.
    void put_item(std::size_t i, E v) {
        E& place = items_[i];
        if (journal_detail::same_value(place, v)) return;
        record_item(i);
        place = std::move(v);
        note_edit();
        enter(place);
    }

    // The whole container: its items and its scalars (bounds, cursor,
    // comparison mode).
    struct Whole {
        std::vector<E> items;
        std::vector<unsigned char> scalars;
    };
    static void exchange_scalars(Object& holder, std::vector<unsigned char>& kept) {
        std::size_t at = 0;
        for (const Attribute& a : C::type_info().attributes) {
            const std::size_t n = memory_width(a.slot.code);
            unsigned char live[sizeof(std::uint64_t)];
            void* place = a.address_in(holder);
            std::memcpy(live, place, n);
            std::memcpy(place, kept.data() + at, n);
            std::memcpy(kept.data() + at, live, n);
            at += n;
        }
    }
    static void exchange_whole(Change& c) {
        Whole& w = *static_cast<Whole*>(c.value.block);
        items_of(*c.holder).swap(w.items);
        exchange_scalars(*c.holder, w.scalars);
    }
    static void dispose_whole(Change& c) noexcept { delete static_cast<Whole*>(c.value.block); }
    static std::size_t whole_bytes(const Change& c) noexcept {
        const Whole& w = *static_cast<const Whole*>(c.value.block);
        return sizeof(Whole) + w.items.capacity() * sizeof(E) + w.scalars.capacity();
    }
    // Every item the whole held: after a shrink, the items dropped are held
    // by this change alone.
    static void held_items(const Change& c, ChangeKind::HeldVisit visit, void* context) {
        if constexpr (is_ref_v<E>)
            for (const E& v : static_cast<const Whole*>(c.value.block)->items)
                if (v) visit(*v, context);
    }
    inline static const ChangeKind whole_kind{&exchange_whole, &dispose_whole, &whole_bytes, false,
                                              is_ref_v<E> ? &held_items : nullptr};

    // Records the whole container as it is now.
    void record_whole() {
        if (!recording()) return;
        auto* w = new Whole;
        w->items = items_;
        for (const Attribute& a : C::type_info().attributes) {
            const auto* place = static_cast<const unsigned char*>(a.address_in(self()));
            w->scalars.insert(w->scalars.end(), place, place + memory_width(a.slot.code));
        }
        Change c = change_of(self(), whole_kind, 0);
        c.value.block = w;
        journal_record(c);
    }

    // A written reference enters the journaled graph of its container.
    void enter(const E& v) {
        if constexpr (is_ref_v<E>)
            if (v && self().journaled() && !v->same_journal(self())) journal_enter_graph(self(), *v);
    }
    // What is written through a reference handed out enters the graph when
    // the journal next looks.
    static void settle(Object& holder, std::uint32_t where) {
        if constexpr (is_ref_v<E>) {
            auto& items = items_of(holder);
            if (where != all_items) {
                if (where < items.size() && items[where] && !items[where]->same_journal(holder))
                    journal_enter_graph(holder, *items[where]);
                return;
            }
            for (const E& v : items)
                if (v && !v->same_journal(holder)) journal_enter_graph(holder, *v);
        }
    }
    void settle_later(std::uint32_t where) {
        if constexpr (is_ref_v<E>) journal_settle_later(self(), &settle, where);
    }

    // A place handed out for writing, or all of them: recorded now, and
    // what is written there joins the graph when the journal next looks.
    void to_be_written(std::uint32_t where) {
        if (where == all_items)
            record_whole();
        else
            record_item(where);
        note_edit();
        settle_later(where);
    }

    std::vector<E> items_;
};

}  // namespace model
