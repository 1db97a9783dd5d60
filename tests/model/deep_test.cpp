/*
 * Tests deep copy and deep comparison over object graphs, together with the reference-identity
 * equality and edit revision counter they sit beside. The local NODE record is registered through
 * a RecordBuilder so the deep walk can see its reference and scalar attributes. sample() builds a
 * small graph with a cycle, a shared string, a list that holds one node twice and a grid. Most
 * tests copy that graph and compare the result. The copy must be equal to the original, share no
 * object with it, and reproduce the same sharing and cycles inside itself. Later tests check very
 * long and very deep graphs, null roots, list cursors and records that reach no other object.
 */
#include "model/deep.hpp"

#include <gtest/gtest.h>

#include <set>

#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/journal.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_position.hpp"
#include "model/containers/string_8.hpp"

using namespace model;

namespace {

// A record that can form cycles and share strings.
class NODE : public Object {
    MODEL_RECORD(NODE)
public:
    // The Ref fields are the links the deep walk follows; value and weight are plain scalars that
    // are compared by value.
    Ref<NODE> next;
    Ref<STRING_8> label;
    Ref<LINKED_LIST<Ref<NODE>>> children;
    Ref<MAP<std::int32_t>> grid;
    float weight = 0.0f;
    std::int32_t value = 0;
};

const TypeInfo& NODE::type_info() {
    // The static local builds the descriptor once, on the first call. The attributes are
    // registered in an order different from the layout order that LayoutOrderOfATestRecord
    // expects.
    static const TypeInfo& info = keep_type(RecordBuilder<NODE>("NODE")
                                                .attribute<&NODE::value>("value")
                                                .attribute<&NODE::next>("next")
                                                .attribute<&NODE::weight>("weight")
                                                .attribute<&NODE::label>("label")
                                                .attribute<&NODE::children>("children")
                                                .attribute<&NODE::grid>("grid")
                                                .build());
    return info;
}

// Tests whose graphs contain cycles hold their root in a Graph, so that release_graph is handed
// the root when the test's scope ends.
struct Graph {
    Ref<NODE> root;
    ~Graph() { release_graph(root); }
};

// root -> b -> root (a cycle); both share one label; root's children list
// holds b twice; b has an integer grid.
Ref<NODE> sample() {
    auto root = make_ref<NODE>();
    auto b = make_ref<NODE>();
    auto shared = STRING_8::make("shared");
    root->value = 1;
    root->weight = 0.5f;
    root->label = shared;
    root->next = b;
    b->value = 2;
    b->label = shared;
    b->next = root;
    root->children = LINKED_LIST<Ref<NODE>>::make();
    // b goes into the list twice. A correct copy must map both entries to the same copied node,
    // not to two separate copies.
    root->children->extend(b);
    root->children->extend(b);
    b->grid = MAP<std::int32_t>::make(4, 3);
    // put_at takes the value first and then the coordinates, so item_at(2, 1) later reads 9.
    b->grid->put_at(9, 2, 1);
    return root;
}

// Collects the address of every object that for_each_reachable visits from root. Holding them in a
// set lets the copy test check that both graphs have the same size and share no address.
std::set<const Object*> reachable(const Object* root) {
    std::set<const Object*> all;
    for_each_reachable(root, [&](const Object& o) { all.insert(&o); });
    return all;
}

}  // namespace

TEST(Deep, LayoutOrderOfATestRecord) {
    std::vector<std::string> names;
    for (const auto& a : NODE::type_info().attributes) names.push_back(a.name);
    // Attributes were registered as value, next, weight, label, children, grid. The layout lists
    // the references first, in the order they were declared, followed by value and then weight.
    EXPECT_EQ(names, (std::vector<std::string>{"next", "label", "children", "grid", "value", "weight"}));
}

TEST(Deep, CopyOfAGraphWithSharingAndACycleIsEqualAndSharesNothing) {
    Graph original{sample()};
    Graph copy{deep_copy(original.root)};

    EXPECT_TRUE(deep_equal(original.root, copy.root));
    const auto before = reachable(original.root.get());
    const auto after = reachable(copy.root.get());
    EXPECT_EQ(before.size(), after.size());
    // Any address that turns up in both sets means the copy still points into the original graph.
    for (const Object* o : after) EXPECT_EQ(before.count(o), 0u) << "the copy shares an object with the original";

    // Sharing and the cycle are reproduced.
    EXPECT_EQ(copy.root->label, copy.root->next->label);
    EXPECT_EQ(copy.root->next->next, copy.root);
    EXPECT_EQ(copy.root->children->i_th(1), copy.root->next);
    EXPECT_EQ(copy.root->children->i_th(2), copy.root->next);
    EXPECT_EQ(copy.root->next->grid->item_at(2, 1), 9);
    EXPECT_EQ(copy.root->label->text(), "shared");
}

TEST(Deep, ComparisonFindsEachChangeDeepInside) {
    struct Change {
        const char* what;
        void (*apply)(NODE& root);
    };
    // Each change touches a different kind of data. The last one replaces b's label with a new
    // string of the same text, so only the sharing differs, and deep_equal must still see it.
    const Change changes[] = {
        {"an integer", [](NODE& r) { r.next->value = 3; }},
        {"a real", [](NODE& r) { r.weight = 0.25f; }},
        {"a string", [](NODE& r) { r.next->label->set_text("other"); }},
        {"a grid cell", [](NODE& r) { r.next->grid->put_at(1, 0, 0); }},
        {"a list item", [](NODE& r) { r.children->extend(r.next); }},
        {"a reference", [](NODE& r) { r.next->grid = nullptr; }},
        {"the sharing of a string", [](NODE& r) { r.next->label = STRING_8::make("shared"); }},
    };
    Graph original{sample()};
    for (const auto& c : changes) {
        Graph copy{deep_copy(original.root)};
        // Asserting equality before the change makes sure that a later failure comes from the
        // change alone.
        ASSERT_TRUE(deep_equal(original.root, copy.root));
        c.apply(*copy.root);
        EXPECT_FALSE(deep_equal(original.root, copy.root)) << c.what;
    }
}

TEST(Deep, ListCursorIsNotPartOfTheValue) {
    Graph original{sample()};
    Graph copy{deep_copy(original.root)};
    // finish() only moves the cursor, so the two graphs stay deep-equal.
    copy.root->children->finish();
    EXPECT_TRUE(deep_equal(original.root, copy.root));
}

TEST(Deep, CopyKeepsTheCursorAndComparisonMode) {
    auto list = LINKED_LIST<Ref<MAP_POSITION>>::make();
    list->extend(MAP_POSITION::make(1, 2));
    list->extend(MAP_POSITION::make(3, 4));
    list->compare_objects();
    // Indexes start at 1, so position 2 is the second item, (3, 4). The copy's item() therefore
    // reads x == 3.
    list->go_i_th(2);
    auto copy = deep_copy(list);
    EXPECT_EQ(copy->index(), 2);
    EXPECT_TRUE(copy->object_comparison());
    EXPECT_EQ(copy->item()->x(), 3);
}

TEST(Deep, StandardEqualityComparesReferencesByIdentity) {
    auto s = STRING_8::make("x");
    auto a = make_ref<NODE>(), b = make_ref<NODE>();
    a->label = s;
    b->label = s;
    // is_equal compares reference fields by identity. It is true while both nodes hold the same
    // string object and false once b holds a new string with the same text. STRING_8 compares its
    // own text by value.
    EXPECT_TRUE(a->is_equal(*b));
    b->label = STRING_8::make("x");
    EXPECT_FALSE(a->is_equal(*b));
    EXPECT_TRUE(STRING_8::make("abc")->is_equal(*STRING_8::make("abc")));
    EXPECT_FALSE(STRING_8::make("abc")->is_equal(*STRING_8::make("abd")));
}

TEST(Deep, NullRootsAndDistinctTypes) {
    // Two null roots count as equal. A null root against a non-null one, or objects of different
    // types, count as unequal. Copying a null root gives a null Ref.
    EXPECT_TRUE(deep_equal(static_cast<const Object*>(nullptr), nullptr));
    EXPECT_FALSE(deep_equal(MAP_POSITION::make(1, 1), Ref<MAP_POSITION>()));
    EXPECT_FALSE(deep_equal(MAP_POSITION::make(1, 1), STRING_8::make("a")));
    EXPECT_FALSE(deep_copy(Ref<NODE>()));
}

TEST(Deep, WalkOfAVeryLongListNeedsNoRecursion) {
    auto list = LINKED_LIST<Ref<MAP_POSITION>>::make();
    // With 100000 entries, a walk that recursed once per element would need 100000 nested calls.
    for (int i = 0; i < 100000; ++i) list->extend(MAP_POSITION::make(i, i));
    auto copy = deep_copy(list);
    EXPECT_TRUE(deep_equal(list, copy));
    EXPECT_EQ(copy->last()->x(), 99999);
}

TEST(Deep, WalkOfAVeryDeepChainNeedsNoRecursion) {
    Graph original{make_ref<NODE>()};
    NODE* end = original.root.get();
    for (int i = 1; i < 100000; ++i) {
        end->next = make_ref<NODE>();
        end = end->next.get();
        end->value = i;
    }
    // The last node points back to the root, so the walk must also handle a cycle that is 100000
    // links long.
    end->next = original.root;  // and back to the start
    Graph copy{deep_copy(original.root)};
    EXPECT_TRUE(deep_equal(original.root, copy.root));
    NODE* last = copy.root.get();
    // 99999 steps from the copied root reach the copy of the last node. Its next must be the
    // copied root, not the original one.
    for (int i = 1; i < 100000; ++i) last = last->next.get();
    EXPECT_EQ(last->value, 99999);
    EXPECT_EQ(last->next, copy.root);
    // Changing the far end of the chain must make the graphs unequal, which shows that the
    // comparison walks the whole chain.
    last->value = 0;
    EXPECT_FALSE(deep_equal(original.root, copy.root));
}

TEST(Deep, AnObjectAlsoHeldOutsideTheGraphIsStillOneObject) {
    // The label is held by the two nodes and by this test.
    auto label = STRING_8::make("held");
    Graph original{make_ref<NODE>()};
    original.root->next = make_ref<NODE>();
    original.root->label = label;
    original.root->next->label = label;
    Graph copy{deep_copy(original.root)};
    // The label has an owner outside the graph, yet the copy still gives both copied nodes one
    // shared new string.
    EXPECT_EQ(copy.root->label, copy.root->next->label);
    EXPECT_NE(copy.root->label, label);
    // A new string with the same text breaks the sharing, and that alone makes the graphs unequal.
    copy.root->next->label = STRING_8::make("held");
    EXPECT_FALSE(deep_equal(original.root, copy.root));
}

TEST(Deep, EditsAdvanceTheRevisionAndCursorMovesDoNot) {
    auto list = LINKED_LIST<std::int32_t>::make();
    list->extend(1);
    // The revision is read after the list is built, so only the cursor moves that follow are
    // measured.
    const auto r = edit_revision();
    list->start();
    list->forth();
    EXPECT_EQ(edit_revision(), r);
    auto p = MAP_POSITION::make(0, 0);
    // The revision is read after MAP_POSITION::make, so only set_x can advance it.
    const auto r2 = edit_revision();
    p->set_x(4);
    EXPECT_GT(edit_revision(), r2);
}

// A record that reaches no other object is copied without a graph's walk:
// the copy still holds every value, is an object of its own and belongs to
// no journal's graph, whatever graph the original belongs to.
TEST(Deep, ARecordThatReachesNothingIsCopiedWholeAndApart) {
    ChangeJournal journal;
    auto tiles = MAP<Ref<GAME_OBJECT>>::make(1, 1);
    auto tile = make_ref<TILE>();
    tile->set_type_id(2);
    tile->set_index(7);
    tile->set_movement_cost(3);
    tile->set_country_id(4);
    tile->set_control_id(5);
    tile->set_edge_id(6);
    tiles->put_at(tile, 0, 0);
    // Tracking the map makes the tile inside it journaled, which the assertion below relies on.
    journal.track(tiles);
    ASSERT_TRUE(tile->journaled());

    const Ref<TILE> copy = deep_copy(tile);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), tile.get());
    EXPECT_TRUE(deep_equal(copy, tile));
    EXPECT_EQ(copy->edge_id(), 6);
    // A reference count of 1 means that only copy holds the new tile.
    EXPECT_EQ(copy->reference_count(), 1u);
    EXPECT_FALSE(copy->journaled());
    copy->set_country_id(9);
    EXPECT_EQ(tile->country_id(), 4) << "the copy shares nothing with its original";
    // Stops the journal tracking the map before the test's locals are destroyed.
    journal.track(nullptr);
}
