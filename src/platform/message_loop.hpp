// The application's message loop: it hands the user's input and the timer
// ticks to the windows until the quit message, which destroying the main
// window (`Window::set_main_window`) posts.
#pragma once

namespace platform {

// Runs until the quit message; answers its code.
int run_message_loop();
void post_quit_message(int code);

}  // namespace platform
