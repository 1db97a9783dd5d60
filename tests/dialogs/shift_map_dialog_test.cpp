// The shift map dialog: the rules its six up-down fields keep, the question
// before a shift, what a confirmed shift asks of the window, and the preview
// drawn from the mini map.
#include <functional>

#include "dialogs/map_tools/shift_map_dialog.hpp"
#include "map_reshaping_fake.hpp"

namespace dialogs_test {
namespace {

using campaign_files::MapShift;
using campaign_files::ShiftAxis;
using dialogs::SHIFT_MAP_DIALOG;
using platform::UpDown;
using platform::answer::cancel;
using platform::answer::no;
using platform::answer::ok;
using platform::answer::yes;
using Calls = std::vector<std::string>;

// The ids of the columns' and the rows' amount, first and last boxes and
// spinners.
enum : int { a_box = 1305, x1_box = 1306, x2_box = 1307, b_box = 1308, y1_box = 1309, y2_box = 1310 };
// Each spinner's id is its box's id plus six, so a_box 1305 pairs with a_spin 1311, and
// direction_enabled relies on the three boxes and the three spinners of one direction being
// consecutive.
enum : int { a_spin = 1311, x1_spin = 1312, x2_spin = 1313, b_spin = 1314, y1_spin = 1315, y2_spin = 1316 };
// These are the two buttons that start a shift of columns or of rows; the tests click them and
// check when they are enabled.
enum : int { x_button = 1302, y_button = 1301 };

// Each test builds a fresh dialog through run and checks what the dialog asked of the window by
// reading the calls that FakeReshaping records as strings.
class ShiftMap : public DialogTest {
protected:
    // The map is 100 columns wide and 40 rows high, which is why the last column opens at 99 and
    // the last row at 39.
    ShiftMap() : DialogTest(100, 40) {}

    // Shows a new dialog, runs the steps on it and answers its result.
    int run(const std::function<void(SHIFT_MAP_DIALOG&)>& steps) {
        // The dialog is kept in a member rather than a local so that a test can still call
        // shift_question on it after activate has returned.
        dialog = std::make_unique<SHIFT_MAP_DIALOG>(&editor.main, editor.context);
        // The steps are handed to the headless platform before activate, and they reach the dialog
        // through the member, which outlives the call.
        headless.script_dialog([&](platform::Dialog&) { steps(*dialog); });
        // activate returns the answer that ended the dialog, and the tests compare it with ok or
        // cancel.
        return dialog->activate();
    }
    static void step(SHIFT_MAP_DIALOG& d, int spin, int times) {
        // A count of -3 becomes three single steps of -1, so the dialog clamps after each step;
        // for example, five steps up with an amount range of 0 to 2 end at 2.
        for (int i = 0; i < (times < 0 ? -times : times); ++i) d.control<UpDown>(spin).user_step(times < 0 ? -1 : 1);
    }
    static std::string box(SHIFT_MAP_DIALOG& d, int id) { return d.control<platform::EditBox>(id).text(); }
    // Returning the range as a pair lets EXPECT_EQ compare it directly with a std::pair literal.
    static std::pair<int, int> range(SHIFT_MAP_DIALOG& d, int spin) {
        return {d.control<UpDown>(spin).minimum(), d.control<UpDown>(spin).maximum()};
    }
    static bool enabled(SHIFT_MAP_DIALOG& d, int id) { return d.control<platform::Control>(id).enabled(); }
    // Whether all six controls of the rows (or of the columns) are enabled,
    // or all disabled; fails when they differ.
    static bool direction_enabled(SHIFT_MAP_DIALOG& d, bool rows) {
        // The rows' controls are b_box and b_spin and the two ids after each of them; the columns'
        // controls are a_box and a_spin and the two after each.
        const int first = rows ? b_box : a_box, first_spin = rows ? b_spin : a_spin;
        int on = 0;
        // Each enabled control adds 1, so on counts how many of the six controls are enabled.
        for (int i = 0; i < 3; ++i) on += enabled(d, first + i) + enabled(d, first_spin + i);
        // A mixed state, such as 3 of 6 controls enabled, fails here and is also returned as not
        // enabled.
        EXPECT_TRUE(on == 0 || on == 6) << on << " of six enabled";
        return on == 6;
    }
    void click(SHIFT_MAP_DIALOG& d, int button) { d.control<platform::PushButton>(button).user_click(); }

    // The flags on this fake, writable, ai_scripts_pass, event_scripts_pass, lost and usable,
    // decide what the dialog's checks and timer see; calls logs every request in order.
    FakeReshaping reshaping{editor};
    std::unique_ptr<SHIFT_MAP_DIALOG> dialog;
};

// On opening, the column band is 0 to 99 and the row band is 0 to 39, so both bands cover the
// whole map and neither amount can move.
TEST_F(ShiftMap, OpensWithBothBandsCoveringTheMapAndNothingToShift) {
    EXPECT_EQ(run([&](SHIFT_MAP_DIALOG& d) {
                  EXPECT_EQ(d.title(), "SHIFT_MAP");
                  EXPECT_EQ(d.shift_map_static1.text(), "SHIFT_MAP_TEXT_1");
                  EXPECT_EQ(d.shift_map_static2.text(), "SHIFT_MAP_TEXT_2");
                  EXPECT_EQ(d.shift_map_x_button.text(), "SHIFT_MAP_TEXT_3");
                  EXPECT_EQ(d.shift_map_y_button.text(), "SHIFT_MAP_TEXT_4");
                  EXPECT_EQ(d.id_cancel.text(), "CANCEL");
                  const std::vector<std::string> shown{box(d, a_box),  box(d, x1_box), box(d, x2_box),
                                                       box(d, b_box),  box(d, y1_box), box(d, y2_box)};
                  // The six boxes, in order, show the columns' amount, first column and last
                  // column, then the rows' amount, first row and last row.
                  EXPECT_EQ(shown, (std::vector<std::string>{"0", "0", "99", "0", "0", "39"}));
                  // A band that already spans the whole width has no room to shift into, so the
                  // amount's range collapses to 0 to 0.
                  EXPECT_EQ(range(d, a_spin), (std::pair{0, 0}));
                  EXPECT_EQ(range(d, x2_spin), (std::pair{0, 99}));
                  EXPECT_EQ(range(d, y1_spin), (std::pair{0, 39}));
                  // The amount spinners and both shift buttons stay disabled until a band is
                  // narrowed and given an amount.
                  for (int id : std::initializer_list<int>{a_spin, b_spin, x_button, y_button}) EXPECT_FALSE(enabled(d, id)) << id;
                  for (int id : std::initializer_list<int>{a_box, x1_box, x1_spin, x2_spin, b_box, y1_spin, y2_spin}) EXPECT_TRUE(enabled(d, id)) << id;
                  // The amount box is enabled but read-only, so the amount can change only through
                  // its spinner.
                  EXPECT_TRUE(d.shift_map_edit1.read_only());
                  EXPECT_EQ(d.shift_map_spin3.buddy(), &d.shift_map_edit3);
                  // Stepping an amount of a whole band does nothing.
                  step(d, b_spin, 1);
                  EXPECT_EQ(box(d, b_box), "0");
                  d.user_press_escape();
              }),
              cancel);
    // Escape ends the dialog with cancel and asks nothing of the window.
    EXPECT_TRUE(reshaping.calls.empty());
}

TEST_F(ShiftMap, TheBandsAndAmountsStayOnTheMapAndOneDirectionIsSetUpAtATime) {
    // Each row is one step on one spinner, followed by the amount shown, the amount's range,
    // whether the amount spinner and the x-Shift button are enabled, and whether the row controls
    // are enabled.
    struct Row {
        const char* what;
        int spin, times;
        const char* amount;
        std::pair<int, int> amount_range;
        bool amount_enabled, x_shift_enabled, rows_enabled;
    };
    // W = 100: columns 0 to 99.
    const Row rows[] = {
        {"first column to 3", x1_spin, 3, "0", {-3, 0}, true, false, false},
        {"amount to -3", a_spin, -3, "-3", {-3, 0}, true, true, false},
        {"first column to 2 clamps the amount", x1_spin, -1, "-2", {-2, 0}, true, true, false},
        {"the whole width again", x1_spin, -2, "0", {0, 0}, false, false, true},
        {"last column to W - 4", x2_spin, -3, "0", {0, 3}, true, false, false},
        {"amount to 3", a_spin, 3, "3", {0, 3}, true, true, false},
        {"last column to W - 3 clamps the amount", x2_spin, 1, "2", {0, 2}, true, true, false},
        {"amount beyond its range", a_spin, 5, "2", {0, 2}, true, true, false},
        {"the whole width clamps the amount to 0", x2_spin, 2, "0", {0, 0}, false, false, true},
        {"last column to 1", x2_spin, -98, "0", {0, 98}, true, false, false},
        {"a band of column 0 keeps the amount's range", x2_spin, -1, "0", {0, 98}, true, false, false},
    };
    // The result is not checked here, because escape at the end returns cancel.
    run([&](SHIFT_MAP_DIALOG& d) {
        for (const Row& r : rows) {
            // A failed check is labelled with the row's what, since all the rows run in one
            // dialog.
            SCOPED_TRACE(r.what);
            step(d, r.spin, r.times);
            EXPECT_EQ(box(d, a_box), r.amount);
            EXPECT_EQ(range(d, a_spin), r.amount_range);
            EXPECT_EQ(enabled(d, a_spin), r.amount_enabled);
            EXPECT_EQ(enabled(d, x_button), r.x_shift_enabled);
            // Columns and rows are exclusive: once the column band is narrower than 0 to 99, all
            // six row controls are disabled.
            EXPECT_EQ(direction_enabled(d, true), r.rows_enabled);
            EXPECT_FALSE(enabled(d, y_button)) << "the y-Shift button stays as it was";
        }
        // The band never turns inside out: the first column stops at the last.
        EXPECT_EQ(range(d, x1_spin), (std::pair{0, 0}));
        // After the table, the last column sits at 0, so the first column's maximum is 0 and a
        // step up leaves it there.
        step(d, x1_spin, 1);
        EXPECT_EQ(box(d, x1_box), "0");
        // The last column goes to 30 and the first column is stepped 40 times; it stops at 30, and
        // the last column's minimum rises to 30.
        step(d, x2_spin, 30);
        step(d, x1_spin, 40);
        EXPECT_EQ(box(d, x1_box), "30");
        EXPECT_EQ(range(d, x2_spin), (std::pair{30, 99}));
        // The last column cannot drop below the first column, so five steps down from 30 leave it
        // at 30.
        step(d, x2_spin, -5);
        EXPECT_EQ(box(d, x2_box), "30");

        // The rows work alike, and lock the columns.
        step(d, x1_spin, -30);
        step(d, x2_spin, 69);
        EXPECT_TRUE(enabled(d, x1_spin));
        EXPECT_FALSE(enabled(d, a_spin)) << "the whole width has no amount";
        // With the first row at 10, the band can move up by at most 10 rows, which gives an amount
        // range of -10 to 0.
        step(d, y1_spin, 10);
        EXPECT_EQ(range(d, b_spin), (std::pair{-10, 0}));
        EXPECT_FALSE(direction_enabled(d, false));
        // A row amount of -4 enables the y-Shift button, and the x-Shift button stays disabled
        // because the columns are locked.
        step(d, b_spin, -4);
        EXPECT_EQ(box(d, b_box), "-4");
        EXPECT_TRUE(enabled(d, y_button));
        EXPECT_FALSE(enabled(d, x_button));
        d.user_press_escape();
    });
}

// The overwritten strip lies just outside the band on the side of the shift: a shift of -4 on
// columns 10 to 20 covers columns 6 to 9, a shift of +5 covers 21 to 25, and a shift of +3 on rows
// 0 to 36 covers rows 37 to 39.
TEST_F(ShiftMap, TheQuestionNamesTheColumnsOrRowsTheShiftOverwrites) {
    // No run is needed, because shift_question only formats text from the MapShift it is given and
    // is called on a const dialog.
    const SHIFT_MAP_DIALOG d(&editor.main, editor.context);
    struct Row {
        MapShift shift;
        const char* pair;
        const char* part_2;
    };
    // Columns put the number first and a star second, rows the other way round, and each axis
    // picks its own second part of the warning.
    for (const Row& r : {Row{{ShiftAxis::x, -4, 10, 20}, " (6, *)  ->  (9, *) ", "SHIFT_MAP_WARNING_PART_2A"},
                         Row{{ShiftAxis::x, 5, 10, 20}, " (21, *)  ->  (25, *) ", "SHIFT_MAP_WARNING_PART_2A"},
                         Row{{ShiftAxis::y, -4, 10, 20}, " (*, 6)  ->  (*, 9) ", "SHIFT_MAP_WARNING_PART_2B"},
                         Row{{ShiftAxis::y, 3, 0, 36}, " (*, 37)  ->  (*, 39) ", "SHIFT_MAP_WARNING_PART_2B"}})
        EXPECT_EQ(d.shift_question(r.shift), std::string("WARNING:  SHIFT_MAP_WARNING_PART_1") + r.pair + r.part_2 +
                                                 "\t\n\nCOUNTRY_DATA_PROCEED");
}

TEST_F(ShiftMap, YesShiftsAndStoresOnlyAfterTheChecksPass) {
    // Columns 10 to 20 by -4: No keeps the dialog as it was; Yes shifts.
    const auto set_up_columns = [&](SHIFT_MAP_DIALOG& d) {
        // Stepping the first column up 10, the last column down 79 from 99 and the amount down 4
        // sets up columns 10 to 20 with an amount of -4.
        step(d, x1_spin, 10);
        step(d, x2_spin, -79);
        step(d, a_spin, -4);
    };
    EXPECT_EQ(run([&](SHIFT_MAP_DIALOG& d) {
                  set_up_columns(d);
                  // The queued No answers the question box, so the click must leave the dialog
                  // open, with the amount unchanged and no call made.
                  headless.answer_box(no);
                  click(d, x_button);
                  EXPECT_FALSE(d.ended());
                  EXPECT_EQ(box(d, a_box), "-4");
                  EXPECT_TRUE(reshaping.calls.empty());
                  headless.answer_box(yes);
                  click(d, x_button);
              }),
              ok);
    // The order matters: the writable check, the AI script check and the event script check all
    // pass before the shift itself and the final store.
    EXPECT_EQ(reshaping.calls, (Calls{"writable", "ai scripts", "event scripts", "shift x -4 10 20", "store"}));
    // Two boxes were shown, the question answered No and the one answered Yes, and the second must
    // carry the same question text.
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, dialog->shift_question({ShiftAxis::x, -4, 10, 20}));
    EXPECT_EQ(boxes()[1].style, platform::box_style::yes_no | platform::box_style::icon_exclamation);

    // Failing event scripts: the warning, nothing shifted, and still OK.
    struct Row {
        bool writable, ai, events;
        int result;
        Calls calls;
        bool warned;
    };
    // A failing check runs the checks again (the event check only after the
    // AI check passes) before the warning.
    for (const Row& r : {Row{true, true, false, ok,
                             {"writable", "ai scripts", "event scripts", "ai scripts", "event scripts"}, true},
                         Row{true, false, true, ok, {"writable", "ai scripts", "ai scripts"}, true},
                         Row{false, true, true, cancel, {"writable"}, false}}) {
        // Each row resets the fake's log and flags, so only that row's calls are compared.
        reshaping.calls.clear();
        reshaping.writable = r.writable;
        reshaping.ai_scripts_pass = r.ai;
        reshaping.event_scripts_pass = r.events;
        const std::size_t before = boxes().size();
        EXPECT_EQ(run([&](SHIFT_MAP_DIALOG& d) {
                      // Rows 10 to 39 with an amount of -4 set up a row shift, so this time the
                      // y-Shift button is clicked.
                      step(d, y1_spin, 10);
                      step(d, b_spin, -4);
                      headless.answer_box(yes);
                      // Only the failing script checks show the warning, which needs its own ok; a
                      // map that is not writable ends with cancel and shows no warning.
                      if (r.warned) headless.answer_box(ok);
                      click(d, y_button);
                  }),
                  r.result);
        EXPECT_EQ(reshaping.calls, r.calls);
        // The question box is always shown, and the warning adds a second box only when r.warned
        // is true.
        ASSERT_EQ(boxes().size(), before + (r.warned ? 2 : 1));
        if (r.warned) {
            EXPECT_EQ(boxes().back().text, warning("#SHIFT_MAP_ERROR="));
            EXPECT_EQ(boxes().back().style, platform::box_style::ok | platform::box_style::icon_exclamation);
        }
    }

    // Enter ends the dialog with OK without a shift.
    reshaping.calls.clear();
    // Enter ends the dialog as OK without clicking a shift button, so the band that was set up is
    // never shifted.
    EXPECT_EQ(run([&](SHIFT_MAP_DIALOG& d) {
                  set_up_columns(d);
                  d.user_press_enter();
              }),
              ok);
    EXPECT_TRUE(reshaping.calls.empty());
}

TEST_F(ShiftMap, ThePreviewMarksTheBandTheOverwrittenStripAndTheDirection) {
    // The preview's colours: blue marks the band lines and the hatch, black the frame and the
    // arrow, and green the map taken from the mini map.
    const std::uint32_t blue = platform::rgb(0, 0, 255), black = 0, map = platform::rgb(0, 160, 0);
    run([&](SHIFT_MAP_DIALOG& d) {
        // The preview is 512 by 128 pixels, and its left edge sits 251 pixels left of the client's
        // horizontal middle.
        const platform::Rect p = d.preview_rect();
        EXPECT_EQ(p.width(), 512);
        EXPECT_EQ(p.height(), 128);
        EXPECT_EQ(p.left, d.client_size().width / 2 - 251);
        const std::uint32_t background = d.background();
        // at reads pixels relative to the preview's top-left corner, so negative coordinates fall
        // outside the preview.
        const auto at = [&](int x, int y) { return d.client_image().pixel(p.left + x, p.top + y); };
        // The arrow is drawn centred below the preview, at x = 256 and 10 pixels under the
        // preview's bottom edge, 128.
        const int cx = 256, y0 = 128 + 10;
        // blue_in counts blue pixels in columns x0 to x1 - 1 over rows 2 to 125, which stays
        // inside the frame.
        const auto blue_in = [&](int x0, int x1) {
            int n = 0;
            for (int x = x0; x < x1; ++x)
                for (int y = 2; y < 126; ++y) n += at(x, y) == blue;
            return n;
        };

        // On opening: the band lines lie under the black frame, the map
        // shows inside, no hatch, no arrow.
        EXPECT_EQ(at(0, 60), black);
        EXPECT_EQ(at(512, 60), black) << "the frame's right edge lies past the picture";
        // Column 100 lies inside the frame, where the mini map shows through.
        EXPECT_EQ(at(100, 60), map);
        EXPECT_EQ(blue_in(1, 511), 0);
        // With nothing set up there is no arrow, so the spot below the preview shows the dialog's
        // background.
        EXPECT_EQ(at(cx, y0), background);

        // W = 100, columns 10 to 20 by -4: x(10) = 51, d = 20; the hatch
        // spans left + 31 to left + 52, the arrow points left.
        step(d, x1_spin, 10);
        step(d, x2_spin, -79);
        step(d, a_spin, -4);
        EXPECT_EQ(at(51, 60), blue) << "the first column's line";
        EXPECT_EQ(at(103, 60), blue) << "the last column's line";
        EXPECT_EQ(at(31, 60), blue) << "the hatch's left edge";
        // More than 100 blue pixels between the hatch's edge and the first column's line show that
        // the strip is filled, not just outlined.
        EXPECT_GT(blue_in(32, 51), 100) << "the hatch";
        EXPECT_EQ(blue_in(0, 31), 0);
        // The band between its two lines stays free of blue, because only the overwritten strip is
        // hatched.
        EXPECT_EQ(blue_in(53, 103), 0);
        EXPECT_EQ(at(cx, y0), black);
        // Just above and to the left of the preview the background is untouched.
        EXPECT_EQ(at(-3, -1), background);
        // A point 4 pixels left of the arrow's middle and 3 pixels up is black only when the head
        // points left.
        EXPECT_EQ(d.client_image().pixel(p.left + cx - 4, p.top + y0 - 3), black) << "the left head";
        EXPECT_EQ(d.client_image().pixel(p.left + cx + 4, p.top + y0 - 3), background);

        // Through 0 to +5: the hatch moves right of the band (left + 103 to
        // left + 129), and only the right-pointing arrow is left.
        step(d, a_spin, 4);
        EXPECT_EQ(at(cx, y0), background) << "an amount of 0 wipes the arrow";
        EXPECT_EQ(blue_in(0, 51), 0);
        // Five more steps give +5, and the strip of 25 pixels starts right after the last column's
        // line at 103 and ends at 128.
        step(d, a_spin, 5);
        EXPECT_EQ(at(128, 60), blue) << "the hatch's right edge";
        EXPECT_GT(blue_in(104, 128), 100);
        EXPECT_EQ(blue_in(130, 511), 0);
        EXPECT_EQ(d.client_image().pixel(p.left + cx + 4, p.top + y0 - 3), black) << "the right head";
        EXPECT_EQ(d.client_image().pixel(p.left + cx - 4, p.top + y0 - 3), background);
        d.user_press_escape();
    });
}

// Taking the focus also puts the main window on top, under the dialog,
// without activating it; the timer does not. Nothing is restored while the
// display cannot be used.
TEST_F(ShiftMap, LostSurfacesAreRestoredWhenTheDialogTakesTheFocusAndOnItsTimer) {
    // With lost set before opening, the dialog's first focus must restore the surfaces and then
    // redraw the pictures, in that order.
    reshaping.lost = true;
    run([&](SHIFT_MAP_DIALOG& d) {
        ASSERT_NE(d.parent(), nullptr);
        EXPECT_EQ(reshaping.calls, (Calls{"restore surfaces", "redraw pictures"})) << "on taking the focus";
        EXPECT_EQ(headless.raises_of(*d.parent()), 1);
        EXPECT_EQ(headless.raises().back().how, "top, no activation");
        // The surface timer fires every 75 time units, so each advance(75) below gives exactly one
        // tick.
        EXPECT_EQ(d.timer_period(SHIFT_MAP_DIALOG::surface_timer), 75);
        // lost is set again because the fake's flag does not stay set after a restore; the next
        // plain tick shows nothing restored.
        reshaping.lost = true;
        headless.advance(75);
        EXPECT_EQ(reshaping.calls, (Calls{"restore surfaces", "redraw pictures", "restore surfaces", "redraw pictures"}))
            << "on the timer";
        EXPECT_EQ(headless.raises_of(*d.parent()), 1) << "the timer leaves the window order alone";
        headless.advance(75);
        EXPECT_EQ(reshaping.calls.size(), 4u) << "nothing lost, nothing restored";
        reshaping.lost = true;
        // Surfaces that are lost while the display cannot be used stay lost; nothing is restored
        // until usable is true again.
        reshaping.usable = false;
        headless.advance(75);
        EXPECT_EQ(reshaping.calls.size(), 4u) << "the display cannot be used yet";
        reshaping.usable = true;
        // Both flags are reset so that closing the dialog does not depend on the state the test
        // left behind.
        reshaping.lost = false;
        d.user_press_escape();
    });
}

}  // namespace
}  // namespace dialogs_test
