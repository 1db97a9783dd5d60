#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/containers/array.hpp"
#include "model/deep.hpp"
#include "model/journal.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_position.hpp"
#include "model/records/map_text.hpp"
#include "model/containers/string_8.hpp"
#include "reach_table.hpp"
#include "seed_sweep.hpp"

using namespace model;

namespace {

using Tiles = MAP<Ref<GAME_OBJECT>>;
using Positions = LINKED_LIST<Ref<MAP_POSITION>>;
using Numbers = ARRAY<std::int32_t>;
using Parts = LINKED_LIST<Ref<Object>>;

Ref<TILE> new_tile(std::int32_t owner) {
    auto t = make_ref<TILE>();
    t->set_type_id(1);
    t->set_country_id(owner);
    return t;
}

// A small graph of every kind of place: a map of tiles, a list, an array
// and a string, under one root.
struct Graph {
    ChangeJournal journal;
    Ref<Parts> root = Parts::make();
    Ref<Tiles> tiles = Tiles::make(3, 2);
    Ref<Positions> positions = Positions::make();
    Ref<Numbers> numbers = Numbers::make(1, 4);
    Ref<STRING_8> text = STRING_8::make("text");

    Graph() {
        for (std::int32_t y = 0; y < 2; ++y)
            for (std::int32_t x = 0; x < 3; ++x) tiles->put_at(new_tile(x + y), x, y);
        positions->extend(MAP_POSITION::make(1, 1));
        positions->extend(MAP_POSITION::make(2, 2));
        positions->go_i_th(1);
        for (const Ref<Object>& part : std::vector<Ref<Object>>{tiles, positions, numbers, text}) root->extend(part);
        journal.track(root);
    }
    ~Graph() { journal.track(nullptr); }

    TILE& tile(std::int32_t x, std::int32_t y) const { return static_cast<TILE&>(*tiles->item_at(x, y)); }
};

struct Edit {
    const char* name;
    std::function<void(Graph&)> apply;
};

const std::vector<Edit>& edits() {
    static const std::vector<Edit> all = {
        {"field", [](Graph& g) { g.tile(1, 1).set_country_id(8); }},
        {"cell", [](Graph& g) { g.tiles->put_at(new_tile(5), 2, 0); }},
        {"cell emptied", [](Graph& g) { g.tiles->put_at(Ref<GAME_OBJECT>{}, 0, 1); }},
        {"map resized", [](Graph& g) { g.tiles->resize_map(2, 3); }},
        {"list extended", [](Graph& g) { g.positions->extend(MAP_POSITION::make(0, 1)); }},
        {"list front", [](Graph& g) { g.positions->put_front(MAP_POSITION::make(0, 1)); }},
        {"list item removed at the cursor", [](Graph& g) { g.positions->remove(); }},
        {"list item replaced", [](Graph& g) { g.positions->put_i_th(MAP_POSITION::make(4, 4), 2); }},
        {"list wiped", [](Graph& g) { g.positions->wipe_out(); }},
        {"list compares objects", [](Graph& g) { g.positions->compare_objects(); }},
        {"array item", [](Graph& g) { g.numbers->put(6, 2); }},
        {"array widened", [](Graph& g) { g.numbers->force(1, 7); }},
        {"string", [](Graph& g) { g.text->set_text("other"); }},
        {"item written through items()", [](Graph& g) { g.numbers->items()[0] = 3; }},
        {"items bound for writing", [](Graph& g) {
             std::vector<std::int32_t>& all = g.numbers->items();
             all.assign(4, 9);
         }},
        {"item added through items()", [](Graph& g) { g.positions->items().push_back(MAP_POSITION::make(5, 5)); }},
        {"a new object changed after it joined",
         [](Graph& g) {
             auto t = new_tile(0);
             g.tiles->put_at(t, 1, 0);
             t->set_control_id(4);
         }},
        {"an object changed after it left",
         [](Graph& g) {
             auto t = g.tiles->item_at(0, 0);
             g.tiles->put_at(new_tile(0), 0, 0);
             static_cast<TILE&>(*t).set_country_id(7);
             g.tiles->put_at(t, 0, 0);
         }},
    };
    return all;
}

}  // namespace

TEST(ChangeJournal, EveryKindOfChangeIsUndoneAndRedoneInPlace) {
    for (const Edit& e : edits()) {
        SCOPED_TRACE(e.name);
        Graph g;
        const Ref<Object> before = deep_copy(g.root);
        const std::int32_t cursor = g.positions->index();
        JournalState start = JournalState::keep(g.journal);
        e.apply(g);
        const Ref<Object> after = deep_copy(g.root);
        ASSERT_FALSE(deep_equal(before, after)) << "the edit changes something";
        JournalState end = JournalState::keep(g.journal);
        EXPECT_EQ(g.journal.held_bytes(), g.journal.walked_held_bytes());
        EXPECT_GT(g.journal.held_bytes(), 0u);

        start.restore();
        EXPECT_TRUE(deep_equal(g.root, before));
        EXPECT_EQ(g.positions->index(), cursor) << "the cursor goes back with the items it moved with";
        end.restore();
        EXPECT_TRUE(deep_equal(g.root, after));
        start.restore();
        EXPECT_TRUE(deep_equal(g.root, before));
    }
}

// A write of what a place holds already records nothing, touches nothing
// and is no edit; any other write records its one place. Either way undo and
// redo give back exactly the states before and after.
TEST(ChangeJournal, AWriteRecordsOnlyWhenItChangesItsPlace) {
    struct Write {
        const char* name;
        std::function<void(Graph&, FONT&)> apply;
        bool changes;
    };
    const Write writes[] = {
        {"an integer field set to its value", [](Graph& g, FONT&) { g.tile(1, 1).set_country_id(2); }, false},
        {"an integer field set to another", [](Graph& g, FONT&) { g.tile(1, 1).set_country_id(3); }, true},
        {"a text set to its text", [](Graph& g, FONT&) { g.text->set_text("text"); }, false},
        {"a text set to another", [](Graph& g, FONT&) { g.text->set_text("texts"); }, true},
        {"a reference set to the object it holds",
         [](Graph&, FONT& f) { f.set_face_name(f.face_name_string()); }, false},
        {"a reference set to an equal but distinct object", [](Graph&, FONT& f) { f.set_face_name(STRING_8::make("river")); }, true},
        {"a reference emptied", [](Graph&, FONT& f) { f.set_face_name(nullptr); }, true},
        {"a map cell set to the tile it holds", [](Graph& g, FONT&) { g.tiles->put_at(g.tiles->item_at(2, 1), 2, 1); },
         false},
        {"a map cell set to an equal copy",
         [](Graph& g, FONT&) { g.tiles->put_at(deep_copy(g.tiles->item_at(2, 1)), 2, 1); }, true},
        {"an array item set to its value", [](Graph& g, FONT&) { g.numbers->put(g.numbers->item(3), 3); }, false},
        {"an array item set to another", [](Graph& g, FONT&) { g.numbers->put(5, 3); }, true},
        {"a list item set to the object it holds",
         [](Graph& g, FONT&) { g.positions->put_i_th(g.positions->i_th(2), 2); }, false},
        {"a flag set to its value", [](Graph& g, FONT&) { g.positions->compare_references(); }, false},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        Graph g;
        auto font = make_ref<FONT>();
        font->set_face_name(STRING_8::make("river"));
        g.root->extend(font);
        const Ref<Object> before = deep_copy(g.root);
        JournalState start = JournalState::keep(g.journal);
        JournalMark mark = JournalMark::open(g.journal);
        const ChangeJournal::TouchPoint point = g.journal.touch_point();
        const std::size_t held = g.journal.held_bytes();
        const std::uint64_t revision = edit_revision();

        w.apply(g, *font);
        std::size_t touches = 0;
        ASSERT_TRUE(g.journal.touched_since(point, [&](const ChangeJournal::Touch&) { ++touches; }));
        EXPECT_EQ(touches, w.changes ? 1u : 0u);
        EXPECT_EQ(g.journal.held_bytes() > held, w.changes);
        EXPECT_EQ(g.journal.held_bytes(), g.journal.walked_held_bytes());
        EXPECT_EQ(edit_revision() != revision, w.changes);
        EXPECT_EQ(mark.changed(*g.root), !deep_equal(before, g.root));
        EXPECT_EQ(mark.differs(), !deep_equal(before, g.root));

        const Ref<Object> after = deep_copy(g.root);
        JournalState end = JournalState::keep(g.journal);
        start.restore();
        EXPECT_TRUE(deep_equal(g.root, before));
        end.restore();
        EXPECT_TRUE(deep_equal(g.root, after));
    }
}

TEST(ChangeJournal, StatesOnBranchesStayReachableAndUnneededChangesGo) {
    Graph g;
    JournalState base = JournalState::keep(g.journal);
    g.tile(0, 0).set_country_id(1);
    JournalState first = JournalState::keep(g.journal);
    base.restore();
    // A change after going back starts a branch beside the first one.
    g.tile(0, 0).set_country_id(2);
    g.positions->extend(MAP_POSITION::make(9, 9));
    JournalState second = JournalState::keep(g.journal);

    struct Visit {
        const JournalState* state;
        std::int32_t owner;
        std::int32_t positions;
    };
    const Visit visits[] = {{&first, 1, 2}, {&second, 2, 3}, {&base, 0, 2}, {&second, 2, 3}, {&first, 1, 2}};
    for (const Visit& v : visits) {
        v.state->restore();
        EXPECT_EQ(g.tile(0, 0).country_id(), v.owner);
        EXPECT_EQ(g.positions->count(), v.positions);
    }

    const std::size_t with_both = g.journal.held_bytes();
    second = JournalState();
    EXPECT_LT(g.journal.held_bytes(), with_both) << "the second branch went";
    base = JournalState();
    first = JournalState();
    EXPECT_EQ(g.journal.held_bytes(), 0u) << "no state kept: no change held";
    g.tile(0, 0).set_country_id(3);
    EXPECT_EQ(g.journal.held_bytes(), 0u) << "and none recorded";
}

// The held bytes are a running sum; walking every kept change must give the
// same figure after any sequence of edits, restores and states let go. The
// edits hand no object to two changes (a shared one counts as only a change
// keeps it when its change is counted, which a later walk may not repeat).
TEST(ChangeJournal, HeldBytesKeptAsARunningSumEqualWhatAWalkFinds) {
    struct Run {
        std::uint32_t seed;
        bool retiring;
    };
    for (const Run run : {Run{1, false}, Run{2, false}, Run{3, false}, Run{1, true}, Run{2, true}, Run{3, true}}) {
        const std::uint32_t seed = run.seed;
        const bool retiring = run.retiring;
        SCOPED_TRACE("seed " + std::to_string(seed) + (retiring ? ", retiring" : ""));
        Graph g;
        // Changes let go of wait now and then across several steps, whose
        // counts must not mistake what they hold for what only a kept change
        // holds.
        g.journal.set_retiring(retiring);
        auto layer = [] {
            auto l = Tiles::make(2, 2);
            for (std::int32_t k = 0; k < 4; ++k) l->put_at(new_tile(k), k % 2, k / 2);
            return l;
        };
        g.root->extend(layer());
        std::mt19937 random(seed);
        auto draw = [&](std::uint32_t n) { return static_cast<std::int32_t>(random() % n); };
        ChangeJournal& journal = g.journal;
        std::vector<JournalState> states;
        states.push_back(JournalState::keep(g.journal));
        std::size_t most = 0;
        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const std::int32_t x = draw(3), y = draw(2), what = draw(12);
            switch (what) {
                case 0: g.tile(x, y).set_country_id(draw(9)); break;
                case 1: g.tiles->put_at(new_tile(draw(9)), x, y); break;
                case 2: g.root->put_i_th(layer(), 5); break;
                case 3: g.positions->extend(MAP_POSITION::make(x, y)); break;
                case 4:
                    if (!g.positions->is_empty()) g.positions->remove_i_th(1 + draw(g.positions->count()));
                    break;
                case 5:
                    if (!g.positions->is_empty())
                        g.positions->put_i_th(MAP_POSITION::make(x, y), 1 + draw(g.positions->count()));
                    break;
                case 6: g.numbers->put(draw(9), 1 + draw(4)); break;
                case 7: g.text->set_text(std::string(static_cast<std::size_t>(draw(40)), 'x')); break;
                case 8:
                case 9: states.push_back(JournalState::keep(g.journal)); break;
                case 10: states[static_cast<std::size_t>(draw(states.size()))].restore(); break;
                default:
                    // The oldest state or another one let go.
                    if (states.size() > 1) states.erase(states.begin() + (draw(2) == 0 ? 0 : draw(states.size())));
                    break;
            }
            if (states.size() > 12) states.erase(states.begin());
            if (retiring && draw(4) == 0) journal.release_retired();
            // Asked now and then, so that counts wait across several steps.
            if (draw(3) == 0) {
                const std::size_t held = journal.held_bytes();
                ASSERT_EQ(held, journal.walked_held_bytes());
                most = std::max(most, held);
            }
        }
        EXPECT_GT(most, 0u);
        ASSERT_EQ(journal.held_bytes(), journal.walked_held_bytes());
        states.clear();
        EXPECT_EQ(journal.held_bytes(), 0u) << "no state kept: no change held";
    }
}

// The tiles a shrink drops are kept alive by its step alone: they count in
// the history's memory while the step holds them, and no longer once it is
// undone (they are back in the map) or let go.
TEST(ChangeJournal, TilesAShrinkDropsCountInTheMemoryOfTheStepThatHoldsThem) {
    constexpr std::int32_t w = 20, h = 10, kept_w = 5, kept_h = 4;
    constexpr std::size_t dropped = w * h - kept_w * kept_h;
    struct Shrunk {
        Graph g;
        Ref<Tiles> layer = Tiles::make(w, h);
        JournalState before, after;
        std::size_t held = 0, walked = 0;
        // The program holds every tile too when `shared`: none is the
        // step's alone.
        explicit Shrunk(bool shared) {
            std::vector<Ref<TILE>> tiles;
            for (std::int32_t i = 0; i < w * h; ++i) {
                tiles.push_back(new_tile(i % 3));
                layer->put_at(tiles.back(), i % w, i / w);
            }
            g.root->extend(layer);
            if (!shared) tiles.clear();
            before = JournalState::keep(g.journal);
            layer->resize_map(kept_w, kept_h);
            after = JournalState::keep(g.journal);
            held = g.journal.held_bytes();
            walked = g.journal.walked_held_bytes();
        }
    };
    Shrunk shared(true);
    Shrunk s(false);
    ChangeJournal& journal = s.g.journal;
    EXPECT_EQ(shared.held, shared.walked);
    EXPECT_EQ(s.held, s.walked);
    EXPECT_GE(s.held, shared.held + dropped * sizeof(Object)) << "every dropped tile counts";

    s.before.restore();
    ASSERT_EQ(s.layer->width(), w);
    EXPECT_EQ(journal.held_bytes(), journal.walked_held_bytes());
    EXPECT_LT(journal.held_bytes(), s.held) << "undone, the tiles are the map's again";
    s.after.restore();
    EXPECT_EQ(journal.held_bytes(), s.held) << "redone, the step holds them again";
    EXPECT_EQ(journal.held_bytes(), journal.walked_held_bytes());

    s.before = JournalState();
    EXPECT_EQ(journal.held_bytes(), 0u) << "the step let go: nothing held";
    EXPECT_EQ(journal.walked_held_bytes(), 0u);
}

// While retiring, a change no state needs any more keeps what it held (the
// tile it replaced, and its holder) until it is released, whichever way that
// comes: the call, tracking another graph or the journal's end. Its memory
// leaves the count at once. Without retiring it is let go at once.
TEST(ChangeJournal, RetiredChangesHoldWhatTheyHeldUntilTheyAreLetGo) {
    struct Case {
        const char* name;
        bool retiring;
        std::function<void(std::unique_ptr<Graph>&)> let_go;  // null: nothing waits
    };
    const Case cases[] = {
        {"not retiring", false, nullptr},
        {"released", true, [](std::unique_ptr<Graph>& g) { g->journal.release_retired(); }},
        {"another graph tracked", true, [](std::unique_ptr<Graph>& g) { g->journal.track(Parts::make()); }},
        {"the journal ends", true, [](std::unique_ptr<Graph>& g) { g.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = std::make_unique<Graph>();
        g->journal.set_retiring(c.retiring);
        const Ref<GAME_OBJECT> replaced = g->tiles->item_at(2, 1);
        const Ref<Object> holder = g->tiles;
        const std::uint32_t replaced_refs = replaced->reference_count(), holder_refs = holder->reference_count();
        JournalState before = JournalState::keep(g->journal);
        g->tiles->put_at(new_tile(7), 2, 1);
        g->tile(0, 0).set_country_id(4);
        JournalState after = JournalState::keep(g->journal);
        ASSERT_EQ(replaced->reference_count(), replaced_refs) << "the step holds it instead of the map";
        ASSERT_GT(g->journal.held_bytes(), 0u);

        before = JournalState();  // its two changes are needed no more
        EXPECT_EQ(g->journal.held_bytes(), 0u) << "their memory leaves the count at once";
        EXPECT_EQ(g->journal.walked_held_bytes(), 0u);
        if (!c.let_go) {
            EXPECT_EQ(g->journal.retired_count(), 0u);
            EXPECT_EQ(replaced->reference_count(), replaced_refs - 1) << "let go at once";
            EXPECT_EQ(holder->reference_count(), holder_refs);
            continue;
        }
        EXPECT_EQ(g->journal.retired_count(), 2u);
        EXPECT_EQ(replaced->reference_count(), replaced_refs) << "still held by the retired change";
        EXPECT_EQ(holder->reference_count(), holder_refs + 1) << "the holder too";
        c.let_go(g);
        EXPECT_EQ(replaced->reference_count(), replaced_refs - 1);
        if (g) {
            EXPECT_EQ(g->journal.retired_count(), 0u);
            // The tracked graph, if still the same, is as the edits left it.
            if (g->journal.root() == g->root) {
                EXPECT_EQ(g->tile(2, 1).country_id(), 7);
                EXPECT_EQ(g->tile(0, 0).country_id(), 4);
                EXPECT_EQ(holder->reference_count(), holder_refs);
            }
        }
    }
}

TEST(ChangeJournal, ObjectsJoinAndLeaveTheJournaledGraph) {
    auto outside = new_tile(0);
    auto fresh_map = Tiles::make(2, 2);
    {
        Graph g;
        EXPECT_TRUE(g.tiles->journaled());
        EXPECT_TRUE(g.tile(2, 1).journaled());
        EXPECT_FALSE(outside->journaled());

        // Stored into the graph: joined, with what it refers to.
        auto wrapper = Parts::make();
        wrapper->extend(outside);
        g.root->extend(wrapper);
        EXPECT_TRUE(wrapper->journaled());
        EXPECT_TRUE(outside->journaled());

        // Written through items(): joins when the journal next looks.
        auto written = new_tile(1);
        g.tiles->items()[1] = written;
        JournalState look = JournalState::keep(g.journal);
        EXPECT_TRUE(written->journaled());

        // Containers outside the graph are written freely.
        fresh_map->items()[0] = new_tile(4);
        EXPECT_FALSE(fresh_map->journaled());
        EXPECT_FALSE(fresh_map->items()[0]->journaled());
    }
    // Tracking another graph takes the flag off the objects still held.
    EXPECT_FALSE(outside->journaled());

    // A graph read while objects are born journaled needs no walk.
    ChangeJournal journal;
    Ref<Tiles> read;
    {
        BornJournaled born(journal);
        read = Tiles::make(1, 1);
    }
    EXPECT_TRUE(read->journaled());
    EXPECT_FALSE(Tiles::make(1, 1)->journaled());
}

TEST(ChangeJournal, StatesOfAnotherGraphAreNoLongerValid) {
    JournalState kept;
    {
        Graph g;
        kept = JournalState::keep(g.journal);
        EXPECT_TRUE(kept.valid());
    }
    Graph other;
    EXPECT_FALSE(kept.valid());
    other.tile(0, 0).set_country_id(6);
    kept.restore();
    EXPECT_EQ(other.tile(0, 0).country_id(), 6) << "a state of another graph restores nothing";
}

// Two open campaigns in one program: each journal records its own graph,
// and an object goes with the graph it was last stored into.
TEST(ChangeJournal, JournalsSideBySideKeepTheirOwnGraphs) {
    Graph a, b;
    EXPECT_NE(a.journal.number(), b.journal.number());
    EXPECT_EQ(ChangeJournal::of(a.tile(0, 0)), &a.journal);
    EXPECT_EQ(ChangeJournal::of(*b.tiles), &b.journal);
    EXPECT_EQ(ChangeJournal::of(*new_tile(0)), nullptr);

    JournalState a_start = JournalState::keep(a.journal);
    JournalState b_start = JournalState::keep(*b.root);
    a.tile(0, 0).set_country_id(5);
    b.tile(0, 0).set_country_id(6);
    a_start.restore();
    EXPECT_EQ(a.tile(0, 0).country_id(), 0);
    EXPECT_EQ(b.tile(0, 0).country_id(), 6) << "the other journal's graph stays";
    b_start.restore();
    EXPECT_EQ(b.tile(0, 0).country_id(), 0);

    // A tile taken out of b and stored into a joins a's journal.
    const Ref<GAME_OBJECT> moved = b.tiles->item_at(1, 0);
    b.tiles->put_at(new_tile(0), 1, 0);
    a.tiles->put_at(moved, 2, 1);
    EXPECT_EQ(ChangeJournal::of(*moved), &a.journal);
    JournalState placed = JournalState::keep(a.journal);
    JournalMark b_mark = JournalMark::open(b.journal);
    static_cast<TILE&>(*moved).set_country_id(4);
    EXPECT_FALSE(b_mark.differs()) << "its change is a's, not b's";
    placed.restore();
    EXPECT_EQ(static_cast<TILE&>(*moved).country_id(), 1);

    // Objects made on this thread while b reads are born into b; those made
    // meanwhile on another thread are not.
    Ref<Tiles> read, elsewhere;
    {
        BornJournaled born(b.journal);
        read = Tiles::make(1, 1);
        std::thread([&] { elsewhere = Tiles::make(1, 1); }).join();
    }
    EXPECT_EQ(ChangeJournal::of(*read), &b.journal);
    EXPECT_FALSE(elsewhere->journaled());
}

TEST(ChangeJournal, HandlesOutlivingTheirGraphOrJournalAreNoLongerValid) {
    Graph g;
    JournalState kept = JournalState::keep(g.journal);
    JournalMark mark = JournalMark::open(*g.root);
    ASSERT_TRUE(kept.valid() && mark.valid());
    g.journal.track(Parts::make());
    EXPECT_FALSE(kept.valid()) << "the journal tracks another graph";
    EXPECT_FALSE(mark.valid());

    // A journal made after one went may take its number: the handles of the
    // one that went stay invalid and restore nothing.
    std::uint32_t number = 0;
    {
        ChangeJournal gone;
        gone.track(g.root);
        number = gone.number();
        kept = JournalState::keep(gone);
        mark = JournalMark::open(gone);
        g.tile(0, 0).set_country_id(2);
    }
    EXPECT_FALSE(g.tiles->journaled()) << "a journal that goes takes its number off its graph";
    ChangeJournal next;
    next.track(g.root);
    EXPECT_EQ(next.number(), number);
    EXPECT_FALSE(kept.valid());
    kept.restore();
    EXPECT_EQ(g.tile(0, 0).country_id(), 2);
    EXPECT_FALSE(mark.differs());
    EXPECT_EQ(mark.evaluations(), 0u);

    // Every number taken: one more journal is refused, not given a number
    // that another journal's objects carry.
    std::vector<std::unique_ptr<ChangeJournal>> all;
    EXPECT_THROW(
        for (int i = 0; i < 1000; ++i) all.push_back(std::make_unique<ChangeJournal>()), std::length_error);
    all.pop_back();
    EXPECT_NO_THROW(ChangeJournal{});
}

// The record of touched places names each holder and place an edit, an
// undo or a redo touched since a point, and says nothing (false) where it
// cannot see back to the point: across a time without recording, a graph
// tracked anew, or more touches than it holds.
TEST(ChangeJournal, TouchedSinceNamesThePlacesOfEditsUndoAndRedo) {
    Graph g;
    auto touched = [&](const ChangeJournal::TouchPoint& since) {
        std::vector<std::pair<const Object*, std::uint32_t>> found;
        const bool reached = g.journal.touched_since(since, [&](const ChangeJournal::Touch& t) {
            found.emplace_back(t.holder, t.map_cell ? t.where : 0xFFFFFFFFu);
        });
        return std::make_pair(reached, found);
    };
    using Found = std::vector<std::pair<const Object*, std::uint32_t>>;
    // Nothing kept: nothing is recorded, and no point is usable.
    const ChangeJournal::TouchPoint idle = g.journal.touch_point();
    g.tile(0, 0).set_country_id(4);
    EXPECT_FALSE(touched(idle).first);

    JournalState start = JournalState::keep(g.journal);
    const ChangeJournal::TouchPoint point = g.journal.touch_point();
    EXPECT_EQ(touched(point), std::make_pair(true, Found{}));
    g.tiles->put_at(new_tile(7), 2, 1);
    g.tile(1, 0).set_country_id(5);
    const Found edits{{g.tiles.get(), 5u}, {&g.tile(1, 0), 0xFFFFFFFFu}};
    EXPECT_EQ(touched(point), std::make_pair(true, edits));
    const ChangeJournal::TouchPoint edited = g.journal.touch_point();
    JournalState after = JournalState::keep(g.journal);
    start.restore();
    const auto undone = touched(edited);
    ASSERT_TRUE(undone.first);
    EXPECT_EQ(std::set(undone.second.begin(), undone.second.end()), std::set(edits.begin(), edits.end()));

    // Recording stops while no state is kept and no mark open.
    const ChangeJournal::TouchPoint before_gap = g.journal.touch_point();
    start = JournalState();
    after = JournalState();
    g.tile(0, 1).set_country_id(6);
    start = JournalState::keep(g.journal);
    EXPECT_FALSE(touched(before_gap).first);

    // More touches than the record holds (recorded for an open mark alone,
    // which keeps none of them).
    JournalMark mark = JournalMark::open(g.journal);
    start = JournalState();
    const ChangeJournal::TouchPoint long_ago = g.journal.touch_point();
    for (std::int32_t n = 1; n <= (1 << 17) + 1; ++n) g.numbers->put(n, 1);
    EXPECT_FALSE(touched(long_ago).first);

    const ChangeJournal::TouchPoint last = g.journal.touch_point();
    g.journal.track(Parts::make());
    EXPECT_FALSE(touched(last).first);
}

TEST(JournalMark, ChangedAnswersAsAComparisonWithACopyTakenAtTheMark) {
    const Edit cases[] = {
        {"an equal copy placed", [](Graph& g) { g.tiles->put_at(deep_copy(g.tiles->item_at(1, 0)), 1, 0); }},
        {"a field set to its value", [](Graph& g) { g.tile(2, 1).set_country_id(g.tile(2, 1).country_id()); }},
        {"a field changed and changed back",
         [](Graph& g) {
             g.tile(2, 1).set_country_id(9);
             g.tile(2, 1).set_country_id(3);
         }},
        {"a field changed", [](Graph& g) { g.tile(2, 1).set_country_id(9); }},
        {"another tile placed", [](Graph& g) { g.tiles->put_at(new_tile(7), 0, 0); }},
        {"a tile shared by two cells", [](Graph& g) { g.tiles->put_at(g.tiles->item_at(0, 0), 1, 0); }},
        {"the map resized", [](Graph& g) { g.tiles->resize_map(3, 1); }},
        {"the list changed", [](Graph& g) { g.positions->extend(MAP_POSITION::make(0, 0)); }},
        {"an equal copy changed after it was placed",
         [](Graph& g) {
             auto copy = deep_copy(g.tiles->item_at(1, 1));
             g.tiles->put_at(copy, 1, 1);
             static_cast<TILE&>(*copy).set_edge_id(2);
         }},
    };
    for (const Edit& e : cases) {
        SCOPED_TRACE(e.name);
        Graph g;
        // One tile shared by two cells before the mark: replacing it at one of
        // them by an equal copy is a change to a deep comparison.
        g.tiles->put_at(g.tiles->item_at(2, 0), 2, 1);
        const Ref<Object> copy = deep_copy(g.root);
        JournalMark mark = JournalMark::open(g.journal);
        e.apply(g);
        const auto& parts = static_cast<const Parts&>(*copy).items();
        EXPECT_EQ(mark.changed(*g.tiles), !deep_equal(parts[0], g.tiles));
        EXPECT_EQ(mark.changed(*g.positions), !deep_equal(parts[1], g.positions));
        EXPECT_EQ(mark.changed(*g.root), !deep_equal(copy, g.root));
    }

    Graph g;
    g.tiles->put_at(g.tiles->item_at(2, 0), 2, 1);
    JournalMark mark = JournalMark::open(g.journal);
    g.tiles->put_at(deep_copy(g.tiles->item_at(2, 1)), 2, 1);
    EXPECT_TRUE(mark.changed(*g.tiles)) << "a shared tile replaced at one place by an equal copy";
}

TEST(JournalMark, ChangedAttributeFollowsWhatTheAttributeHolds) {
    Graph g;
    auto holder = make_ref<TERRAIN>();
    holder->set_name("river");
    g.root->extend(holder);
    JournalMark mark = JournalMark::open(g.journal);
    EXPECT_FALSE(mark.changed(*holder, "name"));
    holder->set_name("river");  // another string, equal
    EXPECT_FALSE(mark.changed(*holder, "name"));
    holder->set_name("road");
    EXPECT_TRUE(mark.changed(*holder, "name"));
    EXPECT_FALSE(mark.changed(*holder, "id"));
    holder->set_id(4);
    EXPECT_TRUE(mark.changed(*holder, "id"));
    EXPECT_THROW(mark.changed(*holder, "no such attribute"), std::logic_error);

    // An object that joined after the mark has nothing to compare with.
    auto joined = Positions::make();
    g.root->extend(joined);
    EXPECT_TRUE(mark.changed(*joined));
}

// A mark that sees thousands of a map's cells change, each twice, answers
// as it does for a few; undo and redo put every cell back.
TEST(JournalMark, ManyCellsOfOneMapAnswerAsAFewDo) {
    using Numbers2 = MAP<std::int32_t>;
    constexpr std::int32_t w = 64, h = 32;
    const std::int32_t changed_cells[] = {10, 1500};
    for (const std::int32_t count : changed_cells) {
        SCOPED_TRACE(count);
        Graph g;
        auto numbers = Numbers2::make(w, h);
        auto tiles = Tiles::make(w, h);
        for (std::int32_t i = 0; i < w * h; ++i) {
            numbers->put_at(i, i % w, i / w);
            tiles->put_at(new_tile(i % 7), i % w, i / w);
        }
        g.root->extend(numbers);
        g.root->extend(tiles);
        const Ref<Object> before = deep_copy(g.root);
        JournalState start = JournalState::keep(g.journal);
        JournalMark mark = JournalMark::open(g.journal);
        // Every cell changed twice, the way a stroke passes over a cell.
        for (std::int32_t round = 0; round < 2; ++round)
            for (std::int32_t i = 0; i < count; ++i) {
                numbers->put_at(-i - round, i % w, i / w);
                tiles->put_at(new_tile(8 + round), i % w, i / w);
            }
        EXPECT_TRUE(mark.differs());
        EXPECT_TRUE(mark.changed(*numbers));
        EXPECT_TRUE(mark.changed(*tiles));
        const Ref<Object> after = deep_copy(g.root);
        JournalState end = JournalState::keep(g.journal);
        EXPECT_EQ(g.journal.held_bytes(), g.journal.walked_held_bytes());

        // Back to the values at the mark, in equal copies of the tiles.
        for (std::int32_t i = 0; i < count; ++i) {
            numbers->put_at(i, i % w, i / w);
            tiles->put_at(new_tile(i % 7), i % w, i / w);
        }
        EXPECT_FALSE(mark.differs());
        EXPECT_FALSE(mark.changed(*numbers));
        EXPECT_FALSE(mark.changed(*tiles));
        numbers->put_at(-1, w - 1, h - 1);
        EXPECT_TRUE(mark.differs()) << "a change after the answer is seen";

        start.restore();
        EXPECT_TRUE(deep_equal(g.root, before));
        EXPECT_FALSE(mark.differs());
        end.restore();
        EXPECT_TRUE(deep_equal(g.root, after));
        EXPECT_TRUE(mark.differs());
    }
}

// Objects that join the graph after a mark have no value at it, however
// many join and leave again (those that left are let go meanwhile).
TEST(JournalMark, ObjectsThatJoinedAfterTheMarkStayNewThroughThousandsOfJoins) {
    Graph g;
    const Ref<GAME_OBJECT> first = g.tiles->item_at(0, 0), second = g.tiles->item_at(1, 0);
    JournalMark mark = JournalMark::open(g.journal);
    const Ref<TILE> kept = new_tile(3);
    g.tiles->put_at(kept, 1, 0);
    for (std::int32_t i = 0; i < 6000; ++i) g.tiles->put_at(new_tile(i), 0, 0);
    g.tiles->put_at(Ref<GAME_OBJECT>{}, 1, 0);
    for (std::int32_t i = 0; i < 6000; ++i) g.tiles->put_at(new_tile(i), 0, 0);
    // kept left the graph and comes back: it is still new to the mark, and a
    // change of it is no change of a value the mark knows.
    g.tiles->put_at(kept, 1, 0);
    EXPECT_TRUE(mark.changed(*kept));
    kept->set_country_id(4);
    g.tiles->put_at(deep_copy(first), 0, 0);
    g.tiles->put_at(deep_copy(second), 1, 0);
    EXPECT_FALSE(mark.differs()) << "equal copies in every cell";
    EXPECT_FALSE(mark.changed(*g.tiles));
    g.tiles->put_at(kept, 0, 0);
    EXPECT_TRUE(mark.differs());
}

// A mark keeps the single fields a record changed in, not the whole record:
// its answers stay those of a comparison with copies taken at the mark
// through fields set away and back, a reference to an equal copy that is
// changed later, and undo and redo.
TEST(JournalMark, FieldsSetAwayAndBackAnswerAsCopiesAtTheMarkDo) {
    Graph g;
    auto font = make_ref<FONT>();
    font->set_face_name(STRING_8::make("river"));
    font->set_size(10);
    g.root->extend(font);
    TILE& tile = g.tile(1, 0);
    const Ref<Object> root_then = deep_copy(g.root), font_then = deep_copy(font),
                      tile_then = deep_copy(Ref<Object>(&tile));
    const std::int32_t owner = tile.country_id(), controller = tile.control_id();
    JournalState start = JournalState::keep(g.journal);
    JournalMark mark = JournalMark::open(g.journal);

    auto agrees = [&](const char* step) {
        SCOPED_TRACE(step);
        const auto& was_tile = static_cast<const TILE&>(*tile_then);
        const auto& was_font = static_cast<const FONT&>(*font_then);
        EXPECT_EQ(mark.differs(), !deep_equal(root_then, g.root));
        EXPECT_EQ(mark.changed(*g.root), !deep_equal(root_then, g.root));
        EXPECT_EQ(mark.changed(tile), !deep_equal(tile_then, Ref<Object>(&tile)));
        EXPECT_EQ(mark.changed(*font), !deep_equal(font_then, font));
        EXPECT_EQ(mark.changed(tile, "country_id"), tile.country_id() != was_tile.country_id());
        EXPECT_EQ(mark.changed(tile, "control_id"), tile.control_id() != was_tile.control_id());
        EXPECT_EQ(mark.changed(*font, "face_name"), font->face_name() != was_font.face_name());
        EXPECT_EQ(mark.changed(*font, "size"), font->size() != was_font.size());
    };
    agrees("nothing yet");
    tile.set_country_id(owner + 5);
    agrees("owner set away");
    tile.set_control_id(controller + 3);
    agrees("controller set away too");
    tile.set_country_id(owner);
    agrees("owner back");
    tile.set_control_id(controller);
    agrees("controller back");
    font->set_face_name(STRING_8::make("river"));
    agrees("an equal copy of the face name");
    font->face_name_string()->set_text("road");
    agrees("the copy changed after it was placed");
    font->face_name_string()->set_text("river");
    agrees("the copy changed back");
    font->set_size(12);
    tile.set_country_id(owner + 1);
    agrees("size and owner changed");
    // More fields of one record than it holds in place.
    const std::int32_t edge = tile.edge_id(), cost = tile.movement_cost();
    tile.set_control_id(controller + 2);
    tile.set_edge_id(edge + 4);
    tile.set_movement_cost(cost + 1);
    agrees("four fields of the tile changed");
    EXPECT_TRUE(mark.changed(tile, "edge_id"));
    EXPECT_TRUE(mark.changed(tile, "movement_cost"));
    tile.set_edge_id(edge);
    tile.set_movement_cost(cost);
    agrees("two of them back");
    EXPECT_FALSE(mark.changed(tile, "edge_id"));
    EXPECT_FALSE(mark.changed(tile, "movement_cost"));

    const Ref<Object> edited = deep_copy(g.root);
    JournalState end = JournalState::keep(g.journal);
    start.restore();
    EXPECT_TRUE(deep_equal(g.root, root_then));
    agrees("undone");
    end.restore();
    EXPECT_TRUE(deep_equal(g.root, edited));
    agrees("redone");
}

// A whole layer written cell by cell, each cell a copy of an entry of a
// small palette (some equal to what the cell held): the mark keeps every
// cell's value at the mark and answers, through later edits of single
// cells, of the new objects, a resize and undo and redo, as a comparison
// with a copy taken at the mark does.
TEST(JournalMark, ALayerWrittenCellByCellAnswersAsACopyAtTheMarkDoes) {
    constexpr std::int32_t w = 64, h = 40;
    Graph g;
    auto layer = Tiles::make(w, h);
    for (std::int32_t i = 0; i < w * h; ++i) layer->put_at(new_tile(i % 3), i % w, i / w);
    g.root->extend(layer);
    const Ref<Object> root_then = deep_copy(g.root);
    const Ref<Object> layer_then = deep_copy(layer);
    JournalState start = JournalState::keep(g.journal);
    JournalMark mark = JournalMark::open(g.journal);

    auto agrees = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(mark.differs(), !deep_equal(root_then, g.root));
        EXPECT_EQ(mark.changed(*g.root), !deep_equal(root_then, g.root));
        EXPECT_EQ(mark.changed(*layer), !deep_equal(layer_then, layer));
        EXPECT_EQ(g.journal.held_bytes(), g.journal.walked_held_bytes());
    };
    const std::vector<Ref<TILE>> palette{new_tile(0), new_tile(1), new_tile(2), new_tile(5)};
    auto import = [&](std::int32_t shift) {
        for (std::int32_t i = 0; i < w * h; ++i) layer->put_at(deep_copy(palette[(i + shift) % 4]), i % w, i / w);
    };
    auto cell = [&](std::int32_t x, std::int32_t y) -> TILE& {
        return static_cast<TILE&>(*layer->item_at(x, y));
    };

    import(1);
    agrees("imported");
    const Ref<Object> imported = deep_copy(g.root);
    JournalState after_import = JournalState::keep(g.journal);

    cell(3, 2).set_control_id(9);
    agrees("a field of an imported tile");
    for (std::int32_t i = 0; i < w * h; ++i) layer->put_at(new_tile(i % 3), i % w, i / w);
    agrees("every cell back in an equal copy");
    layer->put_at(new_tile(7), 5, 5);
    agrees("one cell changed again");
    layer->put_at(new_tile((5 * w + 5) % 3), 5, 5);
    agrees("and back");
    cell(0, 0).set_country_id(4);
    agrees("a field of a tile that joined after the mark");
    cell(0, 0).set_country_id(0);
    layer->resize_map(w, h);
    agrees("the whole map recorded after its cells");
    import(0);
    agrees("imported again after the whole map");

    const Ref<Object> edited = deep_copy(g.root);
    JournalState end = JournalState::keep(g.journal);
    start.restore();
    EXPECT_TRUE(deep_equal(g.root, root_then));
    agrees("undone to the mark");
    after_import.restore();
    EXPECT_TRUE(deep_equal(g.root, imported));
    agrees("redone to the import");
    end.restore();
    EXPECT_TRUE(deep_equal(g.root, edited));
    agrees("redone to the end");
}

namespace {

// A layer as large as those whose comparisons pass over their items by the
// types the items have: tiles, with some named terrain pieces among them.
constexpr std::int32_t census_w = 64, census_h = 64;

Ref<TERRAIN> new_terrain(const std::string& name) {
    auto t = make_ref<TERRAIN>();
    t->set_name(name);
    return t;
}

Ref<Tiles> census_layer(bool terrain) {
    auto layer = Tiles::make(census_w, census_h);
    for (std::int32_t i = 0; i < census_w * census_h; ++i)
        layer->put_at(terrain && i % 97 == 0 ? Ref<GAME_OBJECT>(new_terrain("hill")) : Ref<GAME_OBJECT>(new_tile(i % 5)),
                      i % census_w, i / census_w);
    return layer;
}

}  // namespace

// Random edits of a large layer and of what lies beside it, each answered
// by every open question as a copy taken at its mark answers: fields of
// tiles, texts of terrain pieces (which only their types can reveal below
// the layer), cells replaced, emptied and shared, resizes across the size
// that keeps a census, undo and redo, pauses of the recording, and texts
// and tiles outside the layer. The census of the layer's types lives from
// mark to mark; the run shows that it was used.
namespace {

enum MarkEdit { mark_opened, tile_field, terrain_text, terrain_renamed, terrain_placed, tile_placed, emptied,
                shared, resized, restored, recording_paused, text_elsewhere, tile_elsewhere, mark_edits };
const char* const mark_edit_names[mark_edits] = {"mark opened", "tile field", "terrain text", "terrain renamed",
                                                 "terrain placed", "tile placed", "emptied", "shared", "resized",
                                                 "restored", "recording paused", "text elsewhere", "tile elsewhere"};

harkmoor_test::ReachTable mark_reach() {
    harkmoor_test::ReachTable reach("journal marks");
    reach.declare_all(mark_edit_names);
    return reach;
}

// One seed of the generator: 60 random edits, each counted in `reach`, and
// after each the questions asked of every open mark; the census passes are
// added to `passes`.
void marks_through_random_edits(std::uint32_t seed, harkmoor_test::ReachTable& reach, std::uint64_t& passes) {
    using Kind = MarkEdit;
    const auto& names = mark_edit_names;
    // Questions opened often, and the terrain pieces edited after them:
    // what the census must have counted.
    const Kind drawn[] = {mark_opened, mark_opened, mark_opened, tile_field, terrain_text, terrain_text,
                          terrain_renamed, terrain_placed, terrain_placed, tile_placed, emptied, shared,
                          resized, restored, recording_paused, text_elsewhere, text_elsewhere, tile_elsewhere};
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto below = [&](std::size_t n) { return static_cast<std::int32_t>(random() % n); };
        ChangeJournal journal;
        Ref<Parts> root = Parts::make();
        Ref<Tiles> layer = census_layer(seed % 2 == 0);
        const Ref<STRING_8> label = STRING_8::make("label");
        const Ref<TILE> marker = new_tile(1);
        root->extend(layer);
        root->extend(label);
        root->extend(marker);
        journal.track(root);
        struct Question {
            JournalMark mark;
            Ref<Object> root_then;
        };
        std::vector<Question> questions;
        std::vector<JournalState> states;
        auto open = [&] {
            questions.push_back({JournalMark::open(journal), deep_copy(root)});
            states.push_back(JournalState::keep(journal));
            if (questions.size() > 3) questions.erase(questions.begin());
            if (states.size() > 4) states.erase(states.begin());
        };
        open();
        auto cell = [&]() -> std::pair<std::int32_t, std::int32_t> {
            return {below(static_cast<std::size_t>(layer->width())), below(static_cast<std::size_t>(layer->height()))};
        };
        // One of the layer's objects of a kind, at random; the few terrain
        // pieces are searched for over the whole layer.
        auto find = [&](auto wanted) -> GAME_OBJECT* {
            std::vector<GAME_OBJECT*> found;
            for (std::int32_t y = 0; y < layer->height(); ++y)
                for (std::int32_t x = 0; x < layer->width(); ++x)
                    if (dynamic_cast<decltype(wanted)>(layer->item_at(x, y).get()))
                        found.push_back(layer->item_at(x, y).get());
            return found.empty() ? nullptr : found[static_cast<std::size_t>(below(found.size()))];
        };
        // The piece placed last is edited again half the time.
        Ref<TERRAIN> placed;
        auto terrain = [&]() -> TERRAIN* {
            if (placed && below(2) == 0) return placed.get();
            return static_cast<TERRAIN*>(find(static_cast<TERRAIN*>(nullptr)));
        };
        for (std::int32_t step = 0; step < 60; ++step) {
            const Kind kind = drawn[below(std::size(drawn))];
            const Ref<Object> before = deep_copy(root);
            const ChangeJournal::TouchPoint point_before = journal.touch_point();
            // A mark asks something new when the graph changed since the
            // newest open one was opened.
            const bool new_question = questions.empty() || !deep_equal(questions.back().root_then, root);
            switch (kind) {
                case mark_opened: open(); break;
                case tile_field:
                    if (auto* t = static_cast<TILE*>(find(static_cast<TILE*>(nullptr)))) t->set_country_id(below(9));
                    break;
                case terrain_text:
                    if (TERRAIN* t = terrain()) t->name_string()->set_text(below(2) ? "hill" : "marsh");
                    break;
                case terrain_renamed:
                    if (TERRAIN* t = terrain()) t->set_name(below(2) ? "hill" : "forest");
                    break;
                case terrain_placed: {
                    const auto [x, y] = cell();
                    placed = new_terrain(below(2) ? "hill" : "forest");
                    layer->put_at(placed, x, y);
                    break;
                }
                case tile_placed: {
                    const auto [x, y] = cell();
                    layer->put_at(new_tile(below(5)), x, y);
                    break;
                }
                case emptied: {
                    const auto [x, y] = cell();
                    layer->put_at(Ref<GAME_OBJECT>{}, x, y);
                    break;
                }
                case shared: {
                    const auto [x, y] = cell();
                    const auto [u, v] = cell();
                    layer->put_at(layer->item_at(x, y), u, v);
                    break;
                }
                case resized:
                    // 64 by 63 holds fewer items than a census is kept for.
                    layer->resize_map(census_w, census_h - 1 + below(3));
                    break;
                case restored:
                    if (!states.empty()) states[static_cast<std::size_t>(below(states.size()))].restore();
                    break;
                case recording_paused:
                    // Nothing records meanwhile: a piece placed now is in
                    // no record of touched places.
                    questions.clear();
                    states.clear();
                    placed = new_terrain("marsh");
                    layer->put_at(placed, 1, 1);
                    open();
                    break;
                case text_elsewhere: label->set_text(below(2) ? "label" : "other"); break;
                case tile_elsewhere: marker->set_country_id(below(3)); break;
                case mark_edits: break;
            }
            // A pause took effect when the layer changed while nothing
            // recorded: the record of touched places no longer reaches back.
            const bool changed = !deep_equal(before, root);
            const bool unrecorded = !journal.touched_since(point_before, [](const ChangeJournal::Touch&) {});
            reach.add(names[kind], kind == mark_opened       ? new_question
                                   : kind == recording_paused ? changed && unrecorded
                                                              : changed);
            for (std::size_t q = 0; q < questions.size(); ++q) {
                SCOPED_TRACE(std::string(names[kind]) + " at step " + std::to_string(step) + ", question " +
                             std::to_string(q));
                Question& question = questions[q];
                ASSERT_EQ(question.mark.changed(*layer),
                          !deep_equal(static_cast<const Parts&>(*question.root_then).first(), layer));
                ASSERT_EQ(question.mark.changed(*root), !deep_equal(question.root_then, root));
            }
        }
        passes += journal.census_passes();
        journal.track(nullptr);
    }
}

}  // namespace

TEST(JournalMark, ALargeLayerAnswersAsCopiesAtItsMarksDoThroughRandomEdits) {
    harkmoor_test::ReachTable reach = mark_reach();
    std::uint64_t passes = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) marks_through_random_edits(seed, reach, passes);
    std::printf("%scensus passes: %llu\n", reach.table().c_str(), static_cast<unsigned long long>(passes));
    EXPECT_EQ(reach.every_kind_took_effect(), "");
    EXPECT_GT(passes, 0u) << "no comparison passed over the layer by its census";
}

// The long run's seeds (HARKMOOR_SWEEP_SEEDS=first:count); every kind takes
// effect over them, and the census is used.
TEST(JournalMark, SweptSeeds) {
    harkmoor_test::ReachTable reach = mark_reach();
    std::uint64_t passes = 0;
    sweep_test::sweep("journal marks", [&](std::uint32_t seed) {
        return sweep_test::failures_of([&] { marks_through_random_edits(seed, reach, passes); });
    });
    if (IsSkipped()) return;
    std::printf("%scensus passes: %llu\n", reach.table().c_str(), static_cast<unsigned long long>(passes));
    EXPECT_EQ(reach.every_kind_took_effect(), "");
    EXPECT_GT(passes, 0u) << "no comparison passed over the layer by its census";
}

// A layer let go and another made at its address: the census kept for the
// first says nothing of the second, whose terrain pieces a later question
// must look below.
TEST(JournalMark, ALayerMadeWhereAnotherWasIsCountedAfresh) {
    ChangeJournal journal;
    Ref<Parts> root = Parts::make();
    root->extend(census_layer(false));
    journal.track(root);
    const Object* first = root->first().get();
    std::optional<JournalMark> counted(JournalMark::open(journal));
    static_cast<TILE&>(*static_cast<Tiles&>(*root->first()).item_at(3, 3)).set_country_id(9);
    EXPECT_TRUE(counted->changed(*root));
    // The first layer leaves; a mark opened since keeps the journal
    // recording without holding it, so it goes once the first mark closes.
    root->wipe_out();
    JournalMark mark = JournalMark::open(journal);
    counted.reset();
    Ref<Tiles> second = census_layer(true);
    // The object arena gives a freed place to the next object of its size;
    // address checking keeps objects on the general heap, which does not.
    if (second.get() != first) GTEST_SKIP() << "the second layer took another address";
    root->extend(second);
    const Ref<Object> then = deep_copy(second);
    JournalMark asked = JournalMark::open(journal);
    static_cast<TERRAIN&>(*second->item_at(0, 0)).name_string()->set_text("marsh");
    EXPECT_TRUE(asked.changed(*second));
    EXPECT_FALSE(deep_equal(then, second));
    journal.track(nullptr);
}
