// Push buttons, check boxes and radio buttons. A click by the user notifies
// the window once (`button_clicked`); check boxes and radio buttons change
// their state before that, unless their template makes them manual. Setting
// a state from the program notifies nothing.
#pragma once

#include "platform/control.hpp"

namespace platform {

class PushButton : public Control {
public:
    using Control::Control;
    bool is_default() const { return has_style(control_style::default_button); }
    void user_click();

protected:
    bool focusable_kind() const override { return true; }
};

class CheckBox : public Control {
public:
    using Control::Control;
    bool checked() const { return checked_; }
    void set_checked(bool checked);
    void user_click();
    void reset() override;

protected:
    bool focusable_kind() const override { return true; }

private:
    bool checked_ = false;
};

// Radio buttons form groups: a run of radio buttons that follow each other in
// the template, a new group starting at a button with the `group` style. A
// click checks the button and unchecks the others of its group.
class RadioButton : public Control {
public:
    using Control::Control;
    bool checked() const { return checked_; }
    void set_checked(bool checked);
    void user_click();
    void reset() override;

protected:
    bool focusable_kind() const override { return true; }

private:
    bool checked_ = false;
};

}  // namespace platform
