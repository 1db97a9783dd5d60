/*
 * Implements a polled period timer on the platform tick count; each expiry reported restarts the
 * period from the current tick.
 */
#include "platform/talv_timer.hpp"

#include "platform/system.hpp"

namespace platform {

std::int32_t TALV_TIMER::tick_count() {
    return std::int32_t(platform::tick_count());
}

void TALV_TIMER::start() {
    started_ = true;
    start_time_ = tick_count();
}

bool TALV_TIMER::has_expired() {
    // Unsigned subtraction survives the wrap: started at 0xFFFFFFF0 and now at 0x10, `passed` is
    // 0x20, that is 32.
    std::uint32_t passed = std::uint32_t(tick_count()) - std::uint32_t(start_time_);
    // A delay of zero or less expires on every poll.
    if (delay_ > 0 && passed < std::uint32_t(delay_)) return false;
    start_time_ = tick_count();
    return true;
}

}  // namespace platform
