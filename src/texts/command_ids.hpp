// The command ids of the main window: one id space shared by the menu
// entries, the pop-up entries, the tool-bar buttons and the keys. Ids 40007
// to 40017 carry no command.
#pragma once

namespace texts::command {

// File
constexpr int new_campaign = 40001;
constexpr int open = 40002;
constexpr int save = 40003;
constexpr int save_as = 40004;
constexpr int import_data = 40005;
constexpr int export_data = 40006;
constexpr int exit = 40018;
constexpr int import_map_indexes = 40091;
constexpr int export_map_positions = 40092;
constexpr int export_dates = 40093;

// Edit
constexpr int undo = 40019;
constexpr int redo = 40020;
constexpr int lock_scroll = 40021;
constexpr int unlock_scroll = 40022;
constexpr int refresh_bitmaps = 50001;
constexpr int change_video_mode = 50002;
constexpr int video_acceleration = 50004;

// Edit modes
constexpr int draw = 40023;
constexpr int select_items = 40024;
constexpr int remove_items = 40025;

// Edit layers, in menu order
constexpr int edit_tile_layer = 40026;
constexpr int edit_river_layer = 40027;
constexpr int edit_terrain_layer = 40028;
constexpr int edit_road_layer = 40029;
constexpr int edit_rail_layer = 40030;
constexpr int edit_resource_layer = 40031;
constexpr int edit_symbol_layer = 40032;
constexpr int edit_text_layer = 40033;
constexpr int edit_unit_layer = 40034;
constexpr int edit_weather_layer = 40035;

// Map
constexpr int edit_map_size = 40066;
constexpr int shift_contents = 40067;

// Campaign
constexpr int edit_campaign_data = 40036;
constexpr int edit_country_data = 40037;
constexpr int edit_weather_data = 40038;
constexpr int edit_economy_data = 40039;
constexpr int edit_terrain_data = 40040;
constexpr int edit_resource_data = 40041;
constexpr int edit_movement_cost_data = 40042;
constexpr int edit_combat_data = 40043;
constexpr int edit_naval_damage_data = 40044;
constexpr int edit_reinforce_reformation_data = 40045;
constexpr int edit_morale_data = 40046;
constexpr int edit_ai_scripts = 40047;
constexpr int edit_event_scripts = 40048;

// Go to
constexpr int select_map_position = 40078;

// View switches
constexpr int mini_map = 40049;
constexpr int grid = 40050;
constexpr int all_layers = 40051;
constexpr int national_colors = 40052;
constexpr int borders = 40053;

// Preferences: border style (red 1, red 2, black 1, black 2)
constexpr int red_border_style_1 = 40054;
constexpr int red_border_style_2 = 40055;
constexpr int black_border_style_1 = 40056;
constexpr int black_border_style_2 = 40057;
// Unit style
constexpr int three_d_units = 40058;
constexpr int military_units = 40059;
// Counter styles (full, partial, none)
constexpr int land_counter_full = 40060;
constexpr int land_counter_partial = 40061;
constexpr int land_counter_none = 40062;
constexpr int naval_counter_full = 40063;
constexpr int naval_counter_partial = 40064;
constexpr int naval_counter_none = 40065;

// Help
constexpr int help_topics = 50003;
constexpr int about = 40075;

// Pop-up menus
constexpr int set_tile_owner_controller = 40068;
constexpr int set_weather_zone = 40069;
constexpr int cancel = 40070;
constexpr int move = 40071;
constexpr int delete_item = 40072;
constexpr int rename = 40073;
constexpr int properties = 40074;
constexpr int transport = 40076;
constexpr int amphibious_transport = 40077;

// Unit commands (40081 serves both the air fleet's and the HQ's automatic mode)
constexpr int cmd_hunt = 40079;
constexpr int cmd_silent = 40080;
constexpr int cmd_auto = 40081;
constexpr int cmd_intercept = 40082;
constexpr int cmd_escort = 40083;
constexpr int cmd_ground = 40084;
constexpr int cmd_hq_auto_assisted = 40085;
constexpr int cmd_hq_manual = 40086;
constexpr int cmd_prepare = 40087;
constexpr int cmd_fighter = 40088;
constexpr int cmd_naval_tactical = 40089;
constexpr int cmd_mix = 40090;

}  // namespace texts::command
