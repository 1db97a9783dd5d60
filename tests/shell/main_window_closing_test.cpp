// The dialog registry, the commands the main window answers itself, closing
// with its one question, and the destruction of the window.
#include <gtest/gtest.h>

#include <set>

#include "main_window_fixture.hpp"
#include "texts/command_ids.hpp"

using namespace shell;
namespace cmd = texts::command;

namespace {

// The box of a part not built yet, naming what the user chose.
std::string not_built(const std::string& name) {
    return name + ": this part of the editor is not built yet.\t";
}

TEST_F(MainWindowTest, EveryRegistryDialogIsMadeOnceWithTheMainWindowAsParent) {
    TestMainWindow& w = started();
    std::set<const platform::Dialog*> made;
    for (const RegisteredDialog& entry : registered_dialogs()) {
        SCOPED_TRACE(std::string(entry.accessor));
        platform::Dialog& d = w.dialog_registry().dialog(entry.accessor);
        EXPECT_EQ(&w.dialog_registry().dialog(entry.accessor), &d);
        EXPECT_EQ(d.parent(), &w);
        EXPECT_EQ(d.resource_id(), entry.template_id);
        EXPECT_FALSE(d.exists()) << "making a dialog does not show it";
        made.insert(&d);
    }
    EXPECT_EQ(made.size(), registered_dialog_count);
    // The accessors answer the registry's objects; two pairs share a template.
    EXPECT_EQ(&w.campaign_data_dialog(), &w.dialog_registry().dialog("campaign_data_dialog"));
    EXPECT_NE(&w.ai_script_dialog(), &w.event_script_dialog());
    EXPECT_EQ(w.ai_script_dialog().resource_id(), 131);
    EXPECT_EQ(w.event_script_dialog().resource_id(), 131);
    EXPECT_EQ(w.import_data_dialog().resource_id(), w.export_data_dialog().resource_id());
    EXPECT_EQ(&w.about_dialog(), &w.about_dialog());
    EXPECT_EQ(w.text_dialog().resource_id(), 145);
    EXPECT_EQ(w.add_unit_dialog().resource_id(), 122);
}

TEST_F(MainWindowTest, ADialogNotBuiltYetSaysSoAndEndsAtOnce) {
    TestMainWindow& w = started();
    w.show();
    session->answer_box(platform::answer::ok);
    EXPECT_EQ(w.morale_dialog().activate(), platform::answer::cancel);
    ASSERT_EQ(session->boxes().size(), 1u);
    EXPECT_EQ(session->boxes()[0].text, not_built(test_text("#EDIT_MORALE_DATA=")));
    EXPECT_EQ(session->boxes()[0].caption, test_text("#EDITOR_TITLE=") + " v1.01");
    EXPECT_EQ(session->boxes()[0].style, platform::box_style::icon_information);
    EXPECT_FALSE(w.morale_dialog().exists());
    EXPECT_TRUE(w.enabled()) << "the window takes input again";
    // A modeless one too; no command of its own shows it: its caption
    // names it.
    session->answer_box(platform::answer::ok);
    w.text_dialog().activate();
    EXPECT_FALSE(w.text_dialog().exists());
    ASSERT_EQ(session->boxes().size(), 2u);
    EXPECT_EQ(session->boxes()[1].text, not_built(test_text("#MAP_TEXT=")));
}

TEST_F(MainWindowTest, AProvidedDialogTakesTheStandInsPlace) {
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
    w.dialog_registry().provide("rename_dialog", [](platform::Window* p) { return std::make_unique<Rename>(p); });
    EXPECT_TRUE(dynamic_cast<Rename*>(&w.rename_dialog()));
    EXPECT_EQ(w.rename_dialog().activate(), platform::answer::ok);
    EXPECT_TRUE(session->boxes().empty());
    // A maker of the wrong kind is refused.
    w.dialog_registry().provide("text_dialog", [](platform::Window* p) { return std::make_unique<Rename>(p); });
    EXPECT_THROW(w.text_dialog(), std::logic_error);
}

TEST_F(MainWindowTest, CommandsShowTheirDialogsOrSayTheyAreNotBuilt) {
    TestMainWindow& w = started();
    w.show();
    int about_shown = 0;
    session->script_dialog([&](platform::Dialog& d) {
        ++about_shown;
        EXPECT_EQ(d.resource_id(), 107);
        static_cast<platform::ModalDialog&>(d).terminate(platform::answer::ok);
    });
    w.first_menu_bar();
    w.user_menu_command(cmd::about);
    EXPECT_EQ(about_shown, 1);
    session->answer_box(platform::answer::ok);
    w.user_menu_command(cmd::new_campaign);
    session->answer_box(platform::answer::ok);
    w.user_menu_command(cmd::edit_combat_data);
    ASSERT_EQ(session->boxes().size(), 2u);
    EXPECT_EQ(session->boxes()[0].text, not_built(test_text("#NEW=")));
    EXPECT_EQ(session->boxes()[1].text, not_built(test_text("#EDIT_COMBAT_DATA=")));
}

TEST_F(MainWindowTest, TheNotBuiltBoxNamesTheCommandByItsMenuText) {
    TestMainWindow& w = started();
    w.show();
    struct Row {
        int id;
        std::string box;
    };
    // Before the item pop-up was ever shown, nothing names Rename; the key
    // after a label's tab is not part of the name.
    for (const Row& r : {Row{cmd::rename, "This part of the editor is not built yet.\t"},
                         Row{cmd::import_map_indexes, not_built(test_text("#IMPORT_MAP_INDEXES="))}}) {
        session->answer_box(platform::answer::ok);
        w.on_menu_command(r.id);
        EXPECT_EQ(session->boxes().back().text, r.box) << r.id;
    }
    w.item_popup_menu();
    session->answer_box(platform::answer::ok);
    w.on_menu_command(cmd::rename);
    EXPECT_EQ(session->boxes().back().text, not_built(test_text("#RENAME=")));
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(MainWindowTest, ClosingWithNoCampaignAsksWhetherToExit) {
    TestMainWindow& w = started();
    w.show();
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
    for (const Case c : {Case{"yes, saved", platform::answer::yes, true, true, true},
                         Case{"yes, save failed", platform::answer::yes, false, false, true},
                         Case{"no", platform::answer::no, true, true, false},
                         Case{"cancel", platform::answer::cancel, true, false, false}}) {
        SCOPED_TRACE(c.name);
        window.reset();
        TestMainWindow& w = started();
        w.show();
        w.set_initialized(true);
        w.unsaved = true;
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
        EXPECT_EQ(w.unsaved, !(c.saves && c.save_succeeds));
        // Clear the unused answer for the next case.
        if (w.exists()) {
            w.unsaved = false;
            w.set_initialized(false);
        }
    }
}

TEST_F(MainWindowTest, ClosingWithSaveGreyedAsksWhetherToExit) {
    TestMainWindow& w = started();
    w.show();
    w.set_initialized(true);
    w.main_menu().enable(cmd::save, false);
    session->answer_box(platform::answer::yes);
    w.user_menu_command(cmd::exit);
    EXPECT_FALSE(w.exists());
    ASSERT_EQ(session->boxes().size(), 1u);
    EXPECT_EQ(session->boxes()[0].text, test_text("#DO_YOU_WANT_TO_EXIT=") + "\t");
}

TEST_F(MainWindowTest, DestructionGivesTheDisplayBackWhenTheLevelAllowsIt) {
    for (const bool level_ok : {true, false}) {
        SCOPED_TRACE(level_ok);
        window.reset();
        display.set_mode(display.desktop_mode());
        program.replace("editor.ini", "#FULL_SCREEN= 0", "#FULL_SCREEN= 1");
        TestMainWindow& w = started();
        ASSERT_TRUE(w.runable());
        EXPECT_EQ(display.mode(), (platform::DisplayMode{1024, 768, 32}));
        if (!level_ok) w.dd()->set_cooperative_level_result(platform::DDERR_NOEXCLUSIVEMODE);
        w.destroy();
        EXPECT_EQ(display.mode() == display.desktop_mode(), level_ok);
        EXPECT_EQ(w.dd()->cooperative_level() == platform::DDSCL_NORMAL, level_ok);
        EXPECT_EQ(w.drawing_released, 1) << "surfaces and contexts go in every case";
        EXPECT_FALSE(w.has_timer(STRATEGY_GAME_WINDOW::scroll_timer));
        program.replace("editor.ini", "#FULL_SCREEN= 1", "#FULL_SCREEN= 0");
    }
}

}  // namespace
