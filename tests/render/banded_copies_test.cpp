// Cell copies kept and made band by band must leave the target as the same
// copies made one by one would: the same pixels, the same count of copies
// clipped at a surface's edge, the same failures, and drawing between them
// over the copies asked for before it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/direct_draw.hpp"
#include "render/banded_copies.hpp"
#include "render/drawing_routines.hpp"

using namespace platform;
using render::BandedCopies;

namespace {

constexpr std::uint32_t key = 0xFF00FF;

struct Copy {
    Rect source;
    std::int32_t x, y;
};

// A target of 20 by 13 pixels, its clipper's area (if any), and a sheet of
// 8 by 6 pixels whose every third pixel is the key colour, the others each
// of its own value.
struct Surfaces {
    explicit Surfaces(std::optional<Rect> clip = {}) : display(64, 48, 32), dd(display) {
        target = dd.create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 20, 13, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY});
        sheet = dd.create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 8, 6, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY});
        for (std::int32_t y = 0; y < 6; ++y)
            for (std::int32_t x = 0; x < 8; ++x)
                sheet->pixels().set_pixel(x, y, (x + y) % 3 == 0 ? key : 0x010000u * static_cast<std::uint32_t>(y + 1) + static_cast<std::uint32_t>(x + 1));
        sheet->pixels().changed(sheet->pixels().bounds());
        sheet->set_color_key(DDCKEY_SRCBLT, {key, key});
        sheet->index_keyed_cells(4, 3);
        target->blt_color_fill(std::nullopt, 0x777777);
        if (clip) {
            auto clipper = dd.create_clipper(0);
            clipper->set_clip_rect(*clip);
            target->set_clipper(clipper);
        }
    }
    Display display;
    DirectDraw dd;
    SurfaceRef target, sheet;
};

// Copies overlapping each other (the last over the top rows of one that
// reaches further down), inside the target and across each of its edges,
// wholly outside it, and from beyond the sheet's edge; `paint_after` marks a
// drawing that is not a copy, after that many copies.
const std::vector<Copy> copies = {
    {{0, 0, 4, 3}, 1, 1},   {{4, 0, 8, 3}, 3, 2},  {{0, 3, 8, 6}, 2, 4},   {{0, 0, 8, 6}, 10, 6}, {{4, 3, 8, 6}, -2, 5},
    {{0, 0, 8, 6}, 15, -3}, {{0, 0, 4, 6}, 17, 9}, {{0, 0, 8, 6}, 5, 10},  {{0, 0, 4, 3}, 30, 30}, {{2, 1, 7, 5}, 6, 0},
    {{4, 2, 10, 6}, 12, 3}, {{0, 0, 8, 6}, 0, 7},  {{1, 0, 3, 6}, 18, 0},  {{0, 1, 8, 3}, 1, 7},
};
constexpr std::size_t paint_after = 7;

// Drawing that is not a copy: a cross of one colour over what is there.
void paint(DirectDrawSurface& target) {
    for (std::int32_t i = 0; i < 13; ++i) {
        target.pixels().set_pixel(i, i, 0x00ABCD);
        target.pixels().set_pixel(19 - i, i, 0x00ABCD);
    }
    target.pixels().changed(target.pixels().bounds());
}

std::string routine_of(std::size_t i) { return "copy " + std::to_string(i); }

}  // namespace

TEST(BandedCopies, BandsOfAnyHeightLeaveWhatCopiesMadeOneByOneLeave) {
    const std::vector<std::string> routines = [] {
        std::vector<std::string> r;
        for (std::size_t i = 0; i < copies.size(); ++i) r.push_back(routine_of(i));
        return r;
    }();
    for (const std::optional<Rect> clip : {std::optional<Rect>{}, std::optional<Rect>{Rect{3, 2, 15, 11}}}) {
        Surfaces one_by_one(clip);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            if (i == paint_after) paint(*one_by_one.target);
            const Copy& c = copies[i];
            EXPECT_EQ(render::DRAWING_ROUTINES::blit_sprite_to_surface(*one_by_one.target, c.x, c.y, *one_by_one.sheet, c.source,
                                                                       true, true),
                      DD_OK);
        }
        ASSERT_GT(one_by_one.target->clipped_copies(), 0u);
        for (const std::optional<std::int32_t> rows : {std::optional<std::int32_t>{1}, {2}, {5}, {13}, {}}) {
            Surfaces banded(clip);
            BandedCopies b;
            b.set_band_rows(rows);
            std::vector<std::pair<std::string, HRESULT>> failures;
            b.start(*banded.target, [&](const std::string& r, HRESULT code) { failures.emplace_back(r, code); });
            ASSERT_TRUE(b.keeping());
            for (std::size_t i = 0; i < copies.size(); ++i) {
                if (i == paint_after) {
                    b.make();
                    paint(*banded.target);
                }
                const Copy& c = copies[i];
                EXPECT_EQ(b.copy(*banded.target, *banded.sheet, c.source, c.x, c.y, routines[i]), DD_OK);
            }
            b.stop();
            const std::string where = "bands of " + std::to_string(rows.value_or(-1)) + (clip ? " within a clip area" : "");
            EXPECT_EQ(banded.target->pixels().pixels(), one_by_one.target->pixels().pixels()) << where;
            EXPECT_EQ(banded.target->clipped_copies(), one_by_one.target->clipped_copies()) << where;
            EXPECT_TRUE(failures.empty()) << where;
            // The clipper is the target's own again.
            ASSERT_EQ(banded.target->clipper() != nullptr, clip.has_value());
            if (clip) {
                EXPECT_EQ(banded.target->clipper()->clip_rect(), clip);
            }
        }
    }
}

TEST(BandedCopies, AFailedCopyIsReportedOnceUnderItsRoutineAndLostOrStoppedTargetsTakeCopiesAtOnce) {
    Surfaces s;
    BandedCopies b;
    b.set_band_rows(2);
    std::vector<std::pair<std::string, HRESULT>> failures;
    b.start(*s.target, [&](const std::string& r, HRESULT code) { failures.emplace_back(r, code); });
    const std::string first = "first", second = "second";
    // Kept: both reach several bands. The first fails as it is asked for,
    // and is reported once the copies are made.
    s.target->fail_next_copy(DDERR_GENERIC);
    EXPECT_EQ(b.copy(*s.target, *s.sheet, {0, 0, 8, 6}, 1, 1, first), DD_OK);
    EXPECT_EQ(b.copy(*s.target, *s.sheet, {0, 0, 8, 6}, 9, 4, second), DD_OK);
    EXPECT_EQ(s.target->pixels().pixel(2, 1), 0x777777u);
    EXPECT_TRUE(failures.empty());
    b.stop();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], std::make_pair(first, DDERR_GENERIC));
    EXPECT_EQ(s.target->pixels().pixel(10, 4), 0x010002u);
    // Once stopped, a copy is made when asked for.
    EXPECT_FALSE(b.keeping());
    EXPECT_EQ(b.copy(*s.target, *s.sheet, {0, 0, 8, 6}, 12, 7, first), DD_OK);
    EXPECT_EQ(s.target->pixels().pixel(13, 7), 0x010002u);
    // A lost target keeps nothing; no band height (0) neither.
    s.target->force_lost();
    b.start(*s.target, {});
    EXPECT_FALSE(b.keeping());
    Surfaces t;
    b.set_band_rows(0);
    b.start(*t.target, {});
    EXPECT_FALSE(b.keeping());
    EXPECT_EQ(b.copy(*t.target, *t.sheet, {0, 0, 8, 6}, 0, 0, first), DD_OK);
    EXPECT_EQ(t.target->pixels().pixel(1, 0), 0x010002u);
}
