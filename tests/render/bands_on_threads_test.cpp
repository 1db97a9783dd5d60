// Bands made side by side on several threads must leave the target as the
// same copies made one after another would: the same pixels, the same count
// of copies clipped at a surface's edge, the same failures reported in the
// same order, from the calling thread, and every changed pixel told to the
// target's listener from that thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/direct_draw.hpp"
#include "platform/gdi.hpp"
#include "render/banded_copies.hpp"
#include "render/drawing_routines.hpp"
#include "support/share_work.hpp"

using namespace platform;
using render::BandedCopies;

namespace {

constexpr std::uint32_t key = 0xFF00FF;
constexpr std::int32_t target_w = 48, target_h = 140;

SurfaceDescription offscreen(std::int32_t w, std::int32_t h) {
    return {DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, w, h, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY};
}

// The sheets the copies read.
enum Sheet : std::size_t {
    cells,   // keyed, cut into cells of 4 by 3 (its runs keep their pixels)
    runs,    // keyed, one cell: rows of one colour, of a few runs, of many
    opaque,  // no key: copied whole
    lost,    // keyed; lost before the copies are made in some cases
    busy,    // keyed; a device context out on it in some cases
    sheet_count
};

struct Surfaces {
    Surfaces() : display(64, 48, 32), dd(display) {
        target = dd.create_surface(offscreen(target_w, target_h));
        for (std::int32_t y = 0; y < target_h; ++y)
            for (std::int32_t x = 0; x < target_w; ++x) target->pixels().set_pixel(x, y, 0x100000u + static_cast<std::uint32_t>(y * target_w + x));
        target->pixels().changed(target->pixels().bounds());
        sheets[cells] = dd.create_surface(offscreen(8, 6));
        paint(*sheets[cells], [](std::int32_t x, std::int32_t y) {
            return (x + y) % 3 == 0 ? key : 0x010000u * static_cast<std::uint32_t>(y + 1) + static_cast<std::uint32_t>(x + 1);
        });
        sheets[cells]->set_color_key(DDCKEY_SRCBLT, {key, key});
        sheets[cells]->index_keyed_cells(4, 3);
        sheets[runs] = dd.create_surface(offscreen(16, 5));
        paint(*sheets[runs], [](std::int32_t x, std::int32_t y) -> std::uint32_t {
            switch (y) {
                case 0: return x >= 2 && x < 13 ? 0x00C0FFEE : key;
                case 1: return x % 6 < 4 ? 0x000100u * static_cast<std::uint32_t>(x + 1) : key;
                case 2: return x % 2 ? 0x00303030u + static_cast<std::uint32_t>(x) : key;
                case 3: return key;
                default: return 0x00ABCDEFu + static_cast<std::uint32_t>(x);
            }
        });
        sheets[runs]->set_color_key(DDCKEY_SRCBLT, {key, key});
        sheets[opaque] = dd.create_surface(offscreen(5, 4));
        paint(*sheets[opaque], [](std::int32_t x, std::int32_t y) { return 0x00400000u + static_cast<std::uint32_t>(y * 5 + x); });
        sheets[lost] = dd.create_surface(offscreen(6, 4));
        paint(*sheets[lost], [](std::int32_t x, std::int32_t y) { return (x ^ y) & 1 ? key : 0x00EE0000u + static_cast<std::uint32_t>(x); });
        sheets[lost]->set_color_key(DDCKEY_SRCBLT, {key, key});
        sheets[busy] = dd.create_surface(offscreen(6, 4));
        paint(*sheets[busy], [](std::int32_t x, std::int32_t) { return x == 0 ? key : 0x0000EE00u + static_cast<std::uint32_t>(x); });
        sheets[busy]->set_color_key(DDCKEY_SRCBLT, {key, key});
    }
    template <class F>
    static void paint(DirectDrawSurface& s, F colour) {
        for (std::int32_t y = 0; y < s.height(); ++y)
            for (std::int32_t x = 0; x < s.width(); ++x) s.pixels().set_pixel(x, y, colour(x, y));
        s.pixels().changed(s.pixels().bounds());
    }
    Display display;
    DirectDraw dd;
    SurfaceRef target;
    SurfaceRef sheets[sheet_count];
};

struct Copy {
    Sheet sheet;
    Rect source;
    std::int32_t x, y;
};

// Copies from every sheet, overlapping each other over the whole target:
// most inside it, some across each of its edges or beyond a sheet's edge
// (made at once and counted as clipped), a few wholly outside.
std::vector<Copy> frame_copies() {
    std::vector<Copy> copies;
    const Rect sources[] = {{0, 0, 4, 3}, {4, 3, 8, 6}, {0, 0, 8, 6}, {2, 1, 7, 5}, {0, 0, 16, 5}, {3, 1, 11, 4},
                            {0, 0, 5, 4}, {1, 1, 4, 3}, {0, 0, 6, 4}, {1, 0, 5, 4}, {0, 0, 6, 4}, {4, 2, 10, 6}};
    const Sheet of[] = {cells, cells, cells, cells, runs, runs, opaque, opaque, lost, lost, busy, cells};
    for (std::int32_t i = 0; i < 240; ++i) {
        const std::size_t s = static_cast<std::size_t>(i * 5) % std::size(sources);
        copies.push_back({of[s], sources[s], (i * 7) % (target_w + 12) - 6, (i * 13) % (target_h + 10) - 5});
    }
    copies.push_back({cells, {0, 0, 8, 6}, 200, 30});
    copies.push_back({runs, {0, 0, 16, 5}, 10, -40});
    return copies;
}

std::string routine_of(std::size_t i) { return "copy " + std::to_string(i); }

// What can go wrong with the copies of a frame, and what else is drawn
// among them. Whatever happens after a copy is asked for does not change
// what that copy does: it is made as if made when asked for.
struct Trouble {
    const char* name;
    bool fail_first;   // the target's first copy fails
    bool hold_dc;      // the busy sheet has a device context out
    bool inside_only;  // only the copies inside both surfaces, all kept
                       // until the end (none made at once)
    // Before the copy of this place, if any: the lost sheet is lost; the
    // target's next copy fails; a line is drawn on the target's device
    // context across many bands.
    std::optional<std::size_t> lose_at, fail_at, draw_at;
};
const Trouble troubles[] = {
    {"no trouble", false, false, false, {}, {}, {}},
    {"a failing copy and a busy sheet", true, true, false, {}, {}, {}},
    {"a failing copy, a busy sheet and one lost while its copies are kept", true, true, true, 40, {}, {}},
    {"a sheet lost between copies made at once", false, false, false, 100, {}, {}},
    {"a copy failing and drawing on the device context mid-frame", false, false, false, {}, 77, 150},
    {"drawing on the device context before the copies it crosses are kept", false, true, true, 60, 20, 30},
};

// The line drawn on the target's device context: from its top left to its
// bottom right, through every band.
void draw_across(DirectDrawSurface& target) {
    DeviceContext* dc = target.get_dc();
    auto pen = create_pen(PS_SOLID, 3, colorref(10, 200, 30));
    dc->select_pen(pen);
    dc->move_to(1, 2);
    dc->line_to(target_w - 3, target_h - 1);
    target.release_dc(dc);
}

// What happens before the copy of place i, in both runs.
template <class Make>
void before_copy(const Trouble& t, std::size_t i, Surfaces& s, Make make_kept) {
    if (t.lose_at == i) s.sheets[lost]->force_lost();
    if (t.fail_at == i) s.target->fail_next_copy(DDERR_GENERIC);
    if (t.draw_at == i) {
        make_kept();
        draw_across(*s.target);
    }
}

std::vector<Copy> copies_for(const Trouble& t, const std::vector<Copy>& all) {
    if (!t.inside_only) return all;
    Surfaces s;
    std::vector<Copy> inside;
    for (const Copy& c : all)
        if (c.source.intersect(s.sheets[c.sheet]->pixels().bounds()) == c.source &&
            Rect::from_size(c.x, c.y, c.source.width(), c.source.height()).intersect(s.target->pixels().bounds()) ==
                Rect::from_size(c.x, c.y, c.source.width(), c.source.height()))
            inside.push_back(c);
    return inside;
}

using Reports = std::vector<std::pair<std::string, HRESULT>>;

struct Result {
    PixelStore pixels;
    std::uint64_t clipped;
    Reports reports;
};

// The copies made one after another, each as it is asked for.
Result one_after_another(const Trouble& t, const std::vector<Copy>& copies, const std::vector<std::string>& routines) {
    Surfaces s;
    DeviceContext* dc = t.hold_dc ? s.sheets[busy]->get_dc() : nullptr;
    if (t.fail_first) s.target->fail_next_copy(DDERR_GENERIC);
    Reports reports;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        before_copy(t, i, s, [] {});
        const Copy& c = copies[i];
        const HRESULT code =
            render::DRAWING_ROUTINES::blit_sprite_to_surface(*s.target, c.x, c.y, *s.sheets[c.sheet], c.source, true, true);
        if (code != DD_OK) reports.emplace_back(routines[i], code);
    }
    if (dc) s.sheets[busy]->release_dc(dc);
    return {s.target->pixels().pixels(), s.target->clipped_copies(), reports};
}

}  // namespace

TEST(BandsOnThreads, AnyBandsOnAnyThreadsLeaveWhatCopiesMadeOneAfterAnotherLeave) {
    const std::thread::id caller = std::this_thread::get_id();
    for (const Trouble& t : troubles) {
        const std::vector<Copy> copies = copies_for(t, frame_copies());
        std::vector<std::string> routines;
        for (std::size_t i = 0; i < copies.size(); ++i) routines.push_back(routine_of(i));
        const Result expected = one_after_another(t, copies, routines);
        ASSERT_EQ(expected.clipped > 0, !t.inside_only) << t.name;
        // The first copy fails, or one mid-frame, and every copy from the
        // busy sheet.
        ASSERT_EQ(expected.reports.empty(), !t.fail_first && !t.fail_at && !t.hold_dc) << t.name;
        if (t.hold_dc) {
            ASSERT_GT(expected.reports.size(), 2u) << t.name;
        }
        // Helpers held: the system never runs them, and the bands they
        // would make are made by the others or the calling thread.
        for (const bool refused : {false, true})
            for (const std::optional<std::int32_t> rows : {std::optional<std::int32_t>{1}, {7}, {64}, {}})
                for (unsigned threads = 1; threads <= 4; ++threads)
                for (const unsigned held : {0u, 1u, 3u}) {
                    if (held > 0 && (refused || threads < 3)) continue;
                    const std::string where = std::string(t.name) + ", bands of " + std::to_string(rows.value_or(-1)) + ", " +
                                              std::to_string(threads) + " threads" + (refused ? ", helpers refused" : "") +
                                              ", " + std::to_string(held) + " held";
                    std::unique_ptr<support::RefusedHelpers> no_helpers;
                    if (refused) no_helpers = std::make_unique<support::RefusedHelpers>();
                    Surfaces s;
                    const PixelStore before = s.target->pixels().pixels();
                    std::vector<Rect> told;
                    bool told_elsewhere = false;
                    s.target->pixels().set_change_listener([&](const Rect& r) {
                        told.push_back(r);
                        told_elsewhere = told_elsewhere || std::this_thread::get_id() != caller;
                    });
                    BandedCopies b;
                    b.set_band_rows(rows);
                    b.set_threads(threads);
                    b.set_held_helpers(held);
                    Reports reports;
                    bool reported_elsewhere = false;
                    b.start(*s.target, [&](const std::string& r, HRESULT code) {
                        reports.emplace_back(r, code);
                        reported_elsewhere = reported_elsewhere || std::this_thread::get_id() != caller;
                    });
                    ASSERT_TRUE(b.keeping());
                    DeviceContext* dc = t.hold_dc ? s.sheets[busy]->get_dc() : nullptr;
                    if (t.fail_first) s.target->fail_next_copy(DDERR_GENERIC);
                    for (std::size_t i = 0; i < copies.size(); ++i) {
                        // Drawing on the device context makes the copies
                        // kept first, as the map's drawing does.
                        before_copy(t, i, s, [&] { b.make(); });
                        const Copy& c = copies[i];
                        const HRESULT code = b.copy(*s.target, *s.sheets[c.sheet], c.source, c.x, c.y, routines[i]);
                        if (code != DD_OK) reports.emplace_back(routines[i], code);
                    }
                    b.stop();
                    if (dc) s.sheets[busy]->release_dc(dc);

                    EXPECT_EQ(s.target->pixels().pixels(), expected.pixels) << where;
                    EXPECT_EQ(s.target->clipped_copies(), expected.clipped) << where;
                    EXPECT_EQ(reports, expected.reports) << where;
                    EXPECT_FALSE(reported_elsewhere) << where;
                    EXPECT_FALSE(told_elsewhere) << where;
                    // Every pixel that changed lies in an area told.
                    const PixelStore& after = s.target->pixels().pixels();
                    for (std::int32_t y = 0; y < target_h; ++y)
                        for (std::int32_t x = 0; x < target_w; ++x) {
                            const std::size_t at = static_cast<std::size_t>(y * target_w + x);
                            if (after[at] == before[at]) continue;
                            const bool in_told =
                                std::any_of(told.begin(), told.end(), [&](const Rect& r) { return r.contains(Point{x, y}); });
                            ASSERT_TRUE(in_told) << where << ": (" << x << ", " << y << ") changed untold";
                        }
                }
    }
}

// A sheet changed between two frames is read as it is now, though its runs
// were found for the frame before; and a clip area within the target
// bounds every band.
TEST(BandsOnThreads, ASheetChangedBetweenFramesAndAClipAreaAreRespected) {
    std::vector<Copy> copies;
    for (std::int32_t i = 0; i < 120; ++i)
        copies.push_back({i % 2 ? runs : cells, i % 2 ? Rect{0, 0, 16, 5} : Rect{0, 0, 8, 6}, (i * 11) % 40, (i * 17) % 130});
    for (const unsigned threads : {1u, 3u}) {
        Surfaces one, banded;
        const Rect clip{5, 9, 41, 121};
        for (Surfaces* s : {&one, &banded}) {
            auto clipper = s->dd.create_clipper(0);
            clipper->set_clip_rect(clip);
            s->target->set_clipper(clipper);
        }
        BandedCopies b;
        b.set_band_rows(7);
        b.set_threads(threads);
        const std::string routine = "copy";
        for (int frame = 0; frame < 2; ++frame) {
            if (frame == 1) {
                // The sheets' second picture: other colours, other runs.
                for (Surfaces* s : {&one, &banded}) {
                    Surfaces::paint(*s->sheets[cells], [](std::int32_t x, std::int32_t y) {
                        return (x + 2 * y) % 4 == 1 ? key : 0x00777700u + static_cast<std::uint32_t>(x * 8 + y);
                    });
                    s->sheets[runs]->pixels().set_pixel(0, 3, 0x00123456);
                    s->sheets[runs]->pixels().set_pixel(15, 0, 0x00654321);
                    s->sheets[runs]->pixels().changed(s->sheets[runs]->pixels().bounds());
                }
            }
            for (const Copy& c : copies)
                render::DRAWING_ROUTINES::blit_sprite_to_surface(*one.target, c.x, c.y, *one.sheets[c.sheet], c.source, true, true);
            b.start(*banded.target, {});
            for (const Copy& c : copies) b.copy(*banded.target, *banded.sheets[c.sheet], c.source, c.x, c.y, routine);
            b.stop();
            EXPECT_EQ(banded.target->pixels().pixels(), one.target->pixels().pixels()) << threads << " threads, frame " << frame;
            EXPECT_EQ(banded.target->clipper()->clip_rect(), clip);
        }
    }
}

// A copy from a picture that the target shares reads what the copies
// before it drew, as when made one after another.
TEST(BandsOnThreads, ACopyFromTheTargetsOwnPixelsFollowsTheCopiesBeforeIt) {
    Surfaces one, banded;
    const std::vector<Copy> before = {{cells, {0, 0, 8, 6}, 2, 2}, {runs, {0, 0, 16, 5}, 20, 30}};
    BandedCopies b;
    b.set_threads(2);
    b.set_band_rows(4);
    b.start(*banded.target, {});
    const std::string routine = "copy";
    auto alias = banded.dd.create_surface_on(banded.target->shared_pixels(), offscreen(target_w, target_h));
    auto alias_one = one.dd.create_surface_on(one.target->shared_pixels(), offscreen(target_w, target_h));
    for (const Copy& c : before) {
        render::DRAWING_ROUTINES::blit_sprite_to_surface(*one.target, c.x, c.y, *one.sheets[c.sheet], c.source, true, true);
        b.copy(*banded.target, *banded.sheets[c.sheet], c.source, c.x, c.y, routine);
    }
    render::DRAWING_ROUTINES::blit_sprite_to_surface(*one.target, 30, 80, *alias_one, {0, 0, 16, 40}, true, true);
    b.copy(*banded.target, *alias, {0, 0, 16, 40}, 30, 80, routine);
    b.stop();
    EXPECT_EQ(banded.target->pixels().pixels(), one.target->pixels().pixels());
}
