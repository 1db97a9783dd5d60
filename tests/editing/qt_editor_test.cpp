// The editor as the program runs it, on the Qt backend off screen: a new
// campaign is made, edited and saved through the real boxes and choosers,
// opened again, and the file holds the campaign as it was saved; keys
// pressed on the window run the commands their menu labels show.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <functional>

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
