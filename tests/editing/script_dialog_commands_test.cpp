// The script dialogs' commands on the program's window: a showing loads and
// stamps scripts outside the undo history, which the command has emptied
// before it, so an Undo can never put stale records back.
#include <gtest/gtest.h>

#include "campaign_files/script_files.hpp"
#include "model/records/map_object.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;

TEST_F(WindowCommandsTest, AfterAShowingThatLoadedAScriptUndoPutsNothingBack) {
    // A city that garrison plans may name.
    auto city = model::make_ref<model::RESOURCE>();
    city->set_id(4);
    window->campaign()->resource_map()->put_at(city, 2, 2);
    session->answer_save_file(program.path() + test_text("#CAMPAIGNS=") + "/Baltic.cgn");
    window->on_menu_command(cmd::save);
    ASSERT_FALSE(window->commands().file_name().empty());

    // The garrison plans changed behind the editor's back, then a map edit.
    const std::string garrison = test_text("#CAMPAIGNS=") + "/_Baltic/Scripts/AI/garrison.txt";
    program.folder.write(garrison, campaign_files::testing::garrison_plan("Hold the Rhine"));
    campaign_files::testing::set_time(program.folder, garrison, 1'600'000'000);
    edit();
    ASSERT_TRUE(enabled(cmd::undo));

    session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
    window->on_menu_command(cmd::edit_ai_scripts);
    const auto loaded = [&] {
        const auto& plans = window->campaign()->master_garrison_event_list();
        EXPECT_EQ(plans->count(), 1);
        if (plans->count() == 1) { EXPECT_EQ(plans->i_th(1)->name(), " Hold the Rhine"); }
        EXPECT_EQ(window->campaign()->ai_script_stamp_array()->item(0), 1'600'000'000);
    };
    loaded();
    EXPECT_FALSE(enabled(cmd::undo));
    window->on_menu_command(cmd::undo);
    loaded();
    EXPECT_TRUE(session->scripts_used_up());
}
