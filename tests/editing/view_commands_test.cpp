// The view and preference commands: each writes its editor.ini line at once,
// flips its check marks and button, and the next start takes the choice
// again; the mini-map command makes and closes the mini-map window, and a
// window the user closed is noticed by the next tick.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "editing/view_commands.hpp"
#include "support/files.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;

namespace {

struct Row {
    int id;
    const char* line;  // the editor.ini line afterwards
};

// good_editor_ini starts with grid, national colours and borders on, all
// layers off, border style 2, 3D units, land counters 1 and naval counters 2.
const Row rows[] = {
    {cmd::grid, "#GRID= 0"},
    {cmd::all_layers, "#ALL_LAYERS= 1"},
    {cmd::national_colors, "#NATIONAL_COLORS= 0"},
    {cmd::borders, "#BORDERS= 0"},
    {cmd::black_border_style_2, "#BORDER_STYLE= 3"},
    {cmd::military_units, "#3D_UNITS= 0"},
    {cmd::land_counter_none, "#LAND_COUNTER_STYLE= 2"},
    {cmd::naval_counter_full, "#NAVAL_COUNTER_STYLE= 0"},
};

// The items of a command's group that are checked.
std::vector<int> checked_in_group(editing_test::EditorWindow& w, int id) {
    const editing::ViewCommand* row = editing::view_command_row(id);
    std::vector<int> checked;
    for (int item = row->group_first; item <= row->group_last; ++item)
        if (w.main_menu().is_checked(item)) checked.push_back(item);
    return checked;
}

}  // namespace

TEST_F(WindowCommandsTest, EachViewAndPreferenceCommandWritesItsLineFlipsItsMarksAndSurvivesARestart) {
    for (const Row& r : rows) {
        const bool was = window->main_menu().is_checked(r.id);
        window->on_menu_command(r.id);
        EXPECT_TRUE(ini_holds(r.line)) << r.id;
        const editing::ViewCommand* row = editing::view_command_row(r.id);
        ASSERT_TRUE(row);
        if (row->kind == editing::ViewCommandKind::on_off) {
            EXPECT_NE(window->main_menu().is_checked(r.id), was) << r.id;
            EXPECT_EQ(window->tool_bar().is_button_checked(r.id), window->main_menu().is_checked(r.id)) << r.id;
        } else {
            EXPECT_EQ(checked_in_group(*window, r.id), std::vector<int>{r.id}) << "one mark in the group";
        }
    }
    EXPECT_EQ(window->border_style(), 3);
    EXPECT_EQ(window->land_counter_style(), 2);
    EXPECT_EQ(window->naval_counter_style(), 0);

    restart();
    for (const Row& r : rows) {
        const editing::ViewCommand* row = editing::view_command_row(r.id);
        if (row->kind == editing::ViewCommandKind::on_off)
            EXPECT_EQ(window->main_menu().is_checked(r.id), std::string(r.line).back() == '1') << r.id;
        else
            EXPECT_EQ(checked_in_group(*window, r.id), std::vector<int>{r.id}) << r.id;
    }
    EXPECT_EQ(window->border_style(), 3);
    EXPECT_EQ(window->land_counter_style(), 2);
    EXPECT_EQ(window->naval_counter_style(), 0);
}

TEST_F(WindowCommandsTest, SwitchesGoBackAndChoicesStayWhereTheFileAlreadyHoldsThem) {
    const std::string before = ini();
    window->on_menu_command(cmd::grid);
    window->on_menu_command(cmd::grid);
    EXPECT_EQ(ini(), before) << "the grid twice";
    EXPECT_TRUE(window->main_menu().is_checked(cmd::grid));

    // Style 2 is the one already written: nothing changes.
    window->on_menu_command(cmd::black_border_style_1);
    EXPECT_EQ(ini(), before);
    window->on_menu_command(cmd::red_border_style_1);
    EXPECT_TRUE(ini_holds("#BORDER_STYLE= 0"));
    EXPECT_EQ(window->border_style(), 0);

    // The unit style already chosen does nothing at all.
    const std::string styled = ini();
    window->on_menu_command(cmd::three_d_units);
    EXPECT_EQ(ini(), styled);
    EXPECT_EQ(checked_in_group(*window, cmd::three_d_units), std::vector<int>{cmd::three_d_units});
}

TEST_F(WindowCommandsTest, AChoiceWithoutItsLineStillTakesEffectAndAddsNoLine) {
    set_ini("#LAND_COUNTER_STYLE= 1\r\n", "");
    const std::string before = ini();
    window->on_menu_command(cmd::land_counter_full);
    EXPECT_EQ(window->land_counter_style(), 0);
    EXPECT_EQ(checked_in_group(*window, cmd::land_counter_full), std::vector<int>{cmd::land_counter_full});
    EXPECT_EQ(ini(), before);
}

TEST_F(WindowCommandsTest, NewAndOpenShowTheMiniMapWhenTheSettingAsksAndItIsNotOnYet) {
    set_ini("#MINI_MAP= 0", "#MINI_MAP= 1");
    give_mini_map_maker();
    session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
    window->on_menu_command(cmd::new_campaign);
    ASSERT_TRUE(mini_map());
    EXPECT_TRUE(mini_map()->frame.exists());
    EXPECT_TRUE(window->main_menu().is_checked(cmd::mini_map));
    EXPECT_TRUE(window->tool_bar().is_button_checked(cmd::mini_map));
    EXPECT_EQ(mini_maps_made, 1);

    // Already on: the next New makes the shown window again for the new
    // campaign instead of switching it off.
    session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
    window->on_menu_command(cmd::new_campaign);
    ASSERT_TRUE(mini_map());
    EXPECT_TRUE(mini_map()->frame.exists());
    EXPECT_TRUE(window->main_menu().is_checked(cmd::mini_map));
    EXPECT_EQ(mini_maps_made, 2);

    // Switched off by the designer, with the setting 0: New leaves it off.
    window->on_menu_command(cmd::mini_map);
    ASSERT_TRUE(ini_holds("#MINI_MAP= 0"));
    session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
    window->on_menu_command(cmd::new_campaign);
    EXPECT_FALSE(mini_map()->frame.exists());
    EXPECT_FALSE(window->main_menu().is_checked(cmd::mini_map));
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(WindowCommandsTest, TheMiniMapCommandMakesAndClosesItsWindowAndATickNoticesOneTheUserClosed) {
    give_mini_map_maker();

    window->on_menu_command(cmd::mini_map);
    ASSERT_TRUE(mini_map());
    EXPECT_TRUE(mini_map()->frame.exists());
    EXPECT_TRUE(mini_map()->frame.visible());
    EXPECT_TRUE(window->main_menu().is_checked(cmd::mini_map));
    EXPECT_TRUE(window->tool_bar().is_button_checked(cmd::mini_map));
    EXPECT_TRUE(ini_holds("#MINI_MAP= 1"));

    // The user closes it: within one tick the mark, the button and the
    // setting follow.
    mini_map()->frame.user_close();
    EXPECT_FALSE(mini_map()->frame.exists());
    window->on_timer(shell::STRATEGY_GAME_WINDOW::scroll_timer);
    EXPECT_FALSE(window->main_menu().is_checked(cmd::mini_map));
    EXPECT_FALSE(window->tool_bar().is_button_checked(cmd::mini_map));
    EXPECT_TRUE(ini_holds("#MINI_MAP= 0"));

    // Shown again: a new window; closed by the command: no window, the
    // object kept.
    window->on_menu_command(cmd::mini_map);
    EXPECT_EQ(mini_maps_made, 2);
    EXPECT_TRUE(mini_map()->frame.exists());
    EXPECT_TRUE(ini_holds("#MINI_MAP= 1"));
    window->on_menu_command(cmd::mini_map);
    ASSERT_TRUE(mini_map());
    EXPECT_FALSE(mini_map()->frame.exists());
    EXPECT_TRUE(ini_holds("#MINI_MAP= 0"));
    window->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
    EXPECT_TRUE(ini_holds("#MINI_MAP= 0")) << "no tick writes 1";
}

TEST_F(WindowCommandsTest, AChangeFindsItsLineByKeyWhateverTheLineLooksLike) {
    struct Form {
        int id;
        const char* written;  // the line as the editor writes it, replaced by hand
        const char* hand;
        const char* key;
    };
    const Form forms[] = {
        {cmd::grid, "#GRID= 1", "#GRID=1", "#GRID="},
        {cmd::grid, "#GRID= 1", "#GRID=  1", "#GRID="},
        {cmd::grid, "#GRID= 1", "#GRID= 01", "#GRID="},
        {cmd::grid, "#GRID= 1", "#GRID= +1", "#GRID="},
        {cmd::red_border_style_1, "#BORDER_STYLE= 2", "#BORDER_STYLE=2.0", "#BORDER_STYLE="},
        {cmd::military_units, "#3D_UNITS= 1", "#3D_UNITS=  +1  ", "#3D_UNITS="},
    };
    for (const Form& f : forms) {
        program.folder.write("editor.ini", good_editor_ini);
        set_ini(f.written, f.hand);
        std::string expected = ini();
        window->on_menu_command(f.id);
        const editing::ViewCommand* row = editing::view_command_row(f.id);
        const int value = row->kind == editing::ViewCommandKind::choice ? f.id - row->group_first
                                                                        : window->main_menu().is_checked(row->group_first);
        const std::string after = std::string(f.key) + " " + std::to_string(value);
        // That line, and nothing else, is the new one.
        expected.replace(expected.find(f.hand), std::string(f.hand).size(), after);
        EXPECT_EQ(ini(), expected) << f.hand;
    }
}

TEST_F(WindowCommandsTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheChoiceHoldsForThisRun) {
    give_mini_map_maker();
    const std::string before = ini();
    // A read-only file and a full disk (injected: the superuser writes
    // read-only files, and no small file system is needed), then a folder in
    // place of the file.
    struct Case {
        const char* what;
        int error;
        const char* reason;
    };
    for (const Case& c : {Case{"read-only", EROFS, "Read-only file system"},
                          Case{"full", ENOSPC, "No space left on device"}}) {
        support::InjectedWriteFault fault("editor.ini", c.error);
        const std::size_t boxes = session->boxes().size();
        for (int i = 0; i < 2; ++i) session->answer_box(platform::answer::ok);
        window->on_menu_command(cmd::grid);
        EXPECT_FALSE(window->main_menu().is_checked(cmd::grid)) << c.what << ": the grid is off all the same";
        window->on_menu_command(cmd::land_counter_none);
        EXPECT_EQ(window->land_counter_style(), 2) << c.what;
        ASSERT_EQ(session->boxes().size(), boxes + 2) << c.what;
        const std::string& text = session->boxes()[boxes].text;
        EXPECT_NE(text.find("editor.ini"), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_NE(text.find("\"#GRID= 0\" holds until the editor is closed"), std::string::npos) << text;
        EXPECT_EQ(ini(), before) << c.what;
        // Back to what the file holds: nothing to write, nothing to tell.
        window->on_menu_command(cmd::grid);
        window->on_menu_command(cmd::land_counter_partial);
        EXPECT_EQ(session->boxes().size(), boxes + 2) << c.what;
    }

    {
        // The mini map switched off while the file cannot take it: New reads
        // the settings again and still leaves it off.
        window->on_menu_command(cmd::mini_map);
        ASSERT_TRUE(ini_holds("#MINI_MAP= 1"));
        support::InjectedWriteFault fault("editor.ini", EROFS);
        session->answer_box(platform::answer::ok);
        window->on_menu_command(cmd::mini_map);
        EXPECT_FALSE(mini_map()->frame.exists());
        session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        window->on_menu_command(cmd::new_campaign);
        EXPECT_FALSE(window->main_menu().is_checked(cmd::mini_map)) << "the choice of this run holds";
        EXPECT_TRUE(ini_holds("#MINI_MAP= 1"));
    }
    // Once the file takes writes again, it holds the next choice.
    window->on_menu_command(cmd::mini_map);
    EXPECT_TRUE(ini_holds("#MINI_MAP= 1"));

    // A folder where the file should be: the file can be neither read nor
    // written, and the editor goes on.
    std::filesystem::remove(program.path() + "editor.ini");
    std::filesystem::create_directory(program.path() + "editor.ini");
    const std::size_t boxes = session->boxes().size();
    for (int i = 0; i < 3; ++i) session->answer_box(platform::answer::ok);
    window->on_menu_command(cmd::borders);
    window->on_menu_command(cmd::military_units);
    window->on_menu_command(cmd::mini_map);
    EXPECT_EQ(session->boxes().size(), boxes + 3);
    EXPECT_FALSE(window->main_menu().is_checked(cmd::borders));
    EXPECT_TRUE(window->main_menu().is_checked(cmd::military_units));
    EXPECT_FALSE(window->main_menu().is_checked(cmd::mini_map));
    EXPECT_TRUE(session->scripts_used_up());
}
