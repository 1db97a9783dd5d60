// How the editing tests and generators leave a modal dialog, and which way
// it went: a generator that asked for OK must be able to tell OK from the
// Escape or the forced end that followed a refusal, or it counts a dialog
// that stored nothing as an edit.
#pragma once

#include "platform/buttons.hpp"
#include "platform/codes.hpp"
#include "platform/dialog.hpp"

namespace editing_test {

enum class DialogEnd {
    already,  // it had ended before (its own work ended it)
    ok,       // its OK button (or Enter where it has none) ended it with OK
    other,    // OK ended it with another result
    cancel,   // OK was refused or not asked for; Escape ended it
    forced,   // neither OK nor Escape ended it; it was terminated with Cancel
};

inline const char* dialog_end_name(DialogEnd end) {
    switch (end) {
    case DialogEnd::already: return "already ended";
    case DialogEnd::ok: return "OK";
    case DialogEnd::other: return "ended by OK with another result";
    case DialogEnd::cancel: return "Escape";
    case DialogEnd::forced: return "forced shut";
    }
    return "?";
}

// Presses the dialog's OK button itself when `with_ok` (not Enter, which
// presses whichever push button has the focus), then Escape when it is still
// open, then forces it shut with Cancel.
inline DialogEnd end_dialog(platform::Dialog& d, bool with_ok = true) {
    if (d.ended()) return DialogEnd::already;
    if (with_ok) {
        auto* ok = dynamic_cast<platform::PushButton*>(d.find_control(platform::answer::ok));
        if (ok && ok->takes_user_input()) ok->user_click();
        else if (!ok) d.user_press_enter();
        if (d.ended()) return d.result_id() == platform::answer::ok ? DialogEnd::ok : DialogEnd::other;
    }
    d.user_press_escape();
    if (d.ended()) return DialogEnd::cancel;
    d.terminate(platform::answer::cancel);
    return DialogEnd::forced;
}

}  // namespace editing_test
