// The production queue dialog as the program runs it, on the Qt backend off
// screen: "Edit Production Queue" of the country data dialog opens it, a unit
// type is chosen in the real combo and a name in the real list, the arrival
// date is set with the real spinner, edit and combo to February of a
// non-leap year while day 29 shows, and Add/Edit queues the unit on
// 28 February.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/country/country_data_dialog.hpp"
#include "dialogs/production/production_queue_dialog.hpp"
#include "editing/qt_window_fixture.hpp"
#include "model/containers/date.hpp"
#include "platform/codes.hpp"
#include "platform/combo_box.hpp"
#include "platform/edit_box.hpp"
#include "platform/list_box.hpp"

namespace cmd = texts::command;

namespace {

using editing_test::answer_when_shown;
using editing_test::when;
using Queue = dialogs::PRODUCTION_QUEUE_DIALOG;

platform::Rect geometry_of(const platform::Window& w, int id) {
    const platform::qt::WidgetState* s = editing_test::widget_state(w, id);
    if (!s) {
        ADD_FAILURE() << "no widget " << id;
        return {};
    }
    return s->geometry;
}

using QtProductionQueue = editing_test::QtWindowTest;

}  // namespace

TEST_F(QtProductionQueue, FebruaryOfANonLeapYearQueuesTheTwentyEighth) {
    bool done = false;
    std::string chosen_name, queued_line, february;
    std::int32_t queued_type = -1, queued_date = 0;
    std::string queued_name;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            const auto campaign = window->campaign();
            ASSERT_TRUE(campaign);
            // The campaign starts in a leap year; the entry arrives in 1941.
            campaign->date()->set_date(1940, 1, 15);
            campaign->end_date()->set_date(1945, 12, 31);
            february = window->localized_text("#FEBRUARY=");
            auto& countries = dynamic_cast<dialogs::COUNTRY_DATA_DIALOG&>(window->country_data_dialog());
            when([&countries] { return countries.exists() && platform::qt::window_state(countries).shown; }, [&] {
                auto& queue = dynamic_cast<Queue&>(countries.production_queue_dialog());
                when([&queue] { return queue.exists() && platform::qt::window_state(queue).shown; }, [&] {
                    EXPECT_EQ(queue.current_country(), 1);
                    // The second unit type, with the keyboard in the real combo.
                    queue.control<platform::ComboBox>(Queue::unit_combo).set_focus();
                    platform::qt::press_key(queue, platform::virtual_key::down);
                    platform::qt::process_events();
                    EXPECT_EQ(queue.last_selected_unit(), 1);
                    // The first name, with a click in the real list.
                    const platform::Rect names = geometry_of(queue, Queue::name_list);
                    platform::qt::click_at(queue, {names.left + 8, names.top + 6});
                    platform::qt::process_events();
                    auto& name_list = queue.control<platform::ListBox>(Queue::name_list);
                    ASSERT_GT(name_list.count(), 0);
                    chosen_name = name_list.entry_text(0);
                    ASSERT_TRUE(queue.unit());
                    EXPECT_EQ(queue.unit()->name(), chosen_name);
                    // January, then day 29 typed, then 1941 with the year
                    // spinner's upper arrow.
                    auto& month = queue.control<platform::ComboBox>(Queue::month_combo);
                    month.set_focus();
                    for (int i = 0; i < 12; ++i) platform::qt::press_key(queue, platform::virtual_key::up);
                    EXPECT_EQ(month.selection(), 0);
                    auto& day = queue.control<platform::EditBox>(Queue::day_edit);
                    day.set_focus();
                    for (int i = 0; i < 3; ++i) platform::qt::press_key(queue, platform::virtual_key::back);
                    platform::qt::type_text(queue, "29");
                    platform::qt::process_events();
                    EXPECT_EQ(day.text(), "29");
                    const platform::Rect years = geometry_of(queue, Queue::year_bar);
                    platform::qt::click_at(queue, {years.left + years.width() / 2, years.top + years.height() / 4});
                    platform::qt::process_events();
                    EXPECT_EQ(queue.control<platform::EditBox>(Queue::year_edit).text(), "1941");
                    EXPECT_EQ(editing_test::widget_state(queue, Queue::day_edit)->text, "29") << "day 29 showing";
                    // February of 1941.
                    month.set_focus();
                    platform::qt::press_key(queue, platform::virtual_key::down);
                    platform::qt::process_events();
                    EXPECT_EQ(month.selection(), 1);
                    EXPECT_EQ(editing_test::widget_state(queue, Queue::day_edit)->text, "28");
                    platform::qt::click_control(queue, Queue::add_button);
                    platform::qt::process_events();
                    const platform::qt::WidgetState* lines = editing_test::widget_state(queue, Queue::queue_list);
                    if (lines && !lines->items.empty()) queued_line = lines->items.back();
                    const auto& list = window->campaign()->country_array()->item(1)->production_list();
                    if (list && list->count() > 0) {
                        queued_date = list->last()->date()->ordered_compact_date();
                        queued_type = list->last()->unit()->id();
                        queued_name = list->last()->unit()->name();
                    }
                    platform::qt::click_control(queue, 1);
                });
                platform::qt::click_control(countries, dialogs::COUNTRY_DATA_DIALOG::production_queue_button);
                platform::qt::click_control(countries, 1);
            });
            // A new campaign's mobilised country 1 has no capital yet: the
            // first showing warns, and the designer answers OK.
            answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::ok); });
            window->country_data_dialog().activate();
            done = true;
            editing_test::close_answering(*window, platform::answer::no);
        });
    });
    app.make();
    ASSERT_TRUE(done);
    EXPECT_EQ(queued_type, 1);
    EXPECT_EQ(queued_name, chosen_name);
    EXPECT_EQ(queued_date, model::DATE::compact(1941, 2, 28)) << "the campaign's entry holds a real date";
    EXPECT_NE(queued_line.find("28. " + february + " 1941"), std::string::npos) << queued_line;
}
