/*
 * Tests how the window's script host paces progress texts in the status bar. A clock and a repaint
 * hook given to the host decide whether each text is shown now or held until time passes or the
 * operation ends. Each text shown is repainted at once.
 */
#include <gtest/gtest.h>

#include "command_fixture.hpp"
#include "editing/window_script_host.hpp"
#include "scripts/land_plan/land_plan_scripts.hpp"

using editing_test::Window;
using V = std::vector<std::string>;

TEST(WindowScriptHost, ShowsTheProgressAtMostEveryFiftyMillisecondsAndAlwaysItsEnd) {
    Window w;
    // The clock starts 32 ms before the 32-bit wrap, so the step that reaches 49 ms crosses zero.
    // The pacing must still count 49 ms there.
    std::uint32_t now = 0xFFFF'FFE0u;  // the clock wraps on the way
    int repaints = 0;
    editing::WindowScriptHost host(campaign_files::testing::new_test_campaign(w.tables), {}, w,
                                   {[&] { return now; }, [&] { ++repaints; }});
    const struct {
        std::uint32_t later;
        const char* text;
    } steps[] = {{0, "line 1"}, {30, "line 2"}, {19, "line 3"}, {1, "line 4"}, {10, ""}, {10, "line 5"}};
    for (const auto& s : steps) {
        now += s.later;
        host.show_progress(s.text);
    }
    EXPECT_EQ(w.status, (V{"line 1", "line 4", ""})) << "the empty text drops the held line 2 and 3";
    host.progress_ended();
    EXPECT_EQ(w.status, (V{"line 1", "line 4", "", "line 5"})) << "the held text is shown when the operation ends";
    host.progress_ended();
    EXPECT_EQ(w.status.size(), 4u) << "a text is shown once";
    EXPECT_EQ(repaints, 4) << "each text shown is painted at once";
    EXPECT_EQ(host.localized_text("#SCRIPT_GARRISON="), w.texts.localized_text("#SCRIPT_GARRISON="));

    // Without a clock every text is shown.
    editing::WindowScriptHost unpaced(campaign_files::testing::new_test_campaign(w.tables), {}, w, {});
    w.status.clear();
    unpaced.show_progress("a");
    unpaced.show_progress("b");
    unpaced.progress_ended();
    EXPECT_EQ(w.status, (V{"a", "b"}));
}

TEST(WindowScriptHost, ACheckOrALoadLeavesItsLastTextInTheBarHoweverFastItRuns) {
    // The clock stands still: every text after the first comes too soon.
    Window w;
    editing::WindowScriptHost host(campaign_files::testing::new_test_campaign(w.tables), {}, w,
                                   {[] { return std::uint32_t{7}; }, [] {}});
    // Each block is one garrison event. Only the date changes between blocks.
    const auto block = [](const char* date) {
        return "{\n#NAME= Hold\n#POPUP= Hold on\n#FLAG= 1\n#TYPE= 0\n#COUNTRY_ID= 5\n#TRIGGER= 50\n#LEVEL= 2\n"
               "#GOAL_POSITION= 2,2\n#DATE= " +
               std::string(date) +
               "\n#FRIENDLY_POSITION= 2,2\n#VARIABLE_CONDITION= 5 [1] [50] [0]\n#TACTICAL_CONDITION= 2,2 [2]\n"
               "#ACTIVATE_POSITION= 2,2 [0, 3] [1, 5] [2]\n#CANCEL_POSITION= 2,2 [5, 1] [-3, 2] [1]\n"
               "#GV= 3[10,20]\n#LINK= 7[1]\n}\n";
    };
    // The third block's date, 29 February 1941, is no day of the calendar, so the verify pass
    // fails on it.
    w.temp.write("failing.txt", block("1939/9/1") + block("1939/9/1") + block("1941/2/29"));
    w.temp.write("valid.txt", block("1939/9/1") + block("1939/9/1") + block("1939/9/1"));
    const std::string title = w.texts.localized_text("#SCRIPT_GARRISON=");

    auto script = scripts::GARRISON_SCRIPT::make();
    EXPECT_FALSE(script.verify(host, w.temp.file("failing.txt")));
    // The error text starts with the failing block's number and a tab.
    EXPECT_EQ(script.last_error_string().value_or("").substr(0, 18), "Garrison Event(3)\t");
    EXPECT_EQ(w.status, (V{title + "  (VERIFY):  1", title + "  (VERIFY):  3"}))
        << "the failing pass's block stays in the bar; the texts between stay paced";

    w.status.clear();
    // The clock still reads 7, so the first blocks fall within the pacing. Only the last block's
    // text reaches the bar, when the extract ends.
    script.extract(host, w.temp.file("valid.txt"));
    EXPECT_EQ(w.status, (V{title + "  (EXTRACT):  3"}));
}
