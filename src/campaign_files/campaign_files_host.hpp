// What the campaign-file routines take from the main window: its message
// boxes, the first part of its status bar, the save-file chooser, the cursor
// and the short wait. The main window supplies it; tests supply their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "support/main_window_queries.hpp"

namespace campaign_files {

// Message box styles and answers, by the values the window system gives them.
namespace box {
inline constexpr std::uint32_t ok_warning = 0x30;      // OK button, warning icon
inline constexpr std::uint32_t yes_no_warning = 0x34;  // Yes and No buttons, warning icon
inline constexpr int yes = 6;
inline constexpr int no = 7;
}  // namespace box

// A save-file chooser with one filter.
struct SaveFileRequest {
    std::string initial_name;
    std::string filter_name;       // "(*.txt)"
    std::string filter_pattern;    // "*.txt"
    std::string default_extension; // "txt": added to a chosen name without one
    std::string initial_folder;
    // The chooser leaves the process's current folder as it was.
    bool keep_current_folder = true;
};

// Its modal boxes (`message_box`) are the main window's, shared with every
// other asker.
class CampaignFilesHost : public support::MessageBoxes {
public:
    // Shows the text in the first part of the status bar at once.
    virtual void set_status_text(const std::string& text) = 0;
    // The full name chosen, or none when the user cancels.
    virtual std::optional<std::string> save_file_name(const SaveFileRequest& request) = 0;
    virtual void change_cursot_to_wait() = 0;
    virtual void change_cursor_to_default() = 0;
    // Waits, repainting what needs it meanwhile.
    virtual void delay(std::int32_t milliseconds) = 0;
};

}  // namespace campaign_files
