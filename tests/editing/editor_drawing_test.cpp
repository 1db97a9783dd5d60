// The drawing joined to the editor's main window: the palette and its scroll
// bar, the status bar's brush text and the mini map of a new campaign.
#include <gtest/gtest.h>

#include <filesystem>

#include "editing/editor_main_window.hpp"
#include "editor_window_fixture.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "platform/bmp.hpp"
#include "render/sheet_layout.hpp"
#include "texts/localized_id_names.hpp"
#include "shell/main_window_fixture.hpp"

namespace cmd = texts::command;
namespace answer = platform::answer;

namespace {

using editing_test::EditorWindow;

class EditorDrawingTest : public ::testing::Test {
protected:
    EditorDrawingTest() {
        session->set_screen({1280, 1024}, 32);
        display.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
        program.folder.write("editor.ini", good_editor_ini);
        window = std::make_unique<EditorWindow>(program.path(), display);
        window->make();
        // New ends in the map size dialog, left as it was.
        session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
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
    window->commands().document().begin_edit();
    window->commands().document().commit_edit();
    window->on_menu_command(cmd::undo);
    editing::WindowDrawing& d = *window->drawing();
    ASSERT_TRUE(d.mini_map_bitmap());
    EXPECT_EQ(d.mini_map_bitmap()->width(), 2 * window->map_width() + 2);
    EXPECT_EQ(d.mini_map_bitmap()->height(), 2 * window->map_height());
    // Every tile of a new campaign is open sea: the sheet's last cell.
    const platform::Dib sheet = platform::read_bmp(program.path() + "Bitmaps/mini_tile_sprites.bmp");
    EXPECT_EQ(d.mini_map_dc()->get_pixel(5, 5), sheet.pixel(sheet.width - 1, sheet.height - 1));
}

TEST_F(EditorDrawingTest, ViewSwitchesRedrawTheMapAndAreKeptInMenuButtonAndSettings) {
    // Two owned coast tiles of two nations, side by side, and a river on the
    // first: what national colours, borders and all layers show.
    model::CAMPAIGN& c = *window->campaign();
    const auto own = [&](std::int32_t x, std::int32_t y, std::int32_t country) {
        auto& t = static_cast<model::TILE&>(*c.tile_map()->item_at(x, y));
        t.set_index(4);  // half land, half sea
        t.set_country_id(country);
        t.set_control_id(country);
        t.set_edge_id(0xFFFFF);
    };
    own(2, 2, 4);
    own(3, 1, 3);  // across the north-east edge of (2, 2)
    c.river_map()->put_at(model::deep_copy(window->river_sprite_data_list()->first()), 2, 2);
    window->show();
    window->drawing()->draw_map_layers_on_map_surface();
    window->drawing()->draw_map_to_screen();
    const auto screen = [&] { return display.buffer()->pixels(); };
    const std::string ini = program.folder.read("editor.ini");

    struct Row {
        int id;
        const char* key;
    };
    for (const Row& r : {Row{cmd::grid, "#GRID="}, Row{cmd::all_layers, "#ALL_LAYERS="},
                         Row{cmd::national_colors, "#NATIONAL_COLORS="}, Row{cmd::borders, "#BORDERS="}}) {
        SCOPED_TRACE(r.key);
        const bool was_on = window->main_menu().is_checked(r.id);
        const auto before = screen();
        window->user_menu_command(r.id);
        EXPECT_NE(window->main_menu().is_checked(r.id), was_on);
        EXPECT_NE(window->tool_bar().is_button_checked(r.id), was_on);
        EXPECT_NE(program.folder.read("editor.ini").find(std::string(r.key) + (was_on ? " 0" : " 1")), std::string::npos);
        EXPECT_NE(screen(), before) << "the map changed";
        // The tool-bar button turns it back.
        window->tool_bar().user_click(r.id);
        EXPECT_EQ(window->main_menu().is_checked(r.id), was_on);
        EXPECT_EQ(window->tool_bar().is_button_checked(r.id), was_on);
        EXPECT_EQ(program.folder.read("editor.ini"), ini);
        EXPECT_EQ(screen(), before) << "the map is as it was";
    }
}

TEST_F(EditorDrawingTest, RefreshBitmapsReadsTheSheetsFromTheirFilesAgain) {
    ASSERT_TRUE(window->drawing());
    const platform::Rect palette = window->sprite_array_box_rectangle();
    window->show();
    ASSERT_EQ(tile_cell_mismatches(1, palette.left + 1, palette.top + 1), 0);

    // The designer replaces the tile sheet on disk: the first cell's drawn
    // pixels change colour (the key colour stays, so the cell keeps its shape).
    const std::string path = program.path() + "Bitmaps/tile_sprites.bmp";
    platform::Dib sheet = platform::read_bmp(path);
    const platform::COLORREF key = sheet.pixel(0, 0);
    for (std::int32_t y = 0; y < 64; ++y)
        for (std::int32_t x = 0; x < 128; ++x) {
            platform::COLORREF& c = sheet.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.width) +
                                                 static_cast<std::size_t>(x)];
            if (c != key) c = c == 0x000001 ? 0x000002 : 0x000001;
        }
    std::filesystem::remove(path);  // the folder holds a link to the program's sheet
    platform::write_bmp(path, sheet);
    // Until F3 the palette shows the sheet read at New.
    EXPECT_GT(tile_cell_mismatches(1, palette.left + 1, palette.top + 1), 0);

    window->on_menu_command(cmd::refresh_bitmaps);
    EXPECT_EQ(tile_cell_mismatches(1, palette.left + 1, palette.top + 1), 0);
}
