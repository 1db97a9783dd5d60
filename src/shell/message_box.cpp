/*
 * Shows a platform message box for the owner and records the answer, so result() can report it
 * later.
 */
#include "shell/message_box.hpp"

#include "platform/message_box.hpp"

namespace shell {

std::int32_t MessageBox::show(platform::Window* owner, const std::string& text, const std::string& caption,
                               std::uint32_t style) {
    result_ = platform::message_box(owner, text, caption, int(style));
    return result_;
}

}  // namespace shell
