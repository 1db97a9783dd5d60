// The messages that name a file or a folder: each names it by its host path,
// the program folder's own path, then the rest with slashes, whatever form
// the editor keeps the name in (backslashes, relative to a folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "command_fixture.hpp"
#include "editor_window_fixture.hpp"
#include "fixture.hpp"
#include "platform/codes.hpp"
#include "shell/main_window_fixture.hpp"

using namespace editing_test;
namespace answer = platform::answer;
namespace fs = std::filesystem;

namespace {

// A message and the host path of the program folder it was shown on.
struct Shown {
    std::string text;
    std::string folder;
};

// The commands on a program folder of their own, with a campaign saved
// under `title`.
struct SavedCampaign {
    explicit SavedCampaign(const std::string& title) {
        w.attach(c);
        c.new_campaign();
        w.chooser.push_back(w.campaign_file(title));
        c.save();
    }
    std::string folder() const { return w.temp.path().string(); }
    Window w;
    editing::CampaignCommands c{w, w, w, w};
};

Shown open_without_scripts() {
    SavedCampaign s("Broken");
    fs::remove_all(s.w.temp.host("Campaigns/_Broken/Scripts"));
    s.w.chooser.push_back(s.w.campaign_file("Broken"));
    s.w.answers = {answer::ok};
    s.c.open();
    return {s.w.boxes.empty() ? "" : s.w.boxes.back().text, s.folder()};
}

Shown save_with_an_unreadable_script() {
    SavedCampaign s("Spring");
    // A folder where the script should be: listed, but no file to read.
    const fs::path garrison = s.w.temp.host("Campaigns/_Spring/Scripts/AI/garrison.txt");
    fs::remove(garrison);
    fs::create_directory(garrison);
    s.c.document().begin_edit();
    tile(s.c.campaign(), 0, 0).set_country_id(3);
    s.c.document().commit_edit();
    s.c.save();
    const auto& boxes = s.w.log_host.error_boxes;
    return {boxes.empty() ? "" : boxes.back().text, s.folder()};
}

Shown open_without_a_campaigns_folder() {
    Window w;
    editing::CampaignCommands c{w, w, w, w};
    w.attach(c);
    // A file where the campaigns folder should be made.
    w.temp.write(w.folders->campaigns_folder_name(), "");
    c.open();
    const auto& boxes = w.log_host.error_boxes;
    return {boxes.empty() ? "" : boxes.back().text, w.temp.path().string()};
}

Shown start_up_with_a_damaged_table() {
    platform::HeadlessSession session;
    session->set_screen({1280, 1024}, 32);
    platform::Display display{1280, 1024, 32};
    display.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
    ProgramFolder program;
    program.folder.write("editor.ini", good_editor_ini);
    const std::string bytes = program.folder.read("Inf\\damage.inf");
    program.folder.write("Inf\\damage.inf", bytes.substr(0, bytes.size() / 2));
    EditorWindow window(program.path(), display);
    session->answer_box(answer::ok);
    window.make();
    return {session->boxes().empty() ? "" : session->boxes()[0].text, program.folder.path().string()};
}

}  // namespace

TEST(ShownPaths, MessagesNameTheFileByItsHostPath) {
    const struct {
        const char* name;
        std::function<Shown()> show;
        std::string path;  // after the program folder
    } cases[] = {
        {"Open of a campaign whose scripts are missing", open_without_scripts,
         "/Campaigns/_Broken/Scripts/Events/convoy.txt"},
        {"Save with a script that cannot be read", save_with_an_unreadable_script,
         "/Campaigns/_Spring/Scripts/AI/garrison.txt"},
        {"Open where the campaigns folder cannot be made", open_without_a_campaigns_folder, "/Campaigns"},
        {"start-up with a damaged default table", start_up_with_a_damaged_table, "/Inf/damage.inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Shown shown = c.show();
        EXPECT_NE(shown.text.find(shown.folder + c.path), std::string::npos) << shown.text;
        EXPECT_EQ(shown.text.find('\\'), std::string::npos) << shown.text;
    }
}
