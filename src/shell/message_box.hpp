// The message box object that a window or the dialogs share: it shows a box
// for an owner and keeps the answer of the last box shown.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Window;
}

namespace shell {

class MessageBox {
public:
    // Shows the box and answers the button pressed (1 OK, 2 Cancel, 6 Yes, 7 No).
    std::int32_t show(platform::Window* owner, const std::string& text, const std::string& caption,
                      std::uint32_t style);
    // The answer of the last box shown; 0 before the first.
    std::int32_t result() const { return result_; }

private:
    std::int32_t result_ = 0;
};

}  // namespace shell
