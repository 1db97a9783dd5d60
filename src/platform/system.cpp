/*
 * Routes each system question to the installed backend. It also supplies the real monotonic clock,
 * local time and kernel version for backends that use them.
 */
#include "platform/system.hpp"

#include <sys/utsname.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace platform {

const SystemMetrics& system_metrics() {
    static const SystemMetrics m;
    return m;
}

Size screen_size() {
    return backend().screen_size();
}

int screen_bits_per_pixel() {
    return backend().screen_bits_per_pixel();
}

std::uint32_t tick_count() {
    return backend().tick_count();
}

LocalTime local_time() {
    return backend().local_time();
}

std::string os_version_text() {
    return backend().os_version();
}

void sleep_milliseconds(int milliseconds) {
    // Zero or negative waits return at once without calling the backend.
    if (milliseconds > 0) backend().sleep(milliseconds);
}

void process_pending_paints() {
    backend().process_pending_paints();
}

Point cursor_position() {
    return backend().cursor_position();
}

bool is_key_down(int virtual_key) {
    return backend().key_down(virtual_key);
}

std::uint32_t system_tick_count() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::uint64_t ms = std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1000000u;
    // Truncating to 32 bits makes the count wrap after about 49.7 days, which is 2^32
    // milliseconds.
    return std::uint32_t(ms);
}

LocalTime system_local_time() { return support::system_local_time(); }

std::string system_os_version_text() {
    utsname names{};
    if (uname(&names) != 0) return "0.0.0";
    // The kernel release begins "major.minor.patch"; anything after is dropped.
    int major = 0, minor = 0, build = 0;
    // A release with fewer than three numbers keeps 0 for the rest, so two numbers give a build of
    // 0. A release with no leading number gives "0.0.0".
    if (std::sscanf(names.release, "%d.%d.%d", &major, &minor, &build) < 1) return "0.0.0";
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build);
}

}  // namespace platform
