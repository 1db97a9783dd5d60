/*
 * Adds days to a compact date (year above bit 16, month in bits 8 to 15, day in the low byte)
 * through std::chrono's civil calendar. Negative days step backwards. Invalid dates fail.
 */
#include "engine/numbers.hpp"

#include <chrono>
#include <string>

#include "engine/engine_failure.hpp"

namespace engine {

std::int32_t compact_date_plus_days(std::int32_t compact, std::int32_t days) {
    using namespace std::chrono;
    const int y = compact >> 16;
    const unsigned m = static_cast<unsigned>((compact >> 8) & 0xFF), d = static_cast<unsigned>(compact & 0xFF);
    const year_month_day date{year{y}, month{m}, day{d}};
    if (!date.ok())
        fail("not a calendar date: " + std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d));
    const year_month_day next{sys_days{date} + std::chrono::days{days}};
    // The bound 32767 keeps the packed result within int32: 32767 * 65536 + 12 * 256 + 31 is
    // 2147421215.
    if (!next.ok() || static_cast<int>(next.year()) < 0 || static_cast<int>(next.year()) > 32767)
        fail("date out of range after adding " + std::to_string(days) + " days");
    return static_cast<int>(next.year()) * 65536 + static_cast<int>(static_cast<unsigned>(next.month())) * 256 +
           static_cast<int>(static_cast<unsigned>(next.day()));
}

}  // namespace engine
