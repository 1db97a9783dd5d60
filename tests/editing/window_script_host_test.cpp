#include <gtest/gtest.h>

#include "command_fixture.hpp"
#include "editing/window_script_host.hpp"

using editing_test::Window;

TEST(WindowScriptHost, ShowsTheProgressAtMostEveryFiftyMillisecondsAndAlwaysItsEnd) {
    Window w;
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
    EXPECT_EQ(w.status, (std::vector<std::string>{"line 1", "line 4", ""}));
    EXPECT_EQ(repaints, 3) << "each text shown is painted at once";
    EXPECT_EQ(host.localized_text("#SCRIPT_GARRISON="), w.texts.localized_text("#SCRIPT_GARRISON="));

    // Without a clock every text is shown.
    editing::WindowScriptHost unpaced(campaign_files::testing::new_test_campaign(w.tables), {}, w, {});
    w.status.clear();
    unpaced.show_progress("a");
    unpaced.show_progress("b");
    EXPECT_EQ(w.status, (std::vector<std::string>{"a", "b"}));
}
