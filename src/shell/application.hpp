// The root of the program: it exists for the whole run, makes the one main
// window (whose creation runs the start-up sequence), shows it when the
// start-up passed, and runs the message loop until the main window is
// destroyed. The process then ends with exit code 0; only the failure
// loggers end it with 1.
#pragma once

#include <functional>
#include <memory>

#include "shell/application_window.hpp"

namespace shell {

class APPLICATION {
public:
    using MainWindowMaker = std::function<std::unique_ptr<ApplicationWindow>()>;

    // `maker` gives the main window object; `make` runs its creation.
    explicit APPLICATION(MainWindowMaker maker);
    ~APPLICATION();

    // The whole run: the main window, then the loop when it may run.
    void make();
    // Nothing to load: the common controls are part of the platform layer.
    void create_common_controls() { common_controls_ready_ = true; }
    // The main window, made and set up at the first call.
    ApplicationWindow& main_window();
    bool is_main_window_runable();
    // Shows the main window and runs the loop until it is destroyed.
    void run();
    void message_loop();

    // The application of this process, while one exists.
    static APPLICATION* current();
    bool idle_action_enabled() const { return false; }
    bool common_controls_ready() const { return common_controls_ready_; }

private:
    MainWindowMaker maker_;
    std::unique_ptr<ApplicationWindow> main_window_;
    bool common_controls_ready_ = false;
};

}  // namespace shell
