// What the modal and the modeless forms share: a text of the main window
// and the open campaign and its engine, asked for at each use.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/framework/dialog_context.hpp"
#include "shell/main_window_services.hpp"

namespace dialogs::form {

// The text of a key; a failure when the dialog has no main window.
std::string text(const shell::MainWindowServices* main_window, const std::string& class_name, std::string_view key);
// The open campaign and its engine; a failure when none is open.
model::Ref<model::CAMPAIGN> campaign(DialogContext& context);
engine::GAME& game(DialogContext& context);

}  // namespace dialogs::form
