/*
 * Checks the model's record types against the values they hold. It covers path positions leaving a
 * priority queue in distance order, sprite sheets cut into a grid of cells, and fonts and map
 * texts keeping their constructor arguments. It also covers the attribute order that type_info()
 * records and lookups in the type registry by class or derivation name. Each test builds records
 * through the make factories and reads them back through accessors.
 */
#include <gtest/gtest.h>

#include <queue>

#include "model/all_types.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_edge.hpp"
#include "model/records/map_path_position.hpp"
#include "model/records/map_text.hpp"
#include "model/records/sprite.hpp"

using namespace model;

TEST(Records, PathPositionsLeaveAQueueNearestFirst) {
    // std::priority_queue pops whatever its comparator ranks highest, so for the nearest distance
    // to come out first, MapPathPositionLess must rank a larger distance as the lesser.
    std::priority_queue<Ref<MAP_PATH_POSITION>, std::vector<Ref<MAP_PATH_POSITION>>, MapPathPositionLess> queue;
    for (float d : {4.0f, 1.5f, 2.0f}) queue.push(MAP_PATH_POSITION::make(0, 0, d));
    std::vector<float> order;
    while (!queue.empty()) {
        order.push_back(queue.top()->distance());
        queue.pop();
    }
    EXPECT_EQ(order, (std::vector<float>{1.5f, 2.0f, 4.0f}));
    // a and b differ in their first two arguments but share the distance 3.0, and the test expects
    // them to be equivalent.
    auto a = MAP_PATH_POSITION::make(1, 2, 3.0f), b = MAP_PATH_POSITION::make(5, 6, 3.0f);
    EXPECT_TRUE(a->is_equivalent(*b));
}

TEST(Records, SpriteTables) {
    struct Case {
        int sheet_w, sheet_h, cell_w, cell_h, count;
    };
    // Only whole cells count: 640 by 192 with 128 by 64 cells gives 5 columns by 3 rows, 15 cells;
    // 700 by 130 gives 5 by 2, 10 cells; a sheet 100 wide holds no whole column, 0 cells.
    for (Case c : {Case{640, 192, 128, 64, 15}, Case{700, 130, 128, 64, 10}, Case{100, 64, 128, 64, 0}}) {
        auto t = SPRITE_ARRAY::make(c.sheet_w, c.sheet_h, c.cell_w, c.cell_h);
        EXPECT_EQ(t->count(), c.count);
        EXPECT_EQ(t->array()->count(), c.count);
    }
    auto t = SPRITE_ARRAY::make(640, 192, 128, 64);
    struct Cell {
        int index, x, y;
    };
    // Indexes start at 1 and run along a row: cell 5 is the last of the first row at x 4*128 =
    // 512, cell 6 wraps to y 64, and cell 15 is the fifth column of the third row at (512, 128).
    for (Cell c : {Cell{1, 0, 0}, Cell{5, 512, 0}, Cell{6, 0, 64}, Cell{15, 512, 128}}) {
        EXPECT_EQ(t->item(c.index)->source_x(), c.x) << c.index;
        EXPECT_EQ(t->item(c.index)->source_y(), c.y) << c.index;
        EXPECT_EQ(t->item(c.index)->width(), 128);
    }
}

TEST(Records, FontAndMapTextKeepWhatTheyAreGiven) {
    auto face = STRING_8::make("Arial");
    auto f = FONT::make(face, 14, 700, true);
    EXPECT_EQ(f->size(), 14);
    EXPECT_EQ(f->weight(), 700);
    EXPECT_TRUE(f->italic());
    // The font hands back the very string reference it was given.
    EXPECT_EQ(f->face_name_string(), face) << "the face name string itself";

    // The arguments are text, font, vertical, horizontal, colour, background, then the four flags
    // shade, heavy_shade, center_vertical and center_horizontal.
    auto text = MAP_TEXT::make(STRING_8::make("Ardennes"), f, -3, 12, KRO_COLOR_REF::make_rgb(255, 0, 0),
                               KRO_COLOR_REF::make(0), true, false, true, false);
    EXPECT_EQ(text->text(), "Ardennes");
    EXPECT_EQ(text->font(), f);
    EXPECT_EQ(text->vertical(), -3);
    EXPECT_EQ(text->horizontal(), 12);
    // make_rgb(255, 0, 0) is expected to store red in the low byte, which gives 0x0000FF.
    EXPECT_EQ(text->color()->item(), 0x0000FF);
    EXPECT_TRUE(text->shade());
    EXPECT_TRUE(text->center_vertical());
}

TEST(Records, LayoutOrderPutsReferencesFirstThenBooleansThenIntegers) {
    std::vector<std::string> names;
    // The recorded order is not the constructor's order: the four references come first, then the
    // four booleans, then the two integers.
    for (const auto& a : MAP_TEXT::type_info().attributes) names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"text", "font", "color", "background", "shade", "heavy_shade",
                                               "center_vertical", "center_horizontal", "vertical", "horizontal"}));
    names.clear();
    for (const auto& a : MAP_EDGE::type_info().attributes) names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"node1", "node2", "weight"}));
    // The first attribute of DATA_MAP_ENTRY has GAME_OBJECT as its static type.
    EXPECT_EQ(DATA_MAP_ENTRY::type_info().attributes.front().slot.static_type().class_name, "GAME_OBJECT");
}

TEST(Records, RegistryKnowsClassesAndDerivationsByName) {
    // Fills the registry before any lookup below.
    register_all_types();
    // Generic derivations are found by their full name, with a space before the bracket, such as
    // "MAP [INTEGER_32]".
    for (const char* name : {"MAP_POSITION", "LINKED_LIST [MAP_POSITION]", "MAP [GAME_OBJECT]", "MAP [INTEGER_32]",
                             "MAP [REAL_32]", "ARRAY [SPRITE]", "STRING_8", "INTEGER_32", "BOOLEAN", "DATE"})
        EXPECT_NE(find_type(name), nullptr) << name;
    EXPECT_EQ(find_type("NO_SUCH_CLASS"), nullptr);
    EXPECT_TRUE(find_type("GAME_OBJECT")->deferred);
    EXPECT_EQ(find_type("LINKED_LIST [MAP_POSITION]")->kind, TypeKind::linked_list);
}
