/*
 * Runs the view menu commands from one table whose rows give each command's kind, settings key,
 * the first and last command of its group and what to redraw. A switch flips its menu check and
 * toolbar button; a choice checks one entry of its group and stores the entry's offset in the view
 * state; the unit style pair rebuilds the unit surface and passes the choice to the document. A
 * command that changes something writes its new state to the settings under the row's key, and
 * when a campaign opens the mini map follows its saved setting.
 */
#include "editing/view_commands.hpp"

#include <array>
#include <cstdio>

#include "campaign_files/map_repairs.hpp"
#include "texts/command_ids.hpp"

namespace editing {

namespace {

namespace c = texts::command;
using K = ViewCommandKind;
using R = ViewRedraw;

constexpr std::array<ViewCommand, 17> rows{{
    {c::mini_map, K::mini_map, "#MINI_MAP=", c::mini_map, c::mini_map, true, R::mini_map_window},
    {c::grid, K::on_off, "#GRID=", c::grid, c::grid, true, R::map},
    {c::all_layers, K::on_off, "#ALL_LAYERS=", c::all_layers, c::all_layers, true, R::all_layers},
    {c::national_colors, K::on_off, "#NATIONAL_COLORS=", c::national_colors, c::national_colors, true, R::all_layers},
    {c::borders, K::on_off, "#BORDERS=", c::borders, c::borders, true, R::all_layers},
    {c::red_border_style_1, K::choice, "#BORDER_STYLE=", c::red_border_style_1, c::black_border_style_2, false, R::all_layers},
    {c::red_border_style_2, K::choice, "#BORDER_STYLE=", c::red_border_style_1, c::black_border_style_2, false, R::all_layers},
    {c::black_border_style_1, K::choice, "#BORDER_STYLE=", c::red_border_style_1, c::black_border_style_2, false, R::all_layers},
    {c::black_border_style_2, K::choice, "#BORDER_STYLE=", c::red_border_style_1, c::black_border_style_2, false, R::all_layers},
    {c::three_d_units, K::unit_style, "#3D_UNITS=", c::three_d_units, c::military_units, false, R::unit_sheet},
    {c::military_units, K::unit_style, "#3D_UNITS=", c::three_d_units, c::military_units, false, R::unit_sheet},
    {c::land_counter_full, K::choice, "#LAND_COUNTER_STYLE=", c::land_counter_full, c::land_counter_none, false, R::all_layers},
    {c::land_counter_partial, K::choice, "#LAND_COUNTER_STYLE=", c::land_counter_full, c::land_counter_none, false, R::all_layers},
    {c::land_counter_none, K::choice, "#LAND_COUNTER_STYLE=", c::land_counter_full, c::land_counter_none, false, R::all_layers},
    {c::naval_counter_full, K::choice, "#NAVAL_COUNTER_STYLE=", c::naval_counter_full, c::naval_counter_none, false, R::all_layers},
    {c::naval_counter_partial, K::choice, "#NAVAL_COUNTER_STYLE=", c::naval_counter_full, c::naval_counter_none, false, R::all_layers},
    {c::naval_counter_none, K::choice, "#NAVAL_COUNTER_STYLE=", c::naval_counter_full, c::naval_counter_none, false, R::all_layers},
}};

}  // namespace

std::span<const ViewCommand> view_commands() { return rows; }

// An id not in the table makes run return at once.
const ViewCommand* view_command_row(int id) {
    for (const ViewCommand& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

void ViewCommands::run(int id) {
    const ViewCommand* row = view_command_row(id);
    if (!row) return;
    platform::Menu& menu = bars_.main_menu();

    switch (row->kind) {
        case K::on_off: {
            // The menu's check holds the switch's state; the toolbar button and the setting follow
            // it.
            const bool on = !menu.is_checked(id);
            menu.check(id, on);
            bars_.check_button(id, on);
            services_.write_setting("on_menu_command", row->key, on ? 1 : 0);
            break;
        }
        // The mini map saves its own setting and needs none of the redraw below.
        case K::mini_map: toggle_mini_map(); return;
        case K::choice: {
            for (int item = row->group_first; item <= row->group_last; ++item) menu.check(item, item == id);
            // The stored value is the id's offset from the group's first id, so the group's ids
            // are taken as consecutive: if they are, the second border style stores 1.
            state_.style_attribute(id) = id - row->group_first;
            mini_map_.reset_map_surface_data();
            // Without a drawing only the mini map's data is reset.
            if (drawing_) drawing_->draw_map_to_screen();
            // The key's line takes the choice, however it was written; a file
            // that lost the key gets no line.
            services_.write_setting("on_menu_command", row->key, id - row->group_first);
            return;
        }
        case K::unit_style: {
            // Choosing the style already in use rebuilds nothing and writes no setting.
            if (menu.is_checked(id)) return;
            prompts_.change_cursot_to_wait();
            for (int item = row->group_first; item <= row->group_last; ++item) menu.check(item, item == id);
            const bool three_d = id == c::three_d_units;
            // The unit surface is rebuilt only after the viewport is set up.
            if (drawing_ && viewport_.initialized()) drawing_->initialize_unit_surface();
            services_.write_setting("on_menu_command", row->key, three_d ? 1 : 0);
            // The choice also goes to the document as a repair, true for 3D units.
            document_.repair({campaign_files::EditKind::three_d_units, three_d});
            if (drawing_) {
                drawing_->draw_map_layers_on_map_surface();
                drawing_->draw_map_to_screen();
            }
            prompts_.change_cursor_to_default();
            return;
        }
    }
    // The grid is drawn over the composed layers; the other switches change
    // what the layers and the mini map show.
    if (row->redraw == R::map) {
        viewport_.draw_map_layers_on_map_surface();
        viewport_.draw_map_to_screen();
    } else {
        // Switches whose redraw is all_layers end here.
        mini_map_.reset_map_surface_data();
        viewport_.draw_map_to_screen();
    }
}

void ViewCommands::toggle_mini_map() {
    platform::Menu& menu = bars_.main_menu();
    // Checked means shown, so the command hides the window and stores 0.
    if (menu.is_checked(c::mini_map)) {
        menu.check(c::mini_map, false);
        bars_.check_button(c::mini_map, false);
        mini_map_.hide();
        services_.write_setting("on_menu_command", "#MINI_MAP=", 0);
        return;
    }
    menu.check(c::mini_map, true);
    bars_.check_button(c::mini_map, true);
    // A window that still exists is left as it is.
    mini_map_.open();
    services_.write_setting("on_menu_command", "#MINI_MAP=", 1);
}

void ViewCommands::mini_map_for_new_campaign() {
    // The setting opens the mini map through the menu command only when the menu shows it closed;
    // otherwise the mini map only updates.
    if (!bars_.main_menu().is_checked(texts::command::mini_map) && services_.settings().setting_integer("#MINI_MAP=") == 1)
        bars_.on_menu_command(texts::command::mini_map);
    else
        mini_map_.update();
}

}  // namespace editing
