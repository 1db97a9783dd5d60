// The index of where the objects of the maps stand, which the checks that
// follow edits keep in step with the touched cells: an object that leaves
// its last cell is found nowhere (and is told as departed), one put on a
// second cell stands at many places, each of which is found, and one moved
// stands where it went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
