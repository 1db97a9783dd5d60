// The three things a keyed copy does to a run of a row's pixels, each done
// the plain way or, on processors that have them, with the widest vectors:
// the copies take the wide way wherever the processor allows it. For tests,
// which hold the two to the same result.
#pragma once

#include <cstdint>

#include "platform/direct_draw.hpp"

namespace platform::pixel_runs {

enum class Width { plain, wide };

// Whether this processor has the wide way (else `wide` does as `plain`).
bool wide_available();

// Writes `value` to out[0, n).
void fill(std::uint32_t* out, std::uint32_t value, std::int32_t n, Width width);
// Copies in[0, n) to out[0, n).
void copy(std::uint32_t* out, const std::uint32_t* in, std::int32_t n, Width width);
// Copies the pixels of in[0, n) whose colour bits (`mask`) lie outside
// `key`'s range to out; leaves the others as they were.
void select(std::uint32_t* out, const std::uint32_t* in, std::int32_t n, std::uint32_t mask, const ColorKey& key,
            Width width);

}  // namespace platform::pixel_runs
