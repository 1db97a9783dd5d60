// Every window that draws from the main window's display surfaces brings
// them back after the display took them away: the main window, the
// floating mini map, the shift-map dialog and the dialogs that show the
// map's pictures. Each waits while the display stays taken, then makes the
// surfaces again, draws the map on them again, has the mini map repaint and
// paints itself again.
#include <cctype>
#include <cstring>

#include "editing/map_window.hpp"
#include "map_editing_fixture.hpp"
#include "platform/dd_results.hpp"
#include "shell/strategy_game_window.hpp"

namespace editing_test {
namespace {

using shell::STRATEGY_GAME_WINDOW;

// The surface check timer of the mini-map window and of the dialogs.
constexpr std::int32_t surface_check_timer = 1;

// The window that recovers, and one of its ticks (or its focus).
using Check = std::function<void(platform::Window& recovering, const std::function<void()>& tick)>;

struct User;

class LostSurfacesTest : public MapEditingTest, public ::testing::WithParamInterface<const User*> {
public:
    using MapEditingTest::session;
    using MapEditingTest::window;

    LostSurfacesTest() {
        window->mini_map().show();
        mini = window->mini_map().map_window();
        other.create("other", platform::Rect::from_size(0, 0, 100, 100));
        other.show();
    }

    // The pixels of the map surface, which the loss takes.
    std::vector<std::uint32_t> map_pixels() {
        const platform::PixelBuffer& p = window->drawing()->map_surface()->pixels();
        std::vector<std::uint32_t> out(static_cast<std::size_t>(p.width()) * p.height());
        for (int y = 0; y < p.height(); ++y)
            std::memcpy(out.data() + static_cast<std::size_t>(y) * p.width(), p.row(y), p.width() * sizeof(std::uint32_t));
        return out;
    }
    // Runs `check` inside the modal dialog that `open` shows, then closes it.
    void in_modal(const std::function<void()>& open, const Check& check) {
        session->script_dialog([&](platform::Dialog& d) {
            check(d, [&] { d.deliver_timer(surface_check_timer); });
            d.user_press_escape();
        });
        open();
        EXPECT_TRUE(session->scripts_used_up());
    }
    void edit_layer(int command) { layer(command); }

    editing::MAP_WINDOW* mini = nullptr;
    // Another program's window, which has the focus before a window takes it.
    platform::FrameWindow other;
};

struct User {
    const char* name;
    // Shows the user, runs the check while it is up, and closes it.
    std::function<void(LostSurfacesTest&, const Check&)> run;
};

void PrintTo(const User* user, std::ostream* os) { *os << user->name; }

const User users[] = {
    {"the main window's tick",
     [](LostSurfacesTest& t, const Check& check) {
         t.window->set_focus();
         check(*t.window, [&] { t.window->on_timer(STRATEGY_GAME_WINDOW::editor_timer); });
     }},
    {"the mini map's tick",
     [](LostSurfacesTest& t, const Check& check) {
         check(*t.mini, [&] { t.mini->deliver_timer(surface_check_timer); });
     }},
    {"the mini map taking the focus",
     [](LostSurfacesTest& t, const Check& check) {
         check(*t.mini, [&] {
             t.other.set_focus();
             t.mini->set_focus();
         });
     }},
    {"the shift-map dialog's tick",
     [](LostSurfacesTest& t, const Check& check) {
         t.in_modal([&] { t.window->dialog_registry().remade_modal_dialog("shift_map_dialog").activate(); }, check);
     }},
    {"the properties dialog's tick",
     [](LostSurfacesTest& t, const Check& check) {
         t.edit_layer(cmd::edit_unit_layer);
         t.window->selection_list()->extend(MAP_POSITION::make(3, 5));
         t.in_modal([&] { t.window->on_menu_command(cmd::properties); }, check);
     }},
    {"the country data dialog's tick",
     [](LostSurfacesTest& t, const Check& check) {
         // The campaign has no capitals yet, which the dialog warns of.
         t.session->answer_box(answer::ok);
         t.in_modal([&] { t.window->on_menu_command(cmd::edit_country_data); }, check);
     }},
};

TEST_P(LostSurfacesTest, ComeBackOnceTheDisplayAllows) {
    ASSERT_TRUE(mini && mini->visible());
    bool checked = false;
    GetParam()->run(*this, [&](platform::Window& recovering, const std::function<void()>& tick) {
        checked = true;
        const std::vector<std::uint32_t> held = map_pixels();
        window->dd()->lose_surfaces();
        ASSERT_TRUE(window->drawing()->lost_surfaces());

        // The display is still taken: surfaces made now would be lost
        // again, so nothing is made.
        window->dd()->set_cooperative_level_result(platform::DDERR_NOEXCLUSIVEMODE);
        tick();
        EXPECT_TRUE(window->drawing()->lost_surfaces()) << "the display was not usable";

        window->dd()->set_cooperative_level_result(platform::DD_OK);
        recovering.deliver_paint();
        mini->deliver_paint();
        tick();
        EXPECT_FALSE(window->drawing()->lost_surfaces());
        EXPECT_EQ(map_pixels(), held) << "the map drawn again on the new surface";
        EXPECT_TRUE(mini->needs_paint()) << "the mini map repaints from its picture drawn again";
        EXPECT_TRUE(recovering.needs_paint()) << "the recovering window paints itself again";
        EXPECT_EQ(platform::current_cursor().system_id(), platform::system_cursor::arrow);
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(EveryUser, LostSurfacesTest, ::testing::ValuesIn([] {
                             std::vector<const User*> all;
                             for (const User& u : users) all.push_back(&u);
                             return all;
                         }()),
                         [](const ::testing::TestParamInfo<const User*>& info) {
                             // "the mini map's tick" is named MiniMapsTick.
                             std::string name;
                             bool word_start = true;
                             for (char c : std::string(info.param->name).substr(4)) {
                                 const unsigned char u = static_cast<unsigned char>(c);
                                 if (std::isalnum(u)) name += word_start ? static_cast<char>(std::toupper(u)) : c;
                                 word_start = c == ' ' || c == '-';
                             }
                             return name;
                         });

}  // namespace
}  // namespace editing_test
