// The view switches, the map-index import, the text exports and the display
// switch as the program runs them, on the Qt backend off screen: through the
// real tool bar, boxes and choosers, with what reaches editor.ini, the files
// and the screen.
#include <functional>

#include "editing/editor_main_window.hpp"
#include "editing/qt_window_fixture.hpp"
#include "model/deep.hpp"
#include "platform/codes.hpp"
#include "platform/qt/qt_backend.hpp"
#include "shell/main_window_fixture.hpp"
#include "texts/command_ids.hpp"

using editing_test::answer_when_shown;
using editing_test::command_with_file;
namespace cmd = texts::command;

namespace {

// Each test queues its steps with with_new_campaign and then calls app.make(), which builds the
// window and runs the Qt event loop until the window closes, so every check inside `then` runs
// from that loop.
class QtWindowCommands : public editing_test::QtWindowTest {
protected:
    // From the event loop of `app.make()`: New (its map size dialog left as
    // it was), then `then`, then the window closed without saving.
    void with_new_campaign(std::function<void()> then) {
        // Nothing posted here runs before app.make() starts the event loop; the answerer for the
        // map size dialog is queued before New is given, and it keeps re-posting itself until the
        // dialog is on screen.
        platform::qt::post([this, then = std::move(then)] {
            ASSERT_TRUE(window->runable());
            // New ends in the map size dialog, left as it was.
            editing_test::leave_map_size_unchanged(*window);
            window->on_menu_command(cmd::new_campaign);
            // Posted again so that `then` runs only after New, including its map size dialog, has
            // finished and control is back in the event loop.
            platform::qt::post([this, then] {
                then();
                // Unsaved changes: not saved; none: yes, exit.
                platform::qt::post([this] {
                    editing_test::close_answering(*window, window->commands().unsaved_changes()
                                                               ? platform::answer::no
                                                               : platform::answer::yes);
                });
            });
        });
    }
    std::string ini() { return program.folder.read("editor.ini"); }
    bool ini_holds(const std::string& line) { return ini().find(line) != std::string::npos; }
    // How many pixels of the map area differ between two pictures.
    int map_pixels_differing(const platform::RgbImage& a, const platform::RgbImage& b) {
        // Only the map area is compared, so a tool bar button that changes its own look adds
        // nothing to the count.
        const platform::Rect area = window->map_rect();
        int differing = 0;
        // Every third pixel across and down is sampled, with right and bottom excluded, so the
        // result is a count of samples rather than of all pixels: a 300 by 300 area gives at most
        // 100 × 100 = 10000.
        for (int y = area.top; y < area.bottom; y += 3)
            for (int x = area.left; x < area.right; x += 3)
                if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
        return differing;
    }
};

// Writes the width line, the height line, then w*h values alternating 1, 2, 1, ...; for example
// index_file(2, 1) gives "2\n1\n1\n2\n".
std::string index_file(int w, int h) {
    std::string text = std::to_string(w) + "\n" + std::to_string(h) + "\n";
    for (int i = 0; i < w * h; ++i) text += std::to_string(i % 2 + 1) + "\n";
    return text;
}

}  // namespace

// The grid starts checked in a new campaign, so the first click turns it off and the second turns
// it back on.
TEST_F(QtWindowCommands, TheGridAndNationalColourButtonsWriteEditorIniAndChangeThePicture) {
    bool done = false;
    with_new_campaign([&] {
        ASSERT_TRUE(window->main_menu().is_checked(cmd::grid));
        const platform::RgbImage before = platform::qt::grab_client_area(*window);
        ASSERT_TRUE(platform::qt::click_tool_bar_button(*window, cmd::grid));
        EXPECT_FALSE(window->main_menu().is_checked(cmd::grid));
        EXPECT_TRUE(ini_holds("#GRID= 0"));
        const platform::RgbImage without_grid = platform::qt::grab_client_area(*window);
        EXPECT_GT(map_pixels_differing(before, without_grid), 0) << "the grid lines went";

        ASSERT_TRUE(platform::qt::click_tool_bar_button(*window, cmd::grid));
        EXPECT_TRUE(ini_holds("#GRID= 1"));
        // Zero differing samples means turning the grid back on restores exactly the first
        // picture.
        EXPECT_EQ(map_pixels_differing(before, platform::qt::grab_client_area(*window)), 0)
            << "the grid is back over the same layers";

        // The starting state of national colours is read rather than assumed, and the expected
        // menu, button and editor.ini values are the opposite of it.
        const bool colours = window->main_menu().is_checked(cmd::national_colors);
        ASSERT_TRUE(platform::qt::click_tool_bar_button(*window, cmd::national_colors));
        EXPECT_NE(window->main_menu().is_checked(cmd::national_colors), colours);
        EXPECT_NE(window->tool_bar().is_button_checked(cmd::national_colors), colours);
        EXPECT_TRUE(ini_holds(colours ? "#NATIONAL_COLORS= 0" : "#NATIONAL_COLORS= 1"));
        done = true;
    });
    app.make();
    // done stays false if an ASSERT inside `then` returned early, or if `then` never ran.
    EXPECT_TRUE(done);
}

TEST_F(QtWindowCommands, AMapIndexFileThroughTheChooserIsRefusedOnScreenOrImportedAndUndone) {
    bool done = false;
    // It declares 10 by 10 but gives a single value that is not a number, so the import must be
    // refused.
    program.folder.write("bad.txt", "10\n10\nmarsh\n");
    // 40 × 24 gives 960 values.
    program.folder.write("good.txt", index_file(40, 24));
    with_new_campaign([&] {
        const model::Ref<model::CAMPAIGN> before = model::deep_copy(window->campaign());
        bool refusal_shown = false;
        // The message box answerer is queued only after the chooser has been answered, so it
        // cannot answer anything shown earlier. Returning false makes answer_when_shown try again
        // on the next pass of the loop.
        answer_when_shown([&] {
            if (!platform::qt::answer_file_chooser(program.path() + "bad.txt")) return false;
            answer_when_shown([&] {
                // Records whether a message box was actually on screen when it was answered.
                refusal_shown = platform::qt::message_box_rect().has_value();
                return platform::qt::answer_message_box(platform::answer::ok);
            });
            return true;
        });
        platform::qt::press_key(*window, platform::virtual_key::f5);
        EXPECT_TRUE(refusal_shown);
        EXPECT_TRUE(model::deep_equal(window->campaign(), before));

        command_with_file(*window, cmd::import_map_indexes, program.path() + "good.txt");
        EXPECT_EQ(window->campaign()->tile_map()->width(), 40);
        EXPECT_EQ(window->map_width(), 40);
        // The 10 expected below is the new campaign's width from before the import.
        platform::qt::press_key(*window, 'Z', true);
        EXPECT_EQ(window->campaign()->tile_map()->width(), 10) << "Ctrl+Z took the import back";
        EXPECT_TRUE(model::deep_equal(window->campaign(), before));
        done = true;
    });
    app.make();
    EXPECT_TRUE(done);
}

TEST_F(QtWindowCommands, MapPositionsAndDatesAreExportedThroughTheChooser) {
    bool done = false;
    with_new_campaign([&] {
        window->selection_list()->extend(model::MAP_POSITION::make(2, 3));
        // Each answerer is queued just before its key press, so it can only answer that key's
        // chooser.
        answer_when_shown([&] { return platform::qt::answer_file_chooser(program.path() + "positions.txt"); });
        platform::qt::press_key(*window, platform::virtual_key::f6);
        answer_when_shown([&] { return platform::qt::answer_file_chooser(program.path() + "dates.txt"); });
        platform::qt::press_key(*window, platform::virtual_key::f7);
        done = true;
    });
    app.make();
    ASSERT_TRUE(done);
    // The files are read after app.make() returns, once the window has closed. The positions file
    // holds exactly one line, ended by CR LF.
    EXPECT_EQ(program.folder.read("positions.txt"), "#MAP_POSITION= 2,3\r\n");
    const std::string dates = program.folder.read("dates.txt");
    EXPECT_NE(dates.find(" AXIS"), std::string::npos);
    EXPECT_NE(dates.find(" ALLIED"), std::string::npos);
}

TEST_F(QtWindowCommands, TheDisplaySwitchKeepsThePartOfTheMapInView) {
    bool done = false;
    // 200 by 120 tiles is large enough that the offsets 60, 40 leave the map scrolled inside the
    // view.
    program.folder.write("large.txt", index_file(200, 120));
    with_new_campaign([&] {
        command_with_file(*window, cmd::import_map_indexes, program.path() + "large.txt");
        window->set_map_offsets(60, 40);
        // The centre is measured in tiles: the offset plus half the number of visible tiles.
        const auto centre = [&] {
            return platform::Point{window->map_offset_x() + window->max_visible_horizontal_tiles() / 2,
                                   window->map_offset_y() + window->max_visible_vertical_tiles() / 2};
        };
        const platform::Point before = centre();

        // The switch is driven by the #FULL_SCREEN line, which is rewritten just before each call.
        program.replace("editor.ini", "#FULL_SCREEN= 0", "#FULL_SCREEN= 1");
        window->change_cooperative_level();
        EXPECT_TRUE(window->dd()->full_screen());
        // The tolerances let the centre shift by up to 2 tiles across and 1 tile down when the
        // mode changes the number of visible tiles.
        EXPECT_NEAR(centre().x, before.x, 2);
        EXPECT_NEAR(centre().y, before.y, 1);

        program.replace("editor.ini", "#FULL_SCREEN= 1", "#FULL_SCREEN= 0");
        window->change_cooperative_level();
        EXPECT_FALSE(window->dd()->full_screen());
        EXPECT_NEAR(centre().x, before.x, 2);
        EXPECT_NEAR(centre().y, before.y, 1);
        done = true;
    });
    app.make();
    EXPECT_TRUE(done);
}
