// The editor as the program runs it, on the Qt backend off screen: a new
// campaign is made, edited and saved through the real boxes and choosers,
// opened again, and the file holds the campaign as it was saved; keys
// pressed on the window run the commands their menu labels show.
#include <functional>

#include "campaign_files/script_files.hpp"
#include "editing/editor_main_window.hpp"
#include "editing/fake_viewer.hpp"
#include "editing/qt_window_fixture.hpp"
#include "editing/settled_edit.hpp"
#include "model/deep.hpp"
#include "model/map_object.hpp"
#include "platform/codes.hpp"
#include "platform/qt/qt_backend.hpp"
#include "platform/system.hpp"
#include "shell/application.hpp"
#include "shell/main_window_fixture.hpp"
#include "store/files.hpp"

using namespace model;
using editing_test::answer_when_shown;
namespace cmd = texts::command;

namespace {

TILE& tile00(editing_test::QtEditorWindow& w) { return static_cast<TILE&>(*w.campaign()->tile_map()->item_at(0, 0)); }

class QtEditor : public editing_test::QtWindowTest {
protected:
    // From the event loop of `app.make()`: New, then an edit of tile (0, 0)
    // between an undo and a redo point; `then` runs after it.
    void new_campaign_and_edit(std::function<void()> then) {
        platform::qt::post([this, then = std::move(then)] {
            ASSERT_TRUE(window->runable());
            // New ends in the map size dialog, which says it is not built yet.
            answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::ok); });
            window->on_menu_command(cmd::new_campaign);
            platform::qt::post([this, then] {
                window->commands().set_undo_point();
                editing_test::give_tile00(*window, 4);
                window->commands().set_redo_point();
                then();
            });
        });
    }
};

}  // namespace

TEST_F(QtEditor, NewEditSaveAndReopenGiveTheSavedFile) {
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/Offscreen.cgn";

    Ref<CAMPAIGN> saved;
    bool reopened = false;
    new_campaign_and_edit([&] {
        answer_when_shown([&] { return platform::qt::answer_file_chooser(file); });
        window->on_menu_command(cmd::save);
        ASSERT_FALSE(window->commands().unsaved_changes());
        saved = deep_copy(window->campaign());
        platform::qt::post([&] {
            window->on_menu_command(cmd::undo);  // nothing to undo after a save
            answer_when_shown([&] { return platform::qt::answer_file_chooser(file); });
            window->on_menu_command(cmd::open);
            reopened = true;
            EXPECT_TRUE(deep_equal(window->campaign(), saved));
            EXPECT_EQ(tile00(*window).country_id(), 4);
            platform::qt::post([&] {
                // Closing asks whether to exit.
                answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::yes); });
                window->user_close();
            });
        });
    });
    app.make();

    ASSERT_TRUE(reopened);
    ASSERT_TRUE(saved);
    auto stored = ref_cast<CAMPAIGN>(store::retrieve(file));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(deep_equal(stored, saved));
    EXPECT_EQ(static_cast<TILE&>(*stored->tile_map()->item_at(0, 0)).country_id(), 4);
}

TEST_F(QtEditor, CtrlZCtrlYAndF1PressedAsKeysRunUndoRedoAndHelp) {
    FakeViewer viewer;
    bool pressed = false;
    std::string viewer_arguments;
    new_campaign_and_edit([&] {
        // The keys go to the window as the window system's do; Qt hands them
        // to whatever has the focus in it.
        platform::qt::press_key(*window, 'Z', true);
        EXPECT_EQ(tile00(*window).country_id(), 0) << "Ctrl+Z undid the edit";
        platform::qt::press_key(*window, 'Y', true);
        EXPECT_EQ(tile00(*window).country_id(), 4) << "Ctrl+Y redid it";
        platform::qt::press_key(*window, platform::virtual_key::f1);
        viewer_arguments = viewer.arguments();
        platform::qt::press_key(*window, platform::virtual_key::escape);
        EXPECT_TRUE(platform::qt::shown_minimized(*window));
        pressed = true;
        platform::qt::post([&] {
            // Closing asks whether to save the edit first: no.
            answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::no); });
            window->user_close();
        });
    });
    app.make();

    ASSERT_TRUE(pressed);
    EXPECT_EQ(viewer_arguments, program.path() + "editor_help.html\n") << "F1 started the help viewer";
    EXPECT_FALSE(window->exists());
}

// A campaign opened through the chooser, its scripts changed behind the
// editor's back: Save loads a changed valid script, and a broken one brings
// the question, whose three answers store nothing, show the scripts, or store
// the campaign without the broken kind's plans.
TEST_F(QtEditor, SaveLoadsChangedScriptsAndAsksAboutBrokenOnes) {
    using campaign_files::testing::set_time;
    const std::string title = "Scripted";
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/" + title + ".cgn";
    const std::string ai = test_text("#CAMPAIGNS=") + "/_" + title + "/Scripts/AI/";
    const auto stored = [&] { return ref_cast<CAMPAIGN>(store::retrieve(file)); };
    const auto answer_box = [](int answer) {
        answer_when_shown([answer] { return platform::qt::answer_message_box(answer); });
    };
    std::vector<std::string> steps;

    new_campaign_and_edit([&] {
        // The fixture: a campaign with a city that garrison plans may name,
        // saved with the scripts of the templates.
        auto city = make_ref<RESOURCE>();
        city->set_id(4);
        window->campaign()->resource_map()->put_at(city, 2, 2);
        answer_when_shown([&] { return platform::qt::answer_file_chooser(file); });
        window->on_menu_command(cmd::save);
        ASSERT_FALSE(window->commands().unsaved_changes());
        platform::qt::post([&] {
            answer_when_shown([&] { return platform::qt::answer_file_chooser(file); });
            window->on_menu_command(cmd::open);
            ASSERT_EQ(window->commands().file_name(), file);

            // A new garrison plan: loaded and stored.
            program.folder.write(ai + "garrison.txt", campaign_files::testing::garrison_plan("Hold the Rhine"));
            set_time(program.folder, ai + "garrison.txt", 1'600'000'000);
            window->on_menu_command(cmd::save);
            ASSERT_EQ(window->campaign()->master_garrison_event_list()->count(), 1);
            EXPECT_EQ(window->campaign()->master_garrison_event_list()->i_th(1)->name(), " Hold the Rhine");
            EXPECT_EQ(stored()->master_garrison_event_list()->count(), 1);
            steps.push_back("loaded");

            // Broken offensive plans.
            program.folder.write(ai + "offensive.txt", campaign_files::testing::unmatched_brace);
            set_time(program.folder, ai + "offensive.txt", 1'600'000'100);
            const std::string before = program.folder.read(test_text("#CAMPAIGNS=") + "/" + title + ".cgn");
            answer_box(platform::answer::cancel);
            window->on_menu_command(cmd::save);
            EXPECT_EQ(program.folder.read(test_text("#CAMPAIGNS=") + "/" + title + ".cgn"), before)
                << "Cancel stores nothing";
            steps.push_back("cancel");

            // No: the AI scripts' dialog, here its stand-in with its notice.
            answer_when_shown([] {
                if (!platform::qt::answer_message_box(platform::answer::no)) return false;
                answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::ok); });
                return true;
            });
            window->on_menu_command(cmd::save);
            EXPECT_EQ(program.folder.read(test_text("#CAMPAIGNS=") + "/" + title + ".cgn"), before)
                << "No stores nothing";
            steps.push_back("no");

            answer_box(platform::answer::yes);
            window->on_menu_command(cmd::save);
            const Ref<CAMPAIGN> saved = stored();
            EXPECT_EQ(saved->master_offensive_event_list()->count(), 0);
            EXPECT_EQ(saved->ai_script_stamp_array()->item(2), 0);
            EXPECT_EQ(saved->master_garrison_event_list()->count(), 1) << "the other kinds keep theirs";
            steps.push_back("yes");

            platform::qt::post([&] {
                // The reopened file holds the garrison plan.
                answer_when_shown([&] { return platform::qt::answer_file_chooser(file); });
                window->on_menu_command(cmd::open);
                EXPECT_EQ(window->campaign()->master_garrison_event_list()->count(), 1);
                steps.push_back("reopened");
                platform::qt::post([&] {
                    answer_box(platform::answer::yes);
                    window->user_close();
                });
            });
        });
    });
    app.make();

    EXPECT_EQ(steps, (std::vector<std::string>{"loaded", "cancel", "no", "yes", "reopened"}));
}
