/*
 * Checks the marks the map view draws over its map surface: the grid outlines, the yellow
 * selection outlines, and the texts of the text layer with their edit marks. Each test builds a
 * campaign with campaign_of and draws through one TestView routine. It then reads back either
 * drawn(), the cells placed in their order, or pixels counted on the map surface. Tile boxes are
 * 128 by 64 and step 64 pixels each way, with odd columns 32 pixels lower, so tile (3, 0) lands at
 * (192, 32); the odd tiles of the last visible row are never drawn.
 */
#include "map_view_fixture.hpp"

using namespace render_test;

TEST(MapMarks, TheGridOutlinesEveryVisibleTileButTheOddOnesOfTheLastRow) {
    // A 4 by 3 map fits the view whole. Its twelve tiles lose (1, 2) and (3, 2), the odd tiles of
    // the last row, which leaves ten outlines listed row by row.
    TestView v(campaign_of(4, 3));
    v.draw_grid_on_map_surface();
    EXPECT_EQ(v.drawn(), (std::vector<std::string>{"outline 1 @0,0", "outline 1 @64,32", "outline 1 @128,0", "outline 1 @192,32",
                                                   "outline 1 @0,64", "outline 1 @64,96", "outline 1 @128,64", "outline 1 @192,96",
                                                   "outline 1 @0,128", "outline 1 @128,128"}));
    // With offsets 30 and 60, the 100 by 80 map fills the default game rectangle's 14 by 10 tiles.
    // The 7 odd columns each lose their last-row tile, which gives 133 outlines.
    TestView w(campaign_of(100, 80));
    w.offset_x = 30;
    w.offset_y = 60;
    w.draw_grid_on_map_surface();
    EXPECT_EQ(w.blits.size(), 14u * 10u - 7u);
}

TEST(MapMarks, SelectionMarksOnlyOnSelectedTilesInView) {
    TestView v(campaign_of(100, 80));
    v.offset_x = 10;
    v.offset_y = 20;
    // Relative to the offsets (10, 20), the kept positions become (2, 2), (12, 9), (0, 0) and (2,
    // 2) again, placed at 64 pixels per step with the odd-column drop.
    for (auto [x, y] : {std::pair{12, 22}, std::pair{0, 0}, std::pair{23, 29}, std::pair{22, 29}, std::pair{11, 29},
                        std::pair{24, 22}, std::pair{10, 20}, std::pair{12, 22}})
        v.selection->extend(MAP_POSITION::make(x, y));
    v.draw_selection_list_on_map_surface();
    // (0, 0) and (24, 22) are out of view; (23, 29) and (11, 29) are odd
    // tiles of the last visible row; (12, 22) is marked twice, as listed.
    EXPECT_EQ(v.drawn(), (std::vector<std::string>{"yellow_outline 1 @128,128", "yellow_outline 1 @768,576",
                                                   "yellow_outline 1 @0,0", "yellow_outline 1 @128,128"}));
    // Drawing only reads the list: all eight entries stay, the duplicate included.
    EXPECT_EQ(v.selection->count(), 8);
    // With nothing selected, nothing is placed.
    TestView empty(campaign_of(4, 3));
    empty.draw_selection_list_on_map_surface();
    EXPECT_TRUE(empty.drawn().empty());
}

namespace {

// Measures text in the same bold (weight 700) Arial of the given height that map_text gives its
// texts, so the test knows the size of the box the drawn text should fill.
Size text_size(const std::string& text, std::int32_t height) {
    LogFont lf;
    lf.height = height;
    lf.weight = 700;
    lf.char_set = DEFAULT_CHARSET;
    lf.face_name = "Arial";
    auto dc = DeviceContext::create_compatible_dc(nullptr);
    dc->select_font(create_font_indirect(lf));
    return dc->get_text_extent(text);
}

// Pixels of the text colour (yellow) and the shade colour (black) in a
// rectangle of the map surface.
int count(TestView& v, const Rect& r, COLORREF colour) {
    int n = 0;
    const PixelBuffer& p = v.map_surface()->pixels();
    // The colour is converted to the surface's pixel format once, so each pixel compares as a raw
    // value.
    const std::uint32_t value = to_pixel(p.format(), colour);
    // Clipping to the buffer's bounds lets callers pass rectangles that run off the surface.
    const Rect inside = r.intersect(p.bounds());
    for (std::int32_t y = inside.top; y < inside.bottom; ++y)
        for (std::int32_t x = inside.left; x < inside.right; ++x) n += p.pixel(x, y) == value;
    return n;
}

constexpr COLORREF yellow = colorref(255, 255, 0);

}  // namespace

TEST(MapMarks, ATextInsideTheVisibleAreaIsDrawnInItsFontAndColours) {
    // A 4 by 3 map: the visible area is 320 by 192 pixels.
    auto c = campaign_of(4, 3);
    c->text_map()->put_at(map_text("Rhine", 16, 160, 70), 1, 1);
    TestView v(c);
    // A grey background is needed because use() leaves the surface black, and black pixels would
    // be counted as shade.
    v.map_surface()->blt_color_fill(std::nullopt, 0x808080);
    v.draw_text_on_map_surface(1, 1);
    // (1, 1) is odd: the anchor is (64 − 128 + 160, 64 − 64 + 70 + 32).
    const Size s = text_size("Rhine", 16);
    // The text's box starts at the anchor (96, 102) and is as large as the measured extent.
    const Rect box = Rect::from_size(96, 102, s.width, s.height);
    EXPECT_GT(count(v, box, yellow), 10);
    EXPECT_GT(count(v, box.offset(1, 1), colorref(0, 0, 0)), 5);  // the shade
    // All yellow on the visible area lies inside that box, so the text is drawn once and nowhere
    // else.
    EXPECT_EQ(count(v, {0, 0, 320, 192}, yellow), count(v, box, yellow));
    EXPECT_TRUE(v.blits.empty());  // no mark while the tile layer is edited
    EXPECT_TRUE(v.fatal.empty());
}

TEST(MapMarks, ATextCrossingAnEdgeOfTheVisibleAreaIsNotDrawnAtAll) {
    // The extent decides which anchors put the text's right or bottom edge exactly on the area's
    // edge.
    const Size s = text_size("Danube", 16);
    struct Row {
        std::int32_t horizontal, vertical;
        bool drawn;
    };
    // For tile (2, 1) (even) the anchor is (horizontal, vertical).
    const Row rows[] = {
        {0, 0, true},
        {-1, 10, false},                        // starts left of the area
        {10, -1, false},                        // starts above it
        {320 - s.width, 10, false},             // touches the right edge
        {319 - s.width, 10, true},
        {10, 192 - s.height, false},            // touches the bottom edge
        {10, 191 - s.height, true},
    };
    for (const Row& r : rows) {
        auto c = campaign_of(4, 3);
        // A fresh campaign and view for each row, so no text or mark from an earlier row remains.
        c->text_map()->put_at(map_text("Danube", 16, r.horizontal, r.vertical), 2, 1);
        TestView v(c);
        // With the text layer checked, the tile's edit mark is placed as well.
        v.checked.insert(command::edit_text_layer);
        v.draw_text_layer_on_map_surface();
        EXPECT_EQ(count(v, {0, 0, 320, 192}, yellow) > 0, r.drawn) << r.horizontal << "," << r.vertical;
        // Texts being edited get their tile marked, drawn or not.
        EXPECT_EQ(v.drawn(), std::vector<std::string>{"yellow_outline 1 @128,64"}) << r.horizontal << "," << r.vertical;
    }
}

TEST(MapMarks, TheTextLayerSweepsTheViewAndSkipsTheOddTilesOfTheLastRow) {
    auto c = campaign_of(4, 3);
    // Anchors of 500 put every text far beyond the 320 by 192 area, so only edit marks remain, in
    // the view's sweep order. Tile (1, 2) is odd in the last row and gets none.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{2, 2}, std::pair{1, 2}})
        c->text_map()->put_at(map_text("x", 10, 500, 500), x, y);
    TestView v(c);
    v.checked.insert(command::edit_text_layer);
    v.draw_text_layer_on_map_surface();
    EXPECT_EQ(v.drawn(), (std::vector<std::string>{"yellow_outline 1 @0,0", "yellow_outline 1 @192,32",
                                                   "yellow_outline 1 @128,128"}));
}

TEST(MapMarks, TextsWithLostSurfacesOrWithoutTheirFontDrawNothing) {
    auto c = campaign_of(4, 3);
    c->text_map()->put_at(map_text("Oder", 16, 130, 70), 2, 1);
    auto bare = map_text("Elbe", 16, 130, 70);
    // This text has no font.
    bare->set_font(nullptr);
    c->text_map()->put_at(bare, 1, 1);
    TestView v(c);
    v.checked.insert(command::edit_text_layer);
    // With the tile surface lost, the text layer draws nothing at all, marks included.
    v.tile_surface()->force_lost();
    v.draw_text_layer_on_map_surface();
    EXPECT_TRUE(v.drawn().empty());
    EXPECT_EQ(count(v, {0, 0, 320, 192}, yellow), 0);
    // The device context was given back.
    EXPECT_NO_THROW(v.map_surface()->release_dc(v.map_surface()->get_dc()));

    // A second view, whose tile surface was never lost, draws the fontless text of (1, 1): its
    // mark appears at (64, 96) but no yellow text, and no fatal error is logged.
    TestView w(c);
    w.checked.insert(command::edit_text_layer);
    w.draw_text_on_map_surface(1, 1);
    EXPECT_EQ(w.drawn(), std::vector<std::string>{"yellow_outline 1 @64,96"});
    EXPECT_EQ(count(w, {0, 0, 320, 192}, yellow), 0);
    EXPECT_TRUE(w.fatal.empty());
    EXPECT_NO_THROW(w.map_surface()->release_dc(w.map_surface()->get_dc()));
}
