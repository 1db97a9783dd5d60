// The error log and the failure loggers of the main window. Every failure
// that reaches a guard of a window or dialog operation is written as one line
// to "ERROR\errorlog.txt" in the program's folder, shown in a box, and, for
// the fatal logger, ends the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "support/error_log_line.hpp"
#include "support/failure.hpp"
#include "support/local_time.hpp"
#include "support/main_window_queries.hpp"

namespace shell {

using LocalTime = support::LocalTime;

// What the loggers take from the running program and its platform: besides
// the bases' program folder, screen depth, window size and the modal box
// owned by the main window (the loggers show their box with it and go on
// when it is closed), the time, the system and the display. The main window
// supplies it; tests supply their own.
class ErrorLogHost : public support::ProgramFolder,
                     public support::ScreenDepth,
                     public support::MainWindowSize,
                     public support::MessageBoxes {
public:
    virtual LocalTime local_time() = 0;
    // The operating system's version as "major.minor" or "major.minor.build".
    virtual std::string os_version_text() = 0;
    virtual bool full_screen() = 0;
    // The lower-case name of a display result code ("dderr_surfacelost"), or
    // none for a code without a name.
    virtual std::optional<std::string> directdraw_result_name(std::uint32_t code) = 0;

    // Destroys the main window (its destruction handlers run).
    virtual void destroy_main_window() = 0;
    // Ends the process with the exit code. Must not return; a test may throw.
    virtual void end_process(int exit_code) = 0;
};

class ErrorLog : public support::ErrorReporter {
public:
    static constexpr std::uint32_t error_box_style = 16;        // error icon, OK
    static constexpr std::uint32_t information_box_style = 64;  // information icon, OK

    explicit ErrorLog(ErrorLogHost& host) : host_(host) {}

    // Writes the line "FAILED(name):  text", shows it in an error box,
    // destroys the main window (unless the failure is in "on_destroy") and
    // ends the process with exit code 1. A failure the program raised itself
    // is written and shown the same way and then ends through
    // log_directsound_failure.
    [[noreturn]] void log_fatal_error(const std::string& name, const std::string& text,
                                      support::FailureKind kind = support::FailureKind::run_time);

    // Writes the line and shows the box; the program goes on.
    void log_error(const std::string& name, const std::string& text) override;

    // For a failed display call: ignores codes 0 and 0x80004001; otherwise
    // writes "DIRECTX FAILED(name):  " and the code's name, shows an
    // information box, and ends the program for the five fatal codes and for
    // codes without a name.
    void log_directx_failure(const std::string& name, std::uint32_t code);

    // Destroys the main window and ends the process with exit code 1, writing
    // and showing nothing.
    [[noreturn]] void log_directsound_failure(const std::string& name, std::uint32_t code);

    // Set while a fatal failure is being reported, so that paint and timer
    // handlers leave the screen alone behind the final box.
    bool die_error_raised() const { return die_error_raised_; }

    // The line for a failure, without its line end: the bracketed prefix
    // (date, time, system version, display, program version), a tab,
    // `marker`, the name, "):  " and the text.
    static std::string log_line(const LocalTime& time, const std::string& os_version, std::int32_t width,
                                std::int32_t height, std::int32_t bits_per_pixel, bool full_screen,
                                const std::string& marker, const std::string& name, const std::string& text);

    // Whether the display logger ends the program after this code.
    static bool fatal_directx_code(std::uint32_t code);

private:
    // Appends one line to the log. A log that cannot be written never keeps
    // the failure itself from being shown and handled: this never throws.
    void write_line(const std::string& marker, const std::string& name, const std::string& text) noexcept;
    [[noreturn]] void end(int exit_code);

    ErrorLogHost& host_;
    bool die_error_raised_ = false;
};

}  // namespace shell
