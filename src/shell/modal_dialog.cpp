#include "shell/modal_dialog.hpp"

namespace shell {

MESSAGE_BOX& MODAL_DIALOG::message_box() {
    static MESSAGE_BOX box;
    return box;
}

}  // namespace shell
