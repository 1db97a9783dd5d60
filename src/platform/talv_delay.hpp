// Waiting on the user-interface thread: no input and no timer tick is
// handled meanwhile, only pending painting, so that a window repaints after
// a box has closed over it.
#pragma once

#include <cstdint>

namespace platform {

class TALV_DELAY {
public:
    // Returns when at least `milliseconds` have passed; at once for 0.
    static void delay(std::int32_t milliseconds);
};

}  // namespace platform
