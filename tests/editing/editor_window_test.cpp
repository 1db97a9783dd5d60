// The main window with its commands on the headless backend, in a copy of
// the generated program folder: a campaign is made, edited, undone and
// redone, saved, reopened and compared, with every box answered as a user
// would.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "editing/editor_main_window.hpp"
#include "editor_window_fixture.hpp"
#include "editing/settled_edit.hpp"
#include "editing/fake_viewer.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "platform/codes.hpp"
#include "shell/main_window_fixture.hpp"
#include "store/files.hpp"

using namespace model;
namespace cmd = texts::command;
namespace answer = platform::answer;

namespace {

using editing_test::EditorWindow;

class EditorWindowTest : public ::testing::Test {
protected:
    EditorWindowTest() {
        session->set_screen({1280, 1024}, 32);
        display.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
        program.folder.write("editor.ini", good_editor_ini);
        window = std::make_unique<EditorWindow>(program.path(), display);
        window->make();
    }

    TILE& tile00() { return static_cast<TILE&>(*window->campaign()->tile_map()->item_at(0, 0)); }
    void edit(std::int32_t owner) {
        window->commands().document().begin_edit();
        give_tile00(*window, owner);
        window->commands().document().commit_edit();
    }
    // The state after a tick of the editor's timer with the window focused:
    // the ticks keep Undo, Redo and Save up to date only then.
    bool enabled(int id) {
        if (!window->has_focus()) {
            window->show();
            window->set_focus();
        }
        window->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
        EXPECT_EQ(window->main_menu().is_enabled(id), window->tool_bar().is_button_enabled(id)) << id;
        return window->main_menu().is_enabled(id);
    }
    std::string file(const std::string& title) { return program.path() + test_text("#CAMPAIGNS=") + "/" + title + ".cgn"; }

    platform::HeadlessSession session;
    platform::Display display{1280, 1024, 32};
    ProgramFolder program;
    std::unique_ptr<EditorWindow> window;
};

}  // namespace

TEST_F(EditorWindowTest, NewEditUndoRedoSaveReopenAndExit) {
    ASSERT_TRUE(window->runable());

    // New ends in the map size dialog, here left as it was.
    int map_size_dialogs = 0;
    session->script_dialog([&](platform::Dialog& d) {
        map_size_dialogs += d.resource_id() == 109;
        d.user_press_escape();
    });
    window->on_menu_command(cmd::new_campaign);
    ASSERT_TRUE(window->initialized());
    EXPECT_EQ(map_size_dialogs, 1);
    EXPECT_EQ(window->current_map().get(), window->campaign()->tile_map().get());
    for (int id : {cmd::unlock_scroll, cmd::draw, cmd::edit_tile_layer}) {
        EXPECT_TRUE(window->main_menu().is_checked(id)) << id;
        EXPECT_TRUE(window->tool_bar().is_button_checked(id)) << id;
    }
    ASSERT_TRUE(window->last_sprite_selected());
    EXPECT_TRUE(deep_equal(window->last_sprite_selected(), window->tile_sprite_data_list()->first()));
    EXPECT_FALSE(enabled(cmd::save));
    EXPECT_FALSE(enabled(cmd::undo));

    edit(3);
    EXPECT_TRUE(enabled(cmd::save));
    EXPECT_TRUE(enabled(cmd::undo));
    EXPECT_FALSE(enabled(cmd::redo));
    window->on_menu_command(cmd::undo);
    EXPECT_EQ(tile00().country_id(), 0);
    EXPECT_FALSE(enabled(cmd::save)) << "back to the new campaign";
    EXPECT_TRUE(enabled(cmd::redo));
    window->on_menu_command(cmd::redo);
    EXPECT_EQ(tile00().country_id(), 3);
    EXPECT_EQ(window->current_map().get(), window->campaign()->tile_map().get()) << "the restored campaign's map";

    // Save of a new campaign asks for its file.
    session->answer_save_file(file("Baltic"));
    window->on_menu_command(cmd::save);
    EXPECT_EQ(window->file_name(), file("Baltic"));
    EXPECT_FALSE(enabled(cmd::save));
    EXPECT_FALSE(enabled(cmd::undo));
    const Ref<CAMPAIGN> saved = deep_copy(window->campaign());
    EXPECT_TRUE(deep_equal(store::retrieve(file("Baltic")), saved));

    // Another layer, then reopen: the saved campaign, on the tile layer.
    window->on_menu_command(cmd::edit_river_layer);
    EXPECT_EQ(window->current_map().get(), window->campaign()->river_map().get());
    session->answer_open_file(file("Baltic"));
    window->on_menu_command(cmd::open);
    EXPECT_TRUE(deep_equal(window->campaign(), saved));
    EXPECT_NE(window->campaign().get(), saved.get());
    EXPECT_TRUE(window->main_menu().is_checked(cmd::edit_tile_layer));
    EXPECT_FALSE(enabled(cmd::save));

    // An unsaved edit: Exit asks to save first; Cancel keeps the editor.
    edit(4);
    session->answer_box(answer::cancel);
    window->on_menu_command(cmd::exit);
    EXPECT_TRUE(window->exists());
    EXPECT_EQ(tile00().country_id(), 4);

    // Yes saves, then closes.
    session->answer_box(answer::yes);
    window->on_menu_command(cmd::exit);
    EXPECT_FALSE(window->exists());
    auto stored = ref_cast<CAMPAIGN>(store::retrieve(file("Baltic")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(static_cast<TILE&>(*stored->tile_map()->item_at(0, 0)).country_id(), 4);
    EXPECT_TRUE(session->scripts_used_up());
}

// A display call that fails ends the editor, and its line and box name the
// result, not its number.
TEST_F(EditorWindowTest, AFailedDisplayCallIsReportedByItsResultsName) {
    window->dd()->fail_next_create(platform::DDERR_OUTOFVIDEOMEMORY);
    session->answer_box(answer::ok);
    int exit_code = -1;
    try {
        window->drawing()->initialize_map_surface();
    } catch (const ProgramEnded& ended) {
        exit_code = ended.exit_code;
    }
    EXPECT_EQ(exit_code, 1);
    const std::string text = "FAILED(initialize_map_surface):  dderr_outofvideomemory";
    const std::string log = program.folder.read("ERROR/errorlog.txt");
    EXPECT_NE(log.find("]\t" + text + "\r\n"), std::string::npos) << log;
    ASSERT_FALSE(session->boxes().empty());
    EXPECT_EQ(session->boxes().back().text, text);
    EXPECT_FALSE(window->exists());
}

// A campaign's own sheet that cannot be read is refused with that reason,
// once for the campaign opened: the refreshes that follow (F3, a display
// switch, Save As under a new name, the recovery of lost surfaces) say
// nothing more; opening the campaign again says it again. A box nobody
// answers would end the test.
TEST_F(EditorWindowTest, ACampaignsOwnSheetThatCannotBeReadIsToldOncePerOpen) {
    session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
    window->on_menu_command(cmd::new_campaign);
    session->answer_save_file(file("Baltic"));
    window->on_menu_command(cmd::save);
    const std::string folder = test_text("#CAMPAIGNS=") + "/_Baltic/";
    program.replace(folder + "campaign.ini", "#CUSTOM_BITMAPS= 0", "#CUSTOM_BITMAPS= 1");
    program.folder.write(folder + "Bitmaps/tile_sprites.bmp", "BM");
    const std::string told = "FAILED(initialize_tile_surface):  " + program.path() + folder +
                             "Bitmaps/tile_sprites.bmp cannot be read; the program's sheet is used";
    const std::size_t before = session->boxes().size();

    session->answer_box(answer::ok);
    session->answer_open_file(file("Baltic"));
    window->on_menu_command(cmd::open);
    ASSERT_EQ(session->boxes().size(), before + 1);
    EXPECT_EQ(session->boxes().back().text, told);

    window->on_menu_command(cmd::refresh_bitmaps);
    window->change_cooperative_level();
    window->dd()->lose_surfaces();
    window->show();
    window->set_focus();
    window->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
    EXPECT_FALSE(window->drawing()->lost_surfaces());
    session->answer_save_file(file("Spring"));
    window->on_menu_command(cmd::save_as);
    EXPECT_EQ(window->file_name(), file("Spring"));
    EXPECT_EQ(session->boxes().size(), before + 1);

    session->answer_box(answer::ok);
    session->answer_open_file(file("Baltic"));
    window->on_menu_command(cmd::open);
    ASSERT_EQ(session->boxes().size(), before + 2);
    EXPECT_EQ(session->boxes().back().text, told);
    EXPECT_TRUE(session->scripts_used_up());
}

// What an edit's undo point drops from a full history (here a whole layer an
// earlier edit replaced) is let go by a one-shot tick once the edit is shown,
// not inside the point; the tick is armed only while something waits.
TEST_F(EditorWindowTest, WhatAnEditDropsFromTheHistoryIsLetGoByOneTickAfterItsFrame) {
    session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
    window->on_menu_command(cmd::new_campaign);
    ASSERT_TRUE(window->initialized());
    document::Document& d = window->commands().document();
    const Ref<Object> old_layer = window->campaign()->river_map();
    d.begin_edit();
    window->campaign()->set_river_map(deep_copy(window->campaign()->river_map()));
    d.commit_edit({}, document::Change::all());
    const std::uint32_t held = old_layer->reference_count();
    for (std::int32_t owner = 1; owner < static_cast<std::int32_t>(document::UndoHistory::limit); ++owner) edit(owner);
    EXPECT_FALSE(window->has_timer(EditorWindow::release_timer)) << "nothing waits: no tick";

    edit(50);  // the layer's edit leaves the history
    EXPECT_EQ(old_layer->reference_count(), held) << "not let go inside the edit's points";
    EXPECT_TRUE(window->has_timer(EditorWindow::release_timer));
    session->advance(1);
    EXPECT_EQ(old_layer->reference_count(), held - 1) << "let go after the frame";
    EXPECT_FALSE(window->has_timer(EditorWindow::release_timer)) << "one tick only";
    window->on_menu_command(cmd::undo);
    EXPECT_EQ(tile00().country_id(), 49);
    window->on_menu_command(cmd::redo);
    EXPECT_EQ(tile00().country_id(), 50);
    EXPECT_FALSE(window->has_timer(EditorWindow::release_timer));
}

TEST_F(EditorWindowTest, IdsWithoutACommandDoNothing) {
    session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
    window->on_menu_command(cmd::new_campaign);
    const std::size_t shown = session->boxes().size();
    for (int id : {40000, 40010, 40094, 50000, 50005}) window->on_menu_command(id);
    EXPECT_EQ(session->boxes().size(), shown) << "ids without a command do nothing";
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(EditorWindowTest, VideoAccelerationTogglesTheCheckAndTheSetting) {
    const bool before = window->main_menu().is_checked(cmd::video_acceleration);
    window->on_menu_command(cmd::video_acceleration);
    EXPECT_NE(window->main_menu().is_checked(cmd::video_acceleration), before);
    EXPECT_NE(program.folder.read("editor.ini").find(before ? "#VIDEO_ACCELERATION= 0" : "#VIDEO_ACCELERATION= 1"),
              std::string::npos);
    window->on_menu_command(cmd::video_acceleration);
    EXPECT_EQ(window->main_menu().is_checked(cmd::video_acceleration), before);
    EXPECT_EQ(program.folder.read("editor.ini"), good_editor_ini);
}

TEST_F(EditorWindowTest, TheHelpFileIsTheTrimmedSettingInTheProgramFolder) {
    EXPECT_EQ(window->help_file(), program.path() + "QX7 Editor Help.chm");
    program.folder.write("editor.ini", std::string(good_editor_ini) + "#EDITOR_HELP_FILE=   my help.html  \r\n");
    EXPECT_EQ(window->help_file(), program.path() + "my help.html");
}

TEST_F(EditorWindowTest, HelpGivesTheViewerThePathAsOneArgumentAndReportsAViewerThatDoesNotStart) {
    program.folder.write("editor.ini", std::string(good_editor_ini) + "#EDITOR_HELP_FILE= my help.html\r\n");
    {
        FakeViewer viewer;
        window->on_menu_command(cmd::help_topics);
        EXPECT_EQ(viewer.arguments(), program.path() + "my help.html\n");
    }

    // No viewer at all: the user is warned what could not start and why,
    // what to install and which line names the help file, and the editor
    // goes on.
    const std::string saved_path = getenv("PATH") ? getenv("PATH") : "";
    TempFolder empty;
    setenv("PATH", empty.path().c_str(), 1);
    session->answer_box(answer::ok);
    window->on_menu_command(cmd::help_topics);
    setenv("PATH", saved_path.c_str(), 1);
    EXPECT_TRUE(window->exists());
    ASSERT_FALSE(session->boxes().empty());
    const auto& box = session->boxes().back();
    EXPECT_EQ(box.text, test_text("#WARNING=") + ":  The help cannot be shown: no program opened " + program.path() +
                            "my help.html (xdg-open: No such file or directory). The help is a web page, which "
                            "xdg-open hands to the desktop's program for such pages: install a web browser, or "
                            "choose one for HTML files. The line \"#EDITOR_HELP_FILE=\" of editor.ini names the "
                            "help file.\t");
    EXPECT_EQ(box.caption, test_text("#EDITOR_TITLE="));
    EXPECT_EQ(box.style, platform::box_style::ok | platform::box_style::icon_exclamation) << "a warning, not an error";
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(EditorWindowTest, TheKeysOfTheMenuLabelsRunTheirCommandsAndNoOtherKeyDoes) {
    window->show();
    FakeViewer viewer;
    const bool accelerated = window->main_menu().is_checked(cmd::video_acceleration);

    // Before any campaign F1 alone is a command; F3 to F8, Ctrl+Z and
    // Ctrl+Y do nothing.
    for (int key : {platform::virtual_key::f3, platform::virtual_key::f4, platform::virtual_key::f5,
                    platform::virtual_key::f6, platform::virtual_key::f7, platform::virtual_key::f8})
        window->user_key_down(key);
    window->user_char(26);
    window->user_char(25);
    EXPECT_TRUE(session->boxes().empty());
    EXPECT_EQ(window->main_menu().is_checked(cmd::video_acceleration), accelerated);
    window->user_key_down(platform::virtual_key::f1);
    EXPECT_EQ(viewer.arguments(), window->help_file() + "\n");

    session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
    window->on_menu_command(cmd::new_campaign);
    edit(3);
    window->user_char(26);
    EXPECT_EQ(tile00().country_id(), 0) << "Ctrl+Z undoes";
    window->user_char(25);
    EXPECT_EQ(tile00().country_id(), 3) << "Ctrl+Y redoes";

    // Ctrl+N, Ctrl+O and Ctrl+S, other letters and keys are no commands: no
    // box, no chooser, no save.
    for (int character : {14, 15, 19, int('n'), int('S')}) window->user_char(character);
    for (int key : {platform::virtual_key::f2, platform::virtual_key::f9, int('S'), platform::virtual_key::return_key})
        window->user_key_down(key);
    const std::size_t boxes = session->boxes().size();
    EXPECT_TRUE(window->commands().unsaved_changes());

    // With a campaign the function keys run their commands.
    window->user_key_down(platform::virtual_key::f8);
    EXPECT_NE(window->main_menu().is_checked(cmd::video_acceleration), accelerated);
    int video_dialogs = 0;
    session->script_dialog([&](platform::Dialog& d) {
        ++video_dialogs;
        EXPECT_EQ(d.resource_id(), 108);
        static_cast<platform::ModalDialog&>(d).terminate(answer::ok);
    });
    window->user_key_down(platform::virtual_key::f4);
    EXPECT_EQ(video_dialogs, 1);
    // F5 asks for a map-index file, F6 exports nothing while no tile is
    // selected, F7 asks where the dates go.
    const std::size_t file_choosers = session->file_choosers().size();
    session->answer_open_file(std::nullopt);
    window->user_key_down(platform::virtual_key::f5);
    window->user_key_down(platform::virtual_key::f6);
    session->answer_save_file(std::nullopt);
    window->user_key_down(platform::virtual_key::f7);
    EXPECT_EQ(session->file_choosers().size(), file_choosers + 2);
    EXPECT_EQ(session->boxes().size(), boxes);

    // Esc minimises the window, which stays shown.
    EXPECT_FALSE(window->minimized());
    window->user_char(27);
    EXPECT_TRUE(window->minimized());
    EXPECT_TRUE(window->visible());
    EXPECT_TRUE(session->scripts_used_up());
}
