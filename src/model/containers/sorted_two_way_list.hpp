// SORTED_TWO_WAY_LIST [G]: a list kept in the order of its items' own
// less-than (`is_less`). A new item goes to its ordered place, after the items
// equal to it, so entries of equal rank keep the order they were added in.
#pragma once

#include "model/containers/linked_list.hpp"

namespace model {

template <class E>
class SORTED_TWO_WAY_LIST : public LINKED_LIST<E> {
public:
    SORTED_TWO_WAY_LIST() = default;
    static Ref<SORTED_TWO_WAY_LIST> make() { return make_ref<SORTED_TWO_WAY_LIST>(); }

    // Inserts v at its ordered place.
    void extend(E v) {
        const auto& all = std::as_const(*this).items();
        std::int32_t position = 1;
        while (position <= this->count() && !less(v, all[static_cast<std::size_t>(position - 1)])) ++position;
        LINKED_LIST<E>::insert_at(std::move(v), position);
    }

    // Positional insertions would break the order.
    void put_front(E) = delete;
    void insert_at(E, std::int32_t) = delete;
    void put_i_th(E, std::int32_t) = delete;
    void replace(E) = delete;

    static bool less(const E& a, const E& b) {
        if (!a || !b) return !a && b;  // no object sorts first
        return a->is_less(*b);
    }

    static const TypeInfo& type_info() {
        static const TypeInfo& info = keep_type(
            LINKED_LIST<E>::template list_type<SORTED_TWO_WAY_LIST>(TypeKind::sorted_two_way_list,
                                                                     "SORTED_TWO_WAY_LIST"));
        return info;
    }
    const TypeInfo& type() const override { return type_info(); }
};

}  // namespace model
