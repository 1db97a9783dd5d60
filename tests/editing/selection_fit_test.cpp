// The selection across a smaller map: the cells on the map stay, the very
// same positions in their order, and a waiting Move ends only when the
// selection's first cell goes. The pointer's safety net finds an off-map
// cell however it came into the selection, also after a move that found
// every cell on the map and so need not look again while nothing changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "map_fixture.hpp"
#include "platform/codes.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;
namespace answer = platform::answer;

namespace {

using Cells = std::vector<std::pair<int, int>>;

class SelectionFitTest : public WindowCommandsTest {
protected:
    SelectionFitTest() {
        focus();
        session->answer_other_boxes([](const platform::HeadlessBackend::ShownBox&) { return answer::ok; });
        EXPECT_TRUE(window->map_commands().resize_maps(20, 12));
        window->on_menu_command(cmd::edit_tile_layer);
        window->on_menu_command(cmd::select_items);
    }
    void select(const Cells& cells) {
        for (const auto& [x, y] : cells) window->selection_list()->extend(model::MAP_POSITION::make(x, y));
    }
    Cells selection() const {
        Cells cells;
        for (const auto& p : window->selection_list()->items()) cells.emplace_back(p->x(), p->y());
        return cells;
    }
    std::size_t warnings() {
        std::size_t n = 0;
        for (const auto& box : session->boxes())
            if (box.text.find("The selection held the tile") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace

TEST_F(SelectionFitTest, ASmallerMapKeepsTheSameCellsOnItInTheirOrder) {
    struct Row {
        const char* name;
        Cells before;
        bool move_waits;
        Cells after;
        bool move_still_waits;
    };
    const Row rows[] = {
        {"cells off the map among cells on it",
         {{2, 2}, {12, 3}, {3, 4}, {11, 1}, {9, 9}, {19, 11}, {5, 5}}, false, {{2, 2}, {3, 4}, {9, 9}, {5, 5}}, false},
        {"every cell on the map", {{4, 4}, {1, 1}, {9, 0}}, false, {{4, 4}, {1, 1}, {9, 0}}, false},
        {"every cell off the map", {{10, 0}, {0, 10}}, false, {}, false},
        {"a waiting Move whose first cell stays", {{2, 2}, {12, 3}, {3, 4}}, true, {{2, 2}, {3, 4}}, true},
        // The Move ends as a right click ends it, which lets the selection go.
        {"a waiting Move whose first cell goes", {{12, 3}, {2, 2}}, true, {}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(window->map_commands().resize_maps(20, 12));
        window->selection_list()->wipe_out();
        select(r.before);
        window->wait_to_move(r.move_waits);
        std::vector<const model::MAP_POSITION*> kept_objects;
        for (const auto& p : window->selection_list()->items())
            if (p->x() < 10 && p->y() < 10) kept_objects.push_back(p.get());

        ASSERT_TRUE(window->map_commands().resize_maps(10, 10));
        EXPECT_EQ(selection(), r.after);
        EXPECT_EQ(window->moving_object(), r.move_still_waits);
        if (!r.after.empty()) {
            std::vector<const model::MAP_POSITION*> objects;
            for (const auto& p : window->selection_list()->items()) objects.push_back(p.get());
            EXPECT_EQ(objects, kept_objects) << "the same positions, not copies";
        }
        window->wait_to_move(false);
    }
}

// The net looks again after any change of the selection or of a cell in it;
// a warning names the cell and the selection keeps the cells on the map.
TEST_F(SelectionFitTest, ThePointersSafetyNetFindsAnOffMapCellHoweverItCame) {
    struct Row {
        const char* name;
        std::function<void()> slip;
        const char* cell;
        Cells kept;
    };
    const Row rows[] = {
        {"a cell added", [&] { select({{25, 3}}); }, "25,3", {{2, 2}, {3, 4}}},
        {"a selected cell moved in place", [&] { window->selection_list()->i_th(2)->set_x(30); }, "30,4", {{2, 2}}},
        {"a selected cell replaced",
         [&] { window->selection_list()->put_i_th(model::MAP_POSITION::make(4, 12), 1); }, "4,12", {{3, 4}}},
        {"a cell put in front", [&] { window->selection_list()->put_front(model::MAP_POSITION::make(20, 0)); },
         "20,0", {{2, 2}, {3, 4}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(window->map_commands().resize_maps(20, 12));
        window->selection_list()->wipe_out();
        select({{2, 2}, {3, 4}});
        const platform::Point a = tile_point(*window, 6, 6), b = tile_point(*window, 7, 6);
        const std::size_t before = warnings();
        window->user_mouse_move(0, a);
        window->user_mouse_move(0, b);
        ASSERT_EQ(warnings(), before) << "nothing to refuse yet";

        r.slip();
        window->user_mouse_move(0, a);
        ASSERT_EQ(warnings(), before + 1) << "one warning";
        EXPECT_NE(session->boxes().back().text.find("The selection held the tile " + std::string(r.cell) + ","),
                  std::string::npos)
            << session->boxes().back().text;
        EXPECT_EQ(selection(), r.kept);
        window->user_mouse_move(0, b);
        EXPECT_EQ(warnings(), before + 1) << "the selection lies on the map again";
    }
}
