// The index of where the objects of the maps stand, which the checks that
// follow edits keep in step with the touched cells: an object that leaves
// its last cell is found nowhere (and is told as departed), one put on a
// second cell stands at many places, each of which is found, and one moved
// stands where it went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "campaign_files/object_cells.hpp"
#include "model/records/map_object.hpp"

namespace {

using model::GAME_OBJECT;
using model::Ref;
using Map = model::MAP<Ref<GAME_OBJECT>>;
using Places = campaign_files::MapPlaces<1>;

constexpr std::int32_t W = 4, H = 3;
std::uint32_t place(std::int32_t x, std::int32_t y) { return static_cast<std::uint32_t>(y * W + x); }

struct Move {
    std::int32_t from_x, from_y;  // the cell emptied, or -1
    std::int32_t to_x, to_y;      // the cell the object is put on, or -1
};

struct Case {
    const char* name;
    std::vector<std::pair<std::int32_t, std::int32_t>> before;  // the object's cells as the index is made
    std::vector<Move> moves;                                    // each brought up to date alone
    std::vector<std::pair<std::int32_t, std::int32_t>> after;   // the cells it stands on then
    bool departed;                                              // told as departed by the last update
};

}  // namespace

TEST(MapPlaces, KeepsEachObjectsCellsThroughTheTouchedCells) {
    const Case cases[] = {
        {"moved", {{1, 1}}, {{1, 1, 2, 2}}, {{2, 2}}, false},
        {"taken off its only cell", {{1, 1}}, {{1, 1, -1, -1}}, {}, true},
        {"put on a second cell", {{1, 1}}, {{-1, -1, 3, 0}}, {{3, 0}, {1, 1}}, false},
        {"on two cells, taken off one", {{1, 1}, {3, 0}}, {{3, 0, -1, -1}}, {{1, 1}}, false},
        {"on two cells, taken off both", {{1, 1}, {3, 0}}, {{3, 0, -1, -1}, {1, 1, -1, -1}}, {}, true},
        {"put on a second cell, then taken off both", {{1, 1}}, {{-1, -1, 0, 2}, {0, 2, -1, -1}, {1, 1, -1, -1}}, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Ref<Map> map = Map::make(W, H);
        const Ref<GAME_OBJECT> object = model::make_ref<model::TILE>();
        // Another object beside it, which stays where it is.
        const Ref<GAME_OBJECT> other = model::make_ref<model::TILE>();
        map->put_at(other, 0, 0);
        for (const auto& [x, y] : k.before) map->put_at(object, x, y);
        Places places;
        places.index({map.get()});
        bool departed = false;
        for (const Move& m : k.moves) {
            std::vector<std::uint32_t> touched;
            if (m.from_x >= 0) {
                map->put_at(nullptr, m.from_x, m.from_y);
                touched.push_back(place(m.from_x, m.from_y));
            }
            if (m.to_x >= 0) {
                map->put_at(object, m.to_x, m.to_y);
                touched.push_back(place(m.to_x, m.to_y));
            }
            std::vector<const model::Object*> gone;
            places.update({map.get()}, touched, &gone);
            departed = std::find(gone.begin(), gone.end(), object.get()) != gone.end();
        }
        std::vector<std::uint32_t> found, expected;
        places.for_each_place(object.get(), [&](std::uint32_t p) { found.push_back(p); });
        for (const auto& [x, y] : k.after) expected.push_back(place(x, y));
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        EXPECT_EQ(places.contains(object.get()), !k.after.empty());
        if (k.after.size() > 1) {
            EXPECT_EQ(*places.find(object.get()), Places::many);
        }
        EXPECT_EQ(departed, k.departed);
        ASSERT_TRUE(places.find(other.get()));
        EXPECT_EQ(*places.find(other.get()), place(0, 0));
    }
}

namespace {

// One cell written in an update: the object put there ('a' to 'c') or '.'
// for none.
struct Write {
    std::int32_t x, y;
    char what;
};

// The places each object holds now by a look at every cell of the map, in
// order: what the index must give for an object on several cells, which it
// keeps listed instead of looking.
std::vector<std::uint32_t> scanned(const Map& map, const model::Object* o) {
    std::vector<std::uint32_t> at;
    for (std::uint32_t i = 0; i < map.items().size(); ++i)
        if (map.items()[i].get() == o) at.push_back(i);
    return at;
}

// Every object of `objects` is found at just the cells holding it now: one
// noted at a single place holds that cell alone, one at `many` the cells of
// its list; one the index does not hold stands nowhere.
void expect_places_as_scanned(const Places& places, const Map& map, const std::vector<const model::Object*>& objects) {
    for (std::size_t k = 0; k < objects.size(); ++k) {
        SCOPED_TRACE(std::string("object ") + static_cast<char>('a' + k));
        const model::Object* o = objects[k];
        std::vector<std::uint32_t> found;
        const std::size_t n = places.for_each_place(o, [&](std::uint32_t p) { found.push_back(p); });
        EXPECT_EQ(n, found.size());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "a place listed twice";
        const std::vector<std::uint32_t> held = scanned(map, o);
        EXPECT_EQ(found, held);
        if (!places.contains(o)) {
            EXPECT_TRUE(held.empty()) << "standing, but not in the index";
        }
    }
    // Whether some object stands on two cells now, by a look at every cell.
    std::vector<const model::Object*> held;
    for (const auto& item : map.items())
        if (item) held.push_back(item.get());
    std::sort(held.begin(), held.end());
    EXPECT_EQ(places.any_on_several_places(), std::adjacent_find(held.begin(), held.end()) != held.end());
}

}  // namespace

// Objects on several cells, kept listed through updates: after every update
// each object is found at just the cells a look at the whole map finds it on.
// The same address put on cells again after it left them all (as a new
// object at a freed address is) never gets the cells it left; the maps'
// checks update without asking what departed, so both ways are run.
TEST(MapPlaces, ListsTheCellsOfAnObjectOnSeveralCellsAsAScanFindsThem) {
    struct Row {
        const char* name;
        std::vector<Write> before;               // as the index is made
        std::vector<std::vector<Write>> updates;  // each brought up to date at once
        std::vector<std::pair<std::int32_t, std::int32_t>> a_after;
        bool a_departed;  // told as departed by the last update (when asked)
    };
    const Row rows[] = {
        {"on three cells", {{1, 1, 'a'}, {3, 0, 'a'}, {2, 2, 'a'}}, {}, {{1, 1}, {3, 0}, {2, 2}}, false},
        {"put on a third cell", {{1, 1, 'a'}, {3, 0, 'a'}}, {{{0, 2, 'a'}}}, {{1, 1}, {3, 0}, {0, 2}}, false},
        {"on three cells, one moved",
         {{1, 1, 'a'}, {3, 0, 'a'}, {2, 2, 'a'}},
         {{{3, 0, '.'}, {2, 1, 'a'}}},
         {{1, 1}, {2, 2}, {2, 1}},
         false},
        {"on two cells, moved whole to a third", {{1, 1, 'a'}, {3, 0, 'a'}}, {{{1, 1, '.'}, {3, 0, '.'}, {0, 1, 'a'}}},
         {{0, 1}}, false},
        {"on two cells, one given to another object", {{1, 1, 'a'}, {3, 0, 'a'}}, {{{3, 0, 'b'}}}, {{1, 1}}, false},
        {"a cell touched twice in one update, its object back",
         {{1, 1, 'a'}, {3, 0, 'a'}},
         {{{1, 1, 'b'}, {1, 1, 'a'}}},
         {{1, 1}, {3, 0}},
         false},
        {"a cell touched twice in one update, put on and emptied",
         {{1, 1, 'a'}, {3, 0, 'a'}},
         {{{2, 2, 'a'}, {2, 2, '.'}}},
         {{1, 1}, {3, 0}},
         false},
        {"two objects swapping their cells", {{1, 1, 'a'}, {3, 0, 'a'}, {2, 2, 'b'}, {0, 1, 'b'}},
         {{{1, 1, 'b'}, {3, 0, 'b'}, {2, 2, 'a'}, {0, 1, 'a'}}}, {{2, 2}, {0, 1}}, false},
        {"left all its cells", {{1, 1, 'a'}, {3, 0, 'a'}, {2, 2, 'a'}}, {{{1, 1, '.'}, {3, 0, 'b'}, {2, 2, '.'}}}, {},
         true},
        {"left all its cells, then the same address on one of them and a new one",
         {{1, 1, 'a'}, {3, 0, 'a'}},
         {{{1, 1, '.'}, {3, 0, '.'}}, {{3, 0, 'a'}, {2, 1, 'a'}}},
         {{3, 0}, {2, 1}},
         false},
        {"left all its cells, then the same address on one other cell",
         {{1, 1, 'a'}, {3, 0, 'a'}, {2, 2, 'a'}},
         {{{1, 1, '.'}, {3, 0, '.'}, {2, 2, '.'}}, {{0, 1, 'a'}}},
         {{0, 1}},
         false},
    };
    for (const Row& row : rows)
        for (const bool ask_departed : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (ask_departed ? ", departed asked" : ", departed not asked"));
            const Ref<Map> map = Map::make(W, H);
            const Ref<GAME_OBJECT> a = model::make_ref<model::TILE>(), b = model::make_ref<model::TILE>(),
                                   c = model::make_ref<model::TILE>();
            const std::vector<const model::Object*> objects{a.get(), b.get(), c.get()};
            const auto put = [&](const Write& w) {
                map->put_at(w.what == 'a' ? a : w.what == 'b' ? b : w.what == 'c' ? c : Ref<GAME_OBJECT>{}, w.x, w.y);
            };
            // One more object that stays on its cell throughout.
            map->put_at(c, 0, 0);
            for (const Write& w : row.before) put(w);
            Places places;
            places.index({map.get()});
            expect_places_as_scanned(places, *map, objects);
            bool departed = false;
            for (const auto& update : row.updates) {
                std::vector<std::uint32_t> touched;
                for (const Write& w : update) {
                    put(w);
                    touched.push_back(place(w.x, w.y));
                }
                std::vector<const model::Object*> gone;
                places.update({map.get()}, touched, ask_departed ? &gone : nullptr);
                departed = std::find(gone.begin(), gone.end(), a.get()) != gone.end();
                expect_places_as_scanned(places, *map, objects);
            }
            std::vector<std::uint32_t> expected;
            for (const auto& [x, y] : row.a_after) expected.push_back(place(x, y));
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(scanned(*map, a.get()), expected) << "the row's own map";
            if (ask_departed) {
                EXPECT_EQ(departed, row.a_departed);
            }
            ASSERT_TRUE(places.find(c.get()));
            EXPECT_EQ(*places.find(c.get()), place(0, 0));
        }
}

// An object on two cells taken off both and let go, and new objects made
// after it (one may be given its address) put on one of its cells and on
// others: each new object is found at its own cells alone.
TEST(MapPlaces, ANewObjectAtTheCellsOfAFreedOneHasOnlyItsOwnCells) {
    for (const bool ask_departed : {true, false}) {
        SCOPED_TRACE(ask_departed ? "departed asked" : "departed not asked");
        const Ref<Map> map = Map::make(W, H);
        Ref<GAME_OBJECT> old = model::make_ref<model::TILE>();
        map->put_at(old, 1, 1);
        map->put_at(old, 3, 0);
        map->put_at(old, 2, 2);
        Places places;
        places.index({map.get()});
        map->put_at(nullptr, 1, 1);
        map->put_at(nullptr, 3, 0);
        map->put_at(nullptr, 2, 2);
        std::vector<const model::Object*> gone;
        places.update({map.get()}, {place(1, 1), place(3, 0), place(2, 2)}, ask_departed ? &gone : nullptr);
        old = nullptr;
        std::vector<Ref<GAME_OBJECT>> fresh;
        for (int k = 0; k < 4; ++k) fresh.push_back(model::make_ref<model::TILE>());
        map->put_at(fresh[0], 3, 0);
        map->put_at(fresh[0], 0, 2);
        map->put_at(fresh[1], 1, 1);
        std::vector<const model::Object*> objects;
        for (const auto& o : fresh) objects.push_back(o.get());
        places.update({map.get()}, {place(3, 0), place(0, 2), place(1, 1)}, ask_departed ? &gone : nullptr);
        expect_places_as_scanned(places, *map, objects);
    }
}
