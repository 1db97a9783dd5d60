// The conventions every dialog of the editor follows: each operation guards
// itself and reports a failure through the main window's fatal logger under
// "<class name>: <operation>"; dialogs are centred on the screen; a rejected
// value is told in a warning box.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/window.hpp"
#include "support/failure.hpp"
#include "shell/main_window_services.hpp"

namespace shell {

// Runs `body`; a failure inside it goes to the main window's fatal logger
// named "<class_name>: <operation>" (the bare operation when class_name is
// empty). Without a main window the failure goes on to the caller.
template <class Body>
void run_guarded(MainWindowServices* main_window, std::string_view class_name, std::string_view operation,
                 Body&& body) {
    try {
        body();
    } catch (const support::Failure& failure) {
        if (!main_window) throw;
        std::string name = class_name.empty() ? std::string(operation)
                                              : std::string(class_name) + ": " + std::string(operation);
        main_window->log_fatal_error(name, failure.what(), failure.kind());
    } catch (const std::exception& failure) {
        if (!main_window) throw;
        std::string name = class_name.empty() ? std::string(operation)
                                              : std::string(class_name) + ": " + std::string(operation);
        main_window->log_fatal_error(name, failure.what(), support::FailureKind::run_time);
    }
}

// Moves the window to the middle of the screen without sizing it: left is
// half the screen's width less half the window's, top likewise, each half a
// whole number.
void center_on_screen(platform::Window& window);

// The text of a warning box: the "#WARNING=" text, ":  ", the warning's text
// and a tab.
std::string warning_text(const MainWindowServices& main_window, std::string_view warning_key);

}  // namespace shell
