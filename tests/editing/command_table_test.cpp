/*
 * Checks the editing command tables: which route each menu id takes, and which command a key or a
 * typed character gives. Key mappings are checked twice, once before a campaign is open and once
 * with one open, since several keys only act on a campaign. Zero stands for no command throughout.
 */
#include <gtest/gtest.h>

#include "editing/command_table.hpp"
#include "platform/codes.hpp"
#include "texts/command_ids.hpp"

using editing::CommandRoute;
using editing::command_route;
using editing::route_name;

// Compares route names rather than the values themselves, so a mismatch prints readable names next
// to the failing id. The rows include zero, a negative id and ids between the listed ones, all of
// which route to nothing.
TEST(CommandTable, RoutesEveryIdAsTheTableSays) {
    struct Row {
        int id;
        CommandRoute route;
    };
    const Row rows[] = {
        {40000, CommandRoute::nothing},          {40001, CommandRoute::new_campaign},
        {40002, CommandRoute::open},             {40003, CommandRoute::save},
        {40004, CommandRoute::save_as},          {40005, CommandRoute::import_data},
        {40006, CommandRoute::export_data},      {40007, CommandRoute::nothing},
        {40017, CommandRoute::nothing},          {40018, CommandRoute::exit},
        {40019, CommandRoute::undo},             {40020, CommandRoute::redo},
        {40021, CommandRoute::lock_scroll},      {40022, CommandRoute::unlock_scroll},
        {40023, CommandRoute::draw_mode},        {40024, CommandRoute::select_mode},
        {40025, CommandRoute::remove_mode},      {40026, CommandRoute::edit_layer},
        {40035, CommandRoute::edit_layer},       {40036, CommandRoute::campaign_dialog},
        {40039, CommandRoute::campaign_dialog},  {40040, CommandRoute::campaign_dialog},
        {40045, CommandRoute::campaign_dialog},  {40048, CommandRoute::campaign_dialog},
        {40049, CommandRoute::mini_map},
        {40050, CommandRoute::view_switch},      {40051, CommandRoute::view_switch},
        {40052, CommandRoute::view_switch},      {40053, CommandRoute::view_switch},
        {40054, CommandRoute::style_choice},     {40057, CommandRoute::style_choice},
        {40058, CommandRoute::unit_style},       {40059, CommandRoute::unit_style},
        {40060, CommandRoute::style_choice},     {40065, CommandRoute::style_choice},
        {40066, CommandRoute::map_command},        {40075, CommandRoute::dialog},
        {40090, CommandRoute::unit_order},        {40091, CommandRoute::import_map_indexes},
        {40092, CommandRoute::export_map_positions}, {40093, CommandRoute::export_dates},
        {40094, CommandRoute::nothing},          {50000, CommandRoute::nothing},
        {50001, CommandRoute::refresh_bitmaps},  {50002, CommandRoute::change_video_mode},
        {50003, CommandRoute::help_topics},      {50004, CommandRoute::video_acceleration},
        {50005, CommandRoute::nothing},          {0, CommandRoute::nothing},
        {-40001, CommandRoute::nothing},
    };
    // Each row is checked separately, so one wrong route does not hide the others.
    for (const Row& r : rows)
        EXPECT_EQ(route_name(command_route(r.id)), route_name(r.route)) << "id " << r.id;
}

// F1 gives help topics in both states. F3 to F8 act only with a campaign open. F2, F9, Escape, 'Z'
// and Return give no command in either state.
TEST(CommandTable, KeysAndCharactersAreTheCommandsTheirMenuLabelsShow) {
    namespace c = texts::command;
    namespace k = platform::virtual_key;
    struct Row {
        int key, before_a_campaign, with_a_campaign;
    };
    const Row keys[] = {
        {k::f1, c::help_topics, c::help_topics},
        {k::f2, 0, 0},
        {k::f3, 0, c::refresh_bitmaps},
        {k::f4, 0, c::change_video_mode},
        {k::f5, 0, c::import_map_indexes},
        {k::f6, 0, c::export_map_positions},
        {k::f7, 0, c::export_dates},
        {k::f8, 0, c::video_acceleration},
        {k::f9, 0, 0},
        {k::escape, 0, 0},
        {'Z', 0, 0},
        {k::return_key, 0, 0},
    };
    // Every key is tested with the campaign flag false and then true, against the row's two
    // expected commands.
    for (const Row& r : keys) {
        EXPECT_EQ(editing::key_down_command(r.key, false), r.before_a_campaign) << "key " << r.key;
        EXPECT_EQ(editing::key_down_command(r.key, true), r.with_a_campaign) << "key " << r.key;
    }
    struct Char {
        int character, command;
    };
    // Ctrl+Z and Ctrl+Y; Ctrl+N, Ctrl+O and Ctrl+S are no commands, nor are
    // the letters themselves.
    const Char characters[] = {{26, c::undo}, {25, c::redo}, {14, 0}, {15, 0}, {19, 0},
                               {'z', 0},      {'Z', 0},      {27, 0}, {'+', 0}, {'-', 0}};
    // Only the two control characters for undo and redo map to commands; every other listed
    // character must give 0.
    for (const Char& ch : characters)
        EXPECT_EQ(editing::char_command(ch.character), ch.command) << "character " << ch.character;
}
