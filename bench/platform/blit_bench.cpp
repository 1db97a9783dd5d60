// A full map frame: 1920 by 1080 pixels of staggered 128 by 64 tiles, five
// keyed layers, every cell copied with the source colour key.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/direct_draw.hpp"

using namespace platform;

namespace {

constexpr std::uint32_t key = 0xFF00FF;

bool in_diamond(int x, int y) {
    const int k = std::min(y, 63 - y);
    return 63 - 2 * k <= x && x <= 64 + 2 * k;
}

// A sheet of 10 by 8 tile cells; `coverage` picks which pixels of a diamond
// carry a picture (the tile layer covers all of it, the others a part).
SurfaceRef make_sheet(DirectDraw& dd, int layer) {
    auto sheet = dd.create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 1280, 512, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY});
    PixelBuffer& p = sheet->pixels();
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 1280; ++x) {
            const int cx = x % 128, cy = y % 64;
            bool opaque = in_diamond(cx, cy);
            if (layer == 1) opaque = opaque && ((cx - 40) * (cx - 40) / 4 + (cy - 30) * (cy - 30) < 100 || (cx - 80) * (cx - 80) / 4 + (cy - 36) * (cy - 36) < 80);  // two hills
            if (layer == 2) opaque = opaque && std::abs(cx - 2 * cy) < 4;                   // a river
            if (layer == 3) opaque = opaque && (std::abs(cy - 32) < 2 || std::abs(cx - 64) < 3);  // roads
            if (layer == 4) opaque = cx >= 36 && cx < 92 && cy >= 8 && cy < 48;  // a counter with its shadow
            p.set_pixel(x, y, opaque ? 0x00336699u + static_cast<std::uint32_t>(layer * 0x101010) : key);
        }
    p.changed(p.bounds());
    sheet->set_color_key(DDCKEY_SRCBLT, {key, key});
    // As the sheets are loaded: keyed, then their cells indexed.
    sheet->index_keyed_cells(128, 64);
    return sheet;
}

void full_frame_five_keyed_layers(benchmark::State& state) {
    Display display(1920, 1080, 32);
    DirectDraw dd(display);
    auto map = dd.create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 1920 + 128, 1080 + 64, DDSCAPS_OFFSCREENPLAIN});
    std::vector<SurfaceRef> sheets;
    for (int layer = 0; layer < 5; ++layer) sheets.push_back(make_sheet(dd, layer));
    const int columns = (1920 + 64) / 64, rows = (1080 + 64) / 64;
    std::int64_t copies = 0;
    const int only = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int layer = 0; layer < 5; ++layer)
            if (only < 0 || layer == only)
            for (int y = 0; y < rows; ++y)
                for (int parity = 0; parity < 2; ++parity)
                    for (int x = parity; x < columns; x += 2) {
                        const int cell = (x * 7 + y * 3 + layer) % 80;
                        const Rect src{(cell % 10) * 128, (cell / 10) * 64, (cell % 10) * 128 + 128, (cell / 10) * 64 + 64};
                        map->blt_fast(64 * x, 64 * y + 32 * parity, *sheets[static_cast<std::size_t>(layer)], src,
                                      DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
                        ++copies;
                    }
        benchmark::ClobberMemory();
    }
    state.counters["copies_per_frame"] = static_cast<double>(copies) / static_cast<double>(state.iterations());
    state.counters["clipped"] = static_cast<double>(map->clipped_copies());
}

// The same frame without keys: the copy itself, for comparison.
void full_frame_unkeyed_tile_layer(benchmark::State& state) {
    Display display(1920, 1080, 32);
    DirectDraw dd(display);
    auto map = dd.create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 1920 + 128, 1080 + 64, DDSCAPS_OFFSCREENPLAIN});
    auto sheet = make_sheet(dd, 0);
    const int columns = (1920 + 64) / 64, rows = (1080 + 64) / 64;
    for (auto _ : state) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                map->blt_fast(64 * x, 64 * y + 32 * (x % 2), *sheet, Rect{0, 0, 128, 64}, DDBLTFAST_WAIT);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(full_frame_five_keyed_layers)->Arg(-1)->Unit(benchmark::kMillisecond);
// One layer at a time (0 tiles, 1 terrain, 2 rivers, 3 roads, 4 counters).
BENCHMARK(full_frame_five_keyed_layers)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(full_frame_unkeyed_tile_layer)->Unit(benchmark::kMillisecond);
