// A main window for the shell's dialogs in tests: texts from a small table,
// editor.ini in a temporary folder, a screen and its modes as the test sets
// them, and a fatal logger that throws instead of ending the program.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/frame_window.hpp"
#include "texts/application_settings_text.hpp"
#include "shell/main_window_services.hpp"
#include "temp_folder.hpp"

// Thrown by log_fatal_error, so a test can catch the reported name and text at the point where the
// program would end.
struct FatalFailure {
    std::string name;
    std::string text;
};

// Lines end in CRLF. The window size matches the window the constructor creates, and the original
// screen size matches the screen_width and screen_height defaults.
inline const char* standard_editor_ini =
    "#ORIGINAL_SCREEN_WIDTH= 1280\r\n"
    "#ORIGINAL_SCREEN_HEIGHT= 1024\r\n"
    "#WINDOW_WIDTH= 1024\r\n"
    "#WINDOW_HEIGHT= 768\r\n"
    "#FULL_SCREEN= 0\r\n"
    "#BIT_DEPTH= 32\r\n"
    "#VIDEO_ACCELERATION= 1\r\n"
    "#MINI_MAP= 1\r\n"
    "#GRID= 0\r\n"
    "#ALL_LAYERS= 1\r\n"
    "#NATIONAL_COLORS= 0\r\n"
    "#BORDERS= 1\r\n"
    "#BORDER_STYLE= 0\r\n"
    "#3D_UNITS= 1\r\n"
    "#LAND_COUNTER_STYLE= 0\r\n"
    "#NAVAL_COUNTER_STYLE= 0\r\n"
    "#INTERNATIONAL_DATE_FORMAT= 0\r\n";

class FakeMainWindow : public platform::FrameWindow, public shell::MainWindowServices {
public:
    // The settings are written and loaded before the window is created and shown, so the window
    // never exists without them.
    FakeMainWindow() {
        write_editor_ini(standard_editor_ini);
        create("Editor", platform::Rect::from_size(0, 0, 1024, 768));
        show();
    }

    // Tests change a setting by replacing the whole file, which is then read again into
    // settings_table.
    void write_editor_ini(const std::string& text) {
        folder.write("editor.ini", text);
        settings_table.load_settings_text(folder.file("editor.ini"));
    }
    std::string editor_ini() const { return folder.read("editor.ini"); }

    std::string localized_text(std::string_view key) const override {
        auto it = texts.find(std::string(key));
        if (it != texts.end()) return it->second;
        // Any other key reads as its name: "#ABOUT=" shows "ABOUT".
        return std::string(key.substr(1, key.size() - 2));
    }
    // The failure kind is ignored, and because the call throws, code after it in the caller never
    // runs under test.
    [[noreturn]] void log_fatal_error(const std::string& name, const std::string& text,
                                      support::FailureKind) override {
        throw FatalFailure{name, text};
    }
    // Non-fatal failures are kept as the name, a colon, two spaces and the text, and no box is
    // shown.
    void log_error(const std::string& name, const std::string& text) override { errors.push_back(name + ":  " + text); }
    std::string execution_path() const override { return folder.folder(); }
    texts::SETTINGS_TEXT& settings() override { return settings_table; }
    std::int32_t original_screen_width() override { return screen_width; }
    std::int32_t original_screen_height() override { return screen_height; }
    std::vector<platform::DisplayMode> display_modes() override { return modes; }
    std::int32_t screen_bits_per_pixel() override { return bits_per_pixel; }

    TempFolder folder;
    texts::APPLICATION_SETTINGS_TEXT settings_table;
    std::vector<std::string> errors;  // the non-fatal failures shown
    // Entries here take precedence over the fallback that reads a key as its name.
    std::map<std::string, std::string> texts{{"#OK=", "OK"}, {"#EDITOR_TITLE=", "Harkmoor Campaign Editor"}};
    std::int32_t screen_width = 1280;
    std::int32_t screen_height = 1024;
    std::int32_t bits_per_pixel = 32;
    // display_modes returns this vector by value, so tests change it before the code under test
    // reads it.
    std::vector<platform::DisplayMode> modes{{1024, 768, 16}, {1024, 768, 32}, {1280, 1024, 32}};
};
