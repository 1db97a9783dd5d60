// The application's run: start-up, showing the main window, the message loop
// and its end when the main window is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_backend.hpp"
#include "shell/application.hpp"

using namespace shell;

namespace {

// A main window that records each hook the application calls in events, so the tests can check
// their order. runable answers the start-up check from the constructor's flag, and closeable
// answers from allow_close.
class TestMainWindow : public ApplicationWindow {
public:
    // events_ is a reference, so the caller's vector must outlive the window.
    explicit TestMainWindow(bool passes, std::vector<std::string>& events) : passes_(passes), events_(events) {}
    void make() override {
        create("Harkmoor Campaign Editor v1.01", platform::Rect::from_size(0, 0, 1024, 768));
        events_.push_back("make");
    }
    bool runable() const override { return passes_; }
    void on_show() override { events_.push_back("shown"); }
    bool closeable() override {
        events_.push_back("closeable");
        return allow_close;
    }
    void on_destroy() override { events_.push_back("destroyed"); }
    bool allow_close = true;

private:
    bool passes_;
    std::vector<std::string>& events_;
};

// When runable is false, make creates the window but neither shows it nor enters the loop. Common
// controls are still made ready.
TEST(Application, AFailedStartUpNeverShowsTheWindowOrRunsTheLoop) {
    platform::HeadlessSession session;
    std::vector<std::string> events;
    APPLICATION application([&] { return std::make_unique<TestMainWindow>(false, events); });
    application.make();  // the loop would fail the test if it ran: nothing is posted
    EXPECT_EQ(events, (std::vector<std::string>{"make"}));
    EXPECT_FALSE(application.main_window().visible());
    EXPECT_TRUE(application.common_controls_ready());
}

// The posted tasks run in order inside the loop. The first close is refused by closeable, so the
// window stays. The second is allowed, so the window is destroyed and the loop ends with quit code
// 0.
TEST(Application, RunsUntilTheMainWindowIsClosed) {
    platform::HeadlessSession session;
    std::vector<std::string> events;
    TestMainWindow* window = nullptr;
    APPLICATION application([&] {
        auto w = std::make_unique<TestMainWindow>(true, events);
        window = w.get();
        return w;
    });
    session->post([&] {
        EXPECT_TRUE(window->visible());
        EXPECT_EQ(&application.main_window(), window) << "made once";
        window->allow_close = false;
        window->user_close();
    });
    session->post([&] {
        EXPECT_TRUE(window->exists());
        window->allow_close = true;
        window->user_close();
    });
    application.make();
    EXPECT_EQ(events, (std::vector<std::string>{"make", "shown", "closeable", "closeable", "destroyed"}));
    EXPECT_EQ(session->quit_code(), 0);
    // current still names the application after its loop has ended.
    EXPECT_EQ(APPLICATION::current(), &application);
}

}  // namespace
