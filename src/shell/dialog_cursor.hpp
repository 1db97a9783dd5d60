// The cursor that a dialog makes current while it works: the system's wait
// cursor before lengthy work, the arrow when it is done. Both dialog bases
// (MODAL_DIALOG and FADABLE_MODELESS_DIALOG) hold one.
#pragma once

#include <optional>

#include "platform/cursor.hpp"

namespace shell {

class DialogCursor {
public:
    // Releases the cursor held, makes the system wait cursor current and
    // holds it, with the cursor that was current before.
    void change_cursor_to_wait();
    // The same with the system arrow cursor.
    void change_cursor_to_default();

    // The cursor made current last; none before the first change.
    const std::optional<platform::Cursor>& cursor() const { return cursor_; }
    // The cursor that was current when the held one was made current.
    const std::optional<platform::Cursor>& cursor_before() const { return before_; }

private:
    void change_to(int system_cursor);
    std::optional<platform::Cursor> cursor_;
    std::optional<platform::Cursor> before_;
};

}  // namespace shell
