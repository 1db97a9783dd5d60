// LINKED_LIST [G]: an ordered list with a cursor, positions counted from 1.
//
// The cursor is an index: 0 is "before" the first item, count + 1 is "after"
// the last, 1 to count is on an item. A list searches either by identity or,
// after `compare_objects`, by the items' value equality (`is_equal`).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/containers/container_support.hpp"

namespace model {

template <class E>
class LINKED_LIST : public Object, private Items<LINKED_LIST<E>, E> {
    using Base = Items<LINKED_LIST<E>, E>;
    friend Base;

public:
    using item_type = E;
    static constexpr bool cells_are_places = false;

    LINKED_LIST() = default;
    static Ref<LINKED_LIST> make() { return make_ref<LINKED_LIST>(); }

    std::int32_t count() const { return static_cast<std::int32_t>(this->items_.size()); }
    bool is_empty() const { return this->items_.empty(); }

    // Items by position, 1 to count.
    const E& i_th(std::int32_t i) const { return this->items_[offset(i)]; }
    void put_i_th(E v, std::int32_t i) {
        this->put_item(offset(i), std::move(v));
    }
    const E& first() const { return i_th(1); }
    const E& last() const { return i_th(count()); }

    // Adds v at the end; the cursor keeps its item (or stays after).
    void extend(E v) {
        const bool was_after = index_ == count() + 1 && index_ > 0;
        record_presence(this->items_.size(), true);
        this->items_.push_back(std::move(v));
        if (was_after) ++index_;
        note_edit();
        this->enter(this->items_.back());
    }
    // Adds v at the front; the cursor keeps its item.
    void put_front(E v) { insert_at(std::move(v), 1); }
    // Inserts v so that it becomes item i (1 to count + 1).
    void insert_at(E v, std::int32_t i) {
        if (i < 1 || i > count() + 1) fail_index("LINKED_LIST", i, 1, count() + 1);
        const std::size_t at = static_cast<std::size_t>(i - 1);
        record_presence(at, true);
        this->items_.insert(this->items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(v));
        if (index_ >= i) ++index_;
        note_edit();
        this->enter(this->items_[at]);
    }

    // Cursor.
    std::int32_t index() const { return index_; }
    bool before() const { return index_ == 0; }
    bool after() const { return index_ == count() + 1; }
    bool off() const { return before() || after(); }
    void start() { set_index(is_empty() ? 0 : 1); }
    void finish() { set_index(count()); }
    void forth() { set_index(std::min(index_ + 1, count() + 1)); }
    void back() { set_index(std::max(index_ - 1, 0)); }
    void go_i_th(std::int32_t i) {
        if (i < 0 || i > count() + 1) fail_index("LINKED_LIST", i, 0, count() + 1);
        set_index(i);
    }
    const E& item() const { return i_th(index_); }
    void replace(E v) { put_i_th(std::move(v), index_); }

    // Removes the item at the cursor; the cursor moves to its right neighbour.
    void remove() {
        const std::size_t at = offset(index_);
        record_presence(at, false);
        this->items_.erase(this->items_.begin() + static_cast<std::ptrdiff_t>(at));
        note_edit();
    }
    // Removes item i (1 to count); the cursor keeps its item where it can.
    void remove_i_th(std::int32_t i) {
        const std::size_t at = offset(i);
        record_presence(at, false);
        this->items_.erase(this->items_.begin() + static_cast<std::ptrdiff_t>(at));
        if (index_ > i) --index_;
        note_edit();
    }
    // Removes the first occurrence of v (by the list's comparison), if any.
    bool prune(const E& v) {
        const std::int32_t i = index_of(v, 1);
        if (i == 0) return false;
        remove_i_th(i);
        return true;
    }
    void wipe_out() {
        this->record_whole();
        this->items_.clear();
        index_ = 0;
        note_edit();
    }

    // Searching, by the list's comparison mode.
    bool has(const E& v) const { return index_of(v, 1) != 0; }
    // Position of the n-th occurrence of v, or 0.
    std::int32_t index_of(const E& v, std::int32_t occurrence) const {
        std::int32_t seen = 0;
        const auto& items = this->items_;
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items_equal(items[k], v, object_comparison_) && ++seen == occurrence)
                return static_cast<std::int32_t>(k + 1);
        return 0;
    }
    // Moves the cursor to the first occurrence of v at or after it, or after.
    void search(const E& v) {
        std::int32_t i = std::max(index_, 1);
        while (i <= count() && !items_equal(this->items_[static_cast<std::size_t>(i - 1)], v, object_comparison_)) ++i;
        set_index(i);
    }

    bool object_comparison() const { return object_comparison_; }
    void compare_objects() { assign(object_comparison_, true); }
    void compare_references() { assign(object_comparison_, false); }

    Base& items() { return *this; }
    const Base& items() const { return *this; }
    auto begin() const { return this->items_.begin(); }
    auto end() const { return this->items_.end(); }

    static const TypeInfo& type_info() {
        static const TypeInfo& info = keep_type(list_type<LINKED_LIST>(TypeKind::linked_list, "LINKED_LIST"));
        return info;
    }
    const TypeInfo& type() const override { return type_info(); }

protected:
    template <class C>
    static TypeInfo list_type(TypeKind kind, const char* name) {
        return container_type<C, E, &LINKED_LIST::storage>(
            kind, name,
            {container_scalar<LINKED_LIST, bool, &LINKED_LIST::object_comparison_>("object_comparison"),
             cursor_attribute()});
    }

private:
    static std::vector<E>& storage(Object& o) { return static_cast<LINKED_LIST&>(o).items_; }

    // Moving the cursor is not an edit: iterating a list must not make the
    // campaign differ from its saved state.
    static Attribute cursor_attribute() {
        Attribute a = container_scalar<LINKED_LIST, std::int32_t, &LINKED_LIST::index_>("index");
        a.compared = false;
        return a;
    }
    void set_index(std::int32_t i) { index_ = i; }
    std::size_t offset(std::int32_t i) const {
        if (i < 1 || i > count()) fail_index("LINKED_LIST", i, 1, count());
        return static_cast<std::size_t>(i - 1);
    }

    // An item added (present) or taken out (held by the change) at a
    // position, with the cursor before: exchanging takes the item out or
    // puts it back, and the cursor with it.
    static constexpr std::uint32_t present_bit = 0x80000000u;
    static void exchange_presence(Change& c) {
        auto& list = static_cast<LINKED_LIST&>(*c.holder);
        auto& items = list.items_;
        const auto at = static_cast<std::ptrdiff_t>(c.where);
        const bool was_present = (c.extra & present_bit) != 0;
        const auto cursor = static_cast<std::int32_t>(c.extra & ~present_bit);
        if (was_present) {
            Base::hold(c, items[c.where]);
            items.erase(items.begin() + at);
        } else {
            items.insert(items.begin() + at, Base::take_value(c));
        }
        c.extra = static_cast<std::uint32_t>(list.index_) | (was_present ? 0u : present_bit);
        list.index_ = cursor;
    }
    static void dispose_presence(Change& c) noexcept {
        if ((c.extra & present_bit) == 0) Base::dispose_value(c);
    }
    static void held_presence(const Change& c, ChangeKind::HeldVisit visit, void* context) {
        if ((c.extra & present_bit) == 0) Base::held_value(c, visit, context);
    }
    inline static const ChangeKind presence_kind{&exchange_presence, &dispose_presence, &Base::no_bytes, false,
                                                 is_ref_v<E> ? &held_presence : nullptr};

    void record_presence(std::size_t at, bool present) {
        if (!this->recording()) return;
        Change c = Base::change_of(*this, presence_kind, static_cast<std::uint32_t>(at));
        c.extra = static_cast<std::uint32_t>(index_) | (present ? present_bit : 0u);
        if (!present) Base::hold(c, this->items_[at]);
        journal_record(c);
    }

    bool object_comparison_ = false;
    std::int32_t index_ = 0;
};

// GAME_LIST [G]: the list class of the default rule tables and the sprite data
// lists; stored with exactly the attributes of LINKED_LIST.
template <class E>
class GAME_LIST : public LINKED_LIST<E> {
public:
    GAME_LIST() = default;
    static Ref<GAME_LIST> make() { return make_ref<GAME_LIST>(); }

    static const TypeInfo& type_info() {
        static const TypeInfo& info =
            keep_type(LINKED_LIST<E>::template list_type<GAME_LIST>(TypeKind::game_list, "GAME_LIST"));
        return info;
    }
    const TypeInfo& type() const override { return type_info(); }
};

}  // namespace model
