// The map's size and the shift of its contents on the program's window: a
// size off the limits is refused and the program goes on; the shift map
// dialog moves what the same shift done directly moves, and stores it; a
// campaign that cannot be stored is not shifted at all.
#include <gtest/gtest.h>

#include "campaign_files/map_layer_shift.hpp"
#include "campaign_files/position_list_shift.hpp"
#include "dialogs/map_tools/shift_map_dialog.hpp"
#include "editing/editor_window_fixture.hpp"
#include "editing/wide_campaign.hpp"
#include "model/records/country.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "platform/codes.hpp"
#include "shell/main_window_fixture.hpp"
#include "store/files.hpp"

using namespace model;
namespace cmd = texts::command;
namespace answer = platform::answer;

namespace {

// Fixture for the map-shape tests: a headless session with a 1280 by 1024 screen, an editor window
// made from a written ini file, and a new campaign widened to 40 by 30, which every test takes as
// its starting size.
class MapShapeCommands : public ::testing::Test {
protected:
    // The screen and display modes are set before the window is made; the Escape script is queued
    // before New because New opens the map size dialog, and an unscripted modal dialog would leave
    // the script unused.
    MapShapeCommands() {
        session->set_screen({1280, 1024}, 32);
        display.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
        program.folder.write("editor.ini", good_editor_ini);
        window = std::make_unique<editing_test::EditorWindow>(program.path(), display);
        window->make();
        // New ends in the map size dialog, left as it was.
        session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        window->on_menu_command(cmd::new_campaign);
        editing_test::widen(*window, 40, 30);
    }
    // Path of a campaign file by title, in the campaigns folder under the program path, so "Rhine"
    // gives a path ending in "/Rhine.cgn".
    std::string file(const std::string& title) { return program.path() + test_text("#CAMPAIGNS=") + "/" + title + ".cgn"; }
    // Opens a new shift map dialog, as the Map menu's command does, and runs
    // the steps in it.
    int shift(const std::function<void(dialogs::SHIFT_MAP_DIALOG&)>& steps) {
        // The dialog is made first and its steps are queued as the next dialog script, so they run
        // while activate keeps it modal; steps is taken by reference, which is valid because
        // activate returns before shift does.
        auto& dialog = dynamic_cast<dialogs::SHIFT_MAP_DIALOG&>(window->map_commands().make_shift_map_dialog());
        session->script_dialog([&](platform::Dialog&) { steps(dialog); });
        return dialog.activate();
    }
    // Steps the spin control |times| times, down for a negative count, so -19 gives 19 steps of -1
    // and 0 gives none.
    static void step(platform::UpDown& spin, int times) {
        for (int i = 0; i < std::abs(times); ++i) spin.user_step(times < 0 ? -1 : 1);
    }

    // Declared before window, so the session, display and program folder exist when the
    // constructor builds the window and outlive it, since members are destroyed in reverse order.
    platform::HeadlessSession session;
    platform::Display display{1280, 1024, 32};
    ProgramFolder program;
    std::unique_ptr<editing_test::EditorWindow> window;
};

}  // namespace

// Each pair is one past a limit: widths 9 and 513, heights 9 and 257.
TEST_F(MapShapeCommands, ASizeOffTheLimitsIsRefusedAndTheProgramGoesOn) {
    for (const auto& [w, h] : {std::pair{9, 20}, std::pair{513, 20}, std::pair{20, 9}, std::pair{20, 257}}) {
        // The box count is taken before each try, so exactly one new box per refused size is
        // checked.
        const std::size_t boxes = session->boxes().size();
        session->answer_box(answer::ok);
        EXPECT_FALSE(window->map_commands().resize_maps(w, h)) << w << " by " << h;
        ASSERT_EQ(session->boxes().size(), boxes + 1);
        EXPECT_NE(session->boxes().back().text.find("resize_maps"), std::string::npos) << session->boxes().back().text;
        EXPECT_TRUE(window->exists());
        EXPECT_EQ(window->map_width(), 40);
        EXPECT_EQ(window->campaign()->tile_map()->width(), 40);
    }
    // 512 by 10 is accepted, so the refused values are the first ones outside the range.
    EXPECT_TRUE(window->map_commands().resize_maps(512, 10));
    EXPECT_EQ(window->map_width(), 512);
    EXPECT_EQ(window->commands().game()->map_height(), 10);
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(MapShapeCommands, AnOddColumnShiftMovesWhatTheDirectShiftMovesAndIsStored) {
    CAMPAIGN& c = *window->campaign();
    // Each filled position gets a control value of x*100+y, e.g. 605 at (6, 5), so a moved value
    // shows where it came from.
    for (std::int32_t y = 2; y < 20; ++y)
        for (std::int32_t x = 2; x < 30; ++x) {
            auto& t = static_cast<TILE&>(*c.tile_map()->item_at(x, y));
            t.set_country_id(5);
            t.set_control_id(5);
            c.control_map()->put_at(x * 100 + y, x, y);
        }
    auto city = make_ref<RESOURCE>();
    city->set_id(4);
    c.resource_map()->put_at(city, 6, 5);
    COUNTRY& five = *c.country_array()->item(5);
    for (auto* list : {five.capitals_list().get(), five.industrial_centers_list().get(), five.supply_centers_list().get()})
        list->extend(MAP_POSITION::make(6, 5));
    // A second supply centre in row 0, outside the filled rows.
    five.supply_centers_list()->extend(MAP_POSITION::make(13, 0));
    // Saved first so that the shift has a file to store the shifted campaign in.
    session->answer_save_file(file("Rhine"));
    window->on_menu_command(cmd::save_as);
    ASSERT_FALSE(window->commands().unsaved_changes());

    // Columns 2 to 20 three to the right: even columns climb a row.
    const campaign_files::MapShift s{campaign_files::ShiftAxis::x, 3, 2, 20};
    // The expected result: the same shift applied directly to a deep copy, with the first tile
    // palette entry passed to the layer shift.
    const Ref<CAMPAIGN> reference = deep_copy(window->campaign());
    campaign_files::shift_map_data(*reference, 40, 30, window->tile_sprite_data_list()->first(), s);
    campaign_files::shift_position_lists(*reference, s);

    EXPECT_EQ(shift([&](dialogs::SHIFT_MAP_DIALOG& d) {
                  step(d.shift_map_spin2, 2);
                  step(d.shift_map_spin3, -19);
                  step(d.shift_map_spin1, 3);
                  // Yes is queued before the click, for the box the click raises.
                  session->answer_box(answer::yes);
                  d.shift_map_x_button.user_click();
              }),
              answer::ok);
    const Ref<CAMPAIGN> shifted = window->campaign();
    EXPECT_TRUE(deep_equal(shifted->tile_map(), reference->tile_map()));
    EXPECT_TRUE(deep_equal(shifted->resource_map(), reference->resource_map()));
    EXPECT_TRUE(deep_equal(shifted->control_map(), reference->control_map()));
    EXPECT_TRUE(shifted->resource_map()->item_at(9, 4)) << "the city of column 6 in column 9, a row up";
    for (const auto& list : {&COUNTRY::capitals_list, &COUNTRY::industrial_centers_list, &COUNTRY::supply_centers_list})
        EXPECT_TRUE(deep_equal((shifted->country_array()->item(5).get()->*list)(),
                               (reference->country_array()->item(5).get()->*list)()));
    // The supply centre added at column 13, shifted by 3, must stand in column 16.
    EXPECT_EQ(shifted->country_array()->item(5)->supply_centers_list()->i_th(2)->x(), 16) << "supply centres move too";
    // The file holds the shifted campaign, and Save has nothing left to do.
    const Ref<CAMPAIGN> stored = ref_cast<CAMPAIGN>(store::retrieve(file("Rhine")));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(deep_equal(stored, shifted));
    EXPECT_FALSE(window->commands().unsaved_changes());
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(MapShapeCommands, ACampaignThatCannotBeStoredIsNotShifted) {
    // Never saved: there is no file to store the shifted campaign in.
    const Ref<CAMPAIGN> before = deep_copy(window->campaign());
    // Yes answers the confirmation, OK the write failure; activate then reports cancel.
    EXPECT_EQ(shift([&](dialogs::SHIFT_MAP_DIALOG& d) {
                  step(d.shift_map_spin5, 4);
                  step(d.shift_map_spin4, -2);
                  session->answer_box(answer::yes);
                  session->answer_box(answer::ok);
                  d.shift_map_y_button.user_click();
              }),
              answer::cancel);
    // At least the confirmation and the failure box, the failure last.
    ASSERT_GE(session->boxes().size(), 2u);
    EXPECT_NE(session->boxes().back().text.find("File was not writable"), std::string::npos);
    // Compared with the copy taken before the dialog: nothing was shifted.
    EXPECT_TRUE(deep_equal(window->campaign(), before));
    EXPECT_TRUE(session->scripts_used_up());
}
