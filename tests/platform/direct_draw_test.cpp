#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "platform/bmp.hpp"
#include "platform/direct_draw.hpp"
#include "platform/gdi.hpp"

using namespace platform;

namespace {

constexpr COLORREF magenta = colorref(255, 0, 255);
constexpr COLORREF red = colorref(200, 16, 16);
constexpr COLORREF blue = colorref(16, 40, 200);

// A 4 by 2 sheet of two 2 by 2 cells: the key colour at (0, 0), red and blue
// elsewhere, written as a BMP so that surfaces load it as sheets are loaded.
// The file goes when the test program ends.
std::string write_sheet() {
    struct Sheet {
        std::string path =
            (std::filesystem::temp_directory_path() / ("harkmoor_dd_sheet_" + std::to_string(getpid()) + ".bmp")).string();
        ~Sheet() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    };
    static const Sheet sheet;
    Dib dib;
    dib.width = 4;
    dib.height = 2;
    dib.pixels = {magenta, red, blue, magenta, red, red, blue, blue};
    write_bmp(sheet.path, dib);
    return sheet.path;
}

SurfaceDescription offscreen(std::int32_t w, std::int32_t h) {
    return {DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, w, h, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY};
}

COLORREF at(const DirectDrawSurface& s, std::int32_t x, std::int32_t y) { return to_colorref(s.format(), s.pixels().pixel(x, y)); }

class Depths : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(Depths, KeyedCopiesLeaveTheSheetsKeyColourOut) {
    Display display(64, 48, GetParam());
    DirectDraw dd(display);
    auto sheet = dd.create_surface_from_file(write_sheet(), {DDSD_CAPS, 0, 0, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY});
    ASSERT_EQ(sheet->width(), 4);
    // The key is given in the surface's own format.
    const std::uint32_t key = to_pixel(sheet->format(), magenta);
    sheet->set_color_key(DDCKEY_SRCBLT, {key, key});
    auto target = dd.create_surface(offscreen(8, 8));
    const std::uint32_t white = to_pixel(target->format(), colorref(255, 255, 255));
    target->blt_color_fill(std::nullopt, white);

    EXPECT_EQ(target->blt_fast(2, 3, *sheet, Rect{0, 0, 4, 2}, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(at(*target, 2, 3), colorref(255, 255, 255));  // key: left out
    EXPECT_EQ(at(*target, 5, 3), colorref(255, 255, 255));
    EXPECT_EQ(to_pixel(target->format(), at(*target, 3, 3)), to_pixel(target->format(), red));
    EXPECT_EQ(to_pixel(target->format(), at(*target, 4, 4)), to_pixel(target->format(), blue));

    // Without the key flag every pixel is copied; Blt with DDBLT_KEYSRC keys.
    target->blt_fast(0, 0, *sheet, Rect{0, 0, 2, 2}, DDBLTFAST_WAIT);
    EXPECT_EQ(to_pixel(target->format(), at(*target, 0, 0)), key);
    target->blt_color_fill(std::nullopt, white);
    EXPECT_EQ(target->blt(Rect{4, 4, 8, 6}, *sheet, Rect{0, 0, 4, 2}, DDBLT_WAIT | DDBLT_KEYSRC), DD_OK);
    EXPECT_EQ(at(*target, 4, 4), colorref(255, 255, 255));
    EXPECT_NE(at(*target, 5, 4), colorref(255, 255, 255));
    EXPECT_EQ(target->clipped_copies(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, Depths, ::testing::Values(16, 32));

TEST(DirectDraw, CopiesThatLeaveTheSurfaceAreClippedAndCounted) {
    Display display(64, 48, 32);
    DirectDraw dd(display);
    auto source = dd.create_surface(offscreen(4, 4));
    source->blt_color_fill(std::nullopt, 0x123456);
    auto target = dd.create_surface(offscreen(6, 6));
    struct Case {
        std::int32_t x, y;
        Rect expected_painted;
    };
    for (const Case& c : {Case{-2, -2, {0, 0, 2, 2}}, Case{4, 5, {4, 5, 6, 6}}, Case{100, 100, {0, 0, 0, 0}}}) {
        target->blt_color_fill(std::nullopt, 0);
        const auto before = target->clipped_copies();
        EXPECT_EQ(target->blt_fast(c.x, c.y, *source, std::nullopt, DDBLTFAST_WAIT), DD_OK);
        EXPECT_EQ(target->clipped_copies(), before + 1);
        for (std::int32_t y = 0; y < 6; ++y)
            for (std::int32_t x = 0; x < 6; ++x)
                EXPECT_EQ(target->pixels().pixel(x, y), c.expected_painted.contains({x, y}) ? 0x123456u : 0u) << x << "," << y;
    }
    // A source rectangle partly outside its surface is cut as well.
    target->blt_color_fill(std::nullopt, 0);
    EXPECT_EQ(target->blt_fast(0, 0, *source, Rect{2, 2, 6, 6}, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(target->pixels().pixel(1, 1), 0x123456u);
    EXPECT_EQ(target->pixels().pixel(2, 2), 0u);
    // The primary's clipper keeps copies inside the window without counting.
    auto primary = dd.create_surface({DDSD_CAPS, 0, 0, DDSCAPS_PRIMARYSURFACE});
    auto clipper = dd.create_clipper(0);
    clipper->set_clip_rect(Rect{0, 0, 10, 10});
    primary->set_clipper(clipper);
    primary->blt_color_fill(std::nullopt, 0);
    EXPECT_EQ(primary->blt_fast(8, 8, *source, std::nullopt, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(primary->pixels().pixel(9, 9), 0x123456u);
    EXPECT_EQ(primary->pixels().pixel(10, 10), 0u);
    EXPECT_EQ(primary->clipped_copies(), 0u);
    // Stretching copies scale the source.
    target->blt_color_fill(std::nullopt, 0);
    source->pixels().set_pixel(0, 0, 0xAAAAAA);
    EXPECT_EQ(target->blt(Rect{0, 0, 2, 2}, *source, Rect{0, 0, 1, 1}, DDBLT_WAIT), DD_OK);
    EXPECT_EQ(target->pixels().pixel(1, 1), 0xAAAAAAu);
}

TEST(DirectDraw, LostSurfacesDrawNothingUntilRestored) {
    Display display(32, 32, 32);
    DirectDraw dd(display);
    auto source = dd.create_surface(offscreen(4, 4));
    auto target = dd.create_surface(offscreen(4, 4));
    source->blt_color_fill(std::nullopt, 0xFF);
    source->force_lost();
    EXPECT_EQ(source->is_lost(), DDERR_SURFACELOST);
    EXPECT_EQ(target->is_lost(), DD_OK);
    EXPECT_EQ(target->blt_fast(0, 0, *source, std::nullopt, DDBLTFAST_WAIT), DDERR_SURFACELOST);
    EXPECT_EQ(target->pixels().pixel(0, 0), 0u);
    EXPECT_THROW(source->set_color_key(DDCKEY_SRCBLT, {}), DirectDrawFailure);
    EXPECT_THROW(source->get_dc(), DirectDrawFailure);
    EXPECT_EQ(source->restore(), DD_OK);
    EXPECT_EQ(source->is_lost(), DD_OK);
    EXPECT_EQ(target->blt_fast(0, 0, *source, std::nullopt, DDBLTFAST_WAIT), DD_OK);

    // A display mode change loses every surface; only the primary can be
    // restored in place, the others must be made anew.
    auto primary = dd.create_surface({DDSD_CAPS, 0, 0, DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY});
    dd.set_display_mode(800, 600, 16, 0, 0);
    EXPECT_EQ(primary->is_lost(), DDERR_SURFACELOST);
    EXPECT_EQ(target->is_lost(), DDERR_SURFACELOST);
    EXPECT_EQ(target->restore(), DDERR_WRONGMODE);
    EXPECT_EQ(primary->restore(), DD_OK);
    EXPECT_EQ(primary->width(), 800);
    EXPECT_EQ(primary->format(), PixelFormat::rgb565);
    dd.restore_display_mode();
    EXPECT_EQ(display.mode(), (DisplayMode{32, 32, 32}));
    EXPECT_THROW(dd.set_display_mode(801, 600, 16, 0, 0), DirectDrawFailure);

    // The test hooks.
    dd.lose_surfaces();
    EXPECT_EQ(primary->is_lost(), DDERR_SURFACELOST);
    dd.set_cooperative_level_result(DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(dd.test_cooperative_level(), DDERR_NOEXCLUSIVEMODE);
    dd.fail_next_create(DDERR_OUTOFVIDEOMEMORY);
    try {
        dd.create_surface(offscreen(2, 2));
        FAIL();
    } catch (const DirectDrawFailure& f) {
        EXPECT_EQ(f.code(), DDERR_OUTOFVIDEOMEMORY);
    }
}

TEST(DirectDraw, CreationRulesAndBusySurfaces) {
    Display display(32, 32, 32);
    DirectDraw dd(display);
    auto primary = dd.create_surface({DDSD_CAPS, 0, 0, DDSCAPS_PRIMARYSURFACE});
    EXPECT_EQ(primary->width(), 32);
    try {
        dd.create_surface({DDSD_CAPS, 0, 0, DDSCAPS_PRIMARYSURFACE});
        FAIL();
    } catch (const DirectDrawFailure& f) {
        EXPECT_EQ(f.code(), DDERR_PRIMARYSURFACEALREADYEXISTS);
    }
    primary.reset();  // releasing gives the primary back
    EXPECT_NO_THROW(primary = dd.create_surface({DDSD_CAPS, 0, 0, DDSCAPS_PRIMARYSURFACE}));
    EXPECT_THROW(dd.create_surface(offscreen(0, 4)), DirectDrawFailure);
    EXPECT_EQ(dd.create_surface(offscreen(3, 5))->description().caps, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);

    auto a = dd.create_surface(offscreen(4, 4));
    auto b = dd.create_surface(offscreen(4, 4));
    DeviceContext* dc = a->get_dc();
    EXPECT_EQ(b->blt_fast(0, 0, *a, std::nullopt, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
    EXPECT_EQ(a->blt_color_fill(std::nullopt, 1), DDERR_SURFACEBUSY);
    dc->set_pixel(1, 1, colorref(0, 0, 255));
    a->release_dc(dc);
    EXPECT_EQ(a->pixels().pixel(1, 1), 0x0000FFu);
    EXPECT_THROW(a->release_dc(dc), DirectDrawFailure);

    auto locked = a->lock(Rect{1, 1, 3, 3});
    locked.bits[0] = 0x00FF00;
    EXPECT_EQ(b->blt_fast(0, 0, *a, std::nullopt, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
    a->unlock();
    EXPECT_EQ(a->pixels().pixel(1, 1), 0x00FF00u);
    EXPECT_THROW(a->unlock(), DirectDrawFailure);

    // A failure chosen by a test comes back from the next copy.
    b->fail_next_copy(DDERR_WASSTILLDRAWING);
    EXPECT_EQ(b->blt_fast(0, 0, *a, std::nullopt, DDBLTFAST_WAIT), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(b->blt_fast(0, 0, *a, std::nullopt, DDBLTFAST_WAIT), DD_OK);

    // Lines in the foreground colour, end point not drawn.
    b->blt_color_fill(std::nullopt, 0xFFFFFF);
    EXPECT_EQ(b->draw_line(0, 0, 3, 0), DD_OK);
    EXPECT_EQ(b->pixels().pixel(2, 0), 0u);
    EXPECT_EQ(b->pixels().pixel(3, 0), 0xFFFFFFu);

    // Cooperative levels: normal, or exclusive full screen.
    dd.set_cooperative_level(1, DDSCL_NORMAL);
    EXPECT_FALSE(dd.full_screen());
    dd.set_cooperative_level(1, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE);
    EXPECT_TRUE(dd.full_screen());
    EXPECT_THROW(dd.set_cooperative_level(1, DDSCL_EXCLUSIVE), DirectDrawFailure);
    EXPECT_FALSE(dd.enumerate_display_modes().empty());
}

TEST(DirectDraw, ThePrimaryHandsItsPixelsToThePresenter) {
    Display display(16, 8, 16);
    std::vector<Rect> changes;
    display.set_change_listener([&](const Rect& r) { changes.push_back(r); });
    DirectDraw dd(display);
    auto primary = dd.create_surface({DDSD_CAPS, 0, 0, DDSCAPS_PRIMARYSURFACE});
    primary->blt_color_fill(Rect{2, 2, 4, 3}, to_pixel(primary->format(), colorref(255, 0, 0)));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), (Rect{2, 2, 4, 3}));
    const RgbImage image = display.image(Rect{0, 0, 16, 8});
    EXPECT_EQ(image.width(), 16);
    EXPECT_EQ(image.pixel(2, 2), 0xFF0000u);
    EXPECT_EQ(image.pixel(0, 0), 0u);
}

// A large copy onto the shown picture is handed over a strip at a time: each
// strip is told once its pixels are written, the strips cover the copy
// without overlapping, and the picture equals a plain copy's.
TEST(DirectDraw, ALargeCopyToTheScreenIsPresentedStripByStrip) {
    constexpr std::int32_t w = 48, h = 1500;
    Display display(w + 10, h + 20, 32);
    DirectDraw dd(display);
    auto primary = dd.create_surface({DDSD_CAPS, 0, 0, DDSCAPS_PRIMARYSURFACE});
    auto source = dd.create_surface(offscreen(w + 4, h + 6));
    for (std::int32_t y = 0; y < source->height(); ++y)
        for (std::int32_t x = 0; x < source->width(); ++x)
            source->pixels().set_pixel(x, y, static_cast<std::uint32_t>(y * 977 + x * 31) & 0xFFFFFFu);
    source->pixels().changed(source->pixels().bounds());
    const Rect src{3, 5, 3 + w, 5 + h}, dst{7, 11, 7 + w, 11 + h};

    // What a presenter reads at each notice.
    PixelBuffer presented(display.buffer()->width(), display.buffer()->height(), PixelFormat::xrgb8888);
    std::vector<Rect> notices;
    display.set_change_listener([&](const Rect& r) {
        notices.push_back(r);
        for (std::int32_t y = r.top; y < r.bottom; ++y)
            for (std::int32_t x = r.left; x < r.right; ++x) presented.set_pixel(x, y, display.buffer()->pixel(x, y));
    });
    ASSERT_EQ(primary->blt(dst, *source, src, DDBLT_WAIT), DD_OK);
    ASSERT_GT(notices.size(), 1u);
    std::int32_t next = dst.top;
    for (const Rect& r : notices) {
        EXPECT_EQ(r.left, dst.left);
        EXPECT_EQ(r.right, dst.right);
        EXPECT_EQ(r.top, next);
        next = r.bottom;
    }
    EXPECT_EQ(next, dst.bottom);
    auto reference = dd.create_surface(offscreen(display.buffer()->width(), display.buffer()->height()));
    reference->blt_color_fill(std::nullopt, 0);
    ASSERT_EQ(reference->blt(dst, *source, src, DDBLT_WAIT), DD_OK);
    EXPECT_EQ(display.buffer()->pixels(), reference->pixels().pixels());
    EXPECT_EQ(presented.pixels(), reference->pixels().pixels());

    // A copy of fewer rows than a strip is told once.
    notices.clear();
    ASSERT_EQ(primary->blt(Rect{2, 3, 12, 9}, *source, Rect{0, 0, 10, 6}, DDBLT_WAIT), DD_OK);
    EXPECT_EQ(notices, (std::vector<Rect>{Rect{2, 3, 12, 9}}));
}

namespace {

// A sheet of 3 by 2 cells of 24 by 32 pixels and a last column and row of
// cells cut short (70 by 75 pixels in all). The rows of a cell hold single
// runs of every length from 1 to 24, two to five runs, eight runs, none,
// and every pixel; each cell starts its runs at its own offset, and its
// colours are its own. Cell 4 (the middle of the second row) shows nothing
// in its first six rows and its last three.
constexpr std::int32_t cell_w = 24, cell_h = 32, sheet_w = 70, sheet_h = 75;

bool opaque_in_cell(std::int32_t i, std::int32_t j, std::int32_t n) {
    if (n == 4 && (j < 6 || j >= 29)) return false;
    const std::int32_t shift = n % 3;
    if (j < 24) {
        const std::int32_t length = j + 1, begin = std::min((cell_w - length) / 2 + shift, cell_w - length);
        return i >= begin && i < begin + length;
    }
    if (j < 28) return i >= shift && i < shift + 3 * (j - 22) && (i - shift) % 3 != 2;  // 2 to 5 runs
    if (j == 28) return i % 3 == 0;                                                    // 8 runs
    if (j == 29) return false;
    if (j == 30) return true;
    return i != 5 && i != 17;
}

std::shared_ptr<DirectDrawSurface> run_sheet(DirectDraw& dd, std::uint32_t key) {
    auto sheet = dd.create_surface(offscreen(sheet_w, sheet_h));
    PixelBuffer& p = sheet->pixels();
    for (std::int32_t y = 0; y < sheet_h; ++y)
        for (std::int32_t x = 0; x < sheet_w; ++x) {
            const std::int32_t n = (y / cell_h) * 3 + x / cell_w;
            const COLORREF c = colorref(40 + 20 * n, 200 - 7 * (x % cell_w), 30 + 5 * (y % cell_h));
            p.set_pixel(x, y, opaque_in_cell(x % cell_w, y % cell_h, n) ? to_pixel(p.format(), c) : key);
        }
    p.changed(p.bounds());
    return sheet;
}

// A keyed copy pixel by pixel, for comparison.
void reference_keyed_copy(PixelBuffer& target, std::int32_t x, std::int32_t y, const PixelBuffer& source, Rect src,
                          const ColorKey& key) {
    const std::uint32_t mask = value_mask(source.format());
    for (std::int32_t j = src.top; j < src.bottom; ++j)
        for (std::int32_t i = src.left; i < src.right; ++i) {
            const std::int32_t tx = x + i - src.left, ty = y + j - src.top;
            if (i < 0 || j < 0 || i >= source.width() || j >= source.height()) continue;
            if (tx < 0 || ty < 0 || tx >= target.width() || ty >= target.height()) continue;
            const std::uint32_t v = source.pixel(i, j);
            if ((v & mask) - key.low > key.high - key.low) target.set_pixel(tx, ty, v);
        }
}

}  // namespace

TEST_P(Depths, KeyedCopiesOfIndexedCellsMatchACopyPixelByPixel) {
    Display display(64, 48, GetParam());
    DirectDraw dd(display);
    const std::uint32_t key = to_pixel(display.format(), magenta);
    auto sheet = run_sheet(dd, key);
    sheet->set_color_key(DDCKEY_SRCBLT, {key, key});
    struct Case {
        const char* what;
        std::int32_t x, y;
        Rect src;
    };
    const Case cases[] = {
        {"a whole cell", 10, 5, {24, 0, 48, 32}},
        {"a cell with empty rows above and below", 10, 5, {24, 32, 48, 64}},
        {"that cell from its third row", 10, 5, {24, 35, 48, 64}},
        {"that cell from its eleventh row to its nineteenth", 10, 5, {24, 42, 48, 51}},
        {"that cell's empty rows alone", 10, 5, {24, 32, 48, 37}},
        {"a cell of the second row", 3, 2, {0, 32, 24, 64}},
        {"a cell without its top rows", 40, 0, {48, 37, 70, 64}},
        {"a cell cut short at the sheet's edges", 5, 5, {48, 64, 70, 75}},
        {"a cell cut at the target's left edge", -9, 4, {24, 0, 48, 32}},
        {"a cell cut at the target's right and bottom edges", 50, 30, {0, 32, 24, 64}},
        {"a part of a cell's width", 7, 7, {30, 3, 41, 31}},
        {"across two columns and two rows of cells", 2, 1, {13, 20, 40, 45}},
        {"the whole sheet", 0, 0, {0, 0, 70, 75}},
        {"a rectangle reaching past the sheet", 0, 0, {60, 60, 90, 90}},
    };
    auto target = dd.create_surface(offscreen(96, 80));
    auto reference = dd.create_surface(offscreen(96, 80));
    for (const bool indexed : {false, true}) {
        if (indexed) sheet->index_keyed_cells(cell_w, cell_h);
        for (const Case& c : cases) {
            const std::uint32_t grey = to_pixel(display.format(), colorref(90, 90, 90));
            target->blt_color_fill(std::nullopt, grey);
            reference->blt_color_fill(std::nullopt, grey);
            EXPECT_EQ(target->blt_fast(c.x, c.y, *sheet, c.src, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
            reference_keyed_copy(reference->pixels(), c.x, c.y, sheet->pixels(), c.src, {key, key});
            EXPECT_EQ(target->pixels().pixels(), reference->pixels().pixels()) << c.what << (indexed ? ", indexed" : "");
        }
    }
}

// Runs of one colour are copied without reading the sheet: a fixture of
// rows that are one colour, one colour but their last pixel, single dots,
// and two colours that touch, copied whole, cut in width and at the target's
// edges, and again after a pixel of a one-coloured run changed.
TEST_P(Depths, KeyedCopiesOfOneColouredRunsMatchACopyPixelByPixel) {
    Display display(64, 48, GetParam());
    DirectDraw dd(display);
    PixelFormat f = display.format();
    const std::uint32_t key = to_pixel(f, magenta);
    const std::uint32_t a = to_pixel(f, colorref(200, 40, 40)), b = to_pixel(f, colorref(40, 200, 40));
    constexpr std::int32_t w = 16, h = 7;
    auto sheet = dd.create_surface(offscreen(2 * w, h));
    PixelBuffer& p = sheet->pixels();
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < 2 * w; ++x) {
            const std::int32_t i = x % w;
            std::uint32_t v = key;
            switch (y) {
                case 0: v = i == 3 ? a : key; break;                                       // a single dot
                case 1: v = i >= 2 && i < 7 ? a : i >= 8 && i < 14 ? to_pixel(f, colorref(10 * i, 90, 90)) : key; break;
                case 2: v = x < w ? a : b; break;                                          // the whole row
                case 3: v = i >= 1 && i < 7 ? a : i == 7 ? b : key; break;                 // one colour but the last
                case 4: v = i % 2 == 0 && i < 12 ? (i % 4 ? a : b) : key; break;          // many dots
                case 5: v = i < 3 ? a : i < 12 ? b : key; break;                           // two colours touching
                case 6: v = i >= 4 ? b : key; break;                                       // one colour to the edge
            }
            p.set_pixel(x, y, v);
        }
    p.changed(p.bounds());
    sheet->set_color_key(DDCKEY_SRCBLT, {key, key});
    sheet->index_keyed_cells(w, h);
    struct Case {
        const char* what;
        std::int32_t x, y;
        Rect src;
    };
    const Case cases[] = {
        {"the first cell", 3, 2, {0, 0, w, h}},
        {"the second cell", 3, 2, {w, 0, 2 * w, h}},
        {"a part of a cell's width", 3, 2, {4, 0, 11, h}},
        {"a cell cut at the target's left edge", -5, 0, {0, 0, w, h}},
        {"a cell cut at the target's right edge", 20, 1, {w, 0, 2 * w, h}},
        {"both cells", 0, 0, {0, 0, 2 * w, h}},
    };
    auto target = dd.create_surface(offscreen(30, 10));
    auto reference = dd.create_surface(offscreen(30, 10));
    auto check = [&](const char* when) {
        for (const Case& c : cases) {
            const std::uint32_t grey = to_pixel(f, colorref(90, 90, 90));
            target->blt_color_fill(std::nullopt, grey);
            reference->blt_color_fill(std::nullopt, grey);
            EXPECT_EQ(target->blt_fast(c.x, c.y, *sheet, c.src, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
            reference_keyed_copy(reference->pixels(), c.x, c.y, sheet->pixels(), c.src, {key, key});
            EXPECT_EQ(target->pixels().pixels(), reference->pixels().pixels()) << c.what << when;
        }
    };
    check("");
    // A pixel of the whole-row run of the first cell changes colour.
    p.set_pixel(9, 2, b);
    p.changed(Rect{9, 2, 10, 3});
    check(", after a change");
}

TEST(DirectDraw, IndexedCellsFollowChangesOfTheirPixelsAndKey) {
    Display display(64, 48, 32);
    DirectDraw dd(display);
    const std::uint32_t key = 0xFF00FF;
    auto sheet = run_sheet(dd, key);
    sheet->set_color_key(DDCKEY_SRCBLT, {key, key});
    sheet->index_keyed_cells(cell_w, cell_h);
    auto target = dd.create_surface(offscreen(30, 40));
    auto copy = [&] {
        target->blt_color_fill(std::nullopt, 0);
        target->blt_fast(0, 0, *sheet, Rect{0, 0, 24, 32}, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
    };
    // Row 29 of the first cell is empty; painting into it shows at the next copy.
    copy();
    EXPECT_EQ(target->pixels().pixel(7, 29), 0u);
    sheet->pixels().set_pixel(7, 29, 0x123456);
    sheet->pixels().changed(Rect{7, 29, 8, 30});
    copy();
    EXPECT_EQ(target->pixels().pixel(7, 29), 0x123456u);
    // A key that takes a range of colours up to magenta also leaves out the
    // left part of row 30, whose greens are the highest.
    sheet->set_color_key(DDCKEY_SRCBLT, {0x287000, 0xFF00FF});
    copy();
    EXPECT_EQ(target->pixels().pixel(7, 29), 0x123456u);
    std::int32_t left_out = 0;
    for (std::int32_t x = 0; x < cell_w; ++x) {
        const std::uint32_t v = sheet->pixels().pixel(x, 30);
        left_out += v >= 0x287000;
        EXPECT_EQ(target->pixels().pixel(x, 30), v >= 0x287000 ? 0u : v) << x;
    }
    EXPECT_EQ(left_out, 13);
    EXPECT_THROW(sheet->index_keyed_cells(0, 5), DirectDrawFailure);
}

// A picture kept by the program outlives the surface the display lost: a new
// surface holds the same pixels, key and cells without a copy, and copies
// from it keep leaving the key out. Restoring the lost one gives it black
// memory of its own, never the kept picture's.
TEST(DirectDraw, ASurfaceLikeALostOneSharesItsPicture) {
    Display display(32, 32, 32);
    DirectDraw dd(display);
    const std::string path = write_sheet();
    auto sheet = dd.create_surface_from_file(path, offscreen(0, 0));
    std::filesystem::remove(path);
    const std::uint32_t key = to_pixel(sheet->format(), magenta);
    sheet->set_color_key(DDCKEY_SRCBLT, {key, key});
    sheet->index_keyed_cells(2, 2);
    sheet->force_lost();

    auto again = dd.create_surface_like(*sheet);
    EXPECT_EQ(again->is_lost(), DD_OK);
    EXPECT_EQ(&again->pixels(), &sheet->pixels()) << "no copy";
    ASSERT_TRUE(again->source_color_key());
    EXPECT_EQ(again->source_color_key()->low, key);
    auto target = dd.create_surface(offscreen(4, 2));
    target->blt_color_fill(std::nullopt, 0);
    EXPECT_EQ(target->blt_fast(0, 0, *again, Rect{0, 0, 4, 2}, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(at(*target, 0, 0), colorref(0, 0, 0));
    EXPECT_EQ(at(*target, 1, 0), red);
    EXPECT_EQ(at(*target, 2, 1), blue);

    EXPECT_EQ(sheet->restore(), DD_OK);
    EXPECT_NE(&again->pixels(), &sheet->pixels());
    EXPECT_EQ(at(*sheet, 1, 0), colorref(0, 0, 0));
    EXPECT_EQ(at(*again, 1, 0), red) << "the kept picture is untouched";

    // Another depth's display cannot take the picture as it is.
    dd.set_display_mode(32, 32, 16, 0, 0);
    try {
        dd.create_surface_like(*again);
        FAIL();
    } catch (const DirectDrawFailure& f) {
        EXPECT_EQ(f.code(), DDERR_INVALIDPIXELFORMAT);
    }
}

namespace {

// Two cells of 48 by 46 pixels side by side: rows 0 to 39 hold one run each,
// of every length from 1 to 40 and at shifting places, in one colour in the
// first cell and in changing colours in the second; then a row with the key
// only at both edges, a row without the key, a row of the key only, four
// runs, five runs and a dotted row.
constexpr std::int32_t long_w = 48, long_h = 46;

bool opaque_in_long_cell(std::int32_t i, std::int32_t j) {
    if (j < 40) return i >= j % 7 && i < j % 7 + j + 1;
    switch (j) {
        case 40: return i > 0 && i < long_w - 1;
        case 41: return true;
        case 42: return false;
        case 43: return i % 10 < 4 && i < 40;  // four runs
        case 44: return i % 9 < 2 && i < 45;   // five runs
        default: return i % 2 == 1;            // many single pixels
    }
}

std::shared_ptr<DirectDrawSurface> long_run_sheet(DirectDraw& dd, std::uint32_t key) {
    auto sheet = dd.create_surface(offscreen(2 * long_w, long_h));
    PixelBuffer& p = sheet->pixels();
    for (std::int32_t y = 0; y < long_h; ++y)
        for (std::int32_t x = 0; x < 2 * long_w; ++x) {
            const std::int32_t i = x % long_w;
            const COLORREF c = x < long_w ? colorref(30 + 4 * y, 90, 60) : colorref(30 + 4 * y, 5 * i, 60);
            p.set_pixel(x, y, opaque_in_long_cell(i, y) ? to_pixel(p.format(), c) : key);
        }
    p.changed(p.bounds());
    return sheet;
}

}  // namespace

// Runs of every length, one-coloured or not, copied whole and cut at every
// side of the sheet's cells and of the target, with a key of one colour and
// with a range of colours.
TEST_P(Depths, KeyedCopiesOfRunsOfEveryLengthMatchACopyPixelByPixel) {
    Display display(64, 48, GetParam());
    DirectDraw dd(display);
    const PixelFormat f = display.format();
    const std::uint32_t key = to_pixel(f, magenta);
    auto sheet = long_run_sheet(dd, key);
    sheet->index_keyed_cells(long_w, long_h);
    const Rect sources[] = {
        {0, 0, long_w, long_h},                  // the one-coloured cell
        {long_w, 0, 2 * long_w, long_h},         // the other
        {0, 0, 2 * long_w, long_h},              // both
        {3, 0, long_w - 5, long_h},              // a cell cut at both sides
        {long_w - 7, 10, long_w + 9, 44},        // across the edge between them
        {long_w + 1, 1, 2 * long_w - 1, long_h - 1},
    };
    const Point places[] = {{0, 0}, {5, 3}, {-1, 0}, {-9, -3}, {-50, 0}, {0, -45}, {20, 30}, {40, 2}, {-2, 20}};
    auto target = dd.create_surface(offscreen(64, 56));
    auto reference = dd.create_surface(offscreen(64, 56));
    const std::uint32_t grey = to_pixel(f, colorref(90, 90, 90));
    for (const ColorKey k : {ColorKey{key, key}, ColorKey{to_pixel(f, colorref(150, 0, 0)), key}}) {
        sheet->set_color_key(DDCKEY_SRCBLT, k);
        for (const Rect& src : sources)
            for (const Point at : places) {
                target->blt_color_fill(std::nullopt, grey);
                reference->blt_color_fill(std::nullopt, grey);
                EXPECT_EQ(target->blt_fast(at.x, at.y, *sheet, src, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
                reference_keyed_copy(reference->pixels(), at.x, at.y, sheet->pixels(), src, k);
                ASSERT_EQ(target->pixels().pixels(), reference->pixels().pixels())
                    << "source " << src.left << "," << src.top << " to " << at.x << "," << at.y << ", key " << k.low;
            }
    }
}

// Whatever way the sheet's pixels are written after a keyed copy found its
// runs, the next copy shows the new pixels: a cache of the runs is never
// used once the picture may have changed, even by a writer that does not
// report its change.
TEST(DirectDraw, KeyedCopiesSeeEveryWriteToTheirSource) {
    Display display(64, 48, 32);
    DirectDraw dd(display);
    const std::uint32_t key = 0xFF00FF;
    struct Writer {
        const char* what;
        std::function<void(DirectDrawSurface&, std::int32_t x, std::int32_t y, std::uint32_t v)> write;
    };
    const Writer writers[] = {
        {"set_pixel", [](DirectDrawSurface& s, std::int32_t x, std::int32_t y, std::uint32_t v) { s.pixels().set_pixel(x, y, v); }},
        {"a row", [](DirectDrawSurface& s, std::int32_t x, std::int32_t y, std::uint32_t v) { s.pixels().row(y)[x] = v; }},
        {"the store", [](DirectDrawSurface& s, std::int32_t x, std::int32_t y, std::uint32_t v) {
             s.pixels().pixels()[static_cast<std::size_t>(y * s.width() + x)] = v;
         }},
        {"a lock", [](DirectDrawSurface& s, std::int32_t x, std::int32_t y, std::uint32_t v) {
             auto locked = s.lock(Rect{x, y, x + 1, y + 1});
             locked.bits[0] = v;
             s.unlock();
         }},
        {"a device context", [](DirectDrawSurface& s, std::int32_t x, std::int32_t y, std::uint32_t v) {
             DeviceContext* dc = s.get_dc();
             dc->set_pixel(x, y, to_colorref(s.format(), v));
             s.release_dc(dc);
         }},
        {"a colour fill", [](DirectDrawSurface& s, std::int32_t x, std::int32_t y, std::uint32_t v) {
             s.blt_color_fill(Rect{x, y, x + 1, y + 1}, v);
         }},
    };
    auto target = dd.create_surface(offscreen(30, 40));
    auto reference = dd.create_surface(offscreen(30, 40));
    for (const Writer& w : writers) {
        auto sheet = run_sheet(dd, key);
        sheet->set_color_key(DDCKEY_SRCBLT, {key, key});
        sheet->index_keyed_cells(cell_w, cell_h);
        auto copy = [&] {
            target->blt_color_fill(std::nullopt, 0);
            reference->blt_color_fill(std::nullopt, 0);
            target->blt_fast(0, 0, *sheet, Rect{0, 0, 24, 32}, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
            reference_keyed_copy(reference->pixels(), 0, 0, sheet->pixels(), Rect{0, 0, 24, 32}, {key, key});
            return target->pixels().pixels() == reference->pixels().pixels();
        };
        EXPECT_TRUE(copy()) << w.what;
        // A dot in the empty row 29, the key in the middle of the full row
        // 30, and a new colour at that row's start.
        w.write(*sheet, 7, 29, 0x123456);
        w.write(*sheet, 12, 30, key);
        w.write(*sheet, 0, 30, 0x654321);
        EXPECT_TRUE(copy()) << w.what;
        EXPECT_EQ(target->pixels().pixel(7, 29), 0x123456u) << w.what;
        EXPECT_EQ(target->pixels().pixel(12, 30), 0u) << w.what;
    }
}

// A copy of a picture is another picture: it never passes for the one it
// was copied from, even after as many changes.
TEST(PixelBuffer, CopiesHaveTheirOwnIdentity) {
    PixelBuffer a(4, 4, PixelFormat::xrgb8888);
    PixelBuffer b(a);
    EXPECT_NE(a.identity(), b.identity());
    EXPECT_EQ(a.version(), b.version());
    PixelBuffer c(2, 2, PixelFormat::xrgb8888);
    const std::uint64_t before = c.identity();
    c = a;
    EXPECT_NE(c.identity(), before);
    EXPECT_NE(c.identity(), a.identity());
    // A write access counts as a change once it is seen, reported or not;
    // reading through a const picture does not.
    const std::uint64_t v = a.version();
    static_cast<const PixelBuffer&>(a).row(1);
    EXPECT_EQ(a.version(), v);
    a.row(1)[0] = 5;
    EXPECT_EQ(a.version(), v + 1);
    a.changed(Rect{0, 1, 1, 2});
    EXPECT_EQ(a.version(), v + 2);
    a.set_pixel(0, 0, 1);
    a.changed(Rect{0, 0, 1, 1});
    EXPECT_EQ(a.version(), v + 3) << "a write reported counts once";
}
