// The dialog bases: guards, centring, cursors, the fading windows, the
// millisecond timer and the delay.
#include <gtest/gtest.h>

#include <vector>

#include "fake_main_window.hpp"
#include "platform/headless_backend.hpp"
#include "platform/system.hpp"
#include "shell/dialog_conventions.hpp"
#include "shell/fadable_modeless_dialog.hpp"
#include "shell/fade_steps.hpp"
#include "shell/modal_dialog.hpp"
#include "platform/talv_delay.hpp"
#include "shell/talv_fadable_window.hpp"
#include "platform/talv_timer.hpp"

using namespace shell;

namespace {

// Each test gets a fresh headless session, and headless is bound to its backend; session must stay
// declared first, because members are built in declaration order and backend() needs a session
// that is already built.
class DialogBasesTest : public ::testing::Test {
protected:
    platform::HeadlessSession session;
    platform::HeadlessBackend& headless = session.backend();
};

// run_guarded reports a failure through the window's log_fatal_error, which FakeMainWindow turns
// into a thrown FatalFailure. The name is the dialog and the operation joined by a colon and a
// space, and the text is the failure's own message. FAIL() runs only if nothing was thrown.
TEST_F(DialogBasesTest, GuardsNameTheDialogAndOperation) {
    FakeMainWindow main;
    try {
        run_guarded(&main, "economy_dialog", "on_ok", [] { throw support::Failure("bad value"); });
        FAIL();
    } catch (const FatalFailure& f) {
        EXPECT_EQ(f.name, "economy_dialog: on_ok");
        EXPECT_EQ(f.text, "bad value");
    }
    try {
        // An empty dialog name leaves only the operation as the name, and std::out_of_range is
        // reported the same way as support::Failure.
        run_guarded(&main, "", "set_country", [] { throw std::out_of_range("item 66"); });
        FAIL();
    } catch (const FatalFailure& f) {
        EXPECT_EQ(f.name, "set_country");
    }
    // A failed display call is told by its result's name.
    try {
        run_guarded(&main, "country_data_dialog", "on_paint",
                    [] { throw platform::DirectDrawFailure(platform::DDERR_SURFACELOST); });
        FAIL();
    } catch (const FatalFailure& f) {
        EXPECT_EQ(f.name, "country_data_dialog: on_paint");
        EXPECT_EQ(f.text, "dderr_surfacelost");
    }
    // With no window to report to, the original failure passes out unchanged.
    EXPECT_THROW(run_guarded(nullptr, "x", "y", [] { throw support::Failure("no window"); }), support::Failure);
    // The key has no entry in the fake's text table, so it reads as MAP_SIZE_WARNING, with the
    // warning prefix before it and a tab after it.
    EXPECT_EQ(warning_text(main, "#MAP_SIZE_WARNING="), "WARNING:  MAP_SIZE_WARNING\t");
}

// Both halves are whole numbers taken from the outer window rectangle. The screen of 1025 x 769
// halves to 512 and 384, and the window of 301 x 201 halves to 150 and 100, so the corner lands at
// 362, 284.
TEST_F(DialogBasesTest, CentringUsesTheWholeWindowAndWholeHalves) {
    headless.set_screen({1025, 769}, 32);
    platform::FrameWindow w;
    w.create("w", platform::Rect::from_size(0, 0, 301, 201));
    center_on_screen(w);
    EXPECT_EQ(w.window_rect(), platform::Rect::from_size(512 - 150, 384 - 100, 301, 201));
}

// A holder starts with no cursor. Each change saves the current cursor first, so a second wait
// call records wait as the one before, and going back to default keeps that record.
TEST_F(DialogBasesTest, CursorChangesHoldOneCursorAndRememberTheOneBefore) {
    DialogCursor holder;
    EXPECT_FALSE(holder.cursor().has_value());
    holder.change_cursor_to_wait();
    holder.change_cursor_to_wait();
    EXPECT_EQ(platform::current_cursor().system_id(), platform::system_cursor::wait);
    EXPECT_EQ(holder.cursor()->system_id(), platform::system_cursor::wait);
    EXPECT_EQ(holder.cursor_before()->system_id(), platform::system_cursor::wait);
    holder.change_cursor_to_default();
    EXPECT_EQ(platform::current_cursor().system_id(), platform::system_cursor::arrow);
    EXPECT_EQ(holder.cursor_before()->system_id(), platform::system_cursor::wait);
}

TEST_F(DialogBasesTest, AFadingWindowFadesOutsideAndComesBackInside) {
    class Fading : public TALV_FADABLE_WINDOW {
    public:
        // The caption style gives the window a caption, which the cursor check further down needs.
        std::uint32_t default_style() override { return platform::window_style::popup | platform::window_style::caption; }
    } w;
    w.create("Mini-Map", platform::Rect::from_size(100, 100, 206, 150));
    EXPECT_EQ(w.ex_style(), 0x80080u);
    // The cursor at 10, 10 lies left of and above the window at 100, 100, so once the window has
    // been shown fully opaque it counts as outside and fades.
    headless.set_cursor_position({10, 10});
    w.show();
    EXPECT_EQ(w.alpha(), 255);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        headless.advance(25);
        seen.push_back(w.alpha());
    }
    // Every 25 ms the alpha drops by 25 until it reaches the floor of 180, which opacity()
    // reports: 255, 230, 205, 180, then no further change.
    EXPECT_EQ(seen, (std::vector<int>{230, 205, 180, 180, 180}));
    EXPECT_EQ(w.opacity(), 180);
    // A client y of -3 lies above the client area, inside the caption, and that counts as inside
    // the window, so 75 ms later the window is fully opaque again.
    headless.set_cursor_position(w.client_to_screen({5, -3}));  // on the caption
    headless.advance(75);
    EXPECT_EQ(w.alpha(), 255);
    w.on_timer(7);
    EXPECT_EQ(w.alpha(), 255) << "other timers leave the opacity alone";
}

// Every edge is excluded: x must lie strictly between 0 and 200, and y strictly between -19 and
// 100. So 1 and 199, -18 and 99 are the outermost values that count as inside.
TEST_F(DialogBasesTest, TheEdgesOfAFadingWindowAreOutside) {
    platform::Rect r{0, -19, 200, 100};
    struct Case {
        int x, y;
        bool inside;
    };
    for (Case c : {Case{0, 50, false}, Case{200, 50, false}, Case{1, 50, true}, Case{199, 99, true},
                   Case{50, -19, false}, Case{50, -18, true}, Case{50, 100, false}})
        EXPECT_EQ(TALV_FADABLE_WINDOW::point_in_rectangle(r, c.x, c.y), c.inside) << c.x << "," << c.y;
}

// The cursor is far outside and every opacity change fails, yet 250 ms of ticks show only one box,
// of style 16, answered by the queued OK. The dialog then marks fading as failed and drops its
// fade timer, so it cannot report again.
TEST_F(DialogBasesTest, AFailingFadeIsReportedOnceAndStops) {
    FakeMainWindow main;
    class Tool : public FADABLE_MODELESS_DIALOG {
    public:
        explicit Tool(platform::Window* parent)
            : FADABLE_MODELESS_DIALOG(parent, [] {
                  platform::DialogTemplate t;
                  t.resource_id = 145;
                  t.caption = "Map Text";
                  t.width = 100;
                  t.height = 50;
                  return t;
              }()) {}
    } tool(&main);
    tool.activate();
    // The mask checks only that the fading window's extended style bits are set; other bits may be
    // set as well.
    EXPECT_EQ(tool.ex_style() & 0x80080u, 0x80080u);
    headless.set_cursor_position({2000, 2000});
    headless.set_opacity_fails(true);
    headless.answer_box(platform::answer::ok);
    headless.advance(250);
    EXPECT_EQ(headless.boxes().size(), 1u);
    EXPECT_EQ(headless.boxes()[0].style, 16);
    EXPECT_TRUE(tool.fading_failed());
    EXPECT_FALSE(tool.has_timer(fade_timer_id));
    tool.terminate(platform::answer::cancel);
}

// Expiry is read once per period. The call that sees 100 ms pass starts the next period, so a
// second call made at once is false, and another 100 ms makes it true again.
TEST_F(DialogBasesTest, TheTimerExpiresOncePerDelay) {
    platform::TALV_TIMER timer;
    timer.set_delay(100);
    timer.start();
    EXPECT_TRUE(timer.started());
    headless.advance(99);
    EXPECT_FALSE(timer.has_expired());
    headless.advance(1);
    EXPECT_TRUE(timer.has_expired());
    EXPECT_FALSE(timer.has_expired()) << "the next period began";
    headless.advance(100);
    EXPECT_TRUE(timer.has_expired());
}

TEST_F(DialogBasesTest, TheTimerSurvivesTheWrapOfTheTickCount) {
    // The timer starts 16 ms short of 2^31 and its deadline lies past that mark, so expiry must
    // come from the elapsed time, and it still falls exactly at 50 ms.
    headless.advance(0x7FFFFFF0);
    platform::TALV_TIMER timer;
    timer.set_delay(50);
    timer.start();
    headless.advance(40);  // the tick count passes 2^31 here
    EXPECT_FALSE(timer.has_expired());
    headless.advance(10);
    EXPECT_TRUE(timer.has_expired());
}

// A 10 ms timer runs through the whole delay but never reaches on_timer, while the pending paint
// is still delivered. paint_all handles the paints up to that point, invalidate queues a second
// one, and delay(500) dispatches it.
TEST_F(DialogBasesTest, TheDelayWaitsPaintsAndLetsNoTimerTick) {
    class Painted : public platform::FrameWindow {
    public:
        int paints = 0, ticks = 0;
        void on_paint() override { ++paints; }
        void on_timer(std::int32_t) override { ++ticks; }
    } w;
    w.create("w", platform::Rect::from_size(0, 0, 100, 100));
    w.show();
    w.set_timer(1, 10);
    headless.paint_all();
    w.invalidate();
    std::uint32_t before = platform::tick_count();
    platform::TALV_DELAY::delay(500);
    EXPECT_GE(platform::tick_count() - before, 500u);
    EXPECT_EQ(w.paints, 2);
    EXPECT_EQ(w.ticks, 0);
    before = platform::tick_count();
    // A zero delay returns at once without moving the clock.
    platform::TALV_DELAY::delay(0);
    EXPECT_EQ(platform::tick_count(), before);
}

}  // namespace
