// The go-to command as the program runs it, on the Qt backend off screen: a
// campaign wider than the view is open, the select map position dialog comes
// up through its command, X is stepped by a real click on its spinner's upper
// arrow after X was typed, OK is clicked, and the view is centred on that tile.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/map_tools/select_map_position_dialog.hpp"
#include "editing/qt_window_fixture.hpp"
#include "editing/wide_campaign.hpp"
#include "platform/codes.hpp"

namespace cmd = texts::command;

namespace {

using editing_test::answer_when_shown;

using editing_test::when;

const platform::qt::WidgetState* widget(const platform::Window& w, int id) {
    static platform::qt::WindowState state;
    state = platform::qt::window_state(w);
    for (const auto& s : state.widgets)
        if (s.id == id) return &s;
    return nullptr;
}

using QtMapPosition = editing_test::QtWindowTest;

}  // namespace

TEST_F(QtMapPosition, TheSpinnersArrowStepsXAndOkCentresTheViewThere) {
    bool done = false;
    int proposed_x = -1, proposed_y = -1;
    model::Ref<model::MAP_POSITION> expected;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            editing_test::widen(*window, 120, 60);
            auto& dialog = dynamic_cast<dialogs::SELECT_MAP_POSITION_DIALOG&>(window->select_map_position_dialog());
            when([&dialog] { return dialog.exists() && platform::qt::window_state(dialog).shown; },
                 [&] {
                     proposed_y = dialog.select_map_position_scrollbar2.position();
                     // X typed over, far into the map, then stepped.
                     const auto* edit = widget(dialog, 3603);
                     ASSERT_TRUE(edit);
                     platform::qt::click_at(dialog, {edit->geometry.left + 4, edit->geometry.top + 4});
                     platform::qt::press_key(dialog, 'A', true);
                     platform::qt::type_text(dialog, "60");
                     EXPECT_EQ(dialog.select_map_position_edit1.text(), "60");
                     proposed_x = dialog.select_map_position_scrollbar1.position();
                     EXPECT_EQ(proposed_x, 60);
                     const auto* bar = widget(dialog, 3605);
                     ASSERT_TRUE(bar);
                     // The upper arrow: the top quarter of the spinner.
                     platform::qt::click_at(dialog, {bar->geometry.left + bar->geometry.width() / 2,
                                                     bar->geometry.top + bar->geometry.height() / 4});
                     EXPECT_EQ(dialog.select_map_position_edit1.text(), std::to_string(proposed_x + 1));
                     platform::qt::click_control(dialog, 1);
                 });
            window->on_menu_command(cmd::select_map_position);
            expected = model::MAP_POSITION::make(proposed_x + 1, proposed_y);
            const auto offsets = window->drawing()->scaled_map_offsets(*expected);
            EXPECT_EQ(window->map_offset_x(), offsets->x());
            EXPECT_EQ(window->map_offset_y(), offsets->y());
            EXPECT_GT(window->map_offset_x(), 0) << "the view moved into the map";
            done = true;
            // Closing asks whether to save the widened campaign first: no.
            editing_test::close_answering(*window, platform::answer::no);
        });
    });
    app.make();
    ASSERT_TRUE(done);
    ASSERT_TRUE(expected);
    EXPECT_EQ(expected->x(), proposed_x + 1);
}
