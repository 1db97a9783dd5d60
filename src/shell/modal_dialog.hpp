// The base of every modal dialog of the editor. A concrete dialog finds its
// control objects in its template by id (`from_template`), fills them in `setup_dialog`
// each time it is shown and reacts in `notify`, `on_vertical_scroll_control`,
// `on_ok` and `on_cancel`; `activate` shows it and returns when it has
// ended. The guards, the centring and the warning box are in
// dialog_conventions.hpp.
#pragma once

#include <string>

#include "platform/dialog.hpp"
#include "shell/dialog_conventions.hpp"
#include "shell/dialog_cursor.hpp"
#include "shell/message_box.hpp"

namespace shell {

class MODAL_DIALOG : public platform::ModalDialog, public DialogCursor {
public:
    MODAL_DIALOG(platform::Window* parent, platform::DialogTemplate dialog_template)
        : platform::ModalDialog(parent, std::move(dialog_template)) {}

    // The one message box object of all modal dialogs.
    static MessageBox& message_box();

protected:
    // The main window behind a parent window, when it is one.
    static MainWindowServices* main_window_of(platform::Window* parent) {
        return dynamic_cast<MainWindowServices*>(parent);
    }
};

}  // namespace shell
