#include "platform/talv_delay.hpp"

#include "platform/system.hpp"
#include "platform/talv_timer.hpp"

namespace platform {

void TALV_DELAY::delay(std::int32_t milliseconds) {
    TALV_TIMER timer;
    timer.set_delay(milliseconds);
    timer.start();
    while (!timer.has_expired()) {
        process_pending_paints();
        // A short sleep instead of spinning keeps the processor free.
        sleep_milliseconds(1);
    }
}

}  // namespace platform
