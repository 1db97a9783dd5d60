// The campaign commands in a copy of the generated program folder, with a
// window that answers boxes and choosers as the test says and routes the
// commands that the commands issue.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "campaign_files/script_files.hpp"
#include "campaign_files/test_tables.hpp"
#include "editing/campaign_commands.hpp"
#include "model/records/map_object.hpp"
#include "null_viewport.hpp"
#include "shell/application_text.hpp"
#include "shell/error_log.hpp"
#include "shell/temp_folder.hpp"
#include "support/fake_error_log_host.hpp"

namespace editing_test {

using test_support::Box;

// The campaign files' own questions (the folder question) go through here.
class FilesHost : public campaign_files::CampaignFilesHost {
public:
    // Records the box and answers from the same queue the Window uses, since the Window
    // constructor points both fields at its own members. Boxes from the campaign files and from
    // the commands therefore share one order.
    int message_box(const std::string& text, const std::string& caption, std::uint32_t style) override {
        boxes->push_back({text, caption, style});
        return next_answer();
    }
    void set_status_text(const std::string&) override {}
    std::optional<std::string> save_file_name(const campaign_files::SaveFileRequest&) override { return {}; }
    void change_cursot_to_wait() override {}
    void change_cursor_to_default() override {}
    void delay(std::int32_t) override {}

    // An empty queue records a test failure but still returns a value, so the command under test
    // runs on.
    int next_answer() {
        if (answers->empty()) {
            ADD_FAILURE() << "a box nobody expected: " << boxes->back().text;
            return 2;
        }
        const int a = answers->front();
        answers->pop_front();
        return a;
    }
    // Both pointers are null until the Window constructor sets them, so this host must not be
    // asked before then.
    std::deque<int>* answers = nullptr;
    std::vector<Box>* boxes = nullptr;
};

using LogHost = test_support::FakeLogHost;

// Copies only those of the four entries that exist in the build's program folder. Folders are
// copied recursively, and missing entries are skipped without error.
inline TempFolder& copy_program_folder(TempFolder& temp) {
    namespace fs = std::filesystem;
    const fs::path program(HARKMOOR_PROGRAM_FOLDER);
    for (const char* entry : {"localization.txt", "editor.ini", "Templates", "ERROR"})
        if (fs::exists(program / entry))
            fs::copy(program / entry, temp.path() / entry, fs::copy_options::recursive);
    return temp;
}

class Window : public editing::Prompts,
               public NullViewport,
               public editing::WindowBars,
               public editing::WindowFiles {
public:
    // temp is declared first, so it exists before log_host uses its folder. The program folder is
    // copied before the localization file is loaded from it. Texts are loaded before folders is
    // built, because folders needs the localized campaigns folder name.
    Window() : log_host(temp.folder()), log(log_host) {
        copy_program_folder(temp);
        texts.load_localization_text(temp.file("localization.txt"));
        folders.emplace(temp.folder(), texts.localized_text("#CAMPAIGNS="));
        files_host.answers = &answers;
        files_host.boxes = &boxes;
        tables = campaign_files::testing::small_default_tables();
        auto t = model::make_ref<model::TILE>();
        t->set_type_id(2);
        t->set_index(1);
        prototype = t;
    }

    // ---- the test's side ----
    TempFolder temp;
    LogHost log_host;
    shell::ErrorLog log;
    shell::APPLICATION_TEXT texts;
    // Held in an optional because it can only be built after the localization text has been
    // loaded.
    std::optional<campaign_files::CampaignFolders> folders;
    FilesHost files_host;
    campaign_files::DefaultTables tables;
    model::Ref<model::GAME_OBJECT> prototype;
    // Null until attach(), so on_menu_command must not route save, save as or the map command
    // before a test attaches the commands.
    editing::CampaignCommands* commands = nullptr;
    platform::Menu menu;

    std::deque<int> answers;                       // message boxes, in order
    std::deque<std::optional<std::string>> chooser;  // choosers, in order
    std::vector<Box> boxes;
    std::vector<editing::FileRequest> requests;
    std::vector<int> issued;  // commands issued through on_menu_command
    // Stays "(none)" until set_title_text is first called, so a test can tell the title was never
    // set.
    std::string title = "(none)";
    int tool_bars_made = 0;
    std::vector<std::string> script_log;  // the script dialogs shown
    std::vector<std::string> status;      // part 0 of the status bar
    // What the map size dialog does when New runs it.
    std::function<void()> map_size_dialog;

    // ---- the window's side ----
    // The commands run here, with the test's script and capital checks.
    void attach(editing::CampaignCommands& c) {
        // Replaces both script dialog callbacks, so a shown script dialog leaves only a line in
        // script_log.
        commands = &c;
        editing::CampaignChecks& checks = c.checks();
        checks.show_ai_script_dialog = [this] { script_log.push_back("ai dialog"); };
        checks.show_event_script_dialog = [this] { script_log.push_back("event dialog"); };
    }

    int message_box(const std::string& text, const std::string& caption, std::uint32_t style) override {
        boxes.push_back({text, caption, style});
        // Shares files_host's queue, so an answer is consumed in the order boxes appear, whichever
        // side asks.
        return files_host.next_answer();
    }
    std::string localized_text(std::string_view key) const override { return texts.localized_text(key); }
    // Records every request. When no chooser answer is scripted, it fails the test and returns no
    // name.
    std::optional<std::string> chosen(const editing::FileRequest& r) {
        requests.push_back(r);
        if (chooser.empty()) {
            ADD_FAILURE() << "a chooser nobody expected";
            return {};
        }
        auto f = chooser.front();
        chooser.pop_front();
        return f;
    }
    std::optional<std::string> open_file_name(const editing::FileRequest& r) override { return chosen(r); }
    std::optional<std::string> save_file_name(const editing::FileRequest& r) override { return chosen(r); }
    void log_error(const std::string& name, const std::string& text) override { log.log_error(name, text); }
    void change_cursot_to_wait() override {}
    void change_cursor_to_default() override {}
    void change_cursor_to_no() override {}
    void change_cursor_to_draw() override {}
    void change_cursor_to_select() override {}
    void change_cursor_to_remove() override {}
    void delay(std::int32_t) override {}

    platform::Menu& main_menu() override { return menu; }
    void check_button(int, bool) override {}
    void enable_button(int, bool) override {}
    bool is_button_checked(int) override { return false; }
    // Keeps every status text in order rather than only the latest, so a test can inspect the
    // whole sequence.
    void set_status_text(const std::string& text) override { status.push_back(text); }
    void set_title_text(const std::string& file_name) override { title = file_name; }
    void set_tool_bar() override { ++tool_bars_made; }
    void set_editing_state() override {}
    // Records every issued id, then runs only the ids the command table routes to save, save as
    // and the map command. Any other id is only recorded.
    void on_menu_command(int id) override {
        issued.push_back(id);
        if (id == 40003) commands->save();
        if (id == 40004) commands->save_as();
        if (id == 40066) {
            // The user's map: every country has a capital, so that the
            // owners the tests' edits give tiles pass Save's capital check.
            const auto& countries = commands->campaign()->country_array();
            // Bounds are inclusive, so every country from lower() to upper() gains a capital at
            // (5,5).
            for (std::int32_t id = countries->lower(); id <= countries->upper(); ++id)
                countries->item(id)->capitals_list()->extend(model::MAP_POSITION::make(5, 5));
            // Runs the test's map size action only if one was set.
            if (map_size_dialog) map_size_dialog();
        }
    }

    void reset_customizations() override {}
    void set_customizations(const std::string&) override {}
    void reload_settings() override {}
    // Builds a fresh context on each call from the fixture's members. folders is always engaged by
    // then, because the constructor fills it.
    campaign_files::CampaignFilesContext files() override { return {files_host, texts, log, *folders}; }
    campaign_files::DefaultTables default_tables() override { return tables; }
    engine::SpriteDataLists sprite_data_lists() override { return {}; }
    model::Ref<model::GAME_OBJECT> first_tile_prototype() override { return prototype; }

    std::string campaign_file(const std::string& title) const {
        // Joins the parts with a backslash, for example execution path + campaigns folder + "\" +
        // "Baltic" + ".cgn".
        return folders->execution_path() + folders->campaigns_folder_name() + "\\" + title + ".cgn";
    }
    std::string error_log() const { return temp.read("ERROR/errorlog.txt"); }

    // A script of the campaign folder of a title ("AI/garrison.txt").
    std::string script(const std::string& title, const std::string& relative) const {
        // Uses backslashes like campaign_file(); remove_event_script passes this path through
        // temp.host() before handing it to std::filesystem.
        return folders->relative_campaign_folder(title) + "\\Scripts\\" + relative;
    }
    // Writes a script with a time of its own, so that it counts as changed.
    void write_script(const std::string& title, const std::string& relative, const std::string& text) {
        // script_time is incremented before it is set, so each write gets a strictly later time
        // than any before it, starting at 1'600'000'001.
        temp.write(script(title, relative), text);
        campaign_files::testing::set_time(temp, script(title, relative), ++script_time);
    }
    std::int32_t script_file_time(const std::string& title, const std::string& relative) const {
        // A missing script reads as time 0.
        return campaign_files::file_modification_time(temp.file(script(title, relative))).value_or(0);
    }
    // Garrison plans that fail their check, or pass with no plan.
    void break_ai_scripts(const std::string& title) {
        // Its text fails the garrison check because a brace is left unmatched.
        write_script(title, "AI/garrison.txt", campaign_files::testing::unmatched_brace);
    }
    void mend_ai_scripts(const std::string& title) { write_script(title, "AI/garrison.txt", "; no plans\n"); }
    // The convoy events' script missing, or back.
    void remove_event_script(const std::string& title) {
        std::filesystem::remove(temp.host(script(title, "Events/convoy.txt")));
    }
    void restore_event_script(const std::string& title) { write_script(title, "Events/convoy.txt", "; none\n"); }
    // Wide enough for the times set_time receives, and shared by every script this window writes.
    std::int64_t script_time = 1'600'000'000;
};

}  // namespace editing_test
