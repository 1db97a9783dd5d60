// A program folder and a main window for tests: the folder holds every
// support file (texts and settings with real contents, the rest as small
// placeholders), and the window runs in it on the headless backend with a
// screen of the test's choosing. The fatal logger's end of the process
// becomes an exception the test can catch.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/direct_draw.hpp"
#include "platform/headless_backend.hpp"
#include "texts/application_support_file_info.hpp"
#include "texts/command_ids.hpp"
#include "texts/localization_keys.hpp"
#include "shell/main_window.hpp"
#include "temp_folder.hpp"

// The process ended through the fatal logger (not a std::exception, so no
// guard of the editor catches it).
struct ProgramEnded {
    int exit_code;
};

inline const char* good_editor_ini =
    "#ORIGINAL_SCREEN_WIDTH= 1280\r\n"
    "#ORIGINAL_SCREEN_HEIGHT= 1024\r\n"
    "#WINDOW_WIDTH= 1024\r\n"
    "#WINDOW_HEIGHT= 768\r\n"
    "#FULL_SCREEN= 0\r\n"
    "#BIT_DEPTH= 32\r\n"
    "#VIDEO_ACCELERATION= 1\r\n"
    "#MINI_MAP= 0\r\n"
    "#GRID= 1\r\n"
    "#ALL_LAYERS= 0\r\n"
    "#NATIONAL_COLORS= 1\r\n"
    "#BORDERS= 1\r\n"
    "#BORDER_STYLE= 2\r\n"
    "#3D_UNITS= 1\r\n"
    "#LAND_COUNTER_STYLE= 1\r\n"
    "#NAVAL_COUNTER_STYLE= 2\r\n"
    "#INTERNATIONAL_DATE_FORMAT= 0\r\n"
    "#SHELL= xdg-open\r\n";

// The program folder the build generates.
inline std::filesystem::path generated_program_folder() {
    return HARKMOOR_PROGRAM_FOLDER;
}

// The text of a key as the generated localisation file gives it: the first
// line that holds the key, without the key, trimmed.
inline std::string test_text(std::string_view key) {
    static const std::vector<std::string> lines = [] {
        std::ifstream in(generated_program_folder() / "localization.txt", std::ios::binary);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }();
    for (const std::string& line : lines) {
        const auto at = line.find(key);
        if (at == std::string::npos) continue;
        std::string text = line.substr(key.size());
        const auto first = text.find_first_not_of(" \t\r\n");
        const auto last = text.find_last_not_of(" \t\r\n");
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }
    return {};
}

// A copy of the generated program folder that a test may break. The sprite
// sheets are linked, not copied: tests only take them away.
class ProgramFolder {
public:
    ProgramFolder() {
        namespace fs = std::filesystem;
        const fs::path from = generated_program_folder();
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            const fs::path relative = fs::relative(entry.path(), from);
            const fs::path to = folder.path() / relative;
            if (entry.is_directory()) {
                fs::create_directories(to);
            } else if (relative.begin()->string() == "Bitmaps") {
                fs::create_symlink(entry.path(), to);
            } else {
                fs::copy_file(entry.path(), to);
            }
        }
    }

    // Takes every line that holds one of the keys out of the texts.
    void remove_texts(const std::vector<std::string>& keys) {
        std::istringstream in(folder.read("localization.txt"));
        std::string kept;
        for (std::string line; std::getline(in, line);) {
            bool drop = false;
            for (const std::string& k : keys) drop = drop || line.find(k) != std::string::npos;
            if (!drop) kept += line + "\n";
        }
        folder.write("localization.txt", kept);
    }

    // Replaces the first occurrence of `from` in a file.
    void replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = folder.read(file);
        const auto at = text.find(from);
        if (at == std::string::npos) throw std::runtime_error(from + " is not in " + file);
        text.replace(at, from.size(), to);
        folder.write(file, text);
    }

    void remove(const std::string& file) { std::filesystem::remove(folder.host(file)); }
    std::string path() const { return folder.path().string() + "/"; }

    TempFolder folder;
};

// The main window in a test folder, on a display the test sets up.
// The dialogs of the layers above the shell, which these tests do not have:
// a dialog of the entry's template that ends at once, as Cancel does.
template <class Base>
class EndingDialog : public Base {
public:
    EndingDialog(platform::Window* parent, const shell::RegisteredDialog& entry)
        : Base(parent, [&entry] {
              platform::DialogTemplate t;
              t.resource_id = entry.template_id;
              t.caption = std::string(entry.class_name);
              t.width = 120;
              t.height = 40;
              return t;
          }()) {}
    void setup_dialog() override { this->terminate(platform::answer::cancel); }
};

class TestMainWindow : public shell::MAIN_WINDOW {
public:
    TestMainWindow(std::string folder, platform::Display& display) : folder_(std::move(folder)), display_(display) {
        for (const shell::RegisteredDialog& entry : shell::registered_dialogs()) {
            if (dialog_registry().provided(entry.accessor)) continue;
            dialog_registry().provide(entry.accessor, [&entry](platform::Window* parent) -> std::unique_ptr<platform::Dialog> {
                if (entry.kind == shell::DialogKind::modal)
                    return std::make_unique<EndingDialog<platform::ModalDialog>>(parent, entry);
                return std::make_unique<EndingDialog<platform::ModelessDialog>>(parent, entry);
            });
        }
    }

    std::string execution_path() const override { return folder_; }
    void end_process(int exit_code) override { throw ProgramEnded{exit_code}; }
    platform::Display& display() override { return display_; }
    bool unsaved_changes() override { return unsaved; }
    void initialize_drawing() override { ++drawing_made; }
    std::optional<std::string> unusable_default_table() override { return unusable_table; }
    void release_drawing() override { ++drawing_released; }

    void on_menu_command(int id) override {
        commands.push_back(id);
        if (id == texts::command::save) {
            if (save_succeeds) unsaved = false;
            return;
        }
        if (pass_commands_on) shell::MAIN_WINDOW::on_menu_command(id);
    }

    // Test access to the state the command handler changes.
    void set_window_size(std::int32_t width, std::int32_t height) {
        main_window_width_ = width;
        main_window_height_ = height;
    }
    void set_map_size(std::int32_t width, std::int32_t height) {
        map_width_ = width;
        map_height_ = height;
    }
    void set_game_rect_to(platform::Rect r) { game_rect_ = r; }

    bool unsaved = false;
    bool save_succeeds = true;
    std::optional<std::string> unusable_table;
    // Whether commands reach the window's own handling after being noted.
    bool pass_commands_on = true;
    int drawing_made = 0;
    int drawing_released = 0;
    std::vector<int> commands;

private:
    std::string folder_;
    platform::Display& display_;
};

// A headless session with a 1280 by 1024 screen at 32 bits whose display
// offers the usual modes, a program folder whose settings were written on
// that screen, and a window made on it.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        session->set_screen({1280, 1024}, 32);
        display.set_modes({{1280, 1024, 32}, {640, 480, 16}, {800, 600, 16}, {1024, 768, 16}, {1280, 1024, 16},
                           {800, 600, 32}, {1024, 768, 32}});
        program.folder.write("editor.ini", good_editor_ini);
    }

    TestMainWindow& new_window() {
        window = std::make_unique<TestMainWindow>(program.path(), display);
        return *window;
    }
    // A window after its start-up.
    TestMainWindow& started() {
        TestMainWindow& w = new_window();
        w.make();
        return w;
    }

    platform::HeadlessSession session;
    platform::Display display{1280, 1024, 32};
    ProgramFolder program;
    std::unique_ptr<TestMainWindow> window;
};
