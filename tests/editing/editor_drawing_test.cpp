// The drawing joined to the editor's main window: the palette and its scroll
// bar, the status bar's brush text and the mini map of a new campaign.
#include <gtest/gtest.h>

#include "editing/editor_main_window.hpp"
#include "platform/bmp.hpp"
#include "render/sheet_layout.hpp"
#include "texts/localized_id_names.hpp"
#include "shell/main_window_fixture.hpp"

namespace cmd = texts::command;
namespace answer = platform::answer;

namespace {

class EditorWindow : public editing::EditorMainWindow {
public:
    EditorWindow(std::string folder, platform::Display& display) : folder_(std::move(folder)), display_(display) {}
    std::string execution_path() override { return folder_; }
    void end_process(int exit_code) override { throw ProgramEnded{exit_code}; }
    platform::Display& display() override { return display_; }

private:
    std::string folder_;
    platform::Display& display_;
};

class EditorDrawingTest : public ::testing::Test {
protected:
    EditorDrawingTest() {
        session->set_screen({1280, 1024}, 32);
        display.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
        program.folder.write("editor.ini", good_editor_ini);
        window = std::make_unique<EditorWindow>(program.path(), display);
        window->make();
        // New ends in the map size dialog, which is not built yet.
        session->answer_box(answer::ok);
        window->on_menu_command(cmd::new_campaign);
    }

    // How many pixels of a tile cell that are not the sheet's key colour
    // miss from the screen at (x, y).
    std::int64_t tile_cell_mismatches(std::int32_t n, std::int32_t x, std::int32_t y) {
        const platform::Dib sheet = platform::read_bmp(program.path() + "Bitmaps/tile_sprites.bmp");
        const auto& layout = *render::sheets::find("tile_sprites.bmp");
        const std::int32_t sx = ((n - 1) % layout.columns) * 128, sy = ((n - 1) / layout.columns) * 64;
        const platform::PixelBuffer& screen = *display.buffer();
        std::int64_t wrong = 0;
        for (std::int32_t j = 0; j < 64; ++j)
            for (std::int32_t i = 0; i < 128; ++i) {
                const platform::COLORREF c = sheet.pixel(sx + i, sy + j);
                if (c != sheet.pixel(0, 0) && platform::to_colorref(screen.format(), screen.pixel(x + i, y + j)) != c) ++wrong;
            }
        return wrong;
    }

    platform::HeadlessSession session;
    platform::Display display{1280, 1024, 32};
    ProgramFolder program;
    std::unique_ptr<EditorWindow> window;
};

}  // namespace

TEST_F(EditorDrawingTest, ThePaletteFollowsItsScrollBarAndTellsTheBrush) {
    ASSERT_TRUE(window->initialized());
    ASSERT_TRUE(window->drawing());
    const platform::Rect palette = window->sprite_array_box_rectangle();
    // The tile layer's palette from its first entry.
    EXPECT_EQ(tile_cell_mismatches(1, palette.left + 1, palette.top + 1), 0);
    EXPECT_EQ(tile_cell_mismatches(2, palette.left + 1, palette.top + 65), 0);

    // The cursor rests on the first row while the user scrolls one down.
    session->set_cursor_position(window->client_to_screen({palette.left + 60, palette.top + 20}));
    window->show();
    window->scroll_bar().user_line_down();
    EXPECT_EQ(window->scroll_bar().position(), 2);
    EXPECT_EQ(tile_cell_mismatches(2, palette.left + 1, palette.top + 1), 0);
    const auto& brush = *window->tile_sprite_data_list()->i_th(2);
    EXPECT_EQ(window->status_bar().part_text(1),
              window->texts().localized_text("#BRUSH=") + ": " +
                  window->texts().localized_text(texts::surface_type_name_keys[static_cast<std::size_t>(brush.type_id() - 1)]));
}

TEST_F(EditorDrawingTest, TheMiniMapIsPaintedForTheCampaignsSize) {
    ASSERT_TRUE(window->drawing());
    // Undo and redo put copies of the campaign in place and redraw all.
    window->commands().set_undo_point();
    window->commands().set_redo_point();
    window->on_menu_command(cmd::undo);
    editing::WindowDrawing& d = *window->drawing();
    ASSERT_TRUE(d.mini_map_bitmap);
    EXPECT_EQ(d.mini_map_bitmap->width(), 2 * window->map_width() + 2);
    EXPECT_EQ(d.mini_map_bitmap->height(), 2 * window->map_height());
    // Every tile of a new campaign is open sea: the sheet's last cell.
    const platform::Dib sheet = platform::read_bmp(program.path() + "Bitmaps/mini_tile_sprites.bmp");
    EXPECT_EQ(d.mini_map_dc->get_pixel(5, 5), sheet.pixel(sheet.width - 1, sheet.height - 1));
}
