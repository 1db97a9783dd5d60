// The select map position dialog, driven as the designer would.
#include "dialogs/map_tools/select_map_position_dialog.hpp"
#include "fixture.hpp"

namespace dialogs_test {
namespace {

using dialogs::SELECT_MAP_POSITION_DIALOG;
namespace sc = platform::scroll_code;

class SelectMapPosition : public DialogTest {
protected:
    // dynamic_cast on a reference throws std::bad_cast if the registry's
    // "select_map_position_dialog" entry is some other type, so a wrong registration fails the
    // test instead of giving null.
    SELECT_MAP_POSITION_DIALOG& dialog() {
        return dynamic_cast<SELECT_MAP_POSITION_DIALOG&>(editor.registry.dialog("select_map_position_dialog"));
    }
    // Reads the centre the dialog stored, once a run of it has ended, as an (x, y) pair that can
    // be compared with the expected tiles.
    std::pair<int, int> chosen() { return {dialog().center_position()->x(), dialog().center_position()->y()}; }
};

TEST_F(SelectMapPosition, OpensNearTheMiddleOfTheViewWithItsTexts) {
    // 80 by 40 tiles, the view at (0, 0) showing 16 columns and 10 rows.
    driver.then([](platform::Dialog& d) {
              EXPECT_EQ(d.title(), "SELECT_MAP_POSITION");
              EXPECT_EQ(d.control<platform::StaticText>(3601).text(), "SELECT_MAP_POSITION_TEXT_1");
              EXPECT_EQ(d.control<platform::StaticText>(3602).text(), "SELECT_MAP_POSITION_TEXT_2");
              // With the view at (0, 0) showing 16 by 10 tiles, the proposal is column 7, row 5,
              // and both boxes start with it.
              EXPECT_EQ(d.control<platform::EditBox>(3603).text(), "7");
              EXPECT_EQ(d.control<platform::EditBox>(3604).text(), "5");
              // Each bar's maximum is the last tile index: 80 columns give 79 and 40 rows give 39.
              EXPECT_EQ(d.control<platform::ScrollBar>(3605).maximum(), 79);
              EXPECT_EQ(d.control<platform::ScrollBar>(3606).maximum(), 39);
              const platform::Rect r = d.window_rect();
              // The window is centred horizontally on a screen 1280 pixels wide.
              EXPECT_EQ(r.left, 1280 / 2 - r.width() / 2);
          })
        .press_ok();
    // Steps queued on the driver run while open() shows the dialog; open() returns the answer the
    // dialog ended with.
    EXPECT_EQ(driver.open(cmd::select_map_position), platform::answer::ok);
    EXPECT_EQ(chosen(), (std::pair{7, 5}));

    // The offsets move the proposal; the object is the same one.
    editor.offset_x = 30;
    // The offsets add to the proposal: (30 + 7, 20 + 5) gives (37, 25).
    editor.offset_y = 20;
    driver.press_ok();
    driver.open(cmd::select_map_position);
    EXPECT_EQ(chosen(), (std::pair{37, 25}));
}

TEST_F(SelectMapPosition, TypedTextMovesTheBarOnlyWhenItIsATileOfTheMap) {
    struct Row {
        std::string x_text, y_text;
        std::pair<int, int> expected;
    };
    // Each open proposes (7, 5) again, so a rejected text leaves 7 or 5. Here 120 is past column
    // 79, 40 is past row 39, and an empty text or a number too large for an int is ignored.
    for (const Row& row : {Row{"12", "30", {12, 30}}, Row{"120", "5", {7, 5}}, Row{"79", "40", {79, 5}},
                           Row{"", "0", {7, 0}}, Row{"99999999999", "39", {7, 39}}}) {
        // paste sets the whole text in one go, so only the final value is checked, unlike type
        // below.
        driver.paste(3603, row.x_text).paste(3604, row.y_text).press_ok();
        driver.open(cmd::select_map_position);
        EXPECT_EQ(chosen(), row.expected) << row.x_text << ", " << row.y_text;
    }
    // Each key typed notifies: "120" passes through 12, a column of the map,
    // before it leaves it.
    driver.type(3603, "120").press_ok();
    driver.open(cmd::select_map_position);
    EXPECT_EQ(chosen(), (std::pair{12, 5}));
}

// Three line_up steps take x from 7 to 10. Nine line_down steps take y from 5 and stop at 0. The
// page_up and thumb_track steps leave it there.
TEST_F(SelectMapPosition, ArrowsStepByOneWithinTheMapAndWriteTheBoxBack) {
    // Up raises, down lowers; both stop at the ends; other codes move nothing.
    driver.step(3605, sc::line_up, 3)
        .then([](platform::Dialog& d) { EXPECT_EQ(d.control<platform::EditBox>(3603).text(), "10"); })
        .step(3606, sc::line_down, 9)
        .step(3606, sc::page_up)
        .step(3606, sc::thumb_track)
        .then([](platform::Dialog& d) { EXPECT_EQ(d.control<platform::EditBox>(3604).text(), "0"); })
        .press_ok();
    driver.open(cmd::select_map_position);
    EXPECT_EQ(chosen(), (std::pair{10, 0}));

    // At 79 a line_up keeps 79, and at 0 a line_down keeps 0.
    driver.type(3603, "79").step(3605, sc::line_up).type(3604, "0").step(3606, sc::line_down).press_ok();
    driver.open(cmd::select_map_position);
    EXPECT_EQ(chosen(), (std::pair{79, 0}));
}

TEST_F(SelectMapPosition, EveryWayOutButOkAnswersCancel) {
    // Pointers to member functions let escape and the close box share the same loop body.
    for (auto leave : {&DialogDriver::press_escape, &DialogDriver::close_box}) {
        driver.type(3603, "40");
        (driver.*leave)();
        EXPECT_EQ(driver.open(cmd::select_map_position), platform::answer::cancel);
    }
    // Neither way out shows a message box.
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace dialogs_test
