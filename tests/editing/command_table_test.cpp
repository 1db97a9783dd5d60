#include <gtest/gtest.h>

#include "editing/command_table.hpp"

using editing::CommandRoute;
using editing::command_route;
using editing::route_name;

TEST(CommandTable, RoutesEveryIdAsTheTableSays) {
    struct Row {
        int id;
        CommandRoute route;
    };
    const Row rows[] = {
        {40000, CommandRoute::nothing},          {40001, CommandRoute::new_campaign},
        {40002, CommandRoute::open},             {40003, CommandRoute::save},
        {40004, CommandRoute::save_as},          {40005, CommandRoute::not_built},
        {40006, CommandRoute::not_built},        {40007, CommandRoute::nothing},
        {40017, CommandRoute::nothing},          {40018, CommandRoute::exit},
        {40019, CommandRoute::undo},             {40020, CommandRoute::redo},
        {40021, CommandRoute::lock_scroll},      {40022, CommandRoute::unlock_scroll},
        {40023, CommandRoute::draw_mode},        {40024, CommandRoute::select_mode},
        {40025, CommandRoute::remove_mode},      {40026, CommandRoute::edit_layer},
        {40035, CommandRoute::edit_layer},       {40036, CommandRoute::not_built},
        {40048, CommandRoute::not_built},        {40049, CommandRoute::not_built},
        {40066, CommandRoute::not_built},        {40075, CommandRoute::dialog},
        {40090, CommandRoute::not_built},        {40093, CommandRoute::not_built},
        {40094, CommandRoute::nothing},          {50000, CommandRoute::nothing},
        {50001, CommandRoute::refresh_bitmaps},  {50002, CommandRoute::change_video_mode},
        {50003, CommandRoute::help_topics},      {50004, CommandRoute::video_acceleration},
        {50005, CommandRoute::nothing},          {0, CommandRoute::nothing},
        {-40001, CommandRoute::nothing},
    };
    for (const Row& r : rows)
        EXPECT_EQ(route_name(command_route(r.id)), route_name(r.route)) << "id " << r.id;
}
