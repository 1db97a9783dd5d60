// The map's size and the shift of its contents as the program runs them, on
// the Qt backend off screen: New ends in the real map size dialog, whose
// arrows are clicked; a campaign saved with a garrison plan is shifted
// through the real shift map dialog, whose up-down arrows are clicked; the
// file on disk and the plan's script then hold the shifted positions, as
// the same shift done directly gives them; and a smaller size leaves no
// tile drawn beyond the new edge.
#include <gtest/gtest.h>

#include <functional>

#include "campaign_files/map_layer_shift.hpp"
#include "campaign_files/position_list_shift.hpp"
#include "campaign_files/script_files.hpp"
#include "dialogs/map_tools/map_size_dialog.hpp"
#include "dialogs/map_tools/shift_map_dialog.hpp"
#include "editing/map_fixture.hpp"
#include "editing/qt_window_fixture.hpp"
#include "model/records/country.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "platform/codes.hpp"
#include "store/files.hpp"

using namespace model;
namespace cmd = texts::command;
using campaign_files::testing::set_time;
using editing_test::answer_when_shown;
using editing_test::command_with_file;
using platform::Point;
using platform::Rect;

namespace {

using editing_test::when;

bool on_screen(const platform::Window* w) { return w && w->exists() && platform::qt::window_state(*w).shown; }

// One real click on the upper or lower arrow of a spinner.
void click_arrow(const platform::Window& dialog, const Rect& arrows, bool upper) {
    platform::qt::click_at(dialog, {arrows.left + arrows.width() / 2, upper ? arrows.top + 2 : arrows.bottom - 2});
}

void answer_box(int answer) {
    answer_when_shown([answer] { return platform::qt::answer_message_box(answer); });
}

using QtMapShape = editing_test::QtWindowTest;

}  // namespace

TEST_F(QtMapShape, NewSizesTheMapAShiftMovesEverythingIntoTheFileAndAShrinkDrawsNothingBeyond) {
    const std::string title = "Shifted";
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/" + title + ".cgn";
    const std::string garrison = test_text("#CAMPAIGNS=") + "/_" + title + "/Scripts/AI/garrison.txt";
    std::vector<std::string> steps;
    Ref<CAMPAIGN> reference;

    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // 1. New ends in the map size dialog: 10 by 10 becomes 12 by 11
        // through the arrows, and OK resizes without a question.
        when([&] { return on_screen(&window->map_size_dialog()); },
             [&] {
                 auto& d = dynamic_cast<dialogs::MAP_SIZE_DIALOG&>(window->map_size_dialog());
                 for (int i = 0; i < 3; ++i) click_arrow(d, d.map_size_scrollbar1.rect(), true);
                 click_arrow(d, d.map_size_scrollbar1.rect(), false);
                 click_arrow(d, d.map_size_scrollbar2.rect(), true);
                 EXPECT_EQ(d.map_size_edit1.text(), "12");
                 EXPECT_EQ(d.map_size_edit2.text(), "11");
                 platform::qt::click_control(d, 1);
             });
        window->on_menu_command(cmd::new_campaign);
        EXPECT_EQ(window->map_width(), 12);
        EXPECT_EQ(window->map_height(), 11);
        ASSERT_EQ(window->campaign()->tile_map()->width(), 12);
        steps.push_back("sized");

        platform::qt::post([&] {
            // 2. The fixture: a city the garrison plan names, owned land with
            // its capital and centres, saved with the templates' scripts; then
            // the plan written and loaded by a second save.
            auto city = make_ref<RESOURCE>();
            city->set_id(4);
            window->campaign()->resource_map()->put_at(city, 2, 2);
            for (std::int32_t y = 1; y < 9; ++y)
                for (std::int32_t x = 1; x < 9; ++x) {
                    auto& t = static_cast<TILE&>(*window->campaign()->tile_map()->item_at(x, y));
                    t.set_country_id(5);
                    t.set_control_id(5);
                }
            COUNTRY& five = *window->campaign()->country_array()->item(5);
            for (auto* list : {five.capitals_list().get(), five.industrial_centers_list().get(),
                               five.supply_centers_list().get()})
                list->extend(MAP_POSITION::make(2, 2));
            five.supply_centers_list()->extend(MAP_POSITION::make(4, 7));
            command_with_file(*window, cmd::save, file);
            ASSERT_EQ(window->commands().file_name(), file);
            program.folder.write(garrison, campaign_files::testing::garrison_plan("Hold the Rhine"));
            set_time(program.folder, garrison, 1'600'000'000);
            window->on_menu_command(cmd::save);
            ASSERT_EQ(window->campaign()->master_garrison_event_list()->count(), 1);
            ASSERT_FALSE(window->commands().unsaved_changes());

            // The same shift done directly: rows 0 to 9 one row down.
            const campaign_files::MapShift shift{campaign_files::ShiftAxis::y, 1, 0, 9};
            reference = deep_copy(window->campaign());
            campaign_files::shift_map_data(*reference, 12, 11, window->tile_sprite_data_list()->first(), shift);
            campaign_files::shift_position_lists(*reference, shift);
            steps.push_back("saved");

            platform::qt::post([&] {
                // 3. The shift map dialog through the window's entry point (the
                // map commands route the Map menu's entry to it): the last row
                // down to 9 and the amount up to 1, each by a real arrow click,
                // then y-Shift and Yes.
                when([&] { return on_screen(window->map_commands().shift_map_dialog()); },
                     [&] {
                         auto& d = dynamic_cast<dialogs::SHIFT_MAP_DIALOG&>(*window->map_commands().shift_map_dialog());
                         EXPECT_EQ(d.shift_map_edit6.text(), "10");
                         // The preview shows on screen: its black frame
                         // around the stretched mini map.
                         const Rect p = d.preview_rect();
                         const platform::RgbImage shot = platform::qt::grab_client_area(d);
                         EXPECT_EQ(shot.pixel(p.left, p.top + 60), 0u);
                         EXPECT_EQ(shot.pixel(p.left + 100, p.top), 0u);
                         EXPECT_NE(shot.pixel(p.left + 100, p.top + 60), d.background());
                         click_arrow(d, d.shift_map_spin6.rect(), false);
                         EXPECT_EQ(d.shift_map_edit6.text(), "9");
                         EXPECT_FALSE(d.shift_map_spin1.enabled()) << "the columns wait";
                         click_arrow(d, d.shift_map_spin4.rect(), true);
                         click_arrow(d, d.shift_map_spin4.rect(), true);
                         EXPECT_EQ(d.shift_map_edit4.text(), "1") << "the amount stops where the band meets the edge";
                         EXPECT_TRUE(d.shift_map_y_button.enabled());
                         answer_box(platform::answer::yes);
                         platform::qt::click_control(d, 1301);
                     });
                EXPECT_EQ(window->map_commands().make_shift_map_dialog().activate(), platform::answer::ok);
                steps.push_back("shifted");

                // The file holds the shifted campaign; Save has nothing left.
                EXPECT_FALSE(window->commands().unsaved_changes());
                const Ref<CAMPAIGN> stored = ref_cast<CAMPAIGN>(store::retrieve(file));
                ASSERT_TRUE(stored);
                EXPECT_TRUE(deep_equal(stored->tile_map(), reference->tile_map()));
                EXPECT_TRUE(deep_equal(stored->resource_map(), reference->resource_map()));
                EXPECT_TRUE(stored->resource_map()->item_at(2, 3)) << "the city one row down";
                for (std::int32_t id : {5}) {
                    const COUNTRY& s = *stored->country_array()->item(id);
                    const COUNTRY& r = *reference->country_array()->item(id);
                    EXPECT_TRUE(deep_equal(s.capitals_list(), r.capitals_list()));
                    EXPECT_TRUE(deep_equal(s.industrial_centers_list(), r.industrial_centers_list()));
                    EXPECT_TRUE(deep_equal(s.supply_centers_list(), r.supply_centers_list()));
                    EXPECT_EQ(s.supply_centers_list()->i_th(2)->y(), 8) << "supply centres move too";
                }
                // The plan's script points at the same tiles, and the stored
                // campaign holds the plan as loaded from it.
                const std::string plan = program.folder.read(garrison);
                EXPECT_NE(plan.find("#GOAL_POSITION= 3,4"), std::string::npos) << plan;
                EXPECT_NE(plan.find("#TACTICAL_CONDITION= 2,3"), std::string::npos) << plan;
                ASSERT_EQ(stored->master_garrison_event_list()->count(), 1);
                const auto& goals = stored->master_garrison_event_list()->i_th(1)->goal_position_list();
                ASSERT_TRUE(goals && goals->count() == 1);
                EXPECT_EQ(goals->i_th(1)->y(), 4);

                // Opened again, the window holds what the file holds.
                command_with_file(*window, cmd::open, file);
                EXPECT_TRUE(deep_equal(window->campaign()->resource_map(), reference->resource_map()));
                EXPECT_TRUE(deep_equal(window->campaign()->master_garrison_event_list(),
                                       stored->master_garrison_event_list()));
                steps.push_back("reopened");

                platform::qt::post([&] {
                    // 4. Map Size again: two columns fewer, asked and answered
                    // Yes. What the command does after OK (the checks and the
                    // redraw) is the map commands'; the map is redrawn here.
                    const Point gone = editing_test::tile_point(*window, 11, 2);
                    const std::uint32_t tile_before = platform::qt::grab_client_area(*window).pixel(gone.x, gone.y);
                    when([&] { return on_screen(&window->map_size_dialog()); },
                         [&] {
                             auto& d = dynamic_cast<dialogs::MAP_SIZE_DIALOG&>(window->map_size_dialog());
                             EXPECT_EQ(d.map_size_edit1.text(), "12");
                             click_arrow(d, d.map_size_scrollbar1.rect(), false);
                             click_arrow(d, d.map_size_scrollbar1.rect(), false);
                             answer_box(platform::answer::yes);
                             platform::qt::click_control(d, 1);
                         });
                    window->on_menu_command(cmd::edit_map_size);
                    EXPECT_EQ(window->map_width(), 10);
                    EXPECT_EQ(window->campaign()->tile_map()->width(), 10);
                    window->drawing()->redraw_mini_map();
                    window->drawing()->draw_map_layers_on_map_surface();
                    window->drawing()->draw_map_to_screen();
                    platform::qt::process_events();
                    const platform::RgbImage after = platform::qt::grab_client_area(*window);
                    EXPECT_NE(after.pixel(gone.x, gone.y), tile_before) << "no tile where column 11 was";
                    EXPECT_FALSE(window->drawing()->map_mouse_position(gone.x, gone.y)) << "no tile under the pointer";
                    steps.push_back("shrunk");

                    // Closing: the shrink is unsaved, so No to saving, then Yes.
                    // The close comes after a tick, as a user's click does:
                    // the tick brings Save's state up to date.
                    ASSERT_TRUE(window->commands().unsaved_changes());
                    window->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
                    answer_when_shown([] {
                        if (!platform::qt::answer_message_box(platform::answer::no)) return false;
                        answer_box(platform::answer::yes);
                        return true;
                    });
                    window->user_close();
                });
            });
        });
    });
    app.make();

    EXPECT_EQ(steps, (std::vector<std::string>{"sized", "saved", "shifted", "reopened", "shrunk"}));
}
