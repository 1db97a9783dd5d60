// What the commands call back into the window for: the script dialogs that
// Save shows when the user answers No to its script question. A slot left
// empty shows nothing.
#pragma once

#include <functional>
#include <type_traits>

namespace editing {

struct CampaignChecks {
    // The dialog of the kind's scripts, where the user mends a failing one.
    std::function<void()> show_ai_script_dialog;
    std::function<void()> show_event_script_dialog;
};

// Runs a slot; an empty one does nothing.
template <class... Args>
void run_check(const std::function<void(Args...)>& check, std::type_identity_t<Args>... args) {
    if (check) check(args...);
}

}  // namespace editing
