#include <gtest/gtest.h>

#include "editing/command_table.hpp"

using editing::COMMAND_ROUTE;
using editing::command_route;
using editing::route_name;

TEST(CommandTable, RoutesEveryIdAsTheTableSays) {
    struct Row {
        int id;
        COMMAND_ROUTE route;
    };
    const Row rows[] = {
        {40000, COMMAND_ROUTE::nothing},          {40001, COMMAND_ROUTE::new_campaign},
        {40002, COMMAND_ROUTE::open},             {40003, COMMAND_ROUTE::save},
        {40004, COMMAND_ROUTE::save_as},          {40005, COMMAND_ROUTE::not_built},
        {40006, COMMAND_ROUTE::not_built},        {40007, COMMAND_ROUTE::nothing},
        {40017, COMMAND_ROUTE::nothing},          {40018, COMMAND_ROUTE::exit},
        {40019, COMMAND_ROUTE::undo},             {40020, COMMAND_ROUTE::redo},
        {40021, COMMAND_ROUTE::lock_scroll},      {40022, COMMAND_ROUTE::unlock_scroll},
        {40023, COMMAND_ROUTE::draw_mode},        {40024, COMMAND_ROUTE::select_mode},
        {40025, COMMAND_ROUTE::remove_mode},      {40026, COMMAND_ROUTE::edit_layer},
        {40035, COMMAND_ROUTE::edit_layer},       {40036, COMMAND_ROUTE::not_built},
        {40048, COMMAND_ROUTE::not_built},        {40049, COMMAND_ROUTE::not_built},
        {40066, COMMAND_ROUTE::not_built},        {40075, COMMAND_ROUTE::dialog},
        {40090, COMMAND_ROUTE::not_built},        {40093, COMMAND_ROUTE::not_built},
        {40094, COMMAND_ROUTE::nothing},          {50000, COMMAND_ROUTE::nothing},
        {50001, COMMAND_ROUTE::refresh_bitmaps},  {50002, COMMAND_ROUTE::change_video_mode},
        {50003, COMMAND_ROUTE::help_topics},      {50004, COMMAND_ROUTE::video_acceleration},
        {50005, COMMAND_ROUTE::nothing},          {0, COMMAND_ROUTE::nothing},
        {-40001, COMMAND_ROUTE::nothing},
    };
    for (const Row& r : rows)
        EXPECT_EQ(route_name(command_route(r.id)), route_name(r.route)) << "id " << r.id;
}
