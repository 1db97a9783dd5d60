// The start-up sequence of the main window on a program folder and on broken
// copies of it: each failed check shows its one box, and the window is never
// shown.
#include <gtest/gtest.h>

#include <functional>

#include "main_window_fixture.hpp"
#include "texts/command_ids.hpp"

using namespace shell;
namespace cmd = texts::command;

namespace {

// Checks everything a good start-up sets: title, menu, geometry, timers, controls, map, tables and
// display.
TEST_F(MainWindowTest, StartsOnAGoodFolderAndDressesTheHiddenWindow) {
    TestMainWindow& w = started();
    // ASSERT, since every later check depends on start-up having passed.
    ASSERT_TRUE(w.runable());
    EXPECT_TRUE(session->boxes().empty());
    EXPECT_TRUE(w.exists());
    EXPECT_FALSE(w.visible()) << "the application shows it";
    EXPECT_FALSE(w.initialized());

    // The title joins the localised editor title with a version suffix.
    EXPECT_EQ(w.title(), test_text("#EDITOR_TITLE=") + " v1.01");
    EXPECT_EQ(w.menu(), &w.first_menu_bar());
    // Centred on the 1280 by 1024 screen, 1024 by 768 from editor.ini.
    EXPECT_EQ(w.window_rect(), platform::Rect::from_size(128, 128, 1024, 768));
    EXPECT_EQ(w.style(), 0x000A0000u);
    EXPECT_EQ(w.background(), platform::rgb(128, 128, 128));
    // The window's icon is the one registered with its class.
    EXPECT_EQ(w.icon(), w.class_icon());

    // Two timers run with different periods, 100 and 55, read back by their ids.
    EXPECT_EQ(w.timer_period(STRATEGY_GAME_WINDOW::scroll_timer), 100);
    EXPECT_EQ(w.timer_period(STRATEGY_GAME_WINDOW::editor_timer), 55);

    // The controls in the order made: scroll bar, status bar, tool bar.
    ASSERT_EQ(w.controls().size(), 3u);
    // Ids differ from creation order: the scroll bar is 2, the status bar 4, the tool bar 1.
    EXPECT_EQ(w.controls()[0]->id(), 2);
    // At this point the scroll bar's rect is 20 wide with zero height.
    EXPECT_EQ(w.scroll_bar().rect(), platform::Rect::from_size(0, 0, 20, 0));
    EXPECT_EQ(w.controls()[1]->id(), 4);
    EXPECT_EQ(w.controls()[2]->id(), 1);
    EXPECT_EQ(w.tool_bar().button_count(), 3);

    // Game rectangle of a 1024 by 768 window: 13 columns, 10 rows.
    EXPECT_EQ(w.game_rect(), (platform::Rect{9, 33, 9 + 832, 33 + 640}));
    // A new map is 32 by 32, with no file name and empty undo and redo lists.
    EXPECT_EQ(w.map_width(), 32);
    EXPECT_EQ(w.map_height(), 32);
    EXPECT_EQ(w.file_name(), "");
    EXPECT_EQ(w.undo_list()->count(), 0);
    EXPECT_EQ(w.redo_list()->count(), 0);
    ASSERT_TRUE(w.selection_list());
    EXPECT_EQ(w.selection_list()->count(), 0);
    EXPECT_TRUE(w.selection_list()->object_comparison()) << "positions are searched by value";
    // One drawing is made on success; the parameterised test below expects none when a check
    // fails.
    EXPECT_EQ(w.drawing_made, 1);

    // The nine default tables and eight sprite data lists, each of its kind.
    ASSERT_TRUE(w.unit_build_list());
    EXPECT_TRUE(w.unit_build_list()->object_comparison()) << "searched by value";
    EXPECT_EQ(w.unit_build_list()->count(), 65) << "one entry per country";
    // Each list is read through a null check, so a missing list reports 0 under its name instead
    // of crashing the test.
    const std::vector<std::pair<const char*, std::int32_t>> counts = {
        {"terrain", w.terrain_defence_list() ? w.terrain_defence_list()->count() : 0},
        {"resource", w.resource_list() ? w.resource_list()->count() : 0},
        {"movement", w.movement_cost_list() ? w.movement_cost_list()->count() : 0},
        {"target", w.combat_target_list() ? w.combat_target_list()->count() : 0},
        {"combat", w.combat_list() ? w.combat_list()->count() : 0},
        {"damage", w.damage_list() ? w.damage_list()->count() : 0},
        {"reinforce", w.reinforce_reformation_list() ? w.reinforce_reformation_list()->count() : 0},
        {"upgrade", w.upgrade_list() ? w.upgrade_list()->count() : 0},
        {"tile", w.tile_sprite_data_list() ? w.tile_sprite_data_list()->count() : 0},
        {"river", w.river_sprite_data_list() ? w.river_sprite_data_list()->count() : 0},
        {"terrain sprites", w.terrain_sprite_data_list() ? w.terrain_sprite_data_list()->count() : 0},
        {"road", w.road_sprite_data_list() ? w.road_sprite_data_list()->count() : 0},
        {"rail", w.rail_sprite_data_list() ? w.rail_sprite_data_list()->count() : 0},
        {"resource sprites", w.resource_sprite_data_list() ? w.resource_sprite_data_list()->count() : 0},
        {"symbol", w.symbol_sprite_data_list() ? w.symbol_sprite_data_list()->count() : 0},
        {"unit", w.unit_sprite_data_list() ? w.unit_sprite_data_list()->count() : 0},
    };
    // Every table and sprite list must hold at least one entry.
    for (const auto& [name, count] : counts) EXPECT_GT(count, 0) << name;

    // Windowed: the desktop keeps its size at the configured depth.
    ASSERT_TRUE(w.dd());
    // Windowed, the cooperative level is normal and the display keeps the desktop mode of 1280 by
    // 1024 at 32 bits.
    EXPECT_EQ(w.dd()->cooperative_level(), platform::DDSCL_NORMAL);
    EXPECT_EQ(display.mode(), (platform::DisplayMode{1280, 1024, 32}));
    EXPECT_FALSE(w.full_screen());
    ASSERT_TRUE(w.cursor());
    // The cursor starts as the system arrow and the last map position at 0, 0.
    EXPECT_EQ(w.cursor()->system_id(), platform::system_cursor::arrow);
    EXPECT_EQ(w.last_map_position()->x(), 0);
    EXPECT_EQ(w.last_map_position()->y(), 0);
}

// Each setting from editor.ini ticks its entry on the full bar; the numeric styles are also kept
// as fields.
TEST_F(MainWindowTest, ViewSettingsCheckTheFullMenuBar) {
    TestMainWindow& w = started();
    platform::Menu& m = w.main_menu();
    // good_editor_ini: grid 1, all layers 0, national colours 1, borders 1,
    // border style 2, 3D units, land style 1, naval style 2, acceleration 1.
    const std::vector<std::pair<int, bool>> expected = {
        {cmd::grid, true},
        {cmd::all_layers, false},
        {cmd::national_colors, true},
        {cmd::borders, true},
        {cmd::mini_map, false},
        {cmd::red_border_style_1, false},
        {cmd::red_border_style_2, false},
        {cmd::black_border_style_1, true},
        {cmd::black_border_style_2, false},
        {cmd::three_d_units, true},
        {cmd::military_units, false},
        {cmd::land_counter_full, false},
        {cmd::land_counter_partial, true},
        {cmd::land_counter_none, false},
        {cmd::naval_counter_full, false},
        {cmd::naval_counter_partial, false},
        {cmd::naval_counter_none, true},
        {cmd::video_acceleration, true},
    };
    // The id goes into the message so a failure names the entry.
    for (auto [id, checked] : expected) EXPECT_EQ(m.is_checked(id), checked) << id;
    // Border style 2 ticks black style 1: red takes styles 0 and 1, black takes 2 and 3, on ids
    // 40054 to 40057.
    EXPECT_EQ(w.border_style(), 2);
    // Land style 1 ticks Partial and naval style 2 ticks None: styles 0, 1 and 2 map to Full,
    // Partial and None.
    EXPECT_EQ(w.land_counter_style(), 1);
    EXPECT_EQ(w.naval_counter_style(), 2);
    EXPECT_TRUE(w.video_acceleration());
}

TEST_F(MainWindowTest, StylesOutsideTheirRangeFallBackToTheFirst) {
    // Each of these would otherwise tick an entry of another group: border
    // style 4 the 3D units (40058), naval style 3 the map size (40066).
    program.replace("editor.ini", "#BORDER_STYLE= 2", "#BORDER_STYLE= 4");
    // 3D units is switched off so a stray tick on 40058 would be visible; military units takes its
    // place.
    program.replace("editor.ini", "#3D_UNITS= 1", "#3D_UNITS= 0");
    program.replace("editor.ini", "#NAVAL_COUNTER_STYLE= 2", "#NAVAL_COUNTER_STYLE= 3");
    TestMainWindow& w = started();
    ASSERT_TRUE(w.runable());
    platform::Menu& m = w.main_menu();
    EXPECT_TRUE(m.is_checked(cmd::red_border_style_1));
    EXPECT_FALSE(m.is_checked(cmd::three_d_units));
    EXPECT_TRUE(m.is_checked(cmd::military_units));
    EXPECT_TRUE(m.is_checked(cmd::naval_counter_full));
    EXPECT_FALSE(m.is_checked(cmd::edit_map_size));
    // The fallback is also stored, so both fields read 0.
    EXPECT_EQ(w.border_style(), 0);
    EXPECT_EQ(w.naval_counter_style(), 0);
    // The file keeps what the designer wrote.
    EXPECT_NE(program.folder.read("editor.ini").find("#BORDER_STYLE= 4"), std::string::npos);
}

// A negative value is handled like a value too high: 40060 − 1 = 40059 would be military units.
TEST_F(MainWindowTest, ANegativeStyleFallsBackToTheFirst) {
    // Land style -1 would tick the military units (40059).
    program.replace("editor.ini", "#LAND_COUNTER_STYLE= 1", "#LAND_COUNTER_STYLE= -1");
    TestMainWindow& w = started();
    EXPECT_TRUE(w.main_menu().is_checked(cmd::land_counter_full));
    EXPECT_FALSE(w.main_menu().is_checked(cmd::military_units));
    // 3D units stays ticked, since the file still sets it.
    EXPECT_TRUE(w.main_menu().is_checked(cmd::three_d_units));
    EXPECT_EQ(w.land_counter_style(), 0);
}

// 3 is the highest border style and 0 the lowest naval style; both must be accepted, and
// acceleration 0 clears its tick.
TEST_F(MainWindowTest, TheLastBorderStyleAndCounterStylesAreReachable) {
    program.replace("editor.ini", "#BORDER_STYLE= 2", "#BORDER_STYLE= 3");
    program.replace("editor.ini", "#NAVAL_COUNTER_STYLE= 2", "#NAVAL_COUNTER_STYLE= 0");
    program.replace("editor.ini", "#VIDEO_ACCELERATION= 1", "#VIDEO_ACCELERATION= 0");
    TestMainWindow& w = started();
    EXPECT_TRUE(w.main_menu().is_checked(cmd::black_border_style_2));
    EXPECT_TRUE(w.main_menu().is_checked(cmd::naval_counter_full));
    EXPECT_FALSE(w.main_menu().is_checked(cmd::video_acceleration));
    EXPECT_FALSE(w.video_acceleration());
}

// One start-up on its own folder, screen and display.
// The generated editor.ini was written on a screen of 1920 by 1080.
struct StartUpRun {
    // Sets a 1920 by 1080 screen at 32 bits and offers three modes, including 1024 by 768 at 32,
    // which the generated editor.ini needs.
    StartUpRun() {
        session->set_screen({1920, 1080}, 32);
        display.set_modes({{1920, 1080, 32}, {1024, 768, 16}, {1024, 768, 32}});
    }
    // Declared before the window so it is built first; window is declared last and so is destroyed
    // first.
    platform::HeadlessSession session;
    // The display starts in the desktop mode that matches the screen.
    platform::Display display{1920, 1080, 32};
    ProgramFolder program;
    // Built by each test after the folder exists, so break_it can change files and still reach the
    // window's fields.
    std::unique_ptr<TestMainWindow> window;
};

struct FailedCheck {
    // Passed to SCOPED_TRACE so a failure names the broken check.
    const char* name;
    // Breaks one thing in the run; it is called after the window object exists and before make().
    std::function<void(StartUpRun&)> break_it;
    // "{folder}" stands for the program folder: a file is named by its host
    // path.
    std::string text;
    // The folder and file checks expect a fixed caption, while the display checks expect the
    // localised editor title.
    std::string caption;
    // The tables are read after the window is dressed.
    bool tables = false;
};

// Control case for the parameterised test: the same run left unbroken shows no box and no dialog.
TEST(StartUpChecks, TheGeneratedFolderPassesEveryCheck) {
    StartUpRun run;
    run.window = std::make_unique<TestMainWindow>(run.program.path(), run.display);
    run.window->make();
    EXPECT_TRUE(run.window->runable());
    EXPECT_TRUE(run.session->boxes().empty());
    EXPECT_TRUE(run.session->modal_dialogs().empty()) << "the screen is the one editor.ini names";
    // (1920 − 1024) / 2 = 448 and (1080 − 768) / 2 = 156 centre the window on this screen.
    EXPECT_EQ(run.window->window_rect(), platform::Rect::from_size(448, 156, 1024, 768));
}

// The start-up checks, each broken in turn.
std::vector<FailedCheck> failed_checks() {
    // Display messages start with the localised error word, a colon and two spaces.
    const std::string error = test_text("#ERROR=") + ":  ";
    const std::string part_1 = test_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_1=");
    const std::string part_2 = test_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_2=");
    const std::string title = test_text("#EDITOR_TITLE=");
    // The order fixes each check's index in the instantiation; the test asserts the count of 14.
    const std::vector<FailedCheck> checks = {
        {"missing bitmap", [](StartUpRun& r) { r.program.remove("Bitmaps\\tile_sprites.bmp"); },
         "Could not find {folder}Bitmaps/tile_sprites.bmp\t", "Harkmoor:  Editor"},
        {"missing template", [](StartUpRun& r) { r.program.remove("Templates\\AI\\research.txt"); },
         "Could not find {folder}Templates/AI/research.txt\t", "Harkmoor:  Editor"},
        {"missing key in localization.txt", [](StartUpRun& r) { r.program.remove_texts({"#FOR_HELP="}); },
         "localization.txt:  Could not find #FOR_HELP=\t", "Harkmoor:  Editor"},
        {"bad editor.ini line", [](StartUpRun& r) { r.program.replace("editor.ini", "#GRID= 1", "#GRID= on"); },
         "editor.ini:  #GRID is not a valid number\t", "Harkmoor:  Editor"},
        {"missing editor.ini key",
         [](StartUpRun& r) { r.program.replace("editor.ini", "#BIT_DEPTH= 32\r\n", ""); },
         "editor.ini:  Could not find #BIT_DEPTH=\t", "Harkmoor:  Editor"},
        {"no desktop mode at the screen's depth",
         [](StartUpRun& r) { r.display.set_modes({{800, 600, 32}, {1024, 768, 16}, {1920, 1080, 16}}); },
         error + part_1 + " 1024x768x32 (" + test_text("#DEFAULT=") + ") " + part_2 + "\t", title},
        // The message names the configured depth the check failed on, not
        // the screen's.
        {"configured depth not offered",
         [](StartUpRun& r) { r.program.replace("editor.ini", "#BIT_DEPTH= 32", "#BIT_DEPTH= 24"); },
         error + part_1 + " 1024x768x24 " + part_2 + "\t", title},
        {"configured size not offered",
         [](StartUpRun& r) { r.program.replace("editor.ini", "#WINDOW_WIDTH= 1024", "#WINDOW_WIDTH= 1100"); },
         error + part_1 + " 1100x768x32 " + part_2 + "\t", title},
        {"damaged table",
         [](StartUpRun& r) {
             // Halving the file leaves it too short to read.
             const std::string bytes = r.program.folder.read("Inf\\damage.inf");
             r.program.folder.write("Inf\\damage.inf", bytes.substr(0, bytes.size() / 2));
         },
         "Could not read {folder}Inf/damage.inf\t", "Harkmoor:  Editor", true},
        {"table of another kind",
         [](StartUpRun& r) { r.program.folder.write("Inf\\terrain.inf", r.program.folder.read("Snf\\tile.snf")); },
         "Could not read {folder}Inf/terrain.inf\t", "Harkmoor:  Editor", true},
        {"sprite list of another kind",
         [](StartUpRun& r) { r.program.folder.write("Snf\\unit.snf", r.program.folder.read("Inf\\build.inf")); },
         "Could not read {folder}Snf/unit.snf\t", "Harkmoor:  Editor", true},
        {"empty build table", [](StartUpRun& r) { r.program.folder.write("Inf\\build.inf", ""); },
         "Could not read {folder}Inf/build.inf\t", "Harkmoor:  Editor", true},
        {"table that cannot serve a new campaign",
         [](StartUpRun& r) { r.window->unusable_table = "Inf\\upgrade.inf"; },
         "Could not read {folder}Inf/upgrade.inf\t", "Harkmoor:  Editor", true},
        {"colour depth below 16",
         [](StartUpRun& r) {
             // Screen, offered mode and configured depth all agree on 8 bits, so only the depth
             // rule fails.
             r.session->set_screen({1920, 1080}, 8);
             r.display.set_modes({{1024, 768, 8}});
             r.program.replace("editor.ini", "#BIT_DEPTH= 32", "#BIT_DEPTH= 8");
         },
         error + test_text("#BITS_PER_PIXEL_ERROR_MESSAGE=") + "\t", title},
    };
    return checks;
}

// Each failed check shows its one box and the window stays hidden: a test per
// check.
class StartUpChecks : public ::testing::TestWithParam<std::size_t> {};

// Each index builds its own run, breaks one check, queues an OK answer and calls make().
TEST_P(StartUpChecks, EachFailedCheckShowsItsOneBoxAndTheWindowStaysHidden) {
    const std::vector<FailedCheck> checks = failed_checks();
    // Guards the instantiation range below, which is written as the literal 14.
    ASSERT_EQ(checks.size(), 14u) << "the instantiation below names every check";
    {
        const FailedCheck& check = checks[GetParam()];
        SCOPED_TRACE(check.name);
        StartUpRun run;
        run.window = std::make_unique<TestMainWindow>(run.program.path(), run.display);
        check.break_it(run);
        // The answer is queued before make(), so the box returns as soon as it is shown.
        run.session->answer_box(platform::answer::ok);
        run.window->make();
        EXPECT_FALSE(run.window->runable());
        ASSERT_EQ(run.session->boxes().size(), 1u);
        const auto& box = run.session->boxes()[0];
        std::string text = check.text;
        // Only the first {folder} is replaced, 8 being its length; the path ends in a separator,
        // so the file name follows it directly.
        if (const std::size_t at = text.find("{folder}"); at != std::string::npos)
            text.replace(at, 8, run.program.path());
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.caption, check.caption);
        EXPECT_EQ(box.style, 16);
        // The box is owned by the window, which exists but stays hidden.
        EXPECT_EQ(box.owner, run.window.get());
        EXPECT_TRUE(run.window->exists());
        EXPECT_FALSE(run.window->visible());
        // Nothing after the failed check is made.
        if (!check.tables) {
            EXPECT_EQ(run.window->menu(), nullptr);
            EXPECT_TRUE(run.window->controls().empty());
        }
        // Whichever check failed, no editor timer, map or drawing is made.
        EXPECT_FALSE(run.window->has_timer(STRATEGY_GAME_WINDOW::editor_timer));
        EXPECT_EQ(run.window->map_width(), 0);
        EXPECT_EQ(run.window->drawing_made, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Checks, StartUpChecks, ::testing::Range(std::size_t(0), std::size_t(14)));

// A settings file lacking the acceleration line gains it, switched off, at its end; a second start
// must not add it again.
TEST_F(MainWindowTest, AnOldSettingsFileGainsTheAccelerationSwitchOnce) {
    program.replace("editor.ini", "#VIDEO_ACCELERATION= 1\r\n", "");
    ASSERT_TRUE(started().runable());
    const std::string once = program.folder.read("editor.ini");
    // 26 characters: two CR LF pairs (4) and the 22-character line.
    EXPECT_EQ(once.substr(once.size() - 26), "\r\n\r\n#VIDEO_ACCELERATION= 0") << "two line ends, then the line";
    EXPECT_FALSE(window->main_menu().is_checked(cmd::video_acceleration));

    // Started again, the file keeps its one line.
    window.reset();
    ASSERT_TRUE(started().runable());
    EXPECT_EQ(program.folder.read("editor.ini"), once);
}

// The trailing blank must not make the key look absent, or the file would gain a second line.
TEST_F(MainWindowTest, AnAccelerationLineWithATrailingBlankCountsAsPresent) {
    program.replace("editor.ini", "#VIDEO_ACCELERATION= 1\r\n", "#VIDEO_ACCELERATION= 1 \r\n");
    const std::string before = program.folder.read("editor.ini");
    ASSERT_TRUE(started().runable());
    EXPECT_EQ(program.folder.read("editor.ini"), before);
    EXPECT_TRUE(window->video_acceleration());
}

// Both stored screen sides differ from the current 1280 by 1024, so the video mode dialog is shown
// once; cancelling it still lets start-up go on.
TEST_F(MainWindowTest, AScreenChangedBothWaysAsksForTheModeAndRemembersTheNewSize) {
    // 1680.0 is not in integer form, yet the line is still found and rewritten by its key.
    program.replace("editor.ini", "#ORIGINAL_SCREEN_WIDTH= 1280", "#ORIGINAL_SCREEN_WIDTH= 1680.0");
    program.replace("editor.ini", "#ORIGINAL_SCREEN_HEIGHT= 1024", "#ORIGINAL_SCREEN_HEIGHT= 1050");
    int shown = 0;
    session->script_dialog([&](platform::Dialog& d) {
        ++shown;
        EXPECT_EQ(d.resource_id(), VIDEO_MODE_DIALOG::template_id);
        // The scripted dialog answers cancel at once.
        static_cast<platform::ModalDialog&>(d).terminate(platform::answer::cancel);
    });
    TestMainWindow& w = started();
    EXPECT_TRUE(w.runable());
    EXPECT_EQ(shown, 1);
    // The dialog is made once and kept.
    EXPECT_EQ(&w.video_mode_dialog(), &w.video_mode_dialog());
    const std::string ini = program.folder.read("editor.ini");
    // The line is found by its key, whatever form its value had.
    EXPECT_NE(ini.find("#ORIGINAL_SCREEN_WIDTH= 1280\r\n"), std::string::npos);
    EXPECT_NE(ini.find("#ORIGINAL_SCREEN_HEIGHT= 1024\r\n"), std::string::npos);
    EXPECT_EQ(w.setting_integer("#ORIGINAL_SCREEN_WIDTH="), 1280) << "the settings are read again";
}

// Only the height differs, so no dialog is shown and the file is left byte for byte.
TEST_F(MainWindowTest, AScreenChangedOneWayOnlyKeepsTheStoredSize) {
    program.replace("editor.ini", "#ORIGINAL_SCREEN_HEIGHT= 1024", "#ORIGINAL_SCREEN_HEIGHT= 800");
    const std::string before = program.folder.read("editor.ini");
    TestMainWindow& w = started();
    EXPECT_TRUE(w.runable());
    EXPECT_TRUE(session->modal_dialogs().empty());
    EXPECT_EQ(program.folder.read("editor.ini"), before);
}

// FULL_SCREEN is truncated to an integer: 1.9 becomes 1 and turns full screen on, while 2 leaves
// it off.
TEST_F(MainWindowTest, FullScreenIsTheTruncatedValueOne) {
    for (const auto& [value, full] : std::vector<std::pair<std::string, bool>>{{"1.9", true}, {"2", false}}) {
        SCOPED_TRACE(value);
        // File and display mode are reset each round, since the previous round changed them.
        program.folder.write("editor.ini", good_editor_ini);
        program.replace("editor.ini", "#FULL_SCREEN= 0", "#FULL_SCREEN= " + value);
        display.set_mode({1280, 1024, 32});
        TestMainWindow& w = started();
        ASSERT_TRUE(w.runable());
        EXPECT_EQ(w.full_screen(), full);
        if (full) {
            EXPECT_EQ(w.dd()->cooperative_level(), 0x13u);
            // Full screen switches the display to the configured 1024 by 768 at 32 bits.
            EXPECT_EQ(display.mode(), (platform::DisplayMode{1024, 768, 32}));
            // Centred on the screen in its new mode.
            EXPECT_EQ(w.window_rect().top_left(), (platform::Point{0, 0}));
        } else {
            EXPECT_EQ(w.dd()->cooperative_level(), platform::DDSCL_NORMAL);
            EXPECT_EQ(display.mode(), (platform::DisplayMode{1280, 1024, 32}));
        }
        // Destroying the window gives the display back to the desktop mode before the next round.
        window->destroy();
        EXPECT_EQ(display.mode(), display.desktop_mode()) << "the display is given back";
    }
}

// A failure inside make() shows one error box, writes the fatal log and ends the program with exit
// code 1, seen here as a thrown ProgramEnded.
TEST_F(MainWindowTest, AFailureInsideTheSequenceEndsTheProgramThroughTheFatalLog) {
    // The desktop's size is not offered at the configured depth: the change
    // of mode fails.
    display.set_modes({{1024, 768, 32}, {1280, 1024, 24}});
    // The screen is 1280 by 1024 at 32 bits, but only 1024 by 768 is offered at that depth.
    session->set_screen({1280, 1024}, 32);
    TestMainWindow& w = new_window();
    session->answer_box(platform::answer::ok);
    try {
        w.make();
        // Reaching this line means make() returned instead of ending the program.
        FAIL() << "the program goes on";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.exit_code, 1);
    }
    ASSERT_EQ(session->boxes().size(), 1u);
    EXPECT_EQ(session->boxes()[0].caption, "Error");
    // rfind at position 0 checks that the text starts with the prefix.
    EXPECT_EQ(session->boxes()[0].text.rfind("FAILED(make):  ", 0), 0u) << session->boxes()[0].text;
    EXPECT_FALSE(w.exists()) << "the window is destroyed";
    const std::string log = program.folder.read("ERROR/errorlog.txt");
    // The log line carries the same prefix after a tab.
    EXPECT_NE(log.find("\tFAILED(make):  "), std::string::npos) << log;
    EXPECT_TRUE(w.die_error_raised());
}

// execution_path is the working folder with a trailing separator, computed on the first call and
// then kept.
TEST_F(MainWindowTest, TheProgramFolderIsTheWorkingFolderEndingInASeparator) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(program.folder.path());
    // A plain MAIN_WINDOW with end_process overridden, so ending the program throws instead of
    // exiting.
    struct Plain : shell::MAIN_WINDOW {
        void end_process(int code) override { throw ProgramEnded{code}; }
    } plain;
    const std::string path = plain.execution_path();
    // The working folder is restored before any assertion, so a failure does not leave it changed
    // for other tests.
    std::filesystem::current_path(before);
    EXPECT_EQ(path, program.path());
    EXPECT_EQ(plain.execution_path(), path) << "kept after the first call";
}

}  // namespace
