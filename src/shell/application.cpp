/*
 * Holds the one application of the process and runs it. make records it as current, registers the
 * program bitmaps and builds the main window through the maker at the first main_window call. It
 * then marks that window as the platform's main window and runs the loop only when the window's
 * start-up checks passed.
 */
#include "shell/application.hpp"

#include <stdexcept>

#include "platform/message_loop.hpp"
#include "shell/program_bitmaps.hpp"

namespace shell {

namespace {
// A function-local static, so the pointer is null until make runs; the destructor clears it only
// while it still points at that object.
APPLICATION*& current_application() {
    static APPLICATION* a = nullptr;
    return a;
}
}  // namespace

APPLICATION::APPLICATION(MainWindowMaker maker) : maker_(std::move(maker)) {}

APPLICATION::~APPLICATION() {
    if (main_window_) platform::Window::set_main_window(nullptr);
    if (current_application() == this) current_application() = nullptr;
}

APPLICATION* APPLICATION::current() {
    return current_application();
}

void APPLICATION::make() {
    current_application() = this;
    create_common_controls();
    register_program_bitmaps();
    ApplicationWindow& window = main_window();
    // Destroying this window ends the message loop.
    platform::Window::set_main_window(&window);
    if (is_main_window_runable()) run();
}

ApplicationWindow& APPLICATION::main_window() {
    if (!main_window_) {
        main_window_ = maker_();
        if (!main_window_) throw std::logic_error("the application was given no main window");
        main_window_->make();
    }
    return *main_window_;
}

bool APPLICATION::is_main_window_runable() {
    return main_window().runable();
}

void APPLICATION::run() {
    ApplicationWindow& window = main_window();
    if (window.exists()) window.show();
    message_loop();
}

void APPLICATION::message_loop() {
    platform::run_message_loop();
}

}  // namespace shell
