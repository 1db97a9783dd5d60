#include <gtest/gtest.h>

#include "model/containers/array.hpp"
#include "model/containers/date.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/containers/sorted_two_way_list.hpp"
#include "model/containers/string_8.hpp"

using namespace model;

TEST(Array, BoundsAndItems) {
    auto a = ARRAY<std::int32_t>::make(0, 29);
    EXPECT_EQ(a->lower(), 0);
    EXPECT_EQ(a->upper(), 29);
    EXPECT_EQ(a->count(), 30);
    a->put(4, 29);
    EXPECT_EQ(a->item(29), 4);
    EXPECT_THROW(a->item(30), std::out_of_range);
    EXPECT_THROW(a->item(-1), std::out_of_range);

    auto b = ARRAY<std::int32_t>::make(1, 0);
    EXPECT_EQ(b->count(), 0);
    b->force(9, 3);
    EXPECT_EQ(b->lower(), 3);
    EXPECT_EQ(b->upper(), 3);
    b->force(2, 1);
    EXPECT_EQ(b->lower(), 1);
    EXPECT_EQ(b->item(1), 2);
    EXPECT_EQ(b->item(2), 0);
    EXPECT_EQ(b->item(3), 9);
}

TEST(LinkedList, SearchesByValueOrByIdentity) {
    auto p = MAP_POSITION::make(3, 7);
    auto same_place = MAP_POSITION::make(3, 7);
    auto list = LINKED_LIST<Ref<MAP_POSITION>>::make();
    list->extend(MAP_POSITION::make(1, 1));
    list->extend(p);

    EXPECT_TRUE(list->has(p));
    EXPECT_FALSE(list->has(same_place)) << "by identity";
    list->compare_objects();
    EXPECT_TRUE(list->has(same_place)) << "by value";
    EXPECT_EQ(list->index_of(same_place, 1), 2);
    EXPECT_FALSE(list->has(MAP_POSITION::make(7, 3)));

    auto ints = LINKED_LIST<std::int32_t>::make();
    ints->extend(4);
    ints->extend(8);
    ints->extend(4);
    EXPECT_EQ(ints->index_of(4, 2), 3);
    EXPECT_TRUE(ints->prune(4));
    EXPECT_EQ(ints->first(), 8);
}

TEST(LinkedList, CursorMovesAndRemoval) {
    auto list = LINKED_LIST<std::int32_t>::make();
    EXPECT_TRUE(list->before());
    for (int v : {10, 20, 30}) list->extend(v);
    list->start();
    EXPECT_EQ(list->item(), 10);
    list->forth();
    list->remove();
    EXPECT_EQ(list->item(), 30) << "cursor on the right neighbour";
    list->forth();
    EXPECT_TRUE(list->after());
    list->extend(40);
    EXPECT_TRUE(list->after()) << "extend keeps the cursor after";
    list->go_i_th(1);
    list->put_front(5);
    EXPECT_EQ(list->item(), 10) << "put_front keeps the cursor's item";
    EXPECT_EQ(list->i_th(1), 5);
    list->search(40);
    EXPECT_EQ(list->index(), 4);
    EXPECT_THROW(list->i_th(5), std::out_of_range);
}

namespace {
struct Dated {
    static Ref<SORTED_TWO_WAY_LIST<Ref<DATE>>> list_of(std::initializer_list<std::int32_t> days) {
        auto l = SORTED_TWO_WAY_LIST<Ref<DATE>>::make();
        for (auto d : days) l->extend(DATE::make(1941, 6, d));
        return l;
    }
};
}  // namespace

TEST(SortedTwoWayList, KeepsItsItemsInOrder) {
    auto l = Dated::list_of({22, 1, 30, 22, 5});
    std::vector<std::int32_t> days;
    for (const auto& d : *l) days.push_back(d->day());
    EXPECT_EQ(days, (std::vector<std::int32_t>{1, 5, 22, 22, 30}));

    // Equal items keep the order they were added in.
    auto first = DATE::make(1941, 6, 22);
    auto second = DATE::make(1941, 6, 22);
    auto l2 = SORTED_TWO_WAY_LIST<Ref<DATE>>::make();
    l2->extend(first);
    l2->extend(second);
    EXPECT_EQ(l2->i_th(1), first);
    EXPECT_EQ(l2->i_th(2), second);

    auto names = SORTED_TWO_WAY_LIST<Ref<STRING_8>>::make();
    for (const char* n : {"Smith", "Adams", "Brown"}) names->extend(STRING_8::make(n));
    EXPECT_EQ(names->first()->text(), "Adams");
    EXPECT_EQ(names->last()->text(), "Smith");
}

TEST(Date, CompactFormIsChronological) {
    auto d = DATE::make(1941, 6, 22);
    EXPECT_EQ(d->ordered_compact_date(), 127206934);
    EXPECT_EQ(d->year(), 1941);
    EXPECT_EQ(d->month(), 6);
    EXPECT_EQ(d->day(), 22);
    EXPECT_TRUE(DATE::make(1941, 6, 21)->is_less(*d));
    EXPECT_TRUE(DATE::make(1940, 12, 31)->is_less(*DATE::make(1941, 1, 1)));
    EXPECT_FALSE(d->is_less(*DATE::make(1941, 6, 22)));
}
