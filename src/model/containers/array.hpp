// ARRAY [G]: items indexed from `lower` to `upper`.
#pragma once

#include <cstdint>
#include <vector>

#include "model/containers/container_support.hpp"

namespace model {

template <class E>
class ARRAY : public Object, private Items<ARRAY<E>, E> {
    using Base = Items<ARRAY<E>, E>;
    friend Base;

public:
    using item_type = E;
    static constexpr bool cells_are_places = false;

    ARRAY() = default;

    // An array indexed lower..upper with default items (empty when upper < lower).
    static Ref<ARRAY> make(std::int32_t lower, std::int32_t upper) {
        auto a = make_ref<ARRAY>();
        a->lower_ = lower;
        a->upper_ = upper < lower ? lower - 1 : upper;
        a->items_.assign(static_cast<std::size_t>(a->upper_ - a->lower_ + 1), E{});
        return a;
    }

    std::int32_t lower() const { return lower_; }
    std::int32_t upper() const { return upper_; }
    std::int32_t count() const { return static_cast<std::int32_t>(this->items_.size()); }
    bool valid_index(std::int32_t i) const { return i >= lower_ && i <= upper_; }

    const E& item(std::int32_t i) const { return this->items_[offset(i)]; }
    const E& operator[](std::int32_t i) const { return item(i); }
    void put(E v, std::int32_t i) {
        this->put_item(offset(i), std::move(v));
    }

    // Stores v at i, widening the bounds to include i. Widening is an edit
    // of its own: the value stored may equal the new items' default, and
    // then `put` records and notes nothing.
    void force(E v, std::int32_t i) {
        auto& items = this->items_;
        const bool widened = items.empty() || i < lower_ || i > upper_;
        if (widened) this->record_whole();
        if (items.empty()) {
            lower_ = upper_ = i;
            items.assign(1, E{});
        } else if (i < lower_) {
            items.insert(items.begin(), static_cast<std::size_t>(lower_ - i), E{});
            lower_ = i;
        } else if (i > upper_) {
            items.resize(items.size() + static_cast<std::size_t>(i - upper_));
            upper_ = i;
        }
        if (widened) note_edit();
        put(std::move(v), i);
    }

    bool object_comparison() const { return object_comparison_; }
    void compare_objects() { assign(object_comparison_, true); }
    void compare_references() { assign(object_comparison_, false); }

    // The items, in index order (item `lower` first).
    Base& items() { return *this; }
    const Base& items() const { return *this; }

    static const TypeInfo& type_info() {
        static const TypeInfo& info = keep_type(container_type<ARRAY, E, &ARRAY::storage>(
            TypeKind::array, "ARRAY",
            {container_scalar<ARRAY, bool, &ARRAY::object_comparison_>("object_comparison"),
             container_scalar<ARRAY, std::int32_t, &ARRAY::lower_>("lower"),
             container_scalar<ARRAY, std::int32_t, &ARRAY::upper_>("upper")}));
        return info;
    }
    const TypeInfo& type() const override { return type_info(); }

private:
    static std::vector<E>& storage(Object& o) { return static_cast<ARRAY&>(o).items_; }
    std::size_t offset(std::int32_t i) const {
        if (!valid_index(i)) fail_index("ARRAY", i, lower_, upper_);
        return static_cast<std::size_t>(i - lower_);
    }

    bool object_comparison_ = false;
    std::int32_t lower_ = 1;
    std::int32_t upper_ = 0;
};

}  // namespace model
