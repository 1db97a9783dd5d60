// The main window as the dialogs' benchmarks see it: key names for texts,
// and a failure thrown instead of ending the program.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frame_window.hpp"
#include "shell/main_window_services.hpp"

namespace bench_dialogs {

class BenchWindow : public platform::FrameWindow, public shell::MainWindowServices {
public:
    BenchWindow() { create("Editor", platform::Rect::from_size(0, 0, 1024, 768)); }
    std::string localized_text(std::string_view key) const override { return std::string(key); }
    [[noreturn]] void log_fatal_error(const std::string& name, const std::string& text, support::FailureKind) override {
        throw std::runtime_error(name + ": " + text);
    }
    std::string execution_path() override { return "/nonexistent/"; }
    texts::SETTINGS_TEXT& settings() override { throw std::logic_error("no settings here"); }
    std::int32_t original_screen_width() override { return 1280; }
    std::int32_t original_screen_height() override { return 1024; }
    std::vector<platform::DisplayMode> display_modes() override { return {}; }
    std::int32_t screen_bits_per_pixel() override { return 32; }
};

}  // namespace bench_dialogs
