// The map-index import, the exports of map positions and dates, and the
// Import and Export commands of campaign parts: a file that does not fit is
// refused before anything changes, a good one becomes one undo step, and
// the data folders are chosen, checked and tidied as the commands say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "editing/map_index_import.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;
namespace answer = platform::answer;
namespace fs = std::filesystem;

namespace {

// A map-index file of w by h whose tiles run through 1 to `kinds`.
std::string index_file(int w, int h, int kinds = 3) {
    // The width and the height come first, one per line, so for 10 by 10 the header "10\n10\n" is
    // six characters long; the cases below cut a file at 6 or 8 characters to swap in their own
    // header or first index.
    std::string text = std::to_string(w) + "\n" + std::to_string(h) + "\n";
    // Indexes run row by row and cycle through 1 to `kinds`: with 3 kinds, the cells 0, 1, 2 and 3
    // get 1, 2, 3 and 1.
    for (int i = 0; i < w * h; ++i) text += std::to_string(i % kinds + 1) + "\n";
    return text;
}

}  // namespace

// Each case is read with 3 tile kinds; a good file must come back as a 10 by 10 map of 100
// indexes, and a bad one as a reason string that holds the case's fragment.
TEST(MapIndexFile, IsReadWholeOrRefusedWithItsReason) {
    struct Case {
        const char* name;
        std::string text;
        const char* refused;  // a part of the reason, or null for a good file
    };
    // 10 by 10 is the smallest size these cases expect to be accepted, since a width of 9 is
    // refused.
    const std::string good = index_file(10, 10);
    const Case cases[] = {
        {"good", good, nullptr},
        {"blank lines and returns around the numbers", " 10 \r\n10\r\n" + good.substr(6) + "\n\n", nullptr},
        {"short", index_file(10, 10).substr(0, good.size() - 2), "holds 99 tile indexes"},
        {"one index too many", good + "1\n", "holds 101 tile indexes"},
        {"width out of range", index_file(9, 10), "the width 9 is not within 10 to 512"},
        {"width beyond the largest", "513\n10\n", "the width 513"},
        {"height out of range", index_file(10, 257), "the height 257 is not within 10 to 256"},
        {"index past the list", "10\n10\n4\n" + good.substr(8), "line 3 holds the tile index 4, which is not within 1 to 3"},
        {"index 0", "10\n10\n0\n" + good.substr(8), "tile index 0"},
        {"non-numeric line", "10\n10\nsea\n" + good.substr(8), "line 3 holds \"sea\", which is no whole number"},
        {"a number with a tail", "10x\n10\n", "line 1"},
        {"empty", "", "does not give the width and the height"},
    };
    for (const Case& c : cases) {
        // The 3 is the number of tile kinds, so the index 4 falls outside 1 to 3; the result holds
        // either the map or the reason.
        const auto read = editing::read_map_indexes(c.text, 3);
        if (!c.refused) {
            ASSERT_TRUE(std::holds_alternative<editing::MapIndexes>(read)) << c.name << ": " << std::get<std::string>(read);
            const auto& map = std::get<editing::MapIndexes>(read);
            EXPECT_EQ(map.width, 10) << c.name;
            EXPECT_EQ(map.height, 10) << c.name;
            EXPECT_EQ(map.indexes.size(), 100u) << c.name;
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.name;
            EXPECT_NE(std::get<std::string>(read).find(c.refused), std::string::npos)
                << c.name << ": " << std::get<std::string>(read);
        }
    }
}

TEST_F(WindowCommandsTest, ABadMapIndexFileIsRefusedAndTheCampaignStaysAsItWas) {
    // The palette's size, written as text, is the base for an index that cannot be in the list.
    const std::string tiles = std::to_string(window->tile_sprite_data_list()->count());
    const std::string files[] = {
        index_file(10, 10).substr(0, 40),                    // short
        index_file(600, 10),                                 // width out of range
        "10\n10\n" + tiles + "1\n" + index_file(10, 10).substr(8),  // index past the list
        "10\n10\nforest\n" + index_file(10, 10).substr(8),   // not a number
    };
    // This edit is the only undo step the count at the end expects, so each refused file must add
    // none.
    edit();
    // A deep snapshot, so that each refusal can be shown to leave every part of the campaign as it
    // was.
    const model::Ref<model::CAMPAIGN> before = model::deep_copy(window->campaign());
    for (const std::string& text : files) {
        // Each round writes the file, answers the file chooser with it, and answers the warning
        // box with OK.
        program.folder.write("indexes.txt", text);
        session->answer_open_file(program.path() + "indexes.txt");
        session->answer_box(answer::ok);
        window->on_menu_command(cmd::import_map_indexes);
        ASSERT_FALSE(session->boxes().empty());
        // rfind from position 0 is a starts-with test: the box text opens with the warning title,
        // a colon, two spaces and the import caption.
        EXPECT_EQ(session->boxes().back().text.rfind(test_text("#WARNING=") + ":  " + test_text("#IMPORT_MAP_INDEXES="), 0),
                  0u);
        EXPECT_TRUE(model::deep_equal(window->campaign(), before)) << session->boxes().back().text;
        // The width stays that of the new campaign, which undo also returns to further down.
        EXPECT_EQ(window->map_width(), 10);
    }
    // The chooser of the last round starts in the program folder and accepts only a file that
    // exists.
    EXPECT_EQ(session->file_choosers().back().initial_folder, program.path());
    EXPECT_TRUE(session->file_choosers().back().file_must_exist);
    EXPECT_EQ(window->commands().history().undo_count(), 1u) << "no undo step for a refused file";
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(WindowCommandsTest, AGoodMapIndexFileBecomesTheTileLayerAsOneUndoStep) {
    // The mini map is shown first so that its window gets exactly one resize from the import.
    give_mini_map_maker();
    window->on_menu_command(cmd::mini_map);
    const model::Ref<model::CAMPAIGN> before = model::deep_copy(window->campaign());
    program.folder.write("indexes.txt", index_file(30, 20));
    session->answer_open_file(program.path() + "indexes.txt");
    window->on_menu_command(cmd::import_map_indexes);

    const auto& tiles = *window->campaign()->tile_map();
    ASSERT_EQ(tiles.width(), 30);
    ASSERT_EQ(tiles.height(), 20);
    EXPECT_EQ(window->map_width(), 30);
    EXPECT_EQ(window->commands().game()->map_width(), 30);
    const auto& palette = *window->tile_sprite_data_list();
    // The file runs row by row, so the cell (x, y) holds (y * 30 + x) % 3 + 1; at (13, 7) that is
    // 223 % 3 + 1 = 2.
    for (int y : {0, 7, 19})
        for (int x : {0, 13, 29}) {
            const auto& tile = tiles.item_at(x, y);
            EXPECT_EQ(tile->index(), palette.i_th((y * 30 + x) % 3 + 1)->index()) << x << "," << y;
            // Each tile must be its own object, not the palette item it was made from.
            EXPECT_NE(tile.get(), palette.i_th((y * 30 + x) % 3 + 1).get()) << "a copy";
        }
    // The shown map is the campaign's new tile map, and the view is scrolled back to the left
    // edge.
    EXPECT_EQ(window->current_map().get(), window->campaign()->tile_map().get());
    EXPECT_EQ(window->map_offset_x(), 0);
    EXPECT_EQ(mini_map()->resizes, 1) << "the shown mini-map window takes the new size";

    EXPECT_TRUE(enabled(cmd::undo));
    window->on_menu_command(cmd::undo);
    // Undo brings back the whole 10 by 10 campaign, deep-equal to the snapshot.
    EXPECT_TRUE(model::deep_equal(window->campaign(), before));
    EXPECT_EQ(window->map_width(), 10);
    EXPECT_EQ(window->commands().game()->map_width(), 10) << "the engine follows the restored size";
    window->on_menu_command(cmd::redo);
    EXPECT_EQ(window->campaign()->tile_map()->width(), 30);
    EXPECT_EQ(window->commands().game()->map_height(), 20);
}

// An import over a map of the same size replaces every cell one by one:
// Save enabling says whether the campaign differs from the saved one, through
// an import of equal tiles, one of other tiles, and its undo and redo.
TEST_F(WindowCommandsTest, AnImportOverAMapOfItsSizeEnablesSaveOnlyWhenTheTilesDiffer) {
    // Both files are 40 by 30; with 3 against 4 kinds they first differ at cell 3 (1 against 4).
    program.folder.write("indexes.txt", index_file(40, 30));
    program.folder.write("others.txt", index_file(40, 30, 4));
    session->answer_open_file(program.path() + "indexes.txt");
    // The first import changes the size; the save that follows turns Save off.
    window->on_menu_command(cmd::import_map_indexes);
    session->answer_save_file(program.path() + test_text("#CAMPAIGNS=") + "/Baltic.cgn");
    window->on_menu_command(cmd::save);
    ASSERT_FALSE(enabled(cmd::save));
    const model::Ref<model::CAMPAIGN> saved = model::deep_copy(window->campaign());

    // Importing the same file again over a map of its size gives tiles equal to the saved ones, so
    // Save must stay off.
    session->answer_open_file(program.path() + "indexes.txt");
    window->on_menu_command(cmd::import_map_indexes);
    EXPECT_TRUE(model::deep_equal(window->campaign(), saved));
    EXPECT_FALSE(enabled(cmd::save)) << "equal copies of every tile";

    // Other tiles make the campaign differ from the saved one, so Save turns on.
    session->answer_open_file(program.path() + "others.txt");
    window->on_menu_command(cmd::import_map_indexes);
    const model::Ref<model::CAMPAIGN> imported = model::deep_copy(window->campaign());
    EXPECT_FALSE(model::deep_equal(imported, saved));
    EXPECT_TRUE(enabled(cmd::save));

    // Undo and redo move the campaign between the saved and the imported tiles, and Save follows
    // each.
    window->on_menu_command(cmd::undo);
    EXPECT_TRUE(model::deep_equal(window->campaign(), saved));
    EXPECT_FALSE(enabled(cmd::save)) << "undone to the saved tiles";
    window->on_menu_command(cmd::redo);
    EXPECT_TRUE(model::deep_equal(window->campaign(), imported));
    EXPECT_TRUE(enabled(cmd::save));
}

TEST_F(WindowCommandsTest, TheMapIndexImportWorksOnlyOnTheTileLayerAndACancelChangesNothing) {
    // On the river layer the command opens no chooser at all.
    window->on_menu_command(cmd::edit_river_layer);
    window->on_menu_command(cmd::import_map_indexes);
    EXPECT_TRUE(session->file_choosers().empty()) << "no chooser off the tile layer";
    window->on_menu_command(cmd::edit_tile_layer);
    // A cancelled chooser leaves the map at its width of 10.
    session->answer_open_file(std::nullopt);
    window->on_menu_command(cmd::import_map_indexes);
    EXPECT_EQ(window->map_width(), 10);
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(WindowCommandsTest, TheExportsWriteTheSelectedPositionsAndTheDates) {
    window->selection_list()->extend(model::MAP_POSITION::make(3, 4));
    window->selection_list()->extend(model::MAP_POSITION::make(7, 1));
    session->answer_save_file(program.path() + "map_positions.txt");
    window->on_menu_command(cmd::export_map_positions);
    // One line per selected position, in selection order, each ending in a carriage return and
    // line feed.
    EXPECT_EQ(program.folder.read("map_positions.txt"), "#MAP_POSITION= 3,4\r\n#MAP_POSITION= 7,1\r\n");

    session->answer_save_file(program.path() + "DATES.txt");
    window->on_menu_command(cmd::export_dates);
    // The dates export is only checked to hold " AXIS".
    EXPECT_NE(program.folder.read("DATES.txt").find(" AXIS"), std::string::npos);
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(WindowCommandsTest, ImportAnsweredNoChangesNothingNotEvenTheDisplay) {
    // The ini is set to full screen so that any change to the display line would show in the
    // comparison.
    set_ini("#FULL_SCREEN= 0", "#FULL_SCREEN= 1");
    const std::string before = ini();
    // No to the opening question ends the command before any folder chooser.
    session->answer_box(answer::no);
    window->on_menu_command(cmd::import_data);
    EXPECT_EQ(ini(), before);
    EXPECT_TRUE(session->folder_choosers().empty());
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(WindowCommandsTest, ImportChecksTheFolderAndIsOneUndoStepAndFullScreenComesBack) {
    set_ini("#FULL_SCREEN= 0", "#FULL_SCREEN= 1");
    // Writing and then removing the placeholder leaves the folder Parts/empty with nothing in it.
    program.folder.write("Parts/empty/.keep", "");
    fs::remove(program.folder.host("Parts/empty/.keep"));
    // Parts/other and Parts/good each hold one file; the loop below expects the first to be
    // refused and the import further down to accept the second.
    program.folder.write("Parts/other/notes.txt", "x");
    program.folder.write("Parts/good/resource.dat", "x");
    edit();
    // The count after the edit, so that each refused folder can be shown to add no undo step.
    const std::size_t steps = window->commands().history().undo_count();

    for (const char* refused : {"Parts/empty", "Parts/other"}) {
        // Each refusal takes three answers: Yes to the question, the folder, and OK to the
        // warning, whose text ends with a tab.
        session->answer_box(answer::yes);
        session->answer_folder(program.path() + refused);
        session->answer_box(answer::ok);
        window->on_menu_command(cmd::import_data);
        EXPECT_EQ(session->boxes().back().text,
                  test_text("#WARNING=") + ":  " + test_text("#IMPORT_DIRECTORY_WARNING=") + "\t")
            << refused;
        // The full-screen line is back in the ini even though the command was refused.
        EXPECT_TRUE(ini_holds("#FULL_SCREEN= 1")) << refused;
        EXPECT_EQ(window->commands().history().undo_count(), steps) << refused;
    }
    const platform::FolderChooser& chooser = session->folder_choosers().back();
    EXPECT_EQ(chooser.title, test_text("#CHOOSE_IMPORT_FOLDER="));
    // The chooser starts in the Data folder of the program, which the command creates if it has
    // to.
    EXPECT_EQ(chooser.initial_folder, program.path() + "Data");
    EXPECT_FALSE(chooser.new_folder_button);
    EXPECT_TRUE(fs::is_directory(program.folder.host("Data")));

    // A folder holding one part opens the import dialog (its stand-in
    // here) between an undo and a redo point.
    bool full_screen_line_while_shown = true;
    // What runs while the import dialog shows: it notes whether the ini then holds full screen,
    // and changes the countdown so that the undo step has something to take back.
    provide("import_data_dialog", [&] {
        full_screen_line_while_shown = ini_holds("#FULL_SCREEN= 1");
        window->campaign()->set_countdown_start(77);
    });
    session->answer_box(answer::yes);
    session->answer_folder(program.path() + "Parts/good");
    window->on_menu_command(cmd::import_data);
    EXPECT_FALSE(full_screen_line_while_shown) << "windowed while the dialog shows";
    EXPECT_TRUE(ini_holds("#FULL_SCREEN= 1"));
    // The folder that was chosen is kept as the import and export path.
    EXPECT_EQ(window->import_export_path(), program.path() + "Parts/good");
    // The accepted import adds exactly one undo step to the count taken before the refusals.
    EXPECT_EQ(window->commands().history().undo_count(), steps + 1);
    window->on_menu_command(cmd::undo);
    EXPECT_NE(window->campaign()->countdown_start(), 77) << "undo takes the import back";
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(WindowCommandsTest, ExportRefusesAnUnnamedCampaignAndTidiesItsEmptyDefaultFolder) {
    // An unnamed campaign gets one warning, answered with OK, and no folder chooser.
    session->answer_box(answer::ok);
    window->on_menu_command(cmd::export_data);
    EXPECT_EQ(session->boxes().back().text,
              test_text("#WARNING=") + ":  " + test_text("#CAMPAIGN_NAME_WARNING=") + "\t");
    EXPECT_TRUE(session->folder_choosers().empty());

    // Saving as Baltic names the campaign, which gives it the default folder Data/Baltic.
    session->answer_save_file(program.path() + test_text("#CAMPAIGNS=") + "/Baltic.cgn");
    window->on_menu_command(cmd::save);
    const fs::path own = program.folder.host("Data/Baltic");
    provide("export_data_dialog", {});

    // Cancelled: the empty default folder goes.
    session->answer_folder(std::nullopt);
    // A cancelled chooser still shows its title and a new-folder button, and afterwards the empty
    // default folder is gone.
    window->on_menu_command(cmd::export_data);
    EXPECT_EQ(session->folder_choosers().back().title, test_text("#CHOOSE_EXPORT_FOLDER="));
    EXPECT_TRUE(session->folder_choosers().back().new_folder_button);
    // It starts in the campaign's own folder, named as the platform can open it.
    EXPECT_EQ(session->folder_choosers().back().initial_folder, program.path() + "Data/Baltic");
    EXPECT_FALSE(fs::exists(own));

    // Another folder: the default one goes too.
    program.folder.write("Elsewhere/.keep", "");
    // Choosing another folder stores it as the path and removes the default folder, which is left
    // empty.
    session->answer_folder(program.path() + "Elsewhere");
    window->on_menu_command(cmd::export_data);
    EXPECT_EQ(window->import_export_path(), program.path() + "Elsewhere");
    EXPECT_FALSE(fs::exists(own));

    // The default folder itself: it stays.
    session->answer_folder(program.path() + "Data/Baltic");
    // Only when the default folder itself is chosen does it remain.
    window->on_menu_command(cmd::export_data);
    EXPECT_TRUE(fs::is_directory(own));
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(WindowCommandsTest, ADataFolderThatCannotBeMadeIsReportedAndTheCommandGoesOn) {
    session->answer_save_file(program.path() + test_text("#CAMPAIGNS=") + "/Baltic.cgn");
    window->on_menu_command(cmd::save);
    // A file where the data folder would be.
    program.folder.write("Data", "not a folder");
    provide("export_data_dialog", {});
    // The box count before the export, so that the new boxes can be counted exactly.
    const std::size_t boxes = session->boxes().size();
    session->answer_box(answer::ok);
    session->answer_folder(std::nullopt);
    window->on_menu_command(cmd::export_data);
    // The export adds one report and still opens the chooser, which is answered with cancel.
    ASSERT_EQ(session->boxes().size(), boxes + 1) << "one report for the data folder";
    EXPECT_NE(session->boxes().back().text.find("Cannot create the folder"), std::string::npos);
    EXPECT_EQ(session->folder_choosers().size(), 1u) << "the chooser still comes";

    session->answer_box(answer::yes);
    session->answer_box(answer::ok);
    session->answer_folder(std::nullopt);
    window->on_menu_command(cmd::import_data);
    // The import adds two more boxes, the question answered Yes and the folder report, so the
    // total is boxes + 3.
    EXPECT_EQ(session->boxes().size(), boxes + 3);
    EXPECT_NE(session->boxes().back().text.find("Cannot create the folder"), std::string::npos);
    EXPECT_EQ(session->folder_choosers().size(), 2u);
    // The file in the way is left with its content.
    EXPECT_EQ(program.folder.read("Data"), "not a folder");
    EXPECT_TRUE(session->scripts_used_up());
}
