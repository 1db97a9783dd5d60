// The map drawing on the real main window: started on the generated program
// folder with its sheets, it composes a campaign and shows it in the
// window's client area.
#include "editing/window_drawing.hpp"
#include "render/map_view_fixture.hpp"
#include "shell/main_window_fixture.hpp"

namespace {

using render_test::campaign_of;

class DrawnMainWindow : public TestMainWindow {
public:
    using TestMainWindow::TestMainWindow;

    void initialize_drawing() override {
        drawing = std::make_unique<editing::WindowDrawing>(*this, document);
        drawing->initialize();
    }
    void release_drawing() override { drawing.reset(); }
    void on_paint() override {
        if (drawing) drawing->on_paint();
    }

    // The campaign open in the document, with its rules engine.
    void open(const model::Ref<model::CAMPAIGN>& campaign) {
        auto game = std::make_unique<engine::GAME>();
        game->make(campaign, engine::OPTIONS::make(), "/nowhere/");
        document.replace_game(std::move(game), engine::OPTIONS::make());
    }

    document::Document document;
    std::unique_ptr<editing::WindowDrawing> drawing;
};

class WindowDrawingTest : public MainWindowTest {
protected:
    DrawnMainWindow& started_with_drawing() {
        auto w = std::make_unique<DrawnMainWindow>(program.path(), display);
        DrawnMainWindow& d = *w;
        window = std::move(w);
        d.make();
        return d;
    }
};

TEST_F(WindowDrawingTest, TheStartUpMakesTheSurfacesOfTheWindow) {
    DrawnMainWindow& w = started_with_drawing();
    ASSERT_TRUE(w.runable());
    ASSERT_TRUE(w.drawing);
    editing::WindowDrawing& d = *w.drawing;
    EXPECT_TRUE(d.primary_surface());
    EXPECT_TRUE(d.map_surface());
    EXPECT_EQ(d.map_surface()->width(), w.game_rect().width() + 128);
    EXPECT_EQ(d.map_surface()->height(), w.game_rect().height() + 64);
    EXPECT_TRUE(d.filled_tile_dc());
    EXPECT_TRUE(d.mini_map_dc());
    // The view reads the window's state.
    EXPECT_EQ(d.map_width(), 32);
    EXPECT_EQ(d.max_visible_horizontal_tiles(), w.max_visible_horizontal_tiles());
    EXPECT_EQ(d.max_visible_vertical_tiles(), w.max_visible_vertical_tiles());
    // Without a campaign nothing is drawn.
    d.draw_map_layers_on_map_surface();
    d.draw_border_on_map_surface();
}

TEST_F(WindowDrawingTest, ACampaignIsComposedWithTheProgramsSheetsAndShownInTheClientArea) {
    DrawnMainWindow& w = started_with_drawing();
    ASSERT_TRUE(w.runable());
    editing::WindowDrawing& d = *w.drawing;
    w.open(campaign_of(40, 30));
    w.set_map_size(40, 30);
    w.set_map_rect();
    w.set_initialized(true);
    d.refresh_surfaces();
    // Centring moves the window's own offsets.
    d.center_map_on_map_position(*model::MAP_POSITION::make(20, 15), false);
    EXPECT_EQ(w.map_offset_x(), d.map_offset_x());
    EXPECT_GT(w.map_offset_x(), 0);
    w.show();
    w.invalidate();
    w.update_window();
    d.draw_map_layers_on_map_surface();
    d.draw_map_to_screen();
    // The map area of the client picture shows the map surface from (64, 32).
    const platform::Rect area = w.map_rect();
    const platform::RgbImage& client = w.client_image();
    for (platform::Point p : {platform::Point{area.left + 10, area.top + 10}, platform::Point{area.right - 1, area.bottom - 1},
                              platform::Point{(area.left + area.right) / 2, (area.top + area.bottom) / 2}}) {
        const std::uint32_t surface = platform::to_xrgb(d.map_surface()->format(),
                                                        d.map_surface()->pixels().pixel(p.x - area.left + 64, p.y - area.top + 32));
        EXPECT_EQ(client.pixel(p.x, p.y), surface) << p.x << "," << p.y;
    }
    // The black frame around the map.
    EXPECT_EQ(client.pixel(area.left - 1, (area.top + area.bottom) / 2), 0u);
    EXPECT_EQ(d.map_surface()->clipped_copies(), 0u);
}

TEST_F(WindowDrawingTest, TheMenuChecksAreTheViewSwitches) {
    DrawnMainWindow& w = started_with_drawing();
    editing::WindowDrawing& d = *w.drawing;
    // The test settings turn the grid, national colours and borders on.
    render::ViewSwitches v = d.view_switches();
    EXPECT_TRUE(v.grid);
    EXPECT_TRUE(v.national_colors);
    EXPECT_TRUE(v.borders);
    EXPECT_FALSE(v.all_layers);
    EXPECT_TRUE(v.three_d);
    w.main_menu().check(texts::command::grid, false);
    w.main_menu().check(texts::command::edit_unit_layer, true);
    v = d.view_switches();
    EXPECT_FALSE(v.grid);
    EXPECT_EQ(v.edit_layer, texts::command::edit_unit_layer);
}

}  // namespace
