// The country data command with the real dialog: what the dialog changed is
// kept however it closes, and the command's update carries the changed
// countries' occupiers to the map, and draws them.
#include <gtest/gtest.h>

#include "dialogs/country/country_data_dialog.hpp"
#include "model/records/map_position.hpp"
#include "whole_redraw_probe.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;
namespace answer = platform::answer;

namespace {

using D = dialogs::COUNTRY_DATA_DIALOG;

class CountryDataCommandTest : public WindowCommandsTest {
protected:
    model::COUNTRY& country(std::int32_t id) { return *window->campaign()->country_array()->item(id); }
    model::TILE& tile(std::int32_t x, std::int32_t y) {
        return static_cast<model::TILE&>(*window->campaign()->tile_map()->item_at(x, y));
    }
    void capital(std::int32_t id) { country(id).capitals_list()->extend(model::MAP_POSITION::make(0, 0)); }
};

TEST_F(CountryDataCommandTest, ASurrenderConfirmedThenEscapeIsKeptAndTheMapFollowsTheOccupier) {
    // The allied minor 20 owns and controls three tiles; the axis majors 5
    // and 6 could occupy it.
    for (std::int32_t id = 1; id <= 6; ++id) {
        country(id).set_alignment(id == 1 ? 2 : id >= 5 ? 1 : 0);
        country(id).set_mobilization(id == 1 || id >= 5 ? 100 : 0);
        if (country(id).mobilization() == 100) capital(id);
    }
    model::COUNTRY& minor = country(20);
    minor.set_alignment(2);
    minor.set_allied_parent_id(1);
    minor.set_mobilization(40);
    capital(20);
    // Land, which the national colours tint.
    const auto& palette = *window->tile_sprite_data_list();
    std::int32_t land = 1;
    while (land < palette.count() && palette.i_th(land)->type_id() == 2) ++land;
    for (std::int32_t x = 2; x <= 4; ++x) {
        tile(x, 3).set_index(palette.i_th(land)->index());
        tile(x, 3).set_type_id(palette.i_th(land)->type_id());
        tile(x, 3).set_country_id(20);
        tile(x, 3).set_control_id(20);
    }
    // The controllers' colours shown, on the map and the mini map.
    if (!window->main_menu().is_checked(cmd::national_colors)) window->on_menu_command(cmd::national_colors);
    differences_from_whole_redraw(*window);  // from pictures drawn whole
    session->script_dialog([](platform::Dialog& d) {
        d.control<platform::ListBox>(D::country_list).user_click(18);
        d.control<platform::CheckBox>(D::surrendered_check).user_click();
        d.user_press_escape();
    });
    window->on_menu_command(cmd::edit_country_data);
    EXPECT_TRUE(session->scripts_used_up());
    EXPECT_TRUE(minor.surrendered());
    EXPECT_EQ(minor.occupier_id(), 5);
    EXPECT_EQ(minor.mobilization(), 100);
    for (std::int32_t x = 2; x <= 4; ++x) EXPECT_EQ(tile(x, 3).control_id(), 5) << x;
    // The occupier's colour is drawn as a whole redraw draws it.
    EXPECT_EQ(describe(differences_from_whole_redraw(*window)), "");
}

}  // namespace
