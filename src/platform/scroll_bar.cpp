/*
 * Keeps a scroll bar's range, page and position, and turns user actions into request codes for the
 * owning window's handler, which sets the new position through set_position. Each setter clamps
 * the position, resets the tracked thumb position to it and reports a range change. The user_
 * methods pass through user_request, which does nothing while the control takes no input; each
 * complete action ends with end_scroll.
 */
#include "platform/scroll_bar.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/window.hpp"

namespace platform {

ScrollBar::ScrollBar(Window& owner, ControlTemplate line, Rect pixels) : Control(owner, std::move(line), pixels) {}

bool ScrollBar::arrows_only() const {
    const Rect& r = rect();
    // The bar shows arrows only when its long side is at most twice its short one, as in a
    // vertical bar 17 wide and 34 high.
    return vertical() ? r.height() <= 2 * r.width() : r.width() <= 2 * r.height();
}

int ScrollBar::clamped(int position) const {
    // This is the highest start of a page that still fits. With a range of 0..100 and a page of
    // 10, the position stops at 91; a page of 0 or 1 allows the maximum.
    int top = maximum_ - std::max(page_ - 1, 0);
    if (top < minimum_) top = minimum_;
    return std::clamp(position, minimum_, top);
}

void ScrollBar::set_range(int minimum, int maximum) {
    if (maximum < minimum) maximum = minimum;
    minimum_ = minimum;
    maximum_ = maximum;
    position_ = clamped(position_);
    track_position_ = position_;
    changed(ControlChange::range);
}

void ScrollBar::set_page(int page) {
    // The range may span every int (a spinner over a stored value at its
    // extreme): its size is taken in 64 bits.
    const std::int64_t span = std::int64_t{maximum_} - minimum_ + 1;
    // With 0..100 the span is 101, so a page of 500 is stored as 101 and a negative page as 0.
    page_ = static_cast<int>(std::clamp<std::int64_t>(page, 0, span));
    position_ = clamped(position_);
    track_position_ = position_;
    changed(ControlChange::range);
}

void ScrollBar::set_position(int position) {
    position_ = clamped(position);
    track_position_ = position_;
    changed(ControlChange::range);
}

void ScrollBar::reset() {
    Control::reset();
    minimum_ = 0;
    maximum_ = 100;
    page_ = 0;
    position_ = 0;
    track_position_ = 0;
}

void ScrollBar::request(int code, int position_argument) {
    if (!exists()) return;
    // The position travels as a signed 16-bit number, as the handlers expect.
    owner().on_vertical_scroll_control(code, std::int16_t(position_argument), *this);
}

void ScrollBar::user_request(int code, int track_position) {
    if (!takes_user_input()) return;
    if (code == scroll_code::thumb_track || code == scroll_code::thumb_position) {
        track_position_ = clamped(track_position);
        request(code, track_position_);
        // After the final thumb position the handler has already set the position it wants, so the
        // tracked position follows that.
        if (code == scroll_code::thumb_position) track_position_ = position_;
    } else {
        request(code, 0);
    }
}

void ScrollBar::user_line_up() {
    user_request(scroll_code::line_up, 0);
    user_request(scroll_code::end_scroll, 0);
}

void ScrollBar::user_line_down() {
    user_request(scroll_code::line_down, 0);
    user_request(scroll_code::end_scroll, 0);
}

void ScrollBar::user_page_up() {
    user_request(scroll_code::page_up, 0);
    user_request(scroll_code::end_scroll, 0);
}

void ScrollBar::user_page_down() {
    user_request(scroll_code::page_down, 0);
    user_request(scroll_code::end_scroll, 0);
}

void ScrollBar::user_wheel(int notches_away) {
    if (notches_away == 0 || !takes_user_input()) return;
    const int code = notches_away > 0 ? scroll_code::line_up : scroll_code::line_down;
    // Three notches away send line_up three times, and then one end_scroll.
    for (int n = notches_away > 0 ? notches_away : -notches_away; n > 0; --n) user_request(code, 0);
    user_request(scroll_code::end_scroll, 0);
}

void ScrollBar::user_drag_thumb(int position) {
    user_request(scroll_code::thumb_track, position);
    user_request(scroll_code::thumb_position, position);
    user_request(scroll_code::end_scroll, 0);
}

}  // namespace platform
