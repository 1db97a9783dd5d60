/*
 * Keeps one function-local static message box shared by all modal dialogs.
 */
#include "shell/modal_dialog.hpp"

namespace shell {

MessageBox& MODAL_DIALOG::message_box() {
    static MessageBox box;
    return box;
}

}  // namespace shell
