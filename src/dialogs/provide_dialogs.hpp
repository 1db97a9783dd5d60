// The dialogs of this layer, handed to the shell's registry, which makes
// none of its own beyond the about and video mode dialogs. The editor's window calls this once,
// with the roles it implements; each dialog is made at its first use.
#pragma once

#include "dialogs/framework/dialog_context.hpp"
#include "shell/dialog_registry.hpp"

namespace dialogs {

// The context must outlive the registry's dialogs.
void provide_dialogs(shell::DialogRegistry& registry, DialogContext& context);

}  // namespace dialogs
