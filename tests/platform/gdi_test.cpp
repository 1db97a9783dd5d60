#include <gtest/gtest.h>

#include "platform/direct_draw.hpp"
#include "platform/font_face.hpp"
#include "platform/gdi.hpp"

using namespace platform;

namespace {

constexpr COLORREF white = colorref(255, 255, 255), black = colorref(0, 0, 0), red = colorref(255, 0, 0), green = colorref(0, 255, 0);

std::unique_ptr<DeviceContext> memory_dc(std::int32_t w, std::int32_t h, PixelFormat f, COLORREF fill) {
    auto dc = DeviceContext::create_compatible_dc(nullptr);
    auto bitmap = std::make_shared<Bitmap>(w, h, f);
    dc->select_bitmap(bitmap);
    dc->fill_rect({0, 0, w, h}, create_solid_brush(fill));
    return dc;
}

// The pixels of a rectangle as a picture of characters: '#' where the colour
// is ink, '.' elsewhere.
std::string picture(const DeviceContext& dc, const Rect& r, COLORREF ink) {
    std::string s;
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        for (std::int32_t x = r.left; x < r.right; ++x) s += dc.get_pixel(x, y) == ink ? '#' : '.';
        s += '\n';
    }
    return s;
}

}  // namespace

TEST(Gdi, RasterOperationsAndDepthConversions) {
    struct Case {
        std::uint32_t rop;
        COLORREF dest, source, expected;
    };
    const Case cases[] = {
        {SRCCOPY, colorref(10, 20, 30), colorref(200, 100, 50), colorref(200, 100, 50)},
        {SRCAND, colorref(0xF0, 0x0F, 0xFF), colorref(0x3C, 0xFF, 0x00), colorref(0x30, 0x0F, 0x00)},
        {SRCINVERT, colorref(0xF0, 0x0F, 0xFF), colorref(0x3C, 0xFF, 0x00), colorref(0xCC, 0xF0, 0xFF)},
        {NOTSRCCOPY, colorref(1, 2, 3), colorref(0x0F, 0xF0, 0x00), colorref(0xF0, 0x0F, 0xFF)},
    };
    for (const Case& c : cases) {
        auto dst = memory_dc(2, 2, PixelFormat::xrgb8888, c.dest);
        auto src = memory_dc(2, 2, PixelFormat::xrgb8888, c.source);
        EXPECT_TRUE(dst->bit_blt(0, 0, 2, 2, *src, 0, 0, c.rop));
        EXPECT_EQ(dst->get_pixel(1, 1), c.expected) << std::hex << c.rop;
    }
    // Colour to monochrome: the source's background colour becomes white.
    auto colour = memory_dc(2, 1, PixelFormat::xrgb8888, red);
    colour->set_pixel(1, 0, green);
    colour->set_bk_color(green);
    auto mono = DeviceContext::create_compatible_dc(nullptr);
    mono->select_bitmap(create_bitmap(2, 1, 1, 1, {}));
    mono->bit_blt(0, 0, 2, 1, *colour, 0, 0, SRCCOPY);
    EXPECT_EQ(mono->get_pixel(0, 0), black);
    EXPECT_EQ(mono->get_pixel(1, 0), white);
    // Monochrome to colour: white takes the destination's background colour,
    // black its text colour.
    auto target = memory_dc(2, 1, PixelFormat::rgb565, black);
    target->set_bk_color(colorref(0, 0, 255));
    target->set_text_color(red);
    target->bit_blt(0, 0, 2, 1, *mono, 0, 0, SRCCOPY);
    EXPECT_EQ(target->get_pixel(0, 0), red);
    EXPECT_EQ(target->get_pixel(1, 0), colorref(0, 0, 255));
    // Unknown operations are refused; stretching repeats pixels.
    EXPECT_FALSE(target->bit_blt(0, 0, 1, 1, *mono, 0, 0, 0x00EE0086));
    auto wide = memory_dc(4, 2, PixelFormat::xrgb8888, black);
    wide->stretch_blt(0, 0, 4, 2, *colour, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(picture(*wide, {0, 0, 4, 2}, green), "..##\n..##\n");
    // Reads outside the picture answer CLR_INVALID.
    EXPECT_EQ(wide->get_pixel(4, 0), CLR_INVALID);
    EXPECT_EQ(wide->device_caps(BITSPIXEL), 32);
}

TEST(Gdi, PensRectanglesPolygonsAndBrushes) {
    auto dc = memory_dc(12, 8, PixelFormat::xrgb8888, white);
    // One-pixel line: the end point is not painted.
    dc->move_to(1, 1);
    dc->line_to(5, 1);
    EXPECT_EQ(picture(*dc, {0, 0, 7, 2}, black), ".......\n.####..\n");
    // Two-pixel pen: each point paints itself and the pixel above and left.
    dc->fill_rect({0, 0, 12, 8}, create_solid_brush(white));
    dc->select_pen(create_pen(PS_SOLID, 2, black));
    dc->move_to(2, 3);
    dc->line_to(2, 6);
    EXPECT_EQ(picture(*dc, {0, 1, 4, 7}, black), "....\n.##.\n.##.\n.##.\n.##.\n....\n");

    // Rectangle: pen outline, inside with the selected brush, right and
    // bottom exclusive.
    dc->fill_rect({0, 0, 12, 8}, create_solid_brush(white));
    dc->select_pen(create_pen(PS_SOLID, 1, black));
    dc->select_brush(create_solid_brush(red));
    dc->rectangle(1, 1, 5, 4);
    EXPECT_EQ(picture(*dc, {0, 0, 6, 5}, black), "......\n.####.\n.#..#.\n.####.\n......\n");
    EXPECT_EQ(dc->get_pixel(2, 2), red);

    // Polygon and region: the pixels whose centres lie inside.
    dc->fill_rect({0, 0, 12, 8}, create_solid_brush(white));
    const Point square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    auto region = create_polygon_rgn(square, ALTERNATE);
    dc->fill_region(*region, create_solid_brush(green));
    EXPECT_EQ(picture(*dc, {0, 0, 8, 8}, green), "........\n........\n..####..\n..####..\n..####..\n..####..\n........\n........\n");
    const Point diamond[] = {{4, 0}, {8, 4}, {4, 8}, {0, 4}};
    dc->fill_rect({0, 0, 12, 8}, create_solid_brush(white));
    dc->select_pen(create_pen(PS_NULL, 1, black));
    dc->select_brush(create_solid_brush(green));
    dc->polygon(diamond);
    EXPECT_EQ(picture(*dc, {0, 0, 8, 8}, green), "...#....\n..###...\n.#####..\n#######.\n#######.\n.#####..\n..###...\n...#....\n");

    // Hatched brush, transparent background.
    dc->fill_rect({0, 0, 12, 8}, create_solid_brush(white));
    dc->set_bk_mode(TRANSPARENT);
    dc->fill_rect({0, 0, 8, 8}, create_hatch_brush(HS_CROSS, black));
    EXPECT_EQ(picture(*dc, {0, 0, 3, 3}, black), "###\n#..\n#..\n");
}

TEST(Gdi, TextIsCentredInItsRectangleAndDeterministic) {
    LogFont lf;
    lf.height = 14;
    lf.weight = 600;
    lf.face_name = "Arial";
    auto font = create_font_indirect(lf);
    EXPECT_NE(font->face().ascent(), 0);
    EXPECT_EQ(font->face().height(), 14);

    auto dc = memory_dc(60, 20, PixelFormat::xrgb8888, white);
    dc->select_font(font);
    dc->set_bk_mode(TRANSPARENT);
    dc->set_text_color(red);
    const Size extent = dc->get_text_extent("12");
    EXPECT_GT(extent.width, 8);
    EXPECT_EQ(extent.height, 14);
    Rect calc{0, 0, 0, 0};
    dc->draw_text("12", calc, DT_CALCRECT);
    EXPECT_EQ(calc.right, extent.width);

    Rect rect{10, 2, 50, 18};
    EXPECT_EQ(dc->draw_text("12", rect, DT_CENTER), 14);
    std::int32_t left = 60, right = -1, top = 20, bottom = -1;
    for (std::int32_t y = 0; y < 20; ++y)
        for (std::int32_t x = 0; x < 60; ++x)
            if (dc->get_pixel(x, y) == red) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Ink stays inside the rectangle, centred within a pixel or two, and
    // starts below its top edge (top-aligned, with the font's leading).
    ASSERT_LE(left, right);
    EXPECT_GE(left, 10);
    EXPECT_LT(right, 50);
    EXPECT_LE(std::abs((left - 10) - (49 - right)), 2);
    EXPECT_GE(top, 2);
    EXPECT_LT(bottom, 18);
    EXPECT_EQ(dc->get_pixel(0, 0), white);

    // Drawing the same text again on a fresh picture gives the same pixels.
    auto again = memory_dc(60, 20, PixelFormat::xrgb8888, white);
    again->select_font(font);
    again->set_bk_mode(TRANSPARENT);
    again->set_text_color(red);
    Rect rect2{10, 2, 50, 18};
    again->draw_text("12", rect2, DT_CENTER);
    EXPECT_EQ(again->target().pixels(), dc->target().pixels());

    // Opaque mode paints the background of the text cell; text is clipped
    // to the rectangle unless DT_NOCLIP.
    auto opaque = memory_dc(40, 20, PixelFormat::xrgb8888, white);
    opaque->select_font(font);
    opaque->set_bk_color(green);
    Rect small{0, 0, 4, 20};
    opaque->draw_text("WWW", small, DT_LEFT);
    EXPECT_EQ(opaque->get_pixel(1, 1), green);
    EXPECT_EQ(opaque->get_pixel(6, 1), white);
    // Heavier weights use the bold face.
    LogFont regular = lf;
    regular.weight = 400;
    EXPECT_GE(font->face().text_width("WWWW"), create_font_indirect(regular)->face().text_width("WWWW"));
}
