// What the shell's dialogs use of the main window, their `parent_window`:
// its texts, its settings, its failure logger, its folder and its display.
// The main window implements it; a dialog whose parent is not such a window
// has no `parent_window`. Tests implement it with a small fake.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/direct_draw.hpp"
#include "support/failure.hpp"
#include "texts/settings_text.hpp"

namespace shell {

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // The current text of a localisation key.
    virtual std::string localized_text(std::string_view key) const = 0;
    // Writes the failure to the error log, shows it and ends the program.
    [[noreturn]] virtual void log_fatal_error(const std::string& name, const std::string& text,
                                              support::FailureKind kind) = 0;
    // Writes the failure to the error log and shows it; the program goes on.
    virtual void log_error(const std::string& name, const std::string& text) = 0;
    // The program's folder, ending in a separator.
    virtual std::string execution_path() = 0;
    // The settings of "editor.ini" as last loaded.
    virtual texts::SETTINGS_TEXT& settings() = 0;
    // The screen's size when the program started.
    virtual std::int32_t original_screen_width() = 0;
    virtual std::int32_t original_screen_height() = 0;
    // The display modes the screen offers, in the order the display lists
    // them, and its current bits per pixel.
    virtual std::vector<platform::DisplayMode> display_modes() = 0;
    virtual std::int32_t screen_bits_per_pixel() = 0;

    // Writes a choice into its line of "editor.ini" (found by its key, as
    // the settings are read). A settings file that cannot take it does not
    // end the program: the failure is shown under `routine` with the
    // non-fatal box, which says that the choice holds until the editor is
    // closed, and the settings keep it for this run. Answers whether the file
    // holds the choice now.
    bool write_setting(const std::string& routine, std::string_view key, std::int32_t value);
};

// Runs `body`; a failure inside it goes to the fatal logger under `name`.
template <class Body>
void guarded(MainWindowServices& log, const char* name, Body&& body) {
    try {
        body();
    } catch (const support::Failure& failure) {
        log.log_fatal_error(name, failure.what(), failure.kind());
    } catch (const platform::DirectDrawFailure& failure) {
        log.log_fatal_error(name, failure.what(), support::FailureKind::com);
    } catch (const std::exception& failure) {
        log.log_fatal_error(name, failure.what(), support::FailureKind::run_time);
    }
}

}  // namespace shell
