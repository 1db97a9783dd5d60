// Dialogs built from a template. The dialog object makes one control object
// per template line when it is made, and keeps them for its whole life; each
// showing creates the window anew and puts every control back in its
// template state (empty lists, template captions and states), then runs
// `setup_dialog` before the window is visible.
//
// Control notifications reach `notify`, except the OK button (id 1), which
// runs `on_ok`, and a Cancel button (id 2), which runs `on_cancel`. Enter
// presses the push button that has the focus, or else the default button (or
// runs `on_ok` when there is none); Escape and the close box run
// `on_cancel`. By default `on_ok` ends the dialog with 1 and `on_cancel`
// with 2, through `terminate`.
#pragma once

#include "platform/buttons.hpp"
#include "platform/combo_box.hpp"
#include "platform/dialog_template.hpp"
#include "platform/edit_box.hpp"
#include "platform/list_box.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/static_controls.hpp"
#include "platform/up_down.hpp"
#include "platform/window.hpp"

namespace platform {

class Dialog : public Window {
public:
    Dialog(Window* parent, DialogTemplate dialog_template);

    const DialogTemplate& dialog_template() const { return template_; }
    int resource_id() const { return template_.resource_id; }
    Window* parent() const { return parent_; }
    // The code with which the dialog ended last.
    int result_id() const { return result_id_; }
    // Whether the current showing has ended.
    bool ended() const { return ended_; }

    virtual void setup_dialog() {}
    virtual void on_ok() { terminate(answer::ok); }
    virtual void on_cancel() { terminate(answer::cancel); }
    // Ends the showing with a result.
    virtual void terminate(int result) = 0;

    void control_command(Control& control, int code) override;
    void on_close() override { on_cancel(); }

    void user_press_enter();
    void user_press_escape();

protected:
    // Creates the window, resets the controls and runs `setup_dialog`.
    // Answers false when the dialog ended during its set-up.
    bool open_window(Window* owner);
    // Gives the focus to the default button (or the first control that can
    // take it) when the set-up left it nowhere, without notifying.
    void place_first_focus();
    int result_id_ = 0;
    bool ended_ = true;

private:
    DialogTemplate template_;
    Window* parent_;
};

class ModalDialog : public Dialog {
public:
    using Dialog::Dialog;
    // Shows the dialog and returns when it has ended, with its result. The
    // parent takes no input meanwhile; timers and painting go on everywhere.
    int activate();
    void terminate(int result) override;
    bool running() const { return running_; }

private:
    bool running_ = false;
};

class ModelessDialog : public Dialog {
public:
    using Dialog::Dialog;
    // Creates and shows the dialog's window, then returns at once.
    void activate();
    // Destroys the window.
    void terminate(int result) override;
};

}  // namespace platform
