// The campaign data dialog as the program shows it, on the Qt backend off
// screen: a new end year is typed into the real edit box, and OK keeps it.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/campaign/campaign_data_dialog.hpp"
#include "editing/qt_window_fixture.hpp"
#include "editing/wide_campaign.hpp"
#include "platform/codes.hpp"

namespace cmd = texts::command;

namespace {

using editing_test::answer_when_shown;
using editing_test::when;

using QtCampaignData = editing_test::QtWindowTest;

}  // namespace

TEST_F(QtCampaignData, TheTypedEndYearIsKeptOnOk) {
    bool done = false;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            editing_test::widen(*window, 120, 60);
            window->campaign()->set_center_position(model::MAP_POSITION::make(10, 10));
            auto& dialog = dynamic_cast<dialogs::CAMPAIGN_DATA_DIALOG&>(window->campaign_data_dialog());
            when([&dialog] { return dialog.exists() && platform::qt::window_state(dialog).shown; },
                 [&] {
                     dialog.control<platform::EditBox>(1616).set_focus();
                     platform::qt::press_key(dialog, 'A', true);
                     platform::qt::type_text(dialog, "1950");
                     EXPECT_EQ(dialog.control<platform::EditBox>(1616).text(), "1950");
                     // Should the year not have reached its box, the dates may
                     // be refused: the test then fails without waiting.
                     if (dialog.control<platform::EditBox>(1616).text() != "1950") return dialog.terminate(2);
                     platform::qt::click_control(dialog, 1);
                 });
            window->campaign_data_dialog().activate();
            EXPECT_EQ(window->campaign()->end_date()->year(), 1950);
            done = true;
            close_without_saving(*window);
        });
    });
    app.make();
    ASSERT_TRUE(done);
}
