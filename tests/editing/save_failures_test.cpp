// Save and Save As on a campaign whose content the steps before the store
// cannot work with (values that got past the checks on Open): the failure is
// reported, the editor goes on, the files on disk and the campaign in memory
// stay as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "editing/editor_main_window.hpp"
#include "editor_window_fixture.hpp"
#include "model/deep.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "platform/codes.hpp"
#include "shell/main_window_fixture.hpp"
#include "support/files.hpp"

using namespace model;
namespace cmd = texts::command;
namespace answer = platform::answer;
namespace fs = std::filesystem;

namespace {

using editing_test::EditorWindow;

// Each test starts from a new campaign that has already been saved once as Baltic, so it has a
// file on disk and no unsaved changes.
class SaveFailures : public ::testing::Test {
protected:
    SaveFailures() {
        // The session screen and the display modes match editor.ini's good settings.
        session->set_screen({1280, 1024}, 32);
        display.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
        program.folder.write("editor.ini", good_editor_ini);
        window = std::make_unique<EditorWindow>(program.path(), display);
        window->make();
        // The scripted dialog is the map size dialog that New ends in; Escape leaves the size as
        // it was.
        session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        window->on_menu_command(cmd::new_campaign);
        session->answer_save_file(file("Baltic"));
        window->on_menu_command(cmd::save_as);
        EXPECT_FALSE(window->commands().unsaved_changes());
    }

    std::string file(const std::string& title) {
        return program.path() + test_text("#CAMPAIGNS=") + "/" + title + ".cgn";
    }
    // The folder named with a leading underscore beside the .cgn file is what Save As makes, and
    // the SaveAs test checks that it is taken back.
    std::string folder(const std::string& title) {
        return program.path() + test_text("#CAMPAIGNS=") + "/_" + title;
    }
    std::string error_log() { return support::read_file_bytes(program.path() + "ERROR/errorlog.txt"); }
    // An edit the checks on Open would have had to stop: made in memory.
    void edit(const std::function<void(CAMPAIGN&)>& change) {
        // The change is bracketed as one recorded edit, so a single Undo takes it back and the
        // saved-state check sees it.
        window->commands().document().begin_edit();
        change(*window->campaign());
        window->commands().document().commit_edit();
    }

    platform::HeadlessSession session;
    platform::Display display{1280, 1024, 32};
    ProgramFolder program;
    std::unique_ptr<EditorWindow> window;
};

struct Content {
    const char* what;
    std::function<void(CAMPAIGN&)> change;
};

// The resource strengths start from every centre of a side's majors; the
// movement costs are checked entry by entry.
const Content contents[] = {
    {"a major's industrial centre off the map",
     [](CAMPAIGN& k) {
         // Majors 1 to 3 get alignment 1 and 4 to 6 get alignment 2, so both sides have majors
         // whose centres include the off-map position.
         for (std::int32_t id = 1; id <= 6; ++id) {
             COUNTRY& major = *k.country_array()->item(id);
             major.set_alignment(id <= 3 ? 1 : 2);
             major.industrial_centers_list()->extend(MAP_POSITION::make(600, 600));
         }
     }},
    {"an empty movement cost list and a terrain that needs its entry",
     [](CAMPAIGN& k) {
         // A terrain is placed at 3,3 and then the movement cost list is emptied, so the entry
         // that terrain needs is missing.
         auto forest = make_ref<TERRAIN>();
         forest->set_type_id(1);
         forest->set_id(2);
         forest->set_index(1);
         k.terrain_map()->put_at(forest, 3, 3);
         k.movement_cost_list()->wipe_out();
     }},
};

}  // namespace

TEST_F(SaveFailures, SaveReportsAFailureOfTheCampaignsContentAndKeepsFileAndCampaign) {
    // All contents run in one fixture: each pass undoes its own edit, so the next pass starts from
    // the saved campaign.
    for (const Content& content : contents) {
        SCOPED_TRACE(content.what);
        edit(content.change);
        const std::string on_disk = support::read_file_bytes(file("Baltic"));
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        // The log is emptied so that the search below finds only this save's failure.
        program.folder.write("ERROR/errorlog.txt", "");
        // The box count is recorded before the save because exactly one more box, the failure
        // report, must appear.
        const std::size_t boxes = session->boxes().size();

        session->answer_box(answer::ok);
        window->on_menu_command(cmd::save);

        ASSERT_TRUE(window->exists());
        ASSERT_EQ(session->boxes().size(), boxes + 1);
        EXPECT_NE(session->boxes().back().text.find("outside"), std::string::npos) << session->boxes().back().text;
        EXPECT_NE(error_log().find("FAILED(on_menu_command):  "), std::string::npos) << error_log();
        EXPECT_EQ(support::read_file_bytes(file("Baltic")), on_disk);
        // The campaign must come back deep-equal to the copy taken before the save.
        EXPECT_TRUE(deep_equal(window->campaign(), before)) << "the steps before the store are undone";
        // The edit itself is still in place, so the campaign still differs from the saved copy.
        EXPECT_TRUE(window->commands().unsaved_changes());
        EXPECT_EQ(window->file_name(), file("Baltic"));

        // Put right, the campaign saves.
        window->on_menu_command(cmd::undo);
        window->on_menu_command(cmd::save);
        EXPECT_FALSE(window->commands().unsaved_changes());
    }
    // Every queued answer was consumed, so each command asked for exactly what was scripted.
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(SaveFailures, SaveAsReportsAFailureOfTheCampaignsContentAndTakesBackTheFolderItMade) {
    const std::string title = window->title();
    ASSERT_NE(title.find("Baltic"), std::string::npos) << title;
    for (const Content& content : contents) {
        SCOPED_TRACE(content.what);
        edit(content.change);
        const std::string on_disk = support::read_file_bytes(file("Baltic"));
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());

        // Two answers are queued in the order asked for: the chooser's file, then the OK on the
        // failure box.
        session->answer_save_file(file("Other"));
        session->answer_box(answer::ok);
        window->on_menu_command(cmd::save_as);

        ASSERT_TRUE(window->exists());
        EXPECT_FALSE(fs::exists(folder("Other")));
        EXPECT_FALSE(fs::exists(file("Other")));
        EXPECT_EQ(support::read_file_bytes(file("Baltic")), on_disk);
        EXPECT_EQ(window->file_name(), file("Baltic"));
        EXPECT_EQ(window->title(), title);
        EXPECT_TRUE(deep_equal(window->campaign(), before)) << "the name and the steps before the store are undone";
        EXPECT_TRUE(window->commands().unsaved_changes());
        // Only Undo follows, with no save, so the next content starts from the campaign as last
        // saved.
        window->on_menu_command(cmd::undo);
    }
    EXPECT_TRUE(session->scripts_used_up());
}
