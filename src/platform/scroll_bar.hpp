// Scroll bar controls, used as spinners beside edit boxes and as the palette's
// bar. The program owns the position: the bar never moves itself. The user's
// arrows, page clicks and thumb drags reach the window's
// `on_vertical_scroll_control` as request codes, followed by `end_scroll`;
// the handler sets the position it wants. The position is always kept within
// minimum .. maximum - page + 1 (with a page of 0 or 1: the maximum).
#pragma once

#include "platform/control.hpp"

namespace platform {

class ScrollBar : public Control {
public:
    ScrollBar(Window& owner, ControlTemplate line, Rect pixels);

    void set_range(int minimum, int maximum);
    void set_page(int page);
    void set_position(int position);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int page() const { return page_; }
    int position() const { return position_; }
    // While the user drags the thumb: where it is.
    int track_position() const { return track_position_; }
    bool vertical() const { return !has_style(control_style::horizontal); }
    // A bar small enough to show only its two arrows.
    bool arrows_only() const;

    void reset() override;

    void user_line_up();
    void user_line_down();
    void user_page_up();
    void user_page_down();
    // Drags the thumb to `position` and lets go there.
    void user_drag_thumb(int position);
    // One request as the toolkit reports it (`end_scroll` is not added).
    void user_request(int code, int track_position);
    // The mouse wheel over the bar answers as its arrows do: each notch
    // turned away from the user is a press of the upper (left) arrow, each
    // turned towards the user one of the lower (right) arrow; `end_scroll`
    // follows.
    void user_wheel(int notches_away);

protected:
    bool focusable_kind() const override { return !arrows_only(); }

private:
    int clamped(int position) const;
    void request(int code, int position_argument);
    int minimum_ = 0;
    int maximum_ = 100;
    int page_ = 0;
    int position_ = 0;
    int track_position_ = 0;
};

}  // namespace platform
