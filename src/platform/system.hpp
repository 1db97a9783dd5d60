// What the editor asks of the system: the screen, the clock, the version of
// the operating system, the pointer and the keys, and the fixed measures of
// window frames. Each answer comes from the installed backend, so tests fix
// them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend.hpp"
#include "platform/geometry.hpp"

namespace platform {

// Frame measures in pixels. The model lays windows out with them; the Qt
// backend sizes client areas to match, so the arithmetic of the editor's
// layout holds on every display.
struct SystemMetrics {
    int frame_x = 4;          // sizing frame
    int frame_y = 4;
    int fixed_frame_x = 3;    // frame of a window that cannot be sized
    int fixed_frame_y = 3;
    int caption = 19;         // caption bar
    int small_caption = 16;   // caption bar of a tool window
    int menu = 19;            // one line of menu bar
    int vertical_scroll_width = 17;
};
const SystemMetrics& system_metrics();

Size screen_size();
int screen_bits_per_pixel();
// Milliseconds since the system started, wrapping at 2^32.
std::uint32_t tick_count();
LocalTime local_time();
// "major.minor.build" of the operating system.
std::string os_version_text();
// Waits without handling any window message.
void sleep_milliseconds(int milliseconds);
// Runs the paint handlers that are due, and nothing else.
void process_pending_paints();
Point cursor_position();
bool is_key_down(int virtual_key);

// The real clock and system, for backends that run on it.
std::uint32_t system_tick_count();
LocalTime system_local_time();
std::string system_os_version_text();

}  // namespace platform
