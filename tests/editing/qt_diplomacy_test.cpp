// The diplomacy dialog as the program runs it, on the Qt backend off screen:
// a new campaign is open, the country data dialog comes up, "Edit
// Diplomacy" is clicked, the influence spinner's real up arrow is clicked,
// and OK closes the dialog with the new value already in the campaign.
#include <gtest/gtest.h>

#include "dialogs/country/country_data_dialog.hpp"
#include "dialogs/per_country/diplomacy_dialog.hpp"
#include "editing/qt_window_fixture.hpp"
#include "platform/codes.hpp"

namespace cmd = texts::command;

namespace {

using editing_test::answer_when_shown;
using editing_test::when;

using QtDiplomacy = editing_test::QtWindowTest;

bool on_screen(const platform::Window& w) {
    return w.exists() && platform::qt::window_state(w).shown && !platform::qt::message_box_rect();
}

}  // namespace

TEST_F(QtDiplomacy, EditDiplomacyOpensTheDialogWhoseRealArrowStoresAtOnce) {
    bool done = false;
    std::string shown_influence, shown_mark, shown_status;
    std::int32_t influence_in_campaign = 0;
    platform::Window* diplomacy_parent = nullptr;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            auto& data = dynamic_cast<dialogs::COUNTRY_DATA_DIALOG&>(window->country_data_dialog());
            auto& diplomacy = dynamic_cast<dialogs::DIPLOMACY_DIALOG&>(data.diplomacy_dialog());
            when([&data] { return on_screen(data); },
                 [&] {
                     when([&diplomacy] { return on_screen(diplomacy); },
                          [&] {
                              diplomacy_parent = diplomacy.parent();
                              const auto* bar = editing_test::widget_state(diplomacy, 3037);
                              ASSERT_TRUE(bar);
                              // The upper arrow: the top quarter of the spinner.
                              platform::qt::click_at(diplomacy, {bar->geometry.left + bar->geometry.width() / 2,
                                                                 bar->geometry.top + bar->geometry.height() / 4});
                              platform::qt::process_events();
                              influence_in_campaign = window->campaign()->country_array()->item(1)->diplomacy()->influence();
                              if (const auto* edit = editing_test::widget_state(diplomacy, 3025)) shown_influence = edit->text;
                              if (const auto* label = editing_test::widget_state(diplomacy, 3013)) shown_mark = label->text;
                              if (const auto* group = editing_test::widget_state(diplomacy, 3003)) shown_status = group->text;
                              platform::qt::click_control(diplomacy, 1);
                          });
                     platform::qt::click_control(data, 1968);
                     platform::qt::click_control(data, 1);
                 });
            // A new campaign's mobilised country 1 has no capital yet: the
            // first showing warns, and the designer answers OK.
            answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::ok); });
            window->country_data_dialog().activate();
            done = true;
            // Closing asks to save the changed campaign first: no.
            editing_test::close_answering(*window, platform::answer::no);
        });
    });
    app.make();
    ASSERT_TRUE(done);
    EXPECT_EQ(diplomacy_parent, &window->country_data_dialog());
    EXPECT_EQ(influence_in_campaign, 6) << "a new record's influence 5, one step up";
    EXPECT_EQ(shown_influence, "6");
    ASSERT_FALSE(shown_mark.empty());
    EXPECT_EQ(shown_mark.back(), '*');
    EXPECT_NE(shown_status.find('('), std::string::npos) << shown_status;
}
