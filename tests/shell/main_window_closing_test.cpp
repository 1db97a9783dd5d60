// The dialog registry, the commands the main window answers itself, closing
// with its one question, and the destruction of the window.
#include <gtest/gtest.h>

#include <set>

#include "main_window_fixture.hpp"
#include "texts/command_ids.hpp"

using namespace shell;
namespace cmd = texts::command;

namespace {

TEST_F(MainWindowTest, EveryRegistryDialogIsMadeOnceWithTheMainWindowAsParent) {
    TestMainWindow& w = started();
    std::set<const platform::Dialog*> made;
    for (const RegisteredDialog& entry : registered_dialogs()) {
        SCOPED_TRACE(std::string(entry.accessor));
        platform::Dialog& d = w.dialog_registry().dialog(entry.accessor);
        // A second lookup of the same accessor must answer the very same object, so the registry
        // makes each dialog on first use and keeps it afterwards.
        EXPECT_EQ(&w.dialog_registry().dialog(entry.accessor), &d);
        EXPECT_EQ(d.parent(), &w);
        EXPECT_EQ(d.resource_id(), entry.template_id);
        // The dialog object is made, but no window exists for it until it is activated.
        EXPECT_FALSE(d.exists()) << "making a dialog does not show it";
        made.insert(&d);
    }
    // Each accessor must give a different object. Since the set is keyed by address, a count below
    // `registered_dialog_count` would mean two entries share one dialog.
    EXPECT_EQ(made.size(), registered_dialog_count);
    // The accessors answer the registry's objects; two pairs share a template.
    EXPECT_EQ(&w.campaign_data_dialog(), &w.dialog_registry().dialog("campaign_data_dialog"));
    // The two script dialogs share one template number, yet they stay two separate objects.
    EXPECT_NE(&w.ai_script_dialog(), &w.event_script_dialog());
    EXPECT_EQ(w.ai_script_dialog().resource_id(), 131);
    EXPECT_EQ(w.event_script_dialog().resource_id(), 131);
    EXPECT_EQ(w.import_data_dialog().resource_id(), w.export_data_dialog().resource_id());
    EXPECT_EQ(&w.about_dialog(), &w.about_dialog());
    EXPECT_EQ(w.text_dialog().resource_id(), 145);
    EXPECT_EQ(w.add_unit_dialog().resource_id(), 122);
}

// The test's own `Rename` type ends in `setup_dialog` with OK. Activating it therefore returns at
// once, with no scripted answer and no message box.
TEST_F(MainWindowTest, TheRegistryMakesTheProvidedDialog) {
    TestMainWindow& w = started();
    struct Rename : platform::ModalDialog {
        explicit Rename(platform::Window* parent) : platform::ModalDialog(parent, [] {
            platform::DialogTemplate t;
            t.resource_id = 119;
            t.width = 100;
            t.height = 50;
            return t;
        }()) {}
        void setup_dialog() override { terminate(platform::answer::ok); }
    };
    // The maker is provided before anything asks for `rename_dialog`, so the registry makes the
    // dialog from this maker.
    w.dialog_registry().provide("rename_dialog", [](platform::Window* p) { return std::make_unique<Rename>(p); });
    EXPECT_TRUE(dynamic_cast<Rename*>(&w.rename_dialog()));
    EXPECT_EQ(w.rename_dialog().activate(), platform::answer::ok);
    // No message box appears, because the activation never reached any error path.
    EXPECT_TRUE(session->boxes().empty());
    // A maker of the wrong kind is refused.
    w.dialog_registry().provide("text_dialog", [](platform::Window* p) { return std::make_unique<Rename>(p); });
    EXPECT_THROW(w.text_dialog(), std::logic_error);
    // A dialog nobody provided is a fault of the program, never a window.
    DialogRegistry bare(w);
    EXPECT_THROW(bare.dialog("morale_dialog"), std::logic_error);
    // A lookup that fails leaves nothing recorded as made.
    EXPECT_FALSE(bare.made("morale_dialog"));
}

TEST_F(MainWindowTest, CommandsShowTheirDialogs) {
    TestMainWindow& w = started();
    w.show();
    int about_shown = 0;
    // The scripted handler runs when a dialog is activated. It counts the call, checks the
    // template, and ends the modal dialog with OK so that `activate` can return.
    session->script_dialog([&](platform::Dialog& d) {
        ++about_shown;
        EXPECT_EQ(d.resource_id(), 107);
        static_cast<platform::ModalDialog&>(d).terminate(platform::answer::ok);
    });
    // The menu bar is built first, so the command ids below belong to a live menu.
    w.first_menu_bar();
    w.user_menu_command(cmd::about);
    EXPECT_EQ(about_shown, 1);
    // The commands of the editor's own window show nothing here.
    w.user_menu_command(cmd::new_campaign);
    EXPECT_EQ(about_shown, 1);
    EXPECT_TRUE(session->boxes().empty());
}

TEST_F(MainWindowTest, ClosingWithNoCampaignAsksWhetherToExit) {
    TestMainWindow& w = started();
    w.show();
    // The queued answer is given to the next message box. "No" keeps the window open.
    session->answer_box(platform::answer::no);
    w.user_close();
    EXPECT_TRUE(w.exists());
    ASSERT_EQ(session->boxes().size(), 1u);
    EXPECT_EQ(session->boxes()[0].text, test_text("#DO_YOU_WANT_TO_EXIT=") + "\t");
    EXPECT_EQ(session->boxes()[0].caption, test_text("#EXIT="));
    EXPECT_EQ(session->boxes()[0].style, 36);
    session->answer_box(platform::answer::yes);
    w.user_close();
    EXPECT_FALSE(w.exists());
    // With no campaign there is nothing to save, so closing sends no command, not even `save`.
    EXPECT_TRUE(w.commands.empty());
}

TEST_F(MainWindowTest, ClosingAfterChangesAsksOnceAndClosesOnlyWhenSaved) {
    struct Case {
        const char* name;
        int answer;
        bool save_succeeds;
        bool closes;
        bool saves;
    };
    // In each case the table records whether the window closes and whether `save` is sent. "Yes"
    // with a failed save keeps the window open, because the changes are still unsaved.
    for (const Case c : {Case{"yes, saved", platform::answer::yes, true, true, true},
                         Case{"yes, save failed", platform::answer::yes, false, false, true},
                         Case{"no", platform::answer::no, true, true, false},
                         Case{"cancel", platform::answer::cancel, true, false, false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new window. The session is shared across cases and keeps earlier
        // boxes, so the count is taken as a difference.
        window.reset();
        TestMainWindow& w = started();
        w.show();
        w.set_initialized(true);
        w.unsaved = true;
        // The test window's `save` handler clears `unsaved` only when this flag is true. That is
        // how the case with a failed save arises.
        w.save_succeeds = c.save_succeeds;
        const std::size_t boxes_before = session->boxes().size();
        session->answer_box(c.answer);
        w.user_close();
        EXPECT_EQ(w.exists(), !c.closes);
        ASSERT_EQ(session->boxes().size(), boxes_before + 1) << "one question only";
        const auto& box = session->boxes().back();
        EXPECT_EQ(box.text, test_text("#SAVE_FILE_BEFORE_EXITING=") + "\t");
        EXPECT_EQ(box.caption, test_text("#EXIT="));
        EXPECT_EQ(box.style, 0x23);
        EXPECT_EQ(w.commands, c.saves ? std::vector<int>{cmd::save} : std::vector<int>{});
        // `unsaved` clears only when `save` was sent and it succeeded. In the "yes, save failed"
        // case it stays true.
        EXPECT_EQ(w.unsaved, !(c.saves && c.save_succeeds));
        // Clear the unused answer for the next case.
        if (w.exists()) {
            w.unsaved = false;
            w.set_initialized(false);
        }
    }
}

// The campaign is initialized, but the greyed `save` entry leads to the plain exit question, not
// the save question.
TEST_F(MainWindowTest, ClosingWithSaveGreyedAsksWhetherToExit) {
    TestMainWindow& w = started();
    w.show();
    w.set_initialized(true);
    w.main_menu().enable(cmd::save, false);
    session->answer_box(platform::answer::yes);
    // The exit command takes the same closing path as closing the window, so one "yes" ends it.
    w.user_menu_command(cmd::exit);
    EXPECT_FALSE(w.exists());
    ASSERT_EQ(session->boxes().size(), 1u);
    EXPECT_EQ(session->boxes()[0].text, test_text("#DO_YOU_WANT_TO_EXIT=") + "\t");
}

TEST_F(MainWindowTest, DestructionGivesTheDisplayBackWhenTheLevelAllowsIt) {
    // The destruction is checked once with a cooperative level that succeeds and once with one
    // that fails.
    for (const bool level_ok : {true, false}) {
        SCOPED_TRACE(level_ok);
        window.reset();
        // The display is put back to the desktop mode, because the previous pass may have left it
        // in full-screen mode.
        display.set_mode(display.desktop_mode());
        // `FULL_SCREEN` is switched on, so start-up changes the mode to the ini's `WINDOW_WIDTH`,
        // `WINDOW_HEIGHT` and `BIT_DEPTH`, which are 1024, 768 and 32.
        program.replace("editor.ini", "#FULL_SCREEN= 0", "#FULL_SCREEN= 1");
        TestMainWindow& w = started();
        ASSERT_TRUE(w.runable());
        EXPECT_EQ(display.mode(), (platform::DisplayMode{1024, 768, 32}));
        if (!level_ok) w.dd()->set_cooperative_level_result(platform::DDERR_NOEXCLUSIVEMODE);
        w.destroy();
        // The desktop mode returns only when setting the level succeeded. After
        // `DDERR_NOEXCLUSIVEMODE` the full-screen mode stays.
        EXPECT_EQ(display.mode() == display.desktop_mode(), level_ok);
        EXPECT_EQ(w.dd()->cooperative_level() == platform::DDSCL_NORMAL, level_ok);
        EXPECT_EQ(w.drawing_released, 1) << "surfaces and contexts go in every case";
        // Destruction also stops the scroll timer.
        EXPECT_FALSE(w.has_timer(STRATEGY_GAME_WINDOW::scroll_timer));
        // The setting is switched back because `replace` throws if its text is not found, and the
        // next pass looks for "#FULL_SCREEN= 0".
        program.replace("editor.ini", "#FULL_SCREEN= 1", "#FULL_SCREEN= 0");
    }
}

}  // namespace
