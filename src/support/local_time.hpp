// A local date and time of day, as the system clock gives it; it stamps the
// lines of the error log.
#pragma once

#include <cstdint>

namespace support {

struct LocalTime {
    std::int32_t year = 1970, month = 1, day = 1;   // month 1 to 12, day 1 to 31
    std::int32_t hour = 0, minute = 0, second = 0;  // hour 0 to 23
};

// The system's local time now.
LocalTime system_local_time();

}  // namespace support
