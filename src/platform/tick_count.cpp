/*
 * Supplies the millisecond tick count: a replaceable function answers when one is set, otherwise
 * the steady clock, cut to its low 32 bits.
 */
#include "platform/tick_count.hpp"

#include <chrono>

namespace platform {

namespace {
std::function<std::uint32_t()>& source() {
    static std::function<std::uint32_t()> s;
    return s;
}
}  // namespace

std::uint32_t tick_count() {
    // An empty function tests false, so the steady clock answers.
    if (source()) return source()();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void set_tick_source(std::function<std::uint32_t()> s) { source() = std::move(s); }

}  // namespace platform
