/*
 * Both calls hand straight to the current backend, which runs the loop.
 */
#include "platform/message_loop.hpp"

#include "platform/backend.hpp"

namespace platform {

int run_message_loop() {
    return backend().run_message_loop();
}

void post_quit_message(int code) {
    backend().post_quit(code);
}

}  // namespace platform
