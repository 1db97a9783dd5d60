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
#include "support/error_log_line.hpp"
#include "support/failure.hpp"
#include "support/main_window_queries.hpp"
#include "texts/settings_text.hpp"

namespace shell {

// Its texts (`localized_text`), the fatal logger (`log_fatal_error`: writes
// the failure to the error log, shows it and ends the program), the
// non-fatal one (`log_error`: the program goes on), the program's folder
// (`execution_path`) and the screen's depth come from the bases that the
// window's other interfaces share.
class MainWindowServices : public support::LocalizedTexts,
                           public support::FatalErrorLog,
                           public support::ErrorReporter,
                           public support::ProgramFolder,
                           public support::ScreenDepth {
public:
    // The settings of "editor.ini" as last loaded.
    virtual texts::SETTINGS_TEXT& settings() = 0;
    // The screen's size when the program started.
    virtual std::int32_t original_screen_width() = 0;
    virtual std::int32_t original_screen_height() = 0;
    // The display modes the screen offers, in the order the display lists
    // them.
    virtual std::vector<platform::DisplayMode> display_modes() = 0;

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
    } catch (const std::exception& failure) {
        log.log_fatal_error(name, failure.what(), support::FailureKind::run_time);
    }
}

}  // namespace shell
