// The millisecond clock (the stand-in for GetTickCount): wraps around after
// 2^32 milliseconds; tests may put a clock of their own in its place.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

std::uint32_t tick_count();
// Replaces the clock (an empty function restores the real one).
void set_tick_source(std::function<std::uint32_t()> source);

}  // namespace platform
