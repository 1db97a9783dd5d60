/*
 * Checks the model's container types: the inclusive bounds and growth of ARRAY, value or identity
 * search and cursor movement in LINKED_LIST, stable ordering in SORTED_TWO_WAY_LIST, the compact
 * form and ordering of DATE, and the type-descriptor step that fills containers of basic items
 * from raw bytes. Each test builds its containers directly and checks the results through the
 * public accessors.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/containers/array.hpp"
#include "model/containers/date.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_position.hpp"
#include "model/containers/sorted_two_way_list.hpp"
#include "model/containers/string_8.hpp"

using namespace model;

TEST(Array, BoundsAndItems) {
    // Bounds are inclusive, so 0 to 29 holds 30 items. put takes the value first and the index
    // second.
    auto a = ARRAY<std::int32_t>::make(0, 29);
    EXPECT_EQ(a->lower(), 0);
    EXPECT_EQ(a->upper(), 29);
    EXPECT_EQ(a->count(), 30);
    a->put(4, 29);
    EXPECT_EQ(a->item(29), 4);
    EXPECT_THROW(a->item(30), std::out_of_range);
    EXPECT_THROW(a->item(-1), std::out_of_range);

    // A lower bound above the upper makes an empty array. force grows the array to include the
    // index, downward as well, and the gap slot at 2 reads 0.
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

    // A new list compares by identity; compare_objects switches has and index_of to value
    // equality.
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
    // index_of(v, n) gives the 1-based position of the n-th occurrence, so the second 4 is at 3.
    // prune removes the first 4 and leaves 8 in front.
    EXPECT_EQ(ints->index_of(4, 2), 3);
    EXPECT_TRUE(ints->prune(4));
    EXPECT_EQ(ints->first(), 8);
}

TEST(LinkedList, CursorMovesAndRemoval) {
    auto list = LINKED_LIST<std::int32_t>::make();
    // An empty list reports its cursor as before the start.
    EXPECT_TRUE(list->before());
    for (int v : {10, 20, 30}) list->extend(v);
    list->start();
    EXPECT_EQ(list->item(), 10);
    list->forth();
    // After start and forth the cursor is on 20; removing it leaves 10 and 30.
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
    // By now the list is 5, 10, 30, 40, so 40 is found at position 4 and position 5 is out of
    // range.
    list->search(40);
    EXPECT_EQ(list->index(), 4);
    EXPECT_THROW(list->i_th(5), std::out_of_range);
}

namespace {
struct Dated {
    // Builds a sorted list of June 1941 dates from day numbers, inserted in the order given.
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

    // Strings are ordered by their text, whatever order they were added in.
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

// Readers fill a whole container of basic items in one step from bytes at
// any alignment: the container then holds exactly those items, whatever it
// held before; containers of references offer no such step.
TEST(ContainerDescriptor, AssignsBasicItemsFromBytesAtAnyAlignment) {
    struct Case {
        const char* what;
        const TypeInfo& type;
        std::size_t width;
    };
    const Case cases[] = {
        {"STRING_8", STRING_8::type_info(), 1},
        {"ARRAY [INTEGER_16]", ARRAY<std::int16_t>::type_info(), 2},
        {"ARRAY [REAL_64]", ARRAY<double>::type_info(), 8},
        {"LINKED_LIST [REAL_32]", LINKED_LIST<float>::type_info(), 4},
        {"MAP [INTEGER_32]", MAP<std::int32_t>::type_info(), 4},
    };
    // One spare leading byte lets the items start at an odd address, which tests unaligned reads.
    // Seven items of the widest, 8-byte type fit after it.
    std::vector<unsigned char> bytes(1 + 7 * 8);
    // Each position gets a different byte, so a shifted or reordered copy would not match.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(0x31 + i * 7);
    for (const Case& c : cases) {
        ASSERT_NE(c.type.assign_items, nullptr) << c.what;
        // Counts of 0, 1 and 7 cover empty, single and several items.
        for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(7)}) {
            Ref<Object> o(c.type.create());
            c.type.resize(*o, 3);  // what it held before goes
            c.type.assign_items(*o, bytes.data() + 1, n);
            ASSERT_EQ(c.type.count(*o), n) << c.what << ", " << n << " items";
            for (std::size_t i = 0; i < n; ++i)
                EXPECT_EQ(std::memcmp(c.type.element_address(*o, i), bytes.data() + 1 + i * c.width, c.width), 0)
                    << c.what << ", item " << i;
        }
    }
    // Containers of references have a null assign_items, so readers must fill them item by item.
    EXPECT_EQ(ARRAY<Ref<STRING_8>>::type_info().assign_items, nullptr);
    EXPECT_EQ(LINKED_LIST<Ref<MAP_POSITION>>::type_info().assign_items, nullptr);
}
