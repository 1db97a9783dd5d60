/*
 * Implements the up-down control's range and position, using its buddy edit box as the place the
 * position is written to and read back from. The buddy is found afresh on each use, as the control
 * made just before this one among the owner's controls. User steps and pages read through
 * `position` and write through `set_position`, so text typed into the buddy counts, and
 * `user_spin_key` sends a buddy's arrow and page keys to the spinner it is paired with.
 */
#include "platform/up_down.hpp"

#include <algorithm>

#include "platform/codes.hpp"
#include "platform/edit_box.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/window.hpp"
#include "support/text.hpp"

namespace platform {

UpDown::UpDown(Window& owner, ControlTemplate line, Rect pixels) : Control(owner, std::move(line), pixels) {}


void UpDown::set_range(std::int32_t minimum, std::int32_t maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    changed(ControlChange::range);
}

void UpDown::set_position(std::int32_t position) {
    // The range may be given either way round, so the clamp uses its smaller and larger end; range
    // (10, -5) and 20 give 10.
    position_ = std::clamp(position, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
    changed(ControlChange::range);
    if (EditBox* b = buddy()) b->set_text(std::to_string(position_));
}

std::int32_t UpDown::position() const {
    const std::int32_t low = std::min(minimum_, maximum_), high = std::max(minimum_, maximum_);
    // Text that is not a whole number falls back to the stored position.
    if (const EditBox* b = buddy())
        if (const std::optional<std::int32_t> v = support::whole_number(b->text())) return std::clamp(*v, low, high);
    return position_;
}

EditBox* UpDown::buddy() const {
    Control* before = nullptr;
    for (const auto& c : owner().controls()) {
        // Only the control directly before this one counts, and only when it is an EditBox; the
        // first control has no buddy.
        if (c.get() == this) return dynamic_cast<EditBox*>(before);
        before = c.get();
    }
    return nullptr;
}

void UpDown::reset() {
    // Back to the starting values, range 0 to 100 and position 0; the buddy's text is left as it
    // is.
    Control::reset();
    minimum_ = 0;
    maximum_ = 100;
    position_ = 0;
}

void UpDown::user_step(int delta) {
    if (!takes_user_input() || delta == 0) return;
    const std::int32_t at = position();
    // The arrows move towards the maximum and the minimum, whichever way
    // round the range was given.
    const std::int64_t wanted = std::int64_t(at) + (minimum_ <= maximum_ ? delta : -delta);
    // `wanted` is 64-bit, so a step cannot overflow at the 32-bit limits; a step leaving the range
    // is dropped, not clamped.
    const std::int64_t low = std::min(minimum_, maximum_), high = std::max(minimum_, maximum_);
    if (wanted < low || wanted > high) return;
    set_position(static_cast<std::int32_t>(wanted));
}

void UpDown::user_page(int direction) {
    if (!takes_user_input() || direction == 0) return;
    const std::int64_t low = std::min(minimum_, maximum_), high = std::max(minimum_, maximum_);
    const std::int32_t at = position();
    const std::int64_t step = std::int64_t(direction > 0 ? page_step : -page_step) * (minimum_ <= maximum_ ? 1 : -1);
    // Unlike a single step, a page clamps at the limit: in 0 to 100 at 95, Page Up gives 100, and
    // at 100 nothing is set.
    const std::int64_t wanted = std::clamp(std::int64_t(at) + step, low, high);
    if (wanted != at) set_position(static_cast<std::int32_t>(wanted));
}

bool user_spin_key(const Control& edit, int vk) {
    // Up and Page Up mean +1, Down and Page Down -1; any other key is not the spinner's.
    const int direction = vk == virtual_key::up || vk == virtual_key::prior ? 1
                          : vk == virtual_key::down || vk == virtual_key::next ? -1
                                                                              : 0;
    if (direction == 0) return false;
    const bool page = vk == virtual_key::prior || vk == virtual_key::next;
    const auto* box = dynamic_cast<const EditBox*>(&edit);
    Control* spinner = box ? box->spinner() : nullptr;
    if (auto* u = dynamic_cast<UpDown*>(spinner)) {
        if (page) u->user_page(direction);
        else u->user_step(direction);
        return true;
    }
    if (auto* bar = dynamic_cast<ScrollBar*>(spinner)) {
        // A scroll bar gets the move as wheel input: 1 for an arrow key, `page_step` (10) for a
        // page key.
        bar->user_wheel(direction * (page ? UpDown::page_step : 1));
        return true;
    }
    return false;
}

}  // namespace platform
