// The base of the editor's fading modeless dialogs (map text, add unit): a
// fading dialog with the dialogs' wait and arrow cursors.
#pragma once

#include "shell/dialog_conventions.hpp"
#include "shell/dialog_cursor.hpp"
#include "shell/talv_fadable_modeless_dialog.hpp"

namespace shell {

class FADABLE_MODELESS_DIALOG : public TALV_FADABLE_MODELESS_DIALOG, public DialogCursor {
public:
    using TALV_FADABLE_MODELESS_DIALOG::TALV_FADABLE_MODELESS_DIALOG;

protected:
    static MainWindowServices* main_window_of(platform::Window* parent) {
        return dynamic_cast<MainWindowServices*>(parent);
    }
};

}  // namespace shell
