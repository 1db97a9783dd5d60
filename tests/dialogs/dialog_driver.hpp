// Drives the editor's dialogs headless, as a user would: open one by its
// command, type, tick, pick a row, step a spinner, answer the next box,
// press OK, Cancel or Escape or close it, and read its controls.
//
// The steps are given first and run once the dialog is on screen:
//
//   DialogDriver d(headless, registry);
//   d.type(3603, "12").step(3606, line_up, 2).press_ok();
//   int result = d.open(texts::command::select_map_position);
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.hpp"
#include "platform/headless_backend.hpp"
#include "shell/dialog_registry.hpp"

class DialogDriver {
public:
    // Shows a command's dialog (the second argument shows it and answers
    // its result) as the editor's command would around it.
    using CommandRunner = std::function<int(int command, const std::function<int()>& show)>;

    DialogDriver(platform::HeadlessBackend& headless, shell::DialogRegistry& registry, CommandRunner runner = {})
        : headless_(headless), registry_(registry), runner_(std::move(runner)) {}

    // The user replaces the edit box's text by typing.
    DialogDriver& type(int id, std::string text) {
        return then([id, text](platform::Dialog& d) { d.control<platform::EditBox>(id).user_type_over(text); });
    }
    // The user puts the whole text in at once (pasting it over the old one):
    // one notification.
    DialogDriver& paste(int id, std::string text) {
        return then([id, text](platform::Dialog& d) { d.control<platform::EditBox>(id).user_edit(text); });
    }
    DialogDriver& tick(int id) {
        return then([id](platform::Dialog& d) { d.control<platform::CheckBox>(id).user_click(); });
    }
    DialogDriver& pick(int id, int row) {
        return then([id, row](platform::Dialog& d) { d.control<platform::ListBox>(id).user_click(row); });
    }
    // A scroll code sent n times by the bar, as its arrows and thumb send them.
    DialogDriver& step(int bar_id, int code, int times = 1) {
        return then([bar_id, code, times](platform::Dialog& d) {
            auto& bar = d.control<platform::ScrollBar>(bar_id);
            for (int i = 0; i < times; ++i) bar.user_request(code, bar.position());
        });
    }
    // The answer of the next message box shown.
    DialogDriver& answer_next_box(int answer) {
        return then([this, answer](platform::Dialog&) { headless_.answer_box(answer); });
    }
    DialogDriver& press_ok() { return press(1); }
    DialogDriver& press_cancel() { return press(2); }
    DialogDriver& press(int button_id) {
        return then([button_id](platform::Dialog& d) { d.control<platform::PushButton>(button_id).user_click(); });
    }
    DialogDriver& press_escape() {
        return then([](platform::Dialog& d) { d.user_press_escape(); });
    }
    // The user goes to another program and comes back to the dialog, which
    // is then activated again.
    DialogDriver& come_back() {
        return then([](platform::Dialog& d) {
            platform::Window::activate_window(nullptr);
            d.user_activated();
        });
    }
    DialogDriver& close_box() {
        return then([](platform::Dialog& d) { d.on_close(); });
    }
    // Any other look or action, in its turn.
    DialogDriver& then(std::function<void(platform::Dialog&)> step) {
        steps_.push_back(std::move(step));
        return *this;
    }

    // Shows the dialog of the command through the registry (and the runner,
    // when one was given), runs the steps on it, and answers its result. The
    // steps are used up.
    int open(int command) {
        const shell::RegisteredDialog* entry = shell::registered_dialog_for_command(command);
        if (!entry) throw std::logic_error("no dialog for command " + std::to_string(command));
        schedule();
        const auto show = [&] { return registry_.modal_dialog(entry->accessor).activate(); };
        return runner_ ? runner_(command, show) : show();
    }
    // Runs the steps on the next dialog the program shows (a command that
    // shows one, run by the test).
    void schedule() {
        headless_.script_dialog([steps = std::move(steps_)](platform::Dialog& d) {
            for (const auto& s : steps) s(d);
        });
        steps_.clear();
    }

    // Controls of a registry dialog, read after it closed.
    template <class T = platform::Control>
    T& control(std::string_view accessor, int id) {
        return registry_.dialog(accessor).control<T>(id);
    }

private:
    platform::HeadlessBackend& headless_;
    shell::DialogRegistry& registry_;
    std::vector<std::function<void(platform::Dialog&)>> steps_;
    CommandRunner runner_;
};
