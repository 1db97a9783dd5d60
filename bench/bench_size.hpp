// The benchmarks' sizes. A Release run measures the figures as written. The
// test build's smoke run (CTest sets HARKMOOR_BENCH_SMOKE) runs every
// benchmark once on a small campaign, so that the benchmarks keep compiling
// and working without the minutes the full sizes take under the sanitizers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace bench {

inline bool smoke_run() {
    static const bool smoke = [] {
        const char* value = std::getenv("HARKMOOR_BENCH_SMOKE");
        return value && *value && std::string_view(value) != "0";
    }();
    return smoke;
}

// A length of the largest campaign (a map side, a tile position, a number of
// lines or steps), an eighth of it in a smoke run: the 512 by 256 map becomes
// 64 by 32, still larger than the editor's view.
inline std::int32_t bench_size(std::int32_t release) {
    return smoke_run() ? std::max<std::int32_t>(1, release / 8) : release;
}

// A number that grows with the map's area (units on the map, selected tiles).
inline std::int32_t bench_area(std::int32_t release) {
    return smoke_run() ? std::max<std::int32_t>(1, release / 64) : release;
}

// The iterations a benchmark asks for; one in a smoke run.
inline std::int64_t bench_iterations(std::int64_t release) { return smoke_run() ? 1 : release; }

}  // namespace bench
