// The map tool dialogs built on the dialog framework, handed to the shell's
// registry in place of its stand-ins. The editor's window calls this once,
// with the roles it implements; each dialog is made at its first use.
#pragma once

#include "dialogs/framework/dialog_context.hpp"
#include "shell/dialog_registry.hpp"

namespace dialogs {

// The context must outlive the registry's dialogs.
void provide_dialogs(shell::DialogRegistry& registry, DialogContext& context);

}  // namespace dialogs
