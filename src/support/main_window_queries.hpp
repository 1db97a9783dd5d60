// What the error log, the map's drawing, the shell's dialogs, the
// campaign-file routines and the editor's commands all ask of the main
// window in the same words: its folder, its size, the screen's depth, its
// message boxes, its texts and its fatal logger. Each is declared once,
// here, so that every interface that needs one takes it from this base and
// the window answers it in one sense everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/failure.hpp"

namespace support {

// The program's folder, ending in a separator.
class ProgramFolder {
public:
    virtual ~ProgramFolder() = default;
    virtual std::string execution_path() const = 0;
};

// The main window's size in pixels.
class MainWindowSize {
public:
    virtual ~MainWindowSize() = default;
    virtual std::int32_t main_window_width() const = 0;
    virtual std::int32_t main_window_height() const = 0;
};

// The screen's current colour depth in bits per pixel.
class ScreenDepth {
public:
    virtual ~ScreenDepth() = default;
    virtual std::int32_t screen_bits_per_pixel() = 0;
};

// A modal box owned by the main window; answers the button pressed.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual int message_box(const std::string& text, const std::string& caption, std::uint32_t style) = 0;
};

// The current text of a localisation key.
class LocalizedTexts {
public:
    virtual ~LocalizedTexts() = default;
    virtual std::string localized_text(std::string_view key) const = 0;
};

// The fatal error log: writes the failure under `name`, shows it and ends
// the program. A stand-in of a test may return; the caller then goes on as
// if the program had ended (a guarded routine passes the failure on).
class FatalErrorLog {
public:
    virtual ~FatalErrorLog() = default;
    virtual void log_fatal_error(const std::string& name, const std::string& text, FailureKind kind) = 0;
};

}  // namespace support
