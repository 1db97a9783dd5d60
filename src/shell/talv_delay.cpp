#include "shell/talv_delay.hpp"

#include "platform/system.hpp"
#include "shell/talv_timer.hpp"

namespace shell {

void TALV_DELAY::delay(std::int32_t milliseconds) {
    TALV_TIMER timer;
    timer.set_delay(milliseconds);
    timer.start();
    while (!timer.has_expired()) {
        platform::process_pending_paints();
        // A short sleep instead of spinning keeps the processor free.
        platform::sleep_milliseconds(1);
    }
}

}  // namespace shell
