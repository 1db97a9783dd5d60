// An up-down control: two arrow buttons that step a whole number, shown in
// the edit box made just before it (its buddy). Its range is any pair of
// 32-bit numbers, negative ones included. The control writes its position
// into the buddy as a signed decimal, so the buddy's change notification
// reaches the window, as when the program sets the buddy's text; and the
// buddy's text is where the position is read from, so text the program puts
// into the buddy moves the position too. Setting the range changes neither.
//
// A dialog pairs each up-down control with its buddy when it is made, so
// the buddy's keys reach it (`EditBox::spinner`).
//
// The user's arrow press (or the Up and Down keys in the buddy) moves the
// position by one within the range; at a limit nothing changes and nothing
// notifies. A disabled or hidden control takes no such input.
#pragma once

#include <cstdint>

#include "platform/control.hpp"

namespace platform {

class EditBox;

class UpDown : public Control {
public:
    UpDown(Window& owner, ControlTemplate line, Rect pixels);

    void set_range(std::int32_t minimum, std::int32_t maximum);
    std::int32_t minimum() const { return minimum_; }
    std::int32_t maximum() const { return maximum_; }
    // Clamps into the range and writes the position into the buddy.
    void set_position(std::int32_t position);
    // The buddy's whole number, clamped into the range; the last position
    // set when the buddy holds none (or there is no buddy).
    std::int32_t position() const;

    // The edit box made just before this control, or null.
    EditBox* buddy() const;

    void reset() override;

    // One press of the upper (+1) or lower (-1) arrow.
    void user_step(int delta);
    // Page Up (+1) or Page Down (-1) in the buddy: a step of `page_step`,
    // stopping at the limit of the range.
    void user_page(int direction);
    static constexpr int page_step = 10;

private:
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 100;
    std::int32_t position_ = 0;
};

// The keys of a spinner's buddy box, as a desktop spin control answers
// them: Up and Down press the upper and lower arrow once, Page Up and Page
// Down move ten times as far. The spinner is the one the box is paired with
// (`EditBox::spinner`) and no other: an up-down control steps itself, a
// scroll bar is sent the arrows' line requests (ten for a page) and then
// `end_scroll`. Answers whether the key was the spinner's.
bool user_spin_key(const Control& edit, int virtual_key);

}  // namespace platform
