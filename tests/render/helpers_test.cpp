/*
 * Tests the low-level drawing helpers. It covers sprite cells copied onto DirectDraw-style
 * surfaces and device contexts with and without the key colour, GDI transparent copies, and text
 * drawn plain, shaded, outlined or over a restored background. It also checks the shared colours
 * and font, the delay against the headless backend's clock, display capabilities, and a surface DC
 * wrapper that sets and removes pens. memory_dc makes a filled 32-bit bitmap DC. ink lists the
 * points of one colour, which the tests compare as vectors.
 */
#include <gtest/gtest.h>

#include "platform/direct_draw.hpp"
#include "platform/headless_backend.hpp"
#include "platform/system.hpp"
#include "render/drawing_routines.hpp"
#include "platform/talv_delay.hpp"
#include "render/gdi_helpers.hpp"

using namespace platform;
using namespace render;

namespace {

constexpr COLORREF white = colorref(255, 255, 255), black = colorref(0, 0, 0), magenta = colorref(255, 0, 255), red = colorref(255, 0, 0);

// The DC is compatible with no reference DC and gets its own 32-bit bitmap, filled whole with the
// given colour.
std::unique_ptr<DeviceContext> memory_dc(std::int32_t w, std::int32_t h, COLORREF fill) {
    auto dc = DeviceContext::create_compatible_dc(nullptr);
    dc->select_bitmap(std::make_shared<Bitmap>(w, h, PixelFormat::xrgb8888));
    dc->fill_rect({0, 0, w, h}, create_solid_brush(fill));
    return dc;
}

// Scans rows top to bottom and each row left to right. Point lists are therefore in a fixed order,
// which lets tests compare them with == and take front() as the topmost, then leftmost, point.
std::vector<Point> ink(const DeviceContext& dc, COLORREF colour) {
    std::vector<Point> points;
    for (std::int32_t y = 0; y < dc.target().height(); ++y)
        for (std::int32_t x = 0; x < dc.target().width(); ++x)
            if (dc.get_pixel(x, y) == colour) points.push_back({x, y});
    return points;
}

}  // namespace

TEST(SpriteBlits, SurfaceCopiesUseTheCellAndTheKey) {
    Display display(64, 64, 32);
    DirectDraw dd(display);
    // A 400 by 64 sheet filled with the key colour, holding a 2 by 2 green square at (260, 1).
    auto sheet = dd.create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 400, 64, DDSCAPS_OFFSCREENPLAIN});
    sheet->blt_color_fill(std::nullopt, 0xFF00FF);
    sheet->blt_color_fill(Rect{260, 1, 262, 3}, 0x00FF00);
    sheet->set_color_key(DDCKEY_SRCBLT, {0xFF00FF, 0xFF00FF});
    auto target = dd.create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 200, 100, DDSCAPS_OFFSCREENPLAIN});
    // The test expects sheet point (260, 1) to land at (14, 21) when drawn at (10, 20): 10 + (260
    // − 256) = 14 and 20 + 1 = 21. So this cell starts at sheet x 256, top 0, and is 128 by 64.
    auto sprite = model::SPRITE::make(128, 64, 256, 0);
    // The same checks run on both copy paths.
    for (bool fast : {true, false}) {
        target->blt_color_fill(std::nullopt, 0x000010);
        EXPECT_EQ(DRAWING_ROUTINES::blit_sprite_to_surface(*target, 10, 20, *sheet, sprite.get(), true, fast), DD_OK);
        EXPECT_EQ(target->pixels().pixel(14, 21), 0x00FF00u);  // (260, 1) of the sheet lands at (14, 21)
        EXPECT_EQ(target->pixels().pixel(10, 20), 0x000010u);  // the key stays out
        // (137, 83) is the cell's last pixel (10 + 127, 20 + 63) and holds the key colour, so it
        // stays the background.
        EXPECT_EQ(target->pixels().pixel(137, 83), 0x000010u);
        // Without the key, the key colour is copied as well, so (10, 20) turns magenta.
        DRAWING_ROUTINES::blit_sprite_to_surface(*target, 10, 20, *sheet, sprite.get(), false, fast);
        EXPECT_EQ(target->pixels().pixel(10, 20), 0xFF00FFu);
        EXPECT_EQ(target->pixels().pixel(138, 84), 0x000010u);  // nothing beyond the cell
    }
    // Lost surfaces: nothing drawn, DD_OK answered; no cell: nothing drawn.
    target->blt_color_fill(std::nullopt, 0x000010);
    // Drawn at (0, 0), the green would reach (4, 1). A lost source gives DD_OK and leaves that
    // pixel unchanged.
    sheet->force_lost();
    EXPECT_EQ(DRAWING_ROUTINES::blit_sprite_to_surface(*target, 0, 0, *sheet, sprite.get(), true, true), DD_OK);
    EXPECT_EQ(target->pixels().pixel(4, 1), 0x000010u);
    sheet->restore();
    // A lost target also answers DD_OK; the surface is restored before the next check.
    target->force_lost();
    EXPECT_EQ(DRAWING_ROUTINES::blit_sprite_to_surface(*target, 0, 0, *sheet, sprite.get(), true, true), DD_OK);
    target->restore();
    // A null sprite answers DD_OK as well.
    EXPECT_EQ(DRAWING_ROUTINES::blit_sprite_to_surface(*target, 0, 0, *sheet, nullptr, true, true), DD_OK);
}

TEST(SpriteBlits, DeviceContextCopiesLeaveTheTopLeftColourOut) {
    auto source = memory_dc(8, 4, magenta);
    source->set_pixel(5, 1, red);
    // With the red pixel at (5, 1) landing at (3, 4) when drawn at (2, 3), this cell starts at
    // source x 4, top 0, and is 4 by 4.
    auto sprite = model::SPRITE::make(4, 4, 4, 0);
    auto dst = memory_dc(10, 10, white);
    DRAWING_ROUTINES::blit_sprite_to_dc(*dst, 2, 3, *source, sprite.get(), true);
    // The source's top-left colour, magenta, acts as the key when keying is on.
    EXPECT_EQ(ink(*dst, magenta).size(), 0u);
    EXPECT_EQ(ink(*dst, red), (std::vector<Point>{{3, 4}}));
    DRAWING_ROUTINES::blit_sprite_to_dc(*dst, 2, 3, *source, sprite.get(), false);
    // Unkeyed, the 16 cell pixels arrive: 15 magenta and the red one.
    EXPECT_EQ(ink(*dst, magenta).size(), 15u);
}

TEST(GdiHelpers, TransparentCopyOfEveryKind) {
    auto source = memory_dc(4, 4, magenta);
    source->set_pixel(1, 1, red);
    source->set_bk_color(colorref(1, 2, 3));
    // A colour that occurs nowhere: the whole rectangle is copied.
    auto dst = memory_dc(6, 6, white);
    // (0, 0, 1) occurs nowhere in the source, so all 16 pixels arrive: 15 magenta plus the red at
    // (1 + 1, 1 + 1).
    TALV_DC_ROUTINES::transparent_bit_blt(*dst, 1, 1, 4, 4, *source, 0, 0, colorref(0, 0, 1));
    EXPECT_EQ(ink(*dst, magenta).size(), 15u);
    EXPECT_EQ(dst->get_pixel(2, 2), red);
    // The key colour is left out; the source keeps its background colour.
    dst = memory_dc(6, 6, white);
    TALV_DC_ROUTINES::transparent_bit_blt(*dst, 1, 1, 4, 4, *source, 0, 0, magenta);
    // With magenta keyed, only the red pixel changes the 6 by 6 target: 36 − 1 = 35 white.
    EXPECT_EQ(ink(*dst, white).size(), 35u);
    EXPECT_EQ(dst->get_pixel(2, 2), red);
    // The copy must give the source its background colour back after using it.
    EXPECT_EQ(source->get_bk_color(), colorref(1, 2, 3));
    // A source all of the key colour leaves the destination unchanged.
    auto plain = memory_dc(4, 4, magenta);
    dst = memory_dc(6, 6, white);
    TALV_DC_ROUTINES::transparent_bit_blt(*dst, 0, 0, 4, 4, *plain, 0, 0, magenta);
    EXPECT_EQ(ink(*dst, white).size(), 36u);
}

TEST(GdiHelpers, ShadedAndOutlinedText) {
    const Rect rect{4, 4, 40, 22};
    auto plain = memory_dc(44, 26, white);
    const FontHandle before = plain->font();
    // The call order is shadow, background restore, then outline; all three are off here.
    DRAW_TEXT_ROUTINES::draw_text(*plain, nullptr, "8", rect, DT_CENTER, FONTS::value_font(), red, black, false, false, false);
    const auto glyph = ink(*plain, red);
    ASSERT_FALSE(glyph.empty());
    EXPECT_TRUE(ink(*plain, black).empty());
    // The DC's font and background mode after drawing are checked: the font is back to what it
    // was, and the mode is left transparent.
    EXPECT_EQ(plain->font(), before);
    EXPECT_EQ(plain->bk_mode(), TRANSPARENT);

    // The shadow lies one pixel right and down of the text.
    auto shaded = memory_dc(44, 26, white);
    DRAW_TEXT_ROUTINES::draw_text(*shaded, nullptr, "8", rect, DT_CENTER, FONTS::value_font(), red, black, true, false, false);
    // The shadow adds black without moving the text's own pixels.
    EXPECT_EQ(ink(*shaded, red), glyph);
    for (const Point& p : ink(*shaded, black)) {
        // Every black pixel must sit one pixel right and down of a text pixel.
        const bool under_text = std::find(glyph.begin(), glyph.end(), Point{p.x - 1, p.y - 1}) != glyph.end();
        EXPECT_TRUE(under_text) << p.x << "," << p.y;
    }
    // The outline wins over the shadow and surrounds the text on all sides.
    auto outlined = memory_dc(44, 26, white);
    DRAW_TEXT_ROUTINES::draw_text(*outlined, nullptr, "8", rect, DT_CENTER, FONTS::value_font(), red, black, true, false, true);
    EXPECT_EQ(ink(*outlined, red), glyph);
    const auto outline = ink(*outlined, black);
    EXPECT_GT(outline.size(), ink(*shaded, black).size());
    const Point first = glyph.front();
    // glyph.front() is the topmost text pixel, so the pixel above it lies outside the text and can
    // only be black if outlined.
    EXPECT_EQ(outlined->get_pixel(first.x, first.y - 1), black);

    // Restoring the background copies it first; without it drawing adds up.
    auto background = memory_dc(44, 26, colorref(0, 0, 255));
    // Draws on plain again with an empty text. The background's blue is copied into the rectangle
    // first, which wipes the earlier red glyph.
    DRAW_TEXT_ROUTINES::draw_text(*plain, background.get(), "", rect, DT_CENTER, FONTS::value_font(), red, black, false, true, false);
    EXPECT_TRUE(ink(*plain, red).empty());
    EXPECT_EQ(plain->get_pixel(4, 4), colorref(0, 0, 255));
    // (3, 3) lies outside the rectangle, so the background copy stops at the rectangle's edge.
    EXPECT_EQ(plain->get_pixel(3, 3), white);
}

TEST(GdiHelpers, OnceValuesDelayAndDisplayCapabilities) {
    // The same address on each call shows one stored value.
    EXPECT_EQ(&CUSTOM_COLORS::medium_purple(), &CUSTOM_COLORS::medium_purple());
    EXPECT_EQ(CUSTOM_COLORS::medium_purple(), colorref(171, 130, 255));
    EXPECT_EQ(CUSTOM_COLORS::deep_pink(), colorref(238, 18, 137));
    EXPECT_EQ(CUSTOM_COLORS::orange(), colorref(255, 165, 0));
    // One shared font object, with the expected height, weight and face.
    EXPECT_EQ(FONTS::value_font().get(), FONTS::value_font().get());
    EXPECT_EQ(FONTS::value_font()->log_font().height, 14);
    EXPECT_EQ(FONTS::value_font()->log_font().weight, 600);
    EXPECT_EQ(FONTS::value_font()->log_font().face_name, "Arial");

    // The wait follows the system's clock and returns at once for 0.
    auto* headless = new HeadlessBackend();
    auto previous = install_backend(std::unique_ptr<Backend>(headless));
    const std::uint32_t start = headless->now();
    // The wait must move the headless clock forward by at least 500 and by less than 510.
    platform::TALV_DELAY::delay(500);
    EXPECT_GE(headless->now() - start, 500u);
    EXPECT_LT(headless->now() - start, 510u);
    const std::uint32_t after = headless->now();
    // A zero wait leaves the clock where it was.
    platform::TALV_DELAY::delay(0);
    EXPECT_EQ(headless->now(), after);

    // The screen size and depth set on the backend are what device_capability reports.
    headless->set_screen({800, 600}, 16);
    EXPECT_EQ(TALV_DISPLAY_CAPABILITIES::device_capability(BITSPIXEL), 16);
    EXPECT_EQ(TALV_DISPLAY_CAPABILITIES::device_capability(HORZRES), 800);
    install_backend(std::move(previous));
}

TEST(GdiHelpers, SurfaceDeviceContextsSelectAndGiveBack) {
    Display display(16, 16, 32);
    DirectDraw dd(display);
    auto surface = dd.create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 8, 8, DDSCAPS_OFFSCREENPLAIN});
    DeviceContext* hdc = surface->get_dc();
    // Wraps the surface's DC without owning it, as shared() reports.
    auto dc = DIRECTX_SURFACE_DC::make(hdc);
    EXPECT_TRUE(dc.shared());
    const PenHandle original = hdc->pen();
    dc.set_pen(create_pen(PS_SOLID, 1, red));
    // A second pen replaces the first. remove_pen then goes back to the DC's original pen, not to
    // the red one.
    dc.set_pen(create_pen(PS_SOLID, 1, white));
    hdc->move_to(0, 0);
    hdc->line_to(4, 0);
    dc.remove_pen();
    EXPECT_EQ(hdc->pen(), original);
    // destroy_item empties the wrapper before the DC goes back to the surface.
    dc.destroy_item();
    EXPECT_EQ(dc.item(), nullptr);
    surface->release_dc(hdc);
    // The white line from (0, 0) to (4, 0) shows on the surface once the DC is released.
    EXPECT_EQ(surface->pixels().pixel(1, 0), 0xFFFFFFu);

    // Bitmaps from raw bits: one bit per pixel, rows padded to 16 bits.
    const auto bitmap = TALV_BITMAP::make(3, 2, 1, 1, std::string("\xA0\x00\x40\x00", 4));
    // A 3 by 2 bitmap at one bit per pixel comes out as a one-bit format, and single pixels are
    // read back from it.
    EXPECT_EQ(bitmap.item()->format(), PixelFormat::mono1);
    EXPECT_EQ(bitmap.item()->pixels().pixel(0, 0), 1u);
    EXPECT_EQ(bitmap.item()->pixels().pixel(1, 0), 0u);
    EXPECT_EQ(bitmap.item()->pixels().pixel(2, 0), 1u);
    EXPECT_EQ(bitmap.item()->pixels().pixel(1, 1), 1u);
}
