// A millisecond timer that a caller polls: started, it answers on each poll
// whether its delay has passed, and every expiry starts the next period.
#pragma once

#include <cstdint>

namespace platform {

class TALV_TIMER {
public:
    void set_delay(std::int32_t milliseconds) { delay_ = milliseconds; }
    // The system's tick count in milliseconds (32 bits, wrapping).
    static std::int32_t tick_count();
    void start();
    // False while less than `delay` milliseconds passed since the period
    // began; otherwise begins the next period and answers true. Measured by
    // the difference of tick counts, so the wrap of the count is harmless.
    bool has_expired();

    bool started() const { return started_; }
    std::int32_t delay() const { return delay_; }
    std::int32_t start_time() const { return start_time_; }

private:
    bool started_ = false;
    std::int32_t delay_ = 0;
    std::int32_t start_time_ = 0;
};

}  // namespace platform
