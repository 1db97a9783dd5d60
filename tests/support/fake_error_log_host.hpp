// The error log's host for tests: a fixed clock and screen, the log's boxes
// kept for the test to read, and the end of the program turned into an
// exception the test can catch.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/error_log.hpp"

namespace test_support {

// A message box as it was shown.
struct Box {
    std::string text, caption;
    std::uint32_t style;
};

class FakeLogHost : public shell::ErrorLogHost {
public:
    explicit FakeLogHost(std::string folder) : folder_(std::move(folder)) {}

    std::string execution_path() const override { return folder_; }
    shell::LocalTime local_time() override { return {2010, 4, 22, 15, 7, 45}; }
    std::string os_version_text() override { return "5.1"; }
    std::int32_t screen_bits_per_pixel() override { return 32; }
    std::int32_t main_window_width() const override { return 1024; }
    std::int32_t main_window_height() const override { return 768; }
    bool full_screen() override { return false; }
    std::optional<std::string> directdraw_result_name(std::uint32_t) override { return std::nullopt; }
    int message_box(const std::string& text, const std::string& caption, std::uint32_t style) override {
        error_boxes.push_back({text, caption, style});
        return 1;  // OK
    }
    void destroy_main_window() override {}
    void end_process(int) override { throw std::logic_error("the program was ended"); }

    std::vector<Box> error_boxes;

private:
    std::string folder_;
};

}  // namespace test_support
