/*
 * Writes one choice into editor.ini in the program's folder; any std::exception from the settings
 * becomes a non-fatal log entry and a false answer.
 */
#include "shell/main_window_services.hpp"

#include <exception>

namespace shell {

bool MainWindowServices::write_setting(const std::string& routine, std::string_view key, std::int32_t value) {
    const std::string file_name = execution_path() + "editor.ini";
    try {
        settings().change_setting(key, value, file_name);
        return true;
    } catch (const std::exception& e) {
        // The full setting line is quoted so the user sees which choice went unstored.
        log_error(routine, std::string(e.what()) + ".  \"" + texts::SETTINGS_TEXT::setting_line(key, value) +
                               "\" holds until the editor is closed, but is not stored.");
    }
    return false;
}

}  // namespace shell
