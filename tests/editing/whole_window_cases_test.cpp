// The whole window after a command is what a fresh window would show: the
// client area beyond a map that became narrower, the palette and the grey
// areas after a change of video mode, the mini-map window's size and place
// after Undo and Redo of a size change, the keyboard after Open and Map
// Size, a Move that waits across Undo and Redo, the add-unit dialog's unit
// across a layer chosen again, Select pressed again on the weather layer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/map_tools/map_size_dialog.hpp"
#include "map_fixture.hpp"
#include "platform/system.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;
namespace answer = platform::answer;
namespace key = platform::virtual_key;

namespace {

class WholeWindowCasesTest : public WindowCommandsTest {
protected:
    WholeWindowCasesTest() { prepare(); }

    void prepare() {
        focus();
        session->answer_other_boxes([](const platform::HeadlessBackend::ShownBox&) { return answer::ok; });
        session->script_other_dialogs([](platform::Dialog& d) { d.user_press_escape(); });
        session->answer_other_popups([](const platform::Menu&) { return 0; });
    }
    // A window wide enough that a narrower map takes a narrower part of it
    // (at 1024 pixels every map of 14 columns or more fills the same part).
    void wide_window() {
        set_ini("#WINDOW_WIDTH= 1024", "#WINDOW_WIDTH= 1280");
        window->change_cooperative_level();
        platform::process_pending_paints();
    }
    // Steps that end on a map narrower than the one before, in a wide
    // window: the client area and then F3 leave it as a fresh window.
    void expect_fresh_after(const std::function<void()>& steps) {
        try {
            wide_window();
            steps();
            const platform::Rect game = window->game_rect();
            EXPECT_EQ(client_unlike_a_fresh_one(), 0u) << "the map's part of the window is " << game.width() << " wide";
            window->user_key_down(key::f3);
            EXPECT_EQ(client_unlike_a_fresh_one(), 0u) << "after F3";
        } catch (const ProgramEnded&) {
            ADD_FAILURE() << "the editor ended: " << (session->boxes().empty() ? std::string() : session->boxes().back().text);
        }
    }

    // The Map Size dialog taken to the size and accepted (Yes to the
    // question a smaller map asks).
    void map_size(std::int32_t width, std::int32_t height) {
        session->script_dialog([&](platform::Dialog& d) {
            auto& size = dynamic_cast<dialogs::MAP_SIZE_DIALOG&>(d);
            for (auto [bar, target] : {std::pair{&size.map_size_scrollbar1, width}, {&size.map_size_scrollbar2, height}}) {
                for (int i = 0; i < 1000 && bar->position() < target; ++i) bar->user_line_up();
                for (int i = 0; i < 1000 && bar->position() > target; ++i) bar->user_line_down();
            }
            if (width < window->map_width() || height < window->map_height()) session->answer_box(answer::yes);
            d.user_press_enter();
        });
        window->on_menu_command(cmd::edit_map_size);
        ASSERT_EQ(window->map_width(), width);
        ASSERT_EQ(window->map_height(), height);
    }
    // F5 with a map-index file of w by h tiles of the palette's second
    // entry.
    void import_map(int w, int h) {
        std::string text = std::to_string(w) + "\n" + std::to_string(h) + "\n";
        for (int i = 0; i < w * h; ++i) text += "2\n";
        program.folder.write("indexes.txt", text);
        session->answer_open_file(program.path() + "indexes.txt");
        window->user_key_down(key::f5);
        ASSERT_EQ(window->campaign()->tile_map()->width(), w);
    }
    // The open campaign saved under `name` (its scripts' check passes on a
    // new campaign).
    void save_as(const std::string& name) {
        session->answer_save_file(program.path() + "Campaigns/" + name);
        window->on_menu_command(cmd::save_as);
        ASSERT_EQ(window->commands().document().file_name(), program.path() + "Campaigns/" + name);
    }
    void open(const std::string& name) {
        session->answer_open_file(program.path() + "Campaigns/" + name);
        window->on_menu_command(cmd::open);
        ASSERT_EQ(window->commands().document().file_name(), program.path() + "Campaigns/" + name);
    }

    // The pixels of the client area unlike a fresh window's: the pending
    // paints shown, then the picture erased to the window's background and
    // painted whole, as a window just shown is. The fresh picture stays.
    std::size_t client_unlike_a_fresh_one() {
        platform::process_pending_paints();
        const platform::RgbImage shown = window->client_image();
        window->client_image().fill(window->background());
        window->invalidate(true);
        window->update_window();
        const platform::RgbImage& fresh = window->client_image();
        if (fresh.size() != shown.size()) return static_cast<std::size_t>(fresh.width()) * fresh.height();
        std::size_t n = 0;
        for (std::int32_t y = 0; y < fresh.height(); ++y)
            for (std::int32_t x = 0; x < fresh.width(); ++x) n += fresh.pixel(x, y) != shown.pixel(x, y);
        return n;
    }
};

// ---- The client area beyond a narrower map ----------------------------------------

TEST_F(WholeWindowCasesTest, WhatLayBeyondANarrowerMapIsPaintedOverAfterMapSize) {
    expect_fresh_after([this] {
        map_size(30, 20);
        ASSERT_EQ(client_unlike_a_fresh_one(), 0u);
        map_size(15, 12);
    });
}

TEST_F(WholeWindowCasesTest, WhatLayBeyondANarrowerMapIsPaintedOverAfterAMapIndexImport) {
    expect_fresh_after([this] {
        import_map(30, 20);
        ASSERT_EQ(client_unlike_a_fresh_one(), 0u);
        import_map(15, 12);
    });
}

TEST_F(WholeWindowCasesTest, WhatLayBeyondANarrowerMapIsPaintedOverAfterUndo) {
    expect_fresh_after([this] {
        import_map(15, 12);
        import_map(30, 20);
        ASSERT_EQ(client_unlike_a_fresh_one(), 0u);
        window->on_menu_command(cmd::undo);
        ASSERT_EQ(window->map_width(), 15);
    });
}

TEST_F(WholeWindowCasesTest, WhatLayBeyondANarrowerMapIsPaintedOverAfterOpen) {
    expect_fresh_after([this] {
        map_size(15, 12);
        save_as("narrow.cgn");
        map_size(30, 20);
        save_as("wide.cgn");
        ASSERT_EQ(client_unlike_a_fresh_one(), 0u);
        open("narrow.cgn");
        ASSERT_EQ(window->map_width(), 15);
    });
}

}  // namespace
