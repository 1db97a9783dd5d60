// A child control of a window: its id, kind and template line, its place in
// the window's client area and the state every control has (text, enabled,
// visible, focus). The kinds add their own state in their headers.
//
// Notifications follow one rule set: what the user does notifies the window
// synchronously (`Window::notify`, or `on_ok`/`on_cancel` for the OK and
// Cancel buttons of a dialog); what the program does notifies nothing, except
// that setting an edit box's text always notifies and that giving a control
// the focus notifies at once. A control of a window that does not exist
// sends nothing; nor does a disabled or hidden one take the user's input.
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend.hpp"
#include "platform/dialog_template.hpp"
#include "platform/geometry.hpp"

namespace platform {

class Window;

class Control {
public:
    Control(Window& owner, ControlTemplate line, Rect pixels);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    Window& owner() const { return owner_; }
    int id() const { return template_.id; }
    ControlKind kind() const { return template_.kind; }
    const ControlTemplate& control_template() const { return template_; }
    bool has_style(std::uint32_t flag) const { return (template_.style & flag) != 0; }
    // The control exists while its window does.
    bool exists() const;

    // Place in the owner's client area, in pixels.
    const Rect& rect() const { return rect_; }
    void move(const Rect& pixels);

    const std::string& text() const { return text_; }
    virtual void set_text(std::string text);

    bool enabled() const { return enabled_; }
    void enable(bool enabled);
    bool visible() const { return visible_; }
    void show(bool shown);

    // Gives this control the keyboard focus: the control that had it reports
    // losing it, then this one reports gaining it, before the call returns.
    void set_focus();
    bool has_focus() const;
    // Whether the control can hold the focus at all now.
    bool can_take_focus() const;

    // Back to the template's state; the window runs it when it is created.
    virtual void reset();

    // Whether the user can act on the control now: its window exists, is
    // shown and enabled, and the control is shown and enabled.
    bool takes_user_input() const;
    // The user puts the focus on the control (a click, the Tab key).
    void user_focus();

protected:
    // Sends a notification to the owner while the window exists.
    void send(int code);
    void changed(ControlChange what, int index = -1);
    // Codes sent when the control gains and loses the focus; -1 sends none.
    virtual int set_focus_code() const { return -1; }
    virtual int kill_focus_code() const { return -1; }
    virtual bool focusable_kind() const { return false; }
    std::string text_;

private:
    friend class Window;
    Window& owner_;
    ControlTemplate template_;
    Rect template_rect_;
    Rect rect_;
    bool enabled_ = true;
    bool visible_ = true;
};

}  // namespace platform
