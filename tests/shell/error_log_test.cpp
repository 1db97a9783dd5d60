/*
 * Drives ErrorLog through FakeHost, which supplies a fixed time, system text and screen, and
 * records message boxes and each destruction of the main window. Its end_process throws
 * ProgramEnded, so exit_code_of can catch the exit code and returns -1 when the logger returns
 * normally. Each test uses its own temporary folder as the execution path, and the log is written
 * to ERROR/errorlog.txt below it. Each expected line starts with prefix, which is built from the
 * host's values.
 */
#include <gtest/gtest.h>

#include <map>

#include "shell/error_log.hpp"
#include "temp_folder.hpp"

using namespace shell;

namespace {

// Thrown by end_process, so the logger's call unwinds into exit_code_of instead of ending the test
// run.
struct ProgramEnded {
    int exit_code;
};

struct Box {
    std::string text, caption;
    std::uint32_t style;
    bool operator==(const Box&) const = default;
};

class FakeHost : public ErrorLogHost {
public:
    explicit FakeHost(std::string folder) : folder_(std::move(folder)) {}

    std::string execution_path() const override { return folder_; }
    LocalTime local_time() override { return time; }
    std::string os_version_text() override { return "5.1.2600"; }
    std::int32_t screen_bits_per_pixel() override { return 32; }
    std::int32_t main_window_width() const override { return 1024; }
    std::int32_t main_window_height() const override { return 768; }
    bool full_screen() override { return false; }
    // An unknown code gives no name, and the logger then writes Unspecified Errors, as the last
    // display cases show.
    std::optional<std::string> directdraw_result_name(std::uint32_t code) override {
        static const std::map<std::uint32_t, std::string> names = {
            {0x00000000, "dd_ok"},
            {0x80004001, "dderr_unsupported"},
            {0x8876021C, "dderr_wasstilldrawing"},
            {0x887601C2, "dderr_surfacelost"},
            {0x88760096, "dderr_invalidrect"},
        };
        auto found = names.find(code);
        if (found == names.end()) return std::nullopt;
        return found->second;
    }
    int message_box(const std::string& text, const std::string& caption, std::uint32_t style) override {
        boxes.push_back({text, caption, style});
        return 1;  // OK
    }
    void destroy_main_window() override { ++destroyed; }
    void end_process(int exit_code) override { throw ProgramEnded{exit_code}; }

    LocalTime time{2010, 4, 22, 15, 7, 45};
    std::vector<Box> boxes;
    int destroyed = 0;

private:
    std::string folder_;
};

// The stamp built from FakeHost's values: hour 15 shows as 3, the screen shows as width x height x
// bits, and (0) appears because full_screen is false; a tab follows the stamp.
const std::string prefix = "[04/22/2010 3:07:45; 5.1.2600; 1024x768x32(0); v1.01]\t";

// Runs a logger that should end the program and answers the exit code.
template <class F>
int exit_code_of(F&& f) {
    try {
        f();
    } catch (const ProgramEnded& e) {
        return e.exit_code;
    }
    return -1;  // the program went on
}

}  // namespace

// Hours run on a twelve-hour clock without padding, so 0 and 12 both show as 12 and 23 shows as
// 11. Month, day, minutes and seconds take two digits, the year takes four so a three-digit year
// gains a leading zero, and (1) marks full screen. An empty text still leaves the two spaces after
// the colon.
TEST(ErrorLogLine, Format) {
    struct Case {
        LocalTime time;
        bool full_screen;
        std::string stamp;
    };
    const Case cases[] = {
        {{2010, 4, 22, 15, 7, 45}, false, "[04/22/2010 3:07:45; 6.1.7601; 800x600x16(0); v1.01]"},
        {{2010, 12, 1, 0, 5, 9}, true, "[12/01/2010 12:05:09; 6.1.7601; 800x600x16(1); v1.01]"},
        {{2024, 1, 31, 12, 0, 0}, false, "[01/31/2024 12:00:00; 6.1.7601; 800x600x16(0); v1.01]"},
        {{2024, 1, 31, 23, 59, 59}, false, "[01/31/2024 11:59:59; 6.1.7601; 800x600x16(0); v1.01]"},
        {{2024, 1, 31, 9, 0, 0}, false, "[01/31/2024 9:00:00; 6.1.7601; 800x600x16(0); v1.01]"},
        {{999, 1, 1, 1, 1, 1}, false, "[01/01/0999 1:01:01; 6.1.7601; 800x600x16(0); v1.01]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorLog::log_line(c.time, "6.1.7601", 800, 600, 16, c.full_screen, "FAILED(",
                                      "campaign_data_dialog: on_ok", "Division by zero"),
                  c.stamp + "\tFAILED(campaign_data_dialog: on_ok):  Division by zero");
    EXPECT_EQ(ErrorLog::log_line(cases[0].time, "6.1", 800, 600, 16, false, "DIRECTX FAILED(", "blit", ""),
              "[04/22/2010 3:07:45; 6.1; 800x600x16(0); v1.01]\tDIRECTX FAILED(blit):  ");
}

// The ERROR folder appears only with the first write, and each line ends in CRLF. The box shows
// the message without the stamp, captioned Error with style 16, and then the main window is
// destroyed and the program ends with code 1.
TEST(ErrorLog, FatalErrorWritesShowsDestroysAndEnds) {
    TempFolder t;
    FakeHost host(t.folder());
    ErrorLog log(host);
    EXPECT_FALSE(t.exists("ERROR"));

    EXPECT_EQ(exit_code_of([&] { log.log_fatal_error("campaign_data_dialog: on_ok", "Division by zero"); }), 1);
    EXPECT_EQ(t.read("ERROR/errorlog.txt"), prefix + "FAILED(campaign_data_dialog: on_ok):  Division by zero\r\n");
    EXPECT_EQ(host.boxes, (std::vector<Box>{{"FAILED(campaign_data_dialog: on_ok):  Division by zero", "Error", 16}}));
    EXPECT_EQ(host.destroyed, 1);
    EXPECT_TRUE(log.die_error_raised());

    // Lines are only appended.
    EXPECT_EQ(exit_code_of([&] { log.log_fatal_error("make", ""); }), 1);
    EXPECT_EQ(t.read("ERROR/errorlog.txt"), prefix + "FAILED(campaign_data_dialog: on_ok):  Division by zero\r\n" +
                                                prefix + "FAILED(make):  \r\n");
}

// A failure named on_destroy is still logged and shown, but the main window is not destroyed a
// second time.
TEST(ErrorLog, FatalErrorInOnDestroyDoesNotDestroyAgain) {
    TempFolder t;
    FakeHost host(t.folder());
    ErrorLog log(host);
    EXPECT_EQ(exit_code_of([&] { log.log_fatal_error("on_destroy", "gone"); }), 1);
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.destroyed, 0);
}

// A failure the program raised itself is shown and logged like any other
// before the program ends, rather than ending it without a word.
TEST(ErrorLog, RaisedFailureIsReportedToo) {
    TempFolder t;
    FakeHost host(t.folder());
    ErrorLog log(host);
    // The raised kind changes neither the line, nor the box, nor the ending.
    EXPECT_EQ(exit_code_of([&] { log.log_fatal_error("make", "Cannot load library", support::FailureKind::raised); }), 1);
    EXPECT_EQ(t.read("ERROR/errorlog.txt"), prefix + "FAILED(make):  Cannot load library\r\n");
    EXPECT_EQ(host.boxes, (std::vector<Box>{{"FAILED(make):  Cannot load library", "Error", 16}}));
    EXPECT_EQ(host.destroyed, 1);
}

// The line and the box match those of a fatal error, but the window stays, the program goes on and
// the die flag stays unset.
TEST(ErrorLog, NonFatalErrorGoesOn) {
    TempFolder t;
    FakeHost host(t.folder());
    ErrorLog log(host);
    EXPECT_EQ(exit_code_of([&] { log.log_error("retrieve", "The file holds no campaign."); }), -1);
    EXPECT_EQ(t.read("ERROR/errorlog.txt"), prefix + "FAILED(retrieve):  The file holds no campaign.\r\n");
    EXPECT_EQ(host.boxes, (std::vector<Box>{{"FAILED(retrieve):  The file holds no campaign.", "Error", 16}}));
    EXPECT_EQ(host.destroyed, 0);
    EXPECT_FALSE(log.die_error_raised());
}

// Each code gets its own folder and host. A code that is reported is logged as DIRECTX FAILED with
// the operation, while the box puts the operation in its caption and uses style 64. A
// still-drawing result lets the program go on. A lost surface or an invalid rectangle ends it and
// sets the die flag. An unknown code ends it without setting that flag and adds a tab to the box
// text. Success and unsupported leave no trace.
TEST(ErrorLog, DisplayFailures) {
    struct Case {
        std::uint32_t code;
        std::string line;  // empty: nothing written
        std::string box_text;
        bool ends;
        bool die_error_raised;
    };
    const Case cases[] = {
        {0x8876021C, "DIRECTX FAILED(draw_map_to_screen):  dderr_wasstilldrawing",
         "DIRECTX FAILED:  dderr_wasstilldrawing", false, false},
        {0x887601C2, "DIRECTX FAILED(draw_map_to_screen):  dderr_surfacelost", "DIRECTX FAILED:  dderr_surfacelost",
         true, true},
        {0x88760096, "DIRECTX FAILED(draw_map_to_screen):  dderr_invalidrect", "DIRECTX FAILED:  dderr_invalidrect",
         true, true},
        {0x12345678, "DIRECTX FAILED(draw_map_to_screen):  Unspecified Errors",
         "DIRECTX FAILED:  Unspecified Errors\t", true, false},
        {0x00000000, "", "", false, false},
        {0x80004001, "", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TempFolder t;
        FakeHost host(t.folder());
        ErrorLog log(host);
        EXPECT_EQ(exit_code_of([&] { log.log_directx_failure("draw_map_to_screen", c.code); }), c.ends ? 1 : -1);
        if (c.line.empty()) {
            EXPECT_FALSE(t.exists("ERROR/errorlog.txt"));
            EXPECT_TRUE(host.boxes.empty());
        } else {
            EXPECT_EQ(t.read("ERROR/errorlog.txt"), prefix + c.line + "\r\n");
            EXPECT_EQ(host.boxes, (std::vector<Box>{{c.box_text, "draw_map_to_screen", 64}}));
        }
        EXPECT_EQ(host.destroyed, c.ends ? 1 : 0);
        EXPECT_EQ(log.die_error_raised(), c.die_error_raised);
    }
}

// A log that cannot be written never hides the failure being reported.
TEST(ErrorLog, UnwritableLogStillShowsAndEnds) {
    TempFolder t;
    // A plain file named ERROR stops the log folder from being made.
    t.write("ERROR", "a file where the log folder should be");
    FakeHost host(t.folder());
    ErrorLog log(host);

    log.log_error("retrieve", "unreadable");
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(exit_code_of([&] { log.log_fatal_error("on_ok", "boom"); }), 1);
    EXPECT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes.back().text, "FAILED(on_ok):  boom");
    EXPECT_EQ(exit_code_of([&] { log.log_directx_failure("blit", 0x887601C2); }), 1);
    EXPECT_EQ(host.boxes.size(), 3u);
    // The blocking file is left as it was.
    EXPECT_EQ(t.read("ERROR"), "a file where the log folder should be");
}
