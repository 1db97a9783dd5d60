// The main window as the dialog benchmarks' dialogs see it: key names for
// texts, and a failure thrown where the editor would report it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame_window.hpp"
#include "shell/apply_dialog.hpp"
#include "shell/main_window_services.hpp"

namespace dialogs_bench {

class BenchWindow : public platform::FrameWindow, public shell::MainWindowServices {
public:
    BenchWindow() { create("Editor", platform::Rect::from_size(0, 0, 1024, 768)); }
    std::string localized_text(std::string_view key) const override { return std::string(key); }
    [[noreturn]] void log_fatal_error(const std::string& name, const std::string& text, support::FailureKind) override {
        throw std::runtime_error(name + ": " + text);
    }
    // No benchmark measures a failure: one reported ends the run as well.
    void log_error(const std::string& name, const std::string& text) override {
        throw std::runtime_error(name + ": " + text);
    }
    std::string execution_path() const override { return "/nonexistent/"; }
    texts::SETTINGS_TEXT& settings() override { throw std::logic_error("no settings here"); }
    std::int32_t original_screen_width() override { return 1280; }
    std::int32_t original_screen_height() override { return 1024; }
    std::vector<platform::DisplayMode> display_modes() override { return {}; }
    std::int32_t screen_bits_per_pixel() override { return 32; }
};

// The apply dialog answered by a designer who takes every country and every
// group: both Select All buttons, then OK.
inline void choose_every_entry(platform::Dialog& dialog) {
    auto& apply = static_cast<shell::APPLY_DIALOG&>(dialog);
    apply.apply_button1.user_click();
    apply.apply_button2.user_click();
    apply.id_ok.user_click();
}

}  // namespace dialogs_bench
