/*
 * Switches between the system wait and arrow cursors through one helper that holds the new cursor
 * and the one it replaced.
 */
#include "shell/dialog_cursor.hpp"

#include "platform/codes.hpp"

namespace shell {

void DialogCursor::change_to(int system_cursor) {
    cursor_.reset();
    before_.reset();
    platform::Cursor next = platform::Cursor::system(system_cursor);
    // set_cursor hands back the cursor it replaced, kept beside the new one.
    before_ = platform::set_cursor(next);
    cursor_ = next;
}

void DialogCursor::change_cursor_to_wait() {
    change_to(platform::system_cursor::wait);
}

void DialogCursor::change_cursor_to_default() {
    change_to(platform::system_cursor::arrow);
}

}  // namespace shell
