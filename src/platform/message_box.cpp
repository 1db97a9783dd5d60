#include "platform/message_box.hpp"

#include "platform/backend.hpp"
#include "platform/window.hpp"

namespace platform {

int message_box(Window* owner, const std::string& text, const std::string& caption, int style) {
    if (owner && !owner->exists()) owner = nullptr;
    Window* was_active = Window::active_window();
    bool owner_was_enabled = owner && owner->enabled();
    if (owner_was_enabled) owner->enable(false);
    int answer = 0;
    // The box takes the activation while it is shown.
    Window::activate_window(nullptr);
    try {
        answer = backend().message_box(owner, text, caption, style);
    } catch (...) {
        if (owner_was_enabled && owner->exists()) owner->enable(true);
        Window::activate_window(was_active);
        throw;
    }
    if (owner_was_enabled && owner->exists()) owner->enable(true);
    // The box took the activation; it goes back to where it was.
    Window* back = owner ? owner : was_active;
    if (back && back->exists()) Window::activate_window(back);
    return answer;
}

}  // namespace platform
